/*
 * Orders the remedies found for a rubric by converting each one to a repertorisation result and
 * using that module's comparators, and also handles look-up by typed prefix and the colour of a
 * mark.
 */
#include "suite/wordsearch/RemedyOrder.h"

#include <algorithm>

#include "suite/repertorisation/ResultOrder.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

RepResult AsResult(const HitRemedy& r) {
  RepResult result;
  result.name = r.abbreviation;
  result.remedyNumber = r.number;
  result.score = r.grade;
  result.count = r.occurrences;
  return result;
}

}  // namespace

void SortHitRemedies(std::vector<HitRemedy>& remedies, RemedyPaneOrder order) {
  // The sort is stable, so remedies the comparator calls equal keep the order the caller gave
  // them.
  std::stable_sort(remedies.begin(), remedies.end(), [order](const HitRemedy& a, const HitRemedy& b) {
    const RepResult ra = AsResult(a), rb = AsResult(b);
    return (order == RemedyPaneOrder::ByMark ? CompareByScore(ra, rb) : CompareByName(ra, rb)) < 0;
  });
}

int FindRemedyByPrefix(const std::vector<HitRemedy>& remedies, std::string_view typed) {
  if (typed.empty()) return -1;
  // The scan is linear because a list sorted by mark is not in name order.
  for (std::size_t i = 0; i < remedies.size(); ++i) {
    const std::string_view name = remedies[i].abbreviation;
    if (name.size() >= typed.size() && platform::EqualsNoCase(name.substr(0, typed.size()), typed)) return int(i);
  }
  return -1;
}

std::uint32_t RemedyMarkColour(int mark) {
  switch (mark) {
    case 2: return 0x0000FF;
    case 3: return 0xFF0000;
    case 4: return 0x323228;
    case 5: return 0x7D00E1;
    case 6: return 0x003228;
    // Marks 0 and 1 and unlisted values are black.
    default: return 0x000000;
  }
}

}  // namespace suite
