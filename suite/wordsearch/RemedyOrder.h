#pragma once
// The orders of the remedy pane of the search results view and its look-up by typed name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "suite/wordsearch/SearchHit.h"

namespace suite {

enum class RemedyPaneOrder { ByMark, ByName };

// ByMark: the higher mark first, then the more entries (mark weighs 60 entries), ties by abbreviation without
// regard to case. ByName: by abbreviation without regard to case.
void SortHitRemedies(std::vector<HitRemedy>& remedies, RemedyPaneOrder order);

// The first remedy, in list order, whose abbreviation begins with `typed` (without regard to case); -1 when
// none does or nothing is typed.
int FindRemedyByPrefix(const std::vector<HitRemedy>& remedies, std::string_view typed);

// The colour (0xRRGGBB) a remedy's full name is shown in for its mark.
std::uint32_t RemedyMarkColour(int mark);

}  // namespace suite
