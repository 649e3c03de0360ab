#pragma once
// The words Folvane's cross-reference word look-up skips, compared without regard to case.
#include <array>
#include <string_view>

#include "suite/dataroot/AppLookups.h"

namespace folvane {

inline constexpr std::array<std::string_view, 14> kStopWords{"a",  "an",  "the", "is", "are", "on",  "and",
                                                             "in", "his", "her", "of", "he",  "she", "for"};

inline bool IsStopWord(std::string_view word) { return suite::IsStopWord(word, kStopWords); }

}  // namespace folvane
