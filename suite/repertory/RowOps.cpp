#include "suite/repertory/RowOps.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace suite {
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

namespace {

std::vector<std::uint8_t> NotSurvivorsByKeys(std::span<const RepPosting> a, std::span<const RepPosting> b) {
  SpanIndex ib(b, SpanIndex::kFirsts | SpanIndex::kRubrics | SpanIndex::kSpans);
  Queries first = FirstKeys(a);
  Queries last = RowKeys(a, [](const RepPosting& x) { return Key(x.file, x.spanLast); });
  Queries rubric = RowKeys(a, [](const RepPosting& x) { return Key(x.file, x.rubric); });
  Counts below = ib.FirstsIn(first, last), same = ib.SameRubric(rubric), above = ib.Enclosing(first);
  std::vector<std::uint8_t> keep(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) keep[i] = below[i] == 0 && same[i] == 0 && above[i] == 0;
  return keep;
}

void AppendAndByKeys(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                     std::vector<RepPosting>& out) {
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
  std::size_t left = room;
  for (const Kept& k : kept) {
    for (std::size_t c = 0; c < k.copies && left > 0; ++c, --left) out.push_back(k.entry);
    if (left == 0) break;
  }
}

// Rows in index shape (RowOps.h) are combined file by file. AND: where a file's entries are dense among its
// rubric numbers, one table over those numbers answers every count (per rubric, the spans of each row that hold
// it and the entries of the first row up to it, built by marking the span ends and summing once along the
// rubrics); sparse files are swept (below). NOT: a bitmap of the rubrics the second row covers. Rows of any
// other shape are answered by the key lists above; all give the same counts.

}  // namespace

bool InIndexShape(std::span<const RepPosting> row) {
  // Without branches, so that the loops run straight through.
  unsigned bad = 0;
  for (const RepPosting& p : row)
    bad |= unsigned((p.file | p.rubric | p.spanLast) & ~0xFFFF) | unsigned(p.spanFirst ^ p.rubric);
  if (bad != 0) return false;
  // File and rubric as one key, now that every field is a 16-bit value.
  auto key = [](const RepPosting& p) { return (std::uint32_t(p.file) << 16) | std::uint32_t(p.rubric); };
  for (std::size_t i = 1; i < row.size(); ++i) bad |= unsigned(key(row[i]) < key(row[i - 1]));
  return bad == 0;
}

namespace {

bool BothInIndexShape(std::span<const RepPosting> a, std::span<const RepPosting> b, RowShape shape) {
  return shape == RowShape::Index || (InIndexShape(a) && InIndexShape(b));
}

// The entries of one chapter file in each row.
struct FileBlock {
  std::span<const RepPosting> a, b;
};

// The first position from `from` of a row sorted by file whose file is past `file`: doubling steps, then halving.
std::size_t FirstPastFile(std::span<const RepPosting> row, std::size_t from, int file) {
  std::size_t low = from, step = 1;
  while (low + step < row.size() && row[low + step].file <= file) {
    low += step;
    step *= 2;
  }
  const auto past = std::upper_bound(row.begin() + std::ptrdiff_t(low),
                                     row.begin() + std::ptrdiff_t(std::min(row.size(), low + step)), file,
                                     [](int f, const RepPosting& p) { return f < p.file; });
  return std::size_t(past - row.begin());
}

// Calls `each(block)` for every file that has entries in `a`, in file order; both rows are in index shape.
template <class F>
void ForEachFileOfA(std::span<const RepPosting> a, std::span<const RepPosting> b, F each) {
  std::size_t i = 0, j = 0;
  while (i < a.size()) {
    const int file = a[i].file;
    const std::size_t iEnd = FirstPastFile(a, i, file);
    j = FirstPastFile(b, j, file - 1);
    const std::size_t jEnd = FirstPastFile(b, j, file);
    each(FileBlock{a.subspan(i, iEnd - i), b.subspan(j, jEnd - j)});
    i = iEnd;
    j = jEnd;
  }
}

// The rubric numbers a table covers: from one below the block's first rubric to one past its last span end.
struct RubricRange {
  int base;
  std::size_t size;
};

// The range of a block when a table suits it: small beside the block's entries, with counts that fit the lanes.
std::optional<RubricRange> TableRange(const FileBlock& f) {
  if (f.a.size() > 32767 || f.b.size() > 32767) return std::nullopt;
  int first = f.a.front().rubric, last = 0;
  if (!f.b.empty()) first = std::min(first, f.b.front().rubric);
  for (auto row : {f.a, f.b})
    for (const RepPosting& p : row) last = std::max(last, std::max(p.rubric, p.spanLast));
  const RubricRange range{first - 1, std::size_t(last + 2 - (first - 1))};
  if (range.size > 16 * (f.a.size() + f.b.size()) + 256) return std::nullopt;
  return range;
}

// Buffers of one thread, reused from file to file (`N` tells apart two buffers of one type).
template <class T, int N = 0>
std::vector<T>& Scratch() {
  static thread_local std::vector<T> buffer;
  return buffer;
}

// Each cell made the sum of the cells up to it. Four cells are summed among themselves before the running sum
// is added to them, so that the chain of additions from cell to cell is a quarter as long; the packed lanes come
// out the same, as integer sums do not depend on their order.
void PrefixSums(std::uint64_t* cells, std::size_t n) {
  std::uint64_t sum = 0;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const std::uint64_t t0 = cells[k], t1 = t0 + cells[k + 1], t2 = t1 + cells[k + 2], t3 = t2 + cells[k + 3];
    cells[k] = sum + t0;
    cells[k + 1] = sum + t1;
    cells[k + 2] = sum + t2;
    cells[k + 3] = sum + t3;
    sum += t3;
  }
  for (; k < n; ++k) cells[k] = sum += cells[k];
}

