#include "suite/repertorisation/ResultOrder.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/Text.h"

namespace suite {

namespace {

int SignOf(std::int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int CompareByName(const RepResult& a, const RepResult& b) { return platform::CompareNoCase(a.name, b.name); }

int CompareByScore(const RepResult& a, const RepResult& b) {
  const std::int64_t key = 60 * (std::int64_t{b.score} - a.score) + (std::int64_t{b.count} - a.count);
  return key != 0 ? SignOf(key) : CompareByName(a, b);
}

int CompareByCount(const RepResult& a, const RepResult& b) {
  const std::int64_t key = 60 * (std::int64_t{b.count} - a.count) + (std::int64_t{b.score} - a.score);
  return key != 0 ? SignOf(key) : CompareByName(a, b);
}

int CompareByProduct(const RepResult& a, const RepResult& b) {
  const std::int64_t key = std::int64_t{b.count} * b.score - std::int64_t{a.count} * a.score;
  return key != 0 ? SignOf(key) : CompareByName(a, b);
}

namespace {

// A result with its order key worked out once: the comparators' key as one number (larger first) and the first
// eight bytes of the lower-cased name, so that most name ties are settled without walking the names.
struct SortItem {
  std::int64_t key;
  std::uint64_t namePrefix;
  const RepResult* result;
  std::size_t met;  // position in the result list
};

std::int64_t OrderKey(const RepResult& r, ResultOrder order) {
  switch (order) {
    case ResultOrder::Score: return 60 * std::int64_t{r.score} + r.count;
    case ResultOrder::Count: return 60 * std::int64_t{r.count} + r.score;
    case ResultOrder::Product: return std::int64_t{r.count} * r.score;
    case ResultOrder::Name: break;
  }
  return 0;
}

std::uint64_t NamePrefix(std::string_view name) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const auto c = i < name.size() ? static_cast<unsigned char>(platform::AsciiLower(name[i])) : 0u;
    prefix = (prefix << 8) | c;
  }
  return prefix;
}

}  // namespace

std::vector<const RepResult*> SortResults(const RepResultList& results, ResultOrder order) {
  std::vector<SortItem> items;
  items.reserve(results.Items().size());
  for (const auto& r : results.Items()) items.push_back({OrderKey(r, order), NamePrefix(r.name), &r, items.size()});
  // The same order as the comparators; remedies with equal names (only possible for unnamed ones) keep the
  // order they were met in.
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.key != b.key) return a.key > b.key;
    if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix;
    if (const int byName = CompareByName(*a.result, *b.result); byName != 0) return byName < 0;
    return a.met < b.met;
  });
  std::vector<const RepResult*> sorted;
  sorted.reserve(items.size());
  for (const auto& item : items) sorted.push_back(item.result);
  return sorted;
}

}  // namespace suite
