// The Repertory Search dialog's look-up of a typed prefix among the index words: a binary search over the
// sorted words against the scan of the first letter's range record by record. 400 000 generated words; each
// iteration looks up every prefix a user types on the way to 64 words (one look-up per keystroke). The
// baseline reports how many times slower the scan is (counter "scan_over_lookup").
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "suite/wordsearch/RepSearchModel.h"
#include "platform/base/Text.h"

namespace {

constexpr int kWords = 400000;

struct Index {
  std::vector<std::string> words;
  std::array<std::size_t, 27> letterStart{};  // where each letter's words begin; [26] the end
  std::vector<std::string> typed;             // every prefix typed, in order

  Index() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> letter(0, 25), length(3, 12);
    for (int i = 0; i < kWords; ++i) {
      std::string w;
      for (int n = length(rng); n > 0; --n) w += char('a' + letter(rng));
      w[0] = platform::AsciiUpper(w[0]);
      words.push_back(w);
    }
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
      return platform::AsciiLowerCopy(a) < platform::AsciiLowerCopy(b);
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (int c = 0, i = 0; c < 26; ++c) {
      letterStart[std::size_t(c)] = std::size_t(i);
      while (i < int(words.size()) && platform::AsciiLower(words[std::size_t(i)][0]) == char('a' + c)) ++i;
    }
    letterStart[26] = words.size();
    for (int k = 0; k < 64; ++k) {
      const std::string target = platform::AsciiLowerCopy(words[std::size_t(k) * words.size() / 64]);
      for (std::size_t n = 1; n <= target.size(); ++n) typed.push_back(target.substr(0, n));
    }
  }

  // The record-by-record scan of the letter's range.
  std::optional<std::size_t> Scan(const std::string& prefix) const {
    const int c = platform::AsciiLower(prefix[0]) - 'a';
    for (std::size_t i = letterStart[std::size_t(c)]; i < letterStart[std::size_t(c) + 1]; ++i)
      if (platform::StartsWithNoCase(words[i], prefix)) return i;
    return std::nullopt;
  }
};

const Index& TheIndex() {
  static const Index index;
  return index;
}

void BM_PrefixLookup(benchmark::State& state) {
  const Index& index = TheIndex();
  for (auto _ : state)
    for (const std::string& p : index.typed) benchmark::DoNotOptimize(suite::FindPrefix(index.words, p));
  state.SetItemsProcessed(state.iterations() * std::int64_t(index.typed.size()));
}
BENCHMARK(BM_PrefixLookup);

void BM_LetterRangeScan(benchmark::State& state) {
  const Index& index = TheIndex();
  double lookup = 0;
  {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& p : index.typed) benchmark::DoNotOptimize(suite::FindPrefix(index.words, p));
    lookup = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const std::string& p : index.typed) benchmark::DoNotOptimize(index.Scan(p));
  const double scan =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["scan_over_lookup"] = lookup > 0 ? scan / lookup : 0;
  state.SetItemsProcessed(state.iterations() * std::int64_t(index.typed.size()));
}
BENCHMARK(BM_LetterRangeScan);

}  // namespace

BENCHMARK_MAIN();
