#pragma once
// What the graph view draws: the result seven remedies a page (totality and symptoms covered per remedy), or
// the number of recorded symptoms under each miasm.
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordedSymptom.h"
#include "suite/cases/SymptomListEdit.h"  // kMiasmCount
#include "suite/repertorisation/RepResult.h"

namespace suite {

inline constexpr int kGraphPageSize = 7;

// The name of miasm 0..7 ("Psora" .. "Ringworm"); empty for any other number.
std::string_view MiasmName(int miasm);

// How n remedies page: the chart rows in use, whether the scroll bar shows, and its range 0..rangeMax.
struct GraphPaging {
  int rows = 0;
  bool scrollShown = false;
  int rangeMax = 0;
};
GraphPaging PageGraph(int remedyCount);

struct GraphBar {
  std::string label;
  int totality = 0;
  int covered = 0;
};
// The remedies the page at scroll position `position` shows (from `position` when more than seven remedies).
std::vector<GraphBar> GraphPage(const std::vector<const RepResult*>& results, int position);

// One bar per miasm that has symptoms, in the order Psora .. Ringworm; other miasm values are not counted.
std::vector<GraphBar> MiasmBars(const std::vector<SymptomPtr>& symptoms);

}  // namespace suite