// Per rubric number of a block, in 16-bit lanes of one cell: the spans of the first row holding it, those of the
// second row, and the entries of the first row at it or before it; built by marking where spans start and end
// and where entries stand, then summing once along the rubrics. The sum of the packed marks is the packed
// count, as no count leaves its lane (at most 32767 entries per row here).
class RubricTable {
 public:
  RubricTable(const FileBlock& f, RubricRange range) : base_(range.base) {
    auto& cells = Scratch<std::uint64_t>();
    cells.assign(range.size, 0);
    cells_ = cells.data();
    for (const RepPosting& p : f.a) {
      MarkSpan(p, kHeldByA);
      cells_[std::size_t(p.rubric - base_)] += kUpToA;
    }
    for (const RepPosting& p : f.b) MarkSpan(p, kHeldByB);
    PrefixSums(cells_, range.size);
  }

  int HeldByA(int v) const { return Lane(v, kHeldByA); }
  int HeldByB(int v) const { return Lane(v, kHeldByB); }
  int EntriesOfAAt(int v) const { return Lane(v, kUpToA) - Lane(v - 1, kUpToA); }

 private:
  static constexpr std::uint64_t kHeldByA = 1, kHeldByB = 1u << 16, kUpToA = std::uint64_t(1) << 32;

  int Lane(int v, std::uint64_t one) const { return int(cells_[std::size_t(v - base_)] / one & 0xFFFF); }
  // A span (first, last] holds first + 1 to last; an empty one marks nothing (it adds and takes 0 at one place).
  void MarkSpan(const RepPosting& p, std::uint64_t one) {
    const std::uint64_t open = p.spanFirst < p.spanLast ? one : 0;
    cells_[std::size_t(p.spanFirst + 1 - base_)] += open;
    cells_[std::size_t(std::max(p.spanFirst, p.spanLast) + 1 - base_)] -= open;
  }

  int base_;
  std::uint64_t* cells_;
};

// Writes each entry of `row` as often as copies(entry) says, in row order, up to `room` entries in all, to
// `kept`; returns the number written. The loop does not branch on whether an entry is kept.
template <class Copies>
std::size_t KeepCopies(std::span<const RepPosting> row, Copies copies, std::size_t room,
                       std::vector<RepPosting>& kept) {
  // Two places are written for every entry, so that the common one or two copies need no branch.
  if (kept.size() < room + 2) kept.resize(room + 2);
  RepPosting* const begin = kept.data();
  RepPosting* w = begin;
  RepPosting* const end = begin + room;
  for (std::size_t i = 0; i < row.size() && w < end; ++i) {
    const std::size_t n = std::size_t(copies(row[i]));
    w[0] = w[1] = row[i];
    if (n > 2) [[unlikely]]
      for (std::size_t c = 2; c < n && w + c < end; ++c) w[c] = row[i];
    w += std::min(n, std::size_t(end - w));
  }
  return std::size_t(w - begin);
}

