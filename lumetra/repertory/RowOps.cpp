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

std::uint64_t Base2(std::uint64_t k) { return k & ~std::uint64_t(0xFFFFFFFF); }  // (file, 0)
std::uint64_t Base3(std::uint64_t k) { return k & ~std::uint64_t(0xFFFF); }      // (file, rubric, 0)
std::uint64_t Next(std::uint64_t k) { return k + 1; }
std::uint64_t Same(std::uint64_t k) { return k; }

// The first position from `k` whose key is not below `v`: a step at a time while the keys are close, doubling
// steps (then a binary search) when the queries are much sparser than the keys.
std::size_t SkipBelow(std::span<const std::uint64_t> keys, std::size_t k, std::uint64_t v) {
  if (k >= keys.size() || keys[k] >= v) return k;
  if (k + 1 >= keys.size() || keys[k + 1] >= v) return k + 1;
  std::size_t step = 2, low = k + 1;
  while (low + step < keys.size() && keys[low + step] < v) {
    low += step;
    step *= 2;
  }
  std::size_t high = std::min(keys.size(), low + step + 1);
  return std::size_t(std::lower_bound(keys.begin() + std::ptrdiff_t(low), keys.begin() + std::ptrdiff_t(high), v) -
                     keys.begin());
}

// A position in sorted keys that only moves forward, for queries asked in ascending order.
class ForwardCount {
 public:
  ForwardCount(std::span<const std::uint64_t> keys, std::size_t queries)
      : keys_(keys), gallop_(keys.size() > 8 * queries) {}
  // The number of keys below `v`.
  std::size_t Below(std::uint64_t v) {
    if (gallop_) return k_ = SkipBelow(keys_, k_, v);
    while (k_ < keys_.size() && keys_[k_] < v) ++k_;
    return k_;
  }

 private:
  std::span<const std::uint64_t> keys_;
  bool gallop_;
  std::size_t k_ = 0;
};

// CountBelow of f(query) for each query; f keeps the order of keys, so sorted queries stay sorted.
template <std::uint64_t (*f)(std::uint64_t)>
Counts CountBelowOf(std::span<const std::uint64_t> keys, const Keys& queries, bool sorted) {
  if (!sorted) {
    Keys mapped(queries.size());
    for (std::size_t i = 0; i < queries.size(); ++i) mapped[i] = f(queries[i]);
    return CountBelow(keys, mapped);
  }
  Counts out(queries.size());
  ForwardCount below(keys, queries.size());
  for (std::size_t i = 0; i < queries.size(); ++i) out[i] = below.Below(f(queries[i]));
  return out;
}

// Query keys with whether they come in ascending order (rows read from the index do).
struct Queries {
  explicit Queries(Keys k) : keys(std::move(k)), sorted(std::is_sorted(keys.begin(), keys.end())) {}
  Keys keys;
  bool sorted;
};

// Counting queries over one row, each answered for a whole list of query keys at once. A span (first, last]
// with first >= last holds nothing and is left out of the enclosing counts; among the others last < v implies
// first < v, so the spans holding v are those with first < v minus those with last < v.
class SpanIndex {
 public:
  // The key lists to build: only those of the queries asked later.
  enum Parts : unsigned { kFirsts = 1, kRubrics = 2, kSpans = 4, kRubricSpans = 8 };

  SpanIndex(std::span<const RepPosting> row, unsigned parts) {
    if (parts & kFirsts) Build(row, firsts_, [](const RepPosting& p) { return Key(p.file, p.spanFirst); });
    if (parts & kRubrics) Build(row, rubrics_, [](const RepPosting& p) { return Key(p.file, p.rubric); });
    if (parts & kSpans) {
      BuildOpen(row, openFirsts_, [](const RepPosting& p) { return Key(p.file, p.spanFirst); });
      BuildOpen(row, openLasts_, [](const RepPosting& p) { return Key(p.file, p.spanLast); });
    }
    if (parts & kRubricSpans) {
      BuildOpen(row, rubricFirsts_, [](const RepPosting& p) { return Key(p.file, p.rubric, p.spanFirst); });
      BuildOpen(row, rubricLasts_, [](const RepPosting& p) { return Key(p.file, p.rubric, p.spanLast); });
    }
  }

