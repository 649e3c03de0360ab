#pragma once
// Rubric records made in memory for the extraction tests: level, text and remedy bytes written out by hand.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "suite/extraction/RepExtractor.h"
#include "suite/repertory/RubricRecord.h"

namespace fixture {

inline suite::RubricRecord Rubric(int level, std::string text, std::string remedies) {
  suite::RubricRecord r;
  r.level = static_cast<std::uint16_t>(level);
  r.text = std::move(text);
  r.remedies = std::move(remedies);
  return r;
}

// One remedy entry: the grade digit and the remedy's two code bytes.
inline std::string Entry(int grade, int remedy) {
  const suite::RemedyCode code = suite::EncodeRemedyCode(remedy);
  return {char('0' + grade), char(code[0]), char(code[1])};
}

// A result of `mode` for `remedies` over `chapter`; remedy n is abbreviated "Rn".
inline suite::CRepExtractor Extract(suite::ExtractMode mode, const std::vector<suite::RubricRecord>& chapter,
                                      std::vector<int> remedies) {
  suite::ExtractSelection selection;
  selection.remedies = std::move(remedies);
  suite::CRepExtractor x(mode, "Haverell->Mind", "HAVERELL\\hvmind.new", "/none", selection,
                           [](int remedy) { return "R" + std::to_string(remedy); });
  x.EncodeRemedies();
  x.Run(chapter);
  return x;
}

}  // namespace fixture
