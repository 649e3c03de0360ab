#include "suite/materiamedica/MatRowOps.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "suite/repertory/RowOps.h"

namespace suite {
namespace {

using Keys = std::vector<std::uint64_t>;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

std::uint64_t FullKey(std::uint16_t topic, std::uint16_t line, int position) {
  return MatPostingKey(MatPosting{topic, line, 0, std::uint8_t(position)});
}
std::uint64_t UnitKey(const MatPosting& p) { return (std::uint64_t(p.topic) << 16) | p.unit; }

// A closed range of keys one left entry looks for its partner in.
struct KeyRange {
  std::uint64_t low, high;
};

// The right row's keys in ascending order, with each key's index in the row; among equal keys the earlier
// entry comes first, so the first key of a range found is the first such entry of the row.
class SortedKeys {
 public:
  SortedKeys(std::span<const MatPosting> row, std::uint64_t (*key)(const MatPosting&)) {
    std::vector<std::size_t> order(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) order[i] = i;
    Keys keys(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) keys[i] = key(row[i]);
    if (!std::is_sorted(keys.begin(), keys.end()))
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t i : order) {
      keys_.push_back(keys[i]);
      index_.push_back(i);
    }
  }

  // For each range, the row index of the first key inside it, or kNone.
  std::vector<std::size_t> FirstIn(const std::vector<KeyRange>& ranges) const {
    Keys lows(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) lows[i] = ranges[i].low;
    std::vector<std::size_t> at = CountBelow(keys_, lows);
    for (std::size_t i = 0; i < ranges.size(); ++i)
      at[i] = at[i] < keys_.size() && keys_[at[i]] <= ranges[i].high ? index_[at[i]] : kNone;
    return at;
  }

 private:
  Keys keys_;
  std::vector<std::size_t> index_;
};

// The ranges of the full key (topic, line, position) in which the partner of `x` may lie: at most two, the
// second one empty (high < low) when the operator needs one.
std::pair<KeyRange, KeyRange> LineRanges(const MatPosting& x, MatOperator op, int within) {
  const KeyRange none{1, 0};
  const int p = x.position;
  switch (op) {
    case MatOperator::Adjacent: {
      KeyRange below = p > 0 ? KeyRange{FullKey(x.topic, x.line, p - 1), FullKey(x.topic, x.line, p - 1)} : none;
      KeyRange above = p < 255 ? KeyRange{FullKey(x.topic, x.line, p + 1), FullKey(x.topic, x.line, p + 1)} : none;
      return {below, above};
    }
    case MatOperator::Within:
      return {{FullKey(x.topic, x.line, std::max(0, p - within)), FullKey(x.topic, x.line, std::min(255, p + within))},
              none};
    case MatOperator::SameLine: return {{FullKey(x.topic, x.line, 0), FullKey(x.topic, x.line, 255)}, none};
    default: return {{FullKey(x.topic, 0, 0), FullKey(x.topic, 0xFFFF, 255)}, none};  // the whole topic
  }
}

MatPosting Output(const MatPosting& partner, MatOperator op) {
  MatPosting out = partner;
  if (op == MatOperator::SamePara || op == MatOperator::SameSection) out.line = partner.unit;
  if (op == MatOperator::SameRemedy) out.line = 0;
  return out;
}

// Which left entries look for a partner: St passes over entries outside any section, Rem takes the first entry
// of each topic only.
std::vector<std::size_t> Seekers(std::span<const MatPosting> left, MatOperator op) {
  std::vector<std::size_t> seekers;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (op == MatOperator::SameSection && left[i].unit == 0) continue;
    if (op == MatOperator::SameRemedy && i > 0 && left[i - 1].topic == left[i].topic) continue;
    seekers.push_back(i);
  }
  return seekers;
}

}  // namespace

std::vector<MatPosting> CombineMatRows(std::span<const MatPosting> left, std::span<const MatPosting> right,
                                       MatOperator op, int within) {
  const bool byUnit = op == MatOperator::SamePara || op == MatOperator::SameSection;
  SortedKeys keys(right, byUnit ? UnitKey : MatPostingKey);
  std::vector<std::size_t> seekers = Seekers(left, op);
  std::vector<KeyRange> first, second;
  for (std::size_t i : seekers) {
    if (byUnit) {
      first.push_back({UnitKey(left[i]), UnitKey(left[i])});
      second.push_back({1, 0});
    } else {
      auto [a, b] = LineRanges(left[i], op, within);
      first.push_back(a);
      second.push_back(b);
    }
  }
  std::vector<std::size_t> inFirst = keys.FirstIn(first), inSecond = keys.FirstIn(second);
  std::vector<MatPosting> out;
  for (std::size_t k = 0; k < seekers.size(); ++k) {
    std::size_t partner = std::min(inFirst[k], inSecond[k]);  // the earlier in row order
    if (partner != kNone) out.push_back(Output(right[partner], op));
  }
  if (!std::is_sorted(out.begin(), out.end(), CompareMatPostings))
    std::stable_sort(out.begin(), out.end(), CompareMatPostings);
  return out;
}

}  // namespace suite