// Appends the first `count` entries of the merge of x[0, nx) and y[0, ny) in rubric order, x first at equal
// rubrics. Each list has room for one more entry past its end, which is made a sentinel above every rubric, so
// no end is checked; the choice of list is made with a mask, which compilers keep as data rather than turn into
// a jump that the data would make hard to predict.
void MergeByRubric(RepPosting* x, std::size_t nx, RepPosting* y, std::size_t ny, std::size_t count,
                   std::vector<RepPosting>& out) {
  x[nx].rubric = y[ny].rubric = INT_MAX;
  const std::size_t start = out.size();
  out.resize(start + count);
  RepPosting* const w = out.data() + start;
  for (std::size_t k = 0; k < count; ++k) {
    const bool takeX = x->rubric <= y->rubric;
    const std::uintptr_t mask = std::uintptr_t(0) - std::uintptr_t(takeX);
    const auto from = (std::uintptr_t(x) & mask) | (std::uintptr_t(y) & ~mask);
    std::memcpy(w + k, reinterpret_cast<const RepPosting*>(from), sizeof(RepPosting));
    x += takeX;
    y += !takeX;
  }
}

// The AND row of one file: an x is kept once per y holding its rubric (rule 3); a y once per x holding its
// rubric and once per x of its rubric (rules 1 and 2; an x of the same rubric never holds it). The kept entries
// of each row are gathered apart, then merged in rubric order, those of the first row first.
void AppendAndByTable(const FileBlock& f, RubricRange range, std::size_t room, std::vector<RepPosting>& out) {
  const RubricTable table(f, range);
  auto& keptA = Scratch<RepPosting, 0>();
  auto& keptB = Scratch<RepPosting, 1>();
  const std::size_t na = KeepCopies(
      f.a, [&](const RepPosting& x) { return table.HeldByB(x.rubric); }, room, keptA);
  const std::size_t nb = KeepCopies(
      f.b, [&](const RepPosting& y) { return table.HeldByA(y.rubric) + table.EntriesOfAAt(y.rubric); }, room, keptB);
  MergeByRubric(keptA.data(), na, keptB.data(), nb, std::min(room, na + nb), out);
}

// Sparse blocks are swept instead, both rows at once in rubric order, with the spans still open on a stack; a
// block whose spans overlap without nesting makes the sweep give up.
class OpenSpans {
 public:
  explicit OpenSpans(std::size_t capacity) : lasts_(std::make_unique_for_overwrite<int[]>(capacity)) {}
  // The number of open spans that hold rubric v; those ending before it are closed.
  std::size_t Holding(int v) {
    while (top_ > 0 && lasts_[top_ - 1] < v) --top_;
    return top_;
  }
  // Opens the span of `p` (nothing when it is empty); false when it overlaps an open span without lying in it.
  bool Open(const RepPosting& p) {
    if (p.rubric >= p.spanLast) return true;
    while (top_ > 0 && lasts_[top_ - 1] <= p.rubric) --top_;
    if (top_ > 0 && lasts_[top_ - 1] < p.spanLast) return false;
    lasts_[top_++] = p.spanLast;
    return true;
  }

 private:
  std::unique_ptr<int[]> lasts_;
  std::size_t top_ = 0;
};

// The entries of both rows at one rubric, [aBegin, aEnd) and [bBegin, bEnd), and the spans of each row holding it.
struct Step {
  std::size_t aBegin, aEnd, bBegin, bEnd;
  int heldByA, heldByB;
};

enum class Swept { Done, Stopped, NotNested };

// Walks the block rubric by rubric, calling visit(step) until it returns false.
template <class Visit>
Swept Sweep(const FileBlock& f, Visit visit) {
  OpenSpans openA(f.a.size()), openB(f.b.size());
  std::size_t i = 0, j = 0;
  while (i < f.a.size() || j < f.b.size()) {
    const int v = std::min(i < f.a.size() ? f.a[i].rubric : INT_MAX, j < f.b.size() ? f.b[j].rubric : INT_MAX);
    Step step{i, i, j, j, int(openA.Holding(v)), int(openB.Holding(v))};
    while (i < f.a.size() && f.a[i].rubric == v) ++i;
    while (j < f.b.size() && f.b[j].rubric == v) ++j;
    step.aEnd = i;
    step.bEnd = j;
    if (!visit(step)) return Swept::Stopped;
    for (std::size_t k = step.aBegin; k < i; ++k)
      if (!openA.Open(f.a[k])) return Swept::NotNested;
    for (std::size_t k = step.bBegin; k < j; ++k)
      if (!openB.Open(f.b[k])) return Swept::NotNested;
  }
  return Swept::Done;
}

