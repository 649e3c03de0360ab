#pragma once
// The posting file of one book of a word index: for each word, in the order of the word list, that has postings
// in the book, a run: u16 count, then its postings. The repertory index and the materia medica index share it;
// each writes its own posting layout.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite/repertory/WordIndexFormat.h"
#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"

namespace suite {

// Groups `postings` (each with a `word` id of `words`) by word, keeping their order within a word, and writes
// the runs into `out` with `put(out, posting)`. Returns the run offset of each word id, kNoPostings for a word
// without postings. Throws std::length_error for a run of more than 65535 postings (`book` names the book in
// the message, `what` what a posting stands for) or a file past 4 GB.
template <class Posting, class Put>
std::vector<std::uint32_t> WritePostingRuns(std::vector<Posting>& postings, const WordTable& words,
                                            const std::vector<std::uint32_t>& order, platform::ByteWriter& out, Put put,
                                            const std::string& what, const std::string& book) {
  std::stable_sort(postings.begin(), postings.end(),
                   [](const Posting& x, const Posting& y) { return x.word < y.word; });
  const std::size_t count = words.Words().size();
  std::vector<std::size_t> runStart(count + 1, 0);  // run of word w: [runStart[w], runStart[w + 1])
  for (const auto& p : postings) ++runStart[p.word + 1];
  for (std::size_t w = 0; w < count; ++w) runStart[w + 1] += runStart[w];
  std::vector<std::uint32_t> offsets(count, kNoPostings);
  for (std::uint32_t w : order) {
    std::size_t begin = runStart[w], end = runStart[w + 1];
    if (begin == end) continue;
    if (end - begin > 65535)
      throw std::length_error("the word \"" + words.Words()[w] + "\" occurs in more than 65535 " + what + " of " +
                              book);
    if (out.Size() > 0xFFFFFFF0u) throw std::length_error("posting file over 4 GB");
    offsets[w] = std::uint32_t(out.Size());
    out.U16(std::uint16_t(end - begin));
    for (std::size_t i = begin; i < end; ++i) put(out, postings[i]);
  }
  return offsets;
}

}  // namespace suite
