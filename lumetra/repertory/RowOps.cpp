#include "lumetra/repertory/RowOps.h"

#include <algorithm>
#include <cstdint>

namespace lumetra {
namespace {

using Keys = std::vector<std::uint64_t>;
using Counts = std::vector<std::size_t>;

// Keys that order postings by file first; every field holds a 16-bit value.
std::uint64_t Key(int file, int v) { return (std::uint64_t(file & 0xFFFF) << 32) | std::uint64_t(v & 0xFFFF); }
std::uint64_t Key(int file, int rubric, int v) {
  return (std::uint64_t(file & 0xFFFF) << 32) | (std::uint64_t(rubric & 0xFFFF) << 16) | std::uint64_t(v & 0xFFFF);
}

void SortIfNeeded(Keys& keys) {
  if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
}

Keys Map(const Keys& keys, std::uint64_t (*f)(std::uint64_t)) {
  Keys out(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) out[i] = f(keys[i]);
  return out;
}
std::uint64_t Base2(std::uint64_t k) { return k & ~std::uint64_t(0xFFFFFFFF); }  // (file, 0)
std::uint64_t Base3(std::uint64_t k) { return k & ~std::uint64_t(0xFFFF); }      // (file, rubric, 0)
std::uint64_t Next(std::uint64_t k) { return k + 1; }

// Counting queries over one row, each answered for a whole list of query keys at once. A span (first, last]
// with first >= last holds nothing and is left out of the enclosing counts; among the others last < v implies
// first < v, so the spans holding v are those with first < v minus those with last < v.
class SpanIndex {
 public:
  explicit SpanIndex(std::span<const RepPosting> row) {
    for (const RepPosting& p : row) {
      firsts_.push_back(Key(p.file, p.spanFirst));
      rubrics_.push_back(Key(p.file, p.rubric));
      if (p.spanFirst < p.spanLast) {
        openFirsts_.push_back(Key(p.file, p.spanFirst));
        openLasts_.push_back(Key(p.file, p.spanLast));
        rubricFirsts_.push_back(Key(p.file, p.rubric, p.spanFirst));
        rubricLasts_.push_back(Key(p.file, p.rubric, p.spanLast));
      }
    }
    for (Keys* keys : {&firsts_, &rubrics_, &openFirsts_, &openLasts_, &rubricFirsts_, &rubricLasts_})
      SortIfNeeded(*keys);
  }

  // Entries whose span (first, last] holds v, for queries Key(file, v).
  Counts Enclosing(const Keys& q) const { return Span(openFirsts_, openLasts_, q, Map(q, Base2)); }
  // Entries whose span first lies in (lo, hi], for queries Key(file, lo) and Key(file, hi).
  Counts FirstsIn(const Keys& lo, const Keys& hi) const {
    Counts upToHi = CountBelow(firsts_, Map(hi, Next)), upToLo = CountBelow(firsts_, Map(lo, Next));
    for (std::size_t i = 0; i < upToHi.size(); ++i) upToHi[i] = lo[i] < hi[i] ? upToHi[i] - upToLo[i] : 0;
    return upToHi;
  }
  // Entries of the rubric, for queries Key(file, rubric).
  Counts SameRubric(const Keys& q) const {
    Counts upTo = CountBelow(rubrics_, Map(q, Next)), below = CountBelow(rubrics_, q);
    for (std::size_t i = 0; i < upTo.size(); ++i) upTo[i] -= below[i];
    return upTo;
  }
  // Entries of the rubric whose span holds v, for queries Key(file, rubric, v).
  Counts SameRubricEnclosing(const Keys& q) const { return Span(rubricFirsts_, rubricLasts_, q, Map(q, Base3)); }

 private:
  static Counts Span(const Keys& firsts, const Keys& lasts, const Keys& q, const Keys& base) {
    Counts a = CountBelow(firsts, q), b = CountBelow(firsts, base), c = CountBelow(lasts, q),
           d = CountBelow(lasts, base);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = (a[i] - b[i]) - (c[i] - d[i]);
    return a;
  }

  Keys firsts_, rubrics_, openFirsts_, openLasts_, rubricFirsts_, rubricLasts_;
};

Keys FirstKeys(std::span<const RepPosting> row) {
  Keys k;
  for (const auto& p : row) k.push_back(Key(p.file, p.spanFirst));
  return k;
}

}  // namespace

std::vector<std::size_t> CountBelow(std::span<const std::uint64_t> keys, std::span<const std::uint64_t> queries) {
  Counts out(queries.size());
  std::vector<std::size_t> order(queries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (!std::is_sorted(queries.begin(), queries.end()))
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return queries[x] < queries[y]; });
  std::size_t k = 0;
  for (std::size_t i : order) {
    while (k < keys.size() && keys[k] < queries[i]) ++k;
    out[i] = k;
  }
  return out;
}

AndCounts CountAndMatches(std::span<const RepPosting> a, std::span<const RepPosting> b) {
  SpanIndex ia(a), ib(b);
  AndCounts counts;
  counts.first = ib.Enclosing(FirstKeys(a));
  Keys rubric, rubricFirst;
  for (const auto& y : b) {
    rubric.push_back(Key(y.file, y.rubric));
    rubricFirst.push_back(Key(y.file, y.rubric, y.spanFirst));
  }
  // A y kept by rules 1 and 2 for the same x is kept once for that pair.
  counts.second = ia.Enclosing(FirstKeys(b));
  Counts same = ia.SameRubric(rubric), both = ia.SameRubricEnclosing(rubricFirst);
  for (std::size_t i = 0; i < b.size(); ++i) counts.second[i] += same[i] - both[i];
  return counts;
}

std::vector<bool> NotSurvivors(std::span<const RepPosting> a, std::span<const RepPosting> b) {
  SpanIndex ib(b);
  Keys first = FirstKeys(a), last, rubric;
  for (const auto& x : a) {
    last.push_back(Key(x.file, x.spanLast));
    rubric.push_back(Key(x.file, x.rubric));
  }
  Counts below = ib.FirstsIn(first, last), same = ib.SameRubric(rubric), above = ib.Enclosing(first);
  std::vector<bool> keep(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) keep[i] = below[i] == 0 && same[i] == 0 && above[i] == 0;
  return keep;
}

std::vector<RepPosting> AndPostings(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room) {
  AndCounts counts = CountAndMatches(a, b);
  struct Kept {
    RepPosting entry;
    std::size_t copies;
  };
  std::vector<Kept> kept;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (counts.first[i]) kept.push_back({a[i], counts.first[i]});
  const auto middle = std::ptrdiff_t(kept.size());
  for (std::size_t i = 0; i < b.size(); ++i)
    if (counts.second[i]) kept.push_back({b[i], counts.second[i]});
  auto before = [](const Kept& x, const Kept& y) { return ComparePostings(x.entry, y.entry); };
  if (std::is_sorted(kept.begin(), kept.begin() + middle, before) &&
      std::is_sorted(kept.begin() + middle, kept.end(), before))
    std::inplace_merge(kept.begin(), kept.begin() + middle, kept.end(), before);
  else
    std::stable_sort(kept.begin(), kept.end(), before);
  std::vector<RepPosting> out;
  for (const Kept& k : kept) {
    for (std::size_t c = 0; c < k.copies && out.size() < room; ++c) out.push_back(k.entry);
    if (out.size() == room) break;
  }
  return out;
}

}  // namespace lumetra
