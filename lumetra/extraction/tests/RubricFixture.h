#pragma once
// Rubric records made in memory for the extraction tests: level, text and remedy bytes written out by hand.
#include <cstdint>
#include <string>
#include <utility>

#include "lumetra/repertory/RubricRecord.h"

namespace fixture {

inline lumetra::RubricRecord Rubric(int level, std::string text, std::string remedies) {
  lumetra::RubricRecord r;
  r.level = static_cast<std::uint16_t>(level);
  r.text = std::move(text);
  r.remedies = std::move(remedies);
  return r;
}

}  // namespace fixture
