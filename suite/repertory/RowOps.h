#pragma once
// The AND and NOT rules of the search engine, on rows of postings. Two postings x (of the first row) and y (of
// the second) match when they are in the same chapter file and
//   (1) y.spanFirst lies in (x.spanFirst, x.spanLast]   -> y is kept,
//   (2) x and y have the same rubric number             -> y is kept,
//   (3) x.spanFirst lies in (y.spanFirst, y.spanLast]   -> x is kept.
// AND keeps one copy of an entry per match that keeps it; NOT keeps the entries of the first row that match
// nothing. Rows in index shape are combined file by file in passes over both; any others are counted by merging
// sorted keys of the two rows (sorted first when they are not), so the cost grows with the row lengths, never
// with their product.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "suite/repertory/WordIndexFormat.h"

namespace suite {

// Rows in index shape, as rows read from the word index are: every field a 16-bit value, each span starting at
// its own rubric, sorted by file and rubric (ComparePostings, equal neighbours allowed).
bool InIndexShape(std::span<const RepPosting> row);

// What a caller knows of the rows it combines: `Index` when both are known to be in index shape, so that they
// need no check; `Unknown` has them checked.
enum class RowShape { Unknown, Index };

// For each query, the number of keys below it (the keys are sorted ascending), found by merging the keys with
// the queries in sorted order: rows read from an index come sorted, so the queries usually need no sort.
std::vector<std::size_t> CountBelow(std::span<const std::uint64_t> keys, std::span<const std::uint64_t> queries);

struct AndCounts {
  std::vector<std::size_t> first;   // per entry of the first row: the copies AND keeps (rule 3)
  std::vector<std::size_t> second;  // per entry of the second row: the copies AND keeps (rules 1 and 2)
};

AndCounts CountAndMatches(std::span<const RepPosting> a, std::span<const RepPosting> b);

// Per entry of `a`: 1 when no entry of `b` matches it, else 0.
std::vector<std::uint8_t> NotSurvivors(std::span<const RepPosting> a, std::span<const RepPosting> b,
                                       RowShape shape = RowShape::Unknown);

// The AND row: every entry repeated as often as CountAndMatches says, sorted with ComparePostings (stable), cut
// to `room` entries.
std::vector<RepPosting> AndPostings(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                                    RowShape shape = RowShape::Unknown);
// The same appended to `out`, which must not be `a` or `b`.
void AppendAndPostings(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                       std::vector<RepPosting>& out, RowShape shape = RowShape::Unknown);

// The entries of that AND row appended to `hits` each rubric once, at its first place in the row, without
// building the row where the rows allow; returns the entries the row holds (at most `room`).
std::size_t AppendAndHits(std::span<const RepPosting> a, std::span<const RepPosting> b, std::size_t room,
                          std::vector<RepPosting>& hits, RowShape shape = RowShape::Unknown);

}  // namespace suite