  // Entries whose span (first, last] holds v, for queries Key(file, v).
  Counts Enclosing(const Queries& q) const { return Span<Base2>(openFirsts_, openLasts_, q); }
  // Entries whose span first lies in (lo, hi], for queries Key(file, lo) and Key(file, hi).
  Counts FirstsIn(const Queries& lo, const Queries& hi) const {
    Counts upToHi = CountBelowOf<Next>(firsts_, hi.keys, hi.sorted);
    Counts upToLo = CountBelowOf<Next>(firsts_, lo.keys, lo.sorted);
    for (std::size_t i = 0; i < upToHi.size(); ++i) upToHi[i] = lo.keys[i] < hi.keys[i] ? upToHi[i] - upToLo[i] : 0;
    return upToHi;
  }
  // Entries of the rubric, for queries Key(file, rubric).
  Counts SameRubric(const Queries& q) const {
    if (q.sorted) {  // both counts in one pass
      Counts out(q.keys.size());
      ForwardCount upTo(rubrics_, out.size()), below(rubrics_, out.size());
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = upTo.Below(q.keys[i] + 1) - below.Below(q.keys[i]);
      return out;
    }
    Counts upTo = CountBelowOf<Next>(rubrics_, q.keys, q.sorted);
    Counts below = CountBelowOf<Same>(rubrics_, q.keys, q.sorted);
    for (std::size_t i = 0; i < upTo.size(); ++i) upTo[i] -= below[i];
    return upTo;
  }
  // Entries of the rubric whose span holds v, for queries Key(file, rubric, v).
  Counts SameRubricEnclosing(const Queries& q) const { return Span<Base3>(rubricFirsts_, rubricLasts_, q); }

 private:
  template <std::uint64_t (*base)(std::uint64_t)>
  static Counts Span(const Keys& firsts, const Keys& lasts, const Queries& q) {
    if (q.sorted) {  // the four counts in one pass
      Counts out(q.keys.size());
      const std::size_t n = out.size();
      ForwardCount a(firsts, n), b(firsts, n), c(lasts, n), d(lasts, n);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t v = q.keys[i], w = base(v);
        out[i] = (a.Below(v) - b.Below(w)) - (c.Below(v) - d.Below(w));
      }
      return out;
    }
    Counts a = CountBelowOf<Same>(firsts, q.keys, q.sorted), b = CountBelowOf<base>(firsts, q.keys, q.sorted),
           c = CountBelowOf<Same>(lasts, q.keys, q.sorted), d = CountBelowOf<base>(lasts, q.keys, q.sorted);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = (a[i] - b[i]) - (c[i] - d[i]);
    return a;
  }

  template <class F>
  static void Build(std::span<const RepPosting> row, Keys& keys, F key) {
    keys.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) keys[i] = key(row[i]);
    SortIfNeeded(keys);
  }
  // The keys of the entries whose span holds something.
  template <class F>
  static void BuildOpen(std::span<const RepPosting> row, Keys& keys, F key) {
    keys.reserve(row.size());
    for (const RepPosting& p : row)
      if (p.spanFirst < p.spanLast) keys.push_back(key(p));
    SortIfNeeded(keys);
  }

  Keys firsts_, rubrics_, openFirsts_, openLasts_, rubricFirsts_, rubricLasts_;
};

// The keys f(entry) of a row, in row order.
template <class F>
Queries RowKeys(std::span<const RepPosting> row, F f) {
  Keys k(row.size());
  for (std::size_t i = 0; i < row.size(); ++i) k[i] = f(row[i]);
  return Queries(std::move(k));
}
Queries FirstKeys(std::span<const RepPosting> row) {
  return RowKeys(row, [](const RepPosting& p) { return Key(p.file, p.spanFirst); });
}

}  // namespace

std::vector<std::size_t> CountBelow(std::span<const std::uint64_t> keys, std::span<const std::uint64_t> queries) {
  Counts out(queries.size());
  std::size_t k = 0;
  if (std::is_sorted(queries.begin(), queries.end())) {
    for (std::size_t i = 0; i < queries.size(); ++i) out[i] = k = SkipBelow(keys, k, queries[i]);
    return out;
  }
  std::vector<std::size_t> order(queries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return queries[x] < queries[y]; });
  for (std::size_t i : order) out[i] = k = SkipBelow(keys, k, queries[i]);
  return out;
}

AndCounts CountAndMatches(std::span<const RepPosting> a, std::span<const RepPosting> b) {
  SpanIndex ia(a, SpanIndex::kSpans | SpanIndex::kRubrics | SpanIndex::kRubricSpans), ib(b, SpanIndex::kSpans);
  AndCounts counts;
  counts.first = ib.Enclosing(FirstKeys(a));
  Queries rubric = RowKeys(b, [](const RepPosting& y) { return Key(y.file, y.rubric); });
  Queries rubricFirst = RowKeys(b, [](const RepPosting& y) { return Key(y.file, y.rubric, y.spanFirst); });
  // A y kept by rules 1 and 2 for the same x is kept once for that pair.
  counts.second = ia.Enclosing(FirstKeys(b));
  Counts same = ia.SameRubric(rubric), both = ia.SameRubricEnclosing(rubricFirst);
  for (std::size_t i = 0; i < b.size(); ++i) counts.second[i] += same[i] - both[i];
  return counts;
}

std::vector<bool> NotSurvivors(std::span<const RepPosting> a, std::span<const RepPosting> b) {
  SpanIndex ib(b, SpanIndex::kFirsts | SpanIndex::kRubrics | SpanIndex::kSpans);
  Queries first = FirstKeys(a);
  Queries last = RowKeys(a, [](const RepPosting& x) { return Key(x.file, x.spanLast); });
  Queries rubric = RowKeys(a, [](const RepPosting& x) { return Key(x.file, x.rubric); });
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