bool AppendAndBySweep(const FileBlock& f, std::size_t room, std::vector<RepPosting>& out) {
  const std::size_t start = out.size(), end = start + room;
  auto put = [&](const RepPosting& p, int copies) {
    for (; copies > 0 && out.size() < end; --copies) out.push_back(p);
  };
  const Swept swept = Sweep(f, [&](const Step& s) {
    for (std::size_t k = s.aBegin; k < s.aEnd; ++k) put(f.a[k], s.heldByB);
    for (std::size_t k = s.bBegin; k < s.bEnd; ++k) put(f.b[k], s.heldByA + int(s.aEnd - s.aBegin));
    return out.size() < end;
  });
  if (swept != Swept::NotNested) return true;
  out.resize(start);
  return false;
}

// An x and a y of one file match exactly when their rubric ranges [rubric, max(rubric, spanLast)] meet, so an x
// survives NOT when no rubric of its range is covered by a range of the second row. The covered rubrics are
// marked in a bitmap over the block's rubric numbers (the ranges merged into disjoint ones first), so that each
// x costs a test of its bits, independent of the others.
class CoveredRubrics {
 public:
  explicit CoveredRubrics(std::span<const RepPosting> b) : base_(b.front().rubric) {
    struct Range {
      int first, last;
    };
    // b is in rubric order: each range joins the one before when they meet; the loop does not branch on it.
    auto& merged = Scratch<Range>();
    merged.resize(b.size() + 1);
    Range* end = merged.data();
    Range open{b.front().rubric, std::max(b.front().rubric, b.front().spanLast)};
    for (const RepPosting& y : b.subspan(1)) {
      const bool joins = y.rubric <= open.last;
      *end = open;
      end += !joins;
      const int last = std::max(y.rubric, y.spanLast);
      open.first = joins ? open.first : y.rubric;
      open.last = joins ? std::max(open.last, last) : last;
    }
    *end++ = open;
    last_ = open.last;
    auto& words = Scratch<std::uint64_t>();
    words.assign(std::size_t(last_ - base_) / 64 + 1, 0);
    words_ = words.data();
    for (const Range* r = merged.data(); r < end; ++r) SetBits(r->first - base_, r->last - base_);
  }

  // Whether a rubric in [first, last] is covered.
  bool AnyIn(int first, int last) const {
    first = std::max(first, base_) - base_;
    last = std::min(last, last_) - base_;
    if (first > last) return false;
    const std::size_t w0 = std::size_t(first) / 64, w1 = std::size_t(last) / 64;
    const std::uint64_t head = ~std::uint64_t(0) << (first % 64), tail = ~std::uint64_t(0) >> (63 - last % 64);
    if (w0 == w1) return (words_[w0] & head & tail) != 0;
    if (words_[w0] & head) return true;
    for (std::size_t w = w0 + 1; w < w1; ++w)
      if (words_[w]) return true;
    return (words_[w1] & tail) != 0;
  }

 private:
  void SetBits(int first, int last) {
    const std::size_t w0 = std::size_t(first) / 64, w1 = std::size_t(last) / 64;
    const std::uint64_t head = ~std::uint64_t(0) << (first % 64), tail = ~std::uint64_t(0) >> (63 - last % 64);
    if (w0 == w1) {
      words_[w0] |= head & tail;
      return;
    }
    words_[w0] |= head;
    for (std::size_t w = w0 + 1; w < w1; ++w) words_[w] = ~std::uint64_t(0);
    words_[w1] |= tail;
  }

  int base_, last_;
  std::uint64_t* words_;
};

void NotSurvivorsByCover(const FileBlock& f, std::uint8_t* keep) {
  const CoveredRubrics covered(f.b);
  for (const RepPosting& x : f.a) *keep++ = !covered.AnyIn(x.rubric, std::max(x.rubric, x.spanLast));
}

// The AND row of one block, appended to `out` (at most `room` entries); `range`: the block's TableRange.
void AppendAndOfBlock(const FileBlock& f, std::optional<RubricRange> range, std::size_t room,
                      std::vector<RepPosting>& out) {
  if (range)
    AppendAndByTable(f, *range, room, out);
  else if (!AppendAndBySweep(f, room, out))
    AppendAndByKeys(f.a, f.b, room, out);
}

