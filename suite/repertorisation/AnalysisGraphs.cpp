/*
 * Turns repertorisation results and recorded symptoms into plain bar lists for a chart.
 * `PageGraph` gives the scroll range and `GraphPage` the bars at a scroll position; both rest on
 * `kGraphPageSize`, so the range and the page limits must change together.
 */
#include "suite/repertorisation/AnalysisGraphs.h"

#include <algorithm>
#include <array>

namespace suite {

std::string_view MiasmName(int miasm) {
  static constexpr std::array<std::string_view, kMiasmCount> kNames = {
      "Psora", "Sycotic", "Tubercular", "Syphilitic", "Mixed Miasm", "Cancer", "Malarial", "Ringworm"};
  return miasm >= 0 && miasm < kMiasmCount ? kNames[std::size_t(miasm)] : std::string_view{};
}

GraphPaging PageGraph(int remedyCount) {
  if (remedyCount <= kGraphPageSize) return {std::max(0, remedyCount), false, 0};
  // Ten remedies give 7 rows and a range of 0..3; position 3 then shows the last full page,
  // remedies 3 to 9.
  return {kGraphPageSize, true, remedyCount - kGraphPageSize};
}

std::vector<GraphBar> GraphPage(const std::vector<const RepResult*>& results, int position) {
  const int n = int(results.size());
  // An out-of-range position is pulled back: with 10 results, 8 becomes 3. The entries of
  // `results` must not be null.
  const int first = n > kGraphPageSize ? std::clamp(position, 0, n - kGraphPageSize) : 0;
  std::vector<GraphBar> bars;
  for (int k = first; k < n && k < first + kGraphPageSize; ++k) {
    const RepResult& r = *results[std::size_t(k)];
    bars.push_back({r.name, r.score, r.count});
  }
  return bars;
}

std::vector<GraphBar> MiasmBars(const std::vector<SymptomPtr>& symptoms) {
  std::array<int, kMiasmCount> counts{};
  for (const SymptomPtr& s : symptoms)
    if (s && s->miasm >= 0 && s->miasm < kMiasmCount) ++counts[std::size_t(s->miasm)];
  std::vector<GraphBar> bars;
  for (int m = 0; m < kMiasmCount; ++m)
    if (counts[std::size_t(m)] > 0) bars.push_back({std::string(MiasmName(m)), counts[std::size_t(m)], 0});
  return bars;
}

}  // namespace suite
