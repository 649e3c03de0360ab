#include "platform/gui/testmain/Explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <sstream>

namespace platform::testing {
namespace {

constexpr const char* kSeparator = " > ";

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// Where a sequence stopped: at a step that was not possible (its position), after its last step, or at a failure.
struct SequenceResult {
  std::optional<std::size_t> notApplicableAt;
  std::size_t stepsTaken = 0;
  std::string failure;
  std::size_t failingLength = 0;  // the actions up to the one that failed
};

SequenceResult RunSequence(const std::vector<std::size_t>& sequence,
                           const std::function<std::unique_ptr<ExplorerRun>()>& makeRun) {
  SequenceResult result;
  try {
    std::unique_ptr<ExplorerRun> run = makeRun();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      if (run->Step(sequence[i]) == StepOutcome::NotApplicable) {
        result.notApplicableAt = i;
        return result;
      }
      ++result.stepsTaken;
      std::string difference = run->Check();
      if (!difference.empty()) {
        result.failure = "after step " + std::to_string(i + 1) + ": " + difference;
        result.failingLength = i + 1;
        return result;
      }
    }
  } catch (const std::exception& error) {
    result.failure = "at step " + std::to_string(result.stepsTaken + 1) + ", thrown: " + error.what();
  } catch (...) {
    result.failure = "at step " + std::to_string(result.stepsTaken + 1) + ", thrown: an unknown exception";
  }
  if (!result.failure.empty() && result.failingLength == 0)
    result.failingLength = std::min(sequence.size(), result.stepsTaken + 1);
  return result;
}

std::string FailureText(const std::vector<std::string>& actions, const std::vector<std::size_t>& sequence,
                        std::size_t failingLength, const std::string& failure) {
  const std::vector<std::size_t> failing(sequence.begin(),
                                         sequence.begin() + static_cast<std::ptrdiff_t>(failingLength));
  const std::string described = DescribeSequence(actions, failing);
  std::string filter;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    filter = std::string(" --gtest_filter=") + info->test_suite_name() + "." + info->name();
  return "sequence: " + described + "\n  replay: LUMETRA_EXPLORE_REPLAY='" + described + "' <test program>" + filter +
         "\n  " + failure;
}

}  // namespace

std::string ExploreReport::Summary() const {
  std::ostringstream out;
  out << "explorer, " << mode << ": " << sequences << " sequences (" << steps << " steps, " << pruned
      << " dropped at a step not possible) in " << seconds << " s, " << failures.size() << " failing";
  return out.str();
}

std::string DescribeSequence(const std::vector<std::string>& actions, const std::vector<std::size_t>& sequence) {
  std::string text;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i) text += kSeparator;
    text += sequence[i] < actions.size() ? actions[sequence[i]] : "#" + std::to_string(sequence[i]);
  }
  return text;
}

std::optional<std::vector<std::size_t>> ParseSequence(const std::vector<std::string>& actions,
                                                      const std::string& text, std::string* unknown) {
  std::vector<std::size_t> sequence;
  std::size_t from = 0;
  while (from <= text.size()) {
    const auto at = text.find(kSeparator, from);
    const std::string name = Trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    std::size_t index = 0;
    while (index < actions.size() && actions[index] != name) ++index;
    if (index == actions.size()) {
      if (unknown) *unknown = name;
      return std::nullopt;
    }
    sequence.push_back(index);
    if (at == std::string::npos) break;
    from = at + std::string(kSeparator).size();
  }
  return sequence;
}

SequenceOdometer::SequenceOdometer(std::size_t alphabet, std::size_t depth)
    : m_alphabet(alphabet), m_digits(depth, 0), m_done(alphabet == 0 || depth == 0) {}

void SequenceOdometer::Next(std::size_t position) {
  if (m_done) return;
  for (std::size_t i = position + 1; i < m_digits.size(); ++i) m_digits[i] = 0;
  for (std::size_t i = position + 1; i-- > 0;) {
    if (++m_digits[i] < m_alphabet) return;
    m_digits[i] = 0;
  }
  m_done = true;
}

ExploreReport Explore(const std::vector<std::string>& actions,
                      const std::function<std::unique_ptr<ExplorerRun>()>& makeRun, const ExploreOptions& options) {
  ExploreReport report;
  const auto started = std::chrono::steady_clock::now();
  auto runOne = [&](const std::vector<std::size_t>& sequence) {
    ++report.sequences;
    SequenceResult result = RunSequence(sequence, makeRun);
    report.steps += result.stepsTaken;
    if (result.notApplicableAt) ++report.pruned;
    if (!result.failure.empty())
      report.failures.push_back(FailureText(actions, sequence, result.failingLength, result.failure));
    return result;
  };

  const std::string replay = EnvOr("LUMETRA_EXPLORE_REPLAY", "");
  if (!replay.empty()) {
    report.mode = "replay";
    std::string unknown;
    if (auto sequence = ParseSequence(actions, replay, &unknown)) {
      SequenceResult result = runOne(*sequence);
      if (result.notApplicableAt)
        report.failures.push_back("replay: step " + std::to_string(*result.notApplicableAt + 1) +
                                  " was not possible in the state it met");
    } else {
      report.failures.push_back("replay: no action is named \"" + unknown + "\"");
    }
  } else if (EnvOr("LUMETRA_EXPLORE", "sample") == "full") {
    report.mode = "full, up to " + std::to_string(options.maxDepth) + " actions";
    SequenceOdometer odometer(actions.size(), options.maxDepth);
    while (!odometer.Done() && report.failures.size() < options.stopAfterFailures) {
      const SequenceResult result = runOne(odometer.Current());
      const std::size_t stoppedAt = result.notApplicableAt ? *result.notApplicableAt
                                    : result.failure.empty() ? options.maxDepth - 1
                                                             : result.failingLength - 1;
      odometer.Next(stoppedAt);
    }
  } else {
    const auto seed = static_cast<std::uint32_t>(
        std::stoul(EnvOr("LUMETRA_EXPLORE_SEED", std::to_string(options.seed))));
    report.mode = "sample (seed " + std::to_string(seed) + ")";
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> length(1, std::max<std::size_t>(1, options.sampleMaxLength));
    std::uniform_int_distribution<std::size_t> action(0, actions.empty() ? 0 : actions.size() - 1);
    for (std::size_t n = 0; n < options.sampleSize && !actions.empty() &&
                            report.failures.size() < options.stopAfterFailures;
         ++n) {
      std::vector<std::size_t> sequence(length(random));
      for (auto& step : sequence) step = action(random);
      runOne(sequence);
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

void ExpectExploredClean(const std::vector<std::string>& actions,
                         const std::function<std::unique_ptr<ExplorerRun>()>& makeRun, const ExploreOptions& options) {
  const ExploreReport report = Explore(actions, makeRun, options);
  std::cout << report.Summary() << std::endl;
  EXPECT_GT(report.sequences, 0u) << "the explorer ran no sequence";
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

}  // namespace platform::testing