// The AND row built by `build` (which appends it to the row it is given), its entries appended to `hits` each
// rubric once, at its first place (the row is sorted); returns the row's length.
template <class Build>
std::size_t AppendHitsOfBuiltRow(Build build, std::vector<RepPosting>& hits) {
  auto& row = Scratch<RepPosting, 2>();
  row.clear();
  build(row);
  for (std::size_t i = 0; i < row.size(); ++i)
    if (i == 0 || row[i].file != row[i - 1].file || row[i].rubric != row[i - 1].rubric) hits.push_back(row[i]);
  return row.size();
}

// The hits of the AND row of a block, from its rubric table, without building the row: a rubric's entries of
// the first row are kept when a span of the second row holds it, those of the second row when a span of the
// first row holds it or the first row has entries at it; the first row's come first at a rubric. Each kept
// entry is written into its rubric's slot, the second row's before the first row's and each row backwards, so
// that the slot ends up with the rubric's first entry in the row; the kept rubrics are marked in a bit set and
// read back in order. Returns the entries the row would hold, or nothing when it would be cut inside the block
// (more than `room`); nothing is appended then.
std::optional<std::size_t> AppendAndHitsByTable(const FileBlock& f, RubricRange range, std::size_t room,
                                                std::vector<RepPosting>& hits) {
  const RubricTable table(f, range);
  auto& slots = Scratch<RepPosting, 2>();
  auto& kept = Scratch<std::uint64_t, 1>();
  if (slots.size() < range.size + 1) slots.resize(range.size + 1);  // the last one takes entries not kept
  kept.assign(range.size / 64 + 1, 0);
  const std::size_t unused = range.size;
  std::size_t copies = 0;
  auto put = [&](const RepPosting& p, int n) {
    const std::size_t at = std::size_t(p.rubric - range.base);
    copies += std::size_t(n);
    slots[n > 0 ? at : unused] = p;
    kept[at / 64] |= std::uint64_t(n > 0) << (at % 64);
  };
  for (std::size_t j = f.b.size(); j-- > 0;)
    put(f.b[j], table.HeldByA(f.b[j].rubric) + table.EntriesOfAAt(f.b[j].rubric));
  for (std::size_t i = f.a.size(); i-- > 0;) put(f.a[i], table.HeldByB(f.a[i].rubric));
  if (copies > room) return std::nullopt;

  for (std::size_t k = 0; k < kept.size(); ++k)
    for (std::uint64_t bits = kept[k]; bits != 0; bits &= bits - 1)
      hits.push_back(slots[k * 64 + std::size_t(std::countr_zero(bits))]);
  return copies;
}

}  // namespace

std::vector<std::uint8_t> NotSurvivors(std::span<const RepPosting> a, std::span<const RepPosting> b, RowShape shape) {
  if (!BothInIndexShape(a, b, shape)) return NotSurvivorsByKeys(a, b);
  std::vector<std::uint8_t> keep(a.size(), 1);
  std::uint8_t* at = keep.data();
  ForEachFileOfA(a, b, [&](const FileBlock& f) {
    if (!f.b.empty()) NotSurvivorsByCover(f, at);
    at += f.a.size();
  });
  return keep;
}

void AppendAndPostings(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                       std::vector<RepPosting>& out, RowShape shape) {
  if (!BothInIndexShape(a, b, shape)) return AppendAndByKeys(a, b, room, out);
  const std::size_t end = out.size() + room;
  ForEachFileOfA(a, b, [&](const FileBlock& f) {
    if (!f.b.empty() && out.size() < end) AppendAndOfBlock(f, TableRange(f), end - out.size(), out);
  });
}

std::size_t AppendAndHits(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                          std::vector<RepPosting>& hits, RowShape shape) {
  if (!BothInIndexShape(a, b, shape))
    return AppendHitsOfBuiltRow([&](std::vector<RepPosting>& row) { AppendAndByKeys(a, b, room, row); }, hits);
  std::size_t entries = 0;
  ForEachFileOfA(a, b, [&](const FileBlock& f) {
    if (f.b.empty() || entries >= room) return;
    const auto range = TableRange(f);
    if (range)
      if (const auto copies = AppendAndHitsByTable(f, *range, room - entries, hits)) {
        entries += *copies;
        return;
      }
    entries += AppendHitsOfBuiltRow(
        [&](std::vector<RepPosting>& row) { AppendAndOfBlock(f, range, room - entries, row); }, hits);
  });
  return entries;
}

std::vector<RepPosting> AndPostings(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                                    RowShape shape) {
  std::vector<RepPosting> out;
  AppendAndPostings(a, b, room, out, shape);
  return out;
}

}  // namespace suite
