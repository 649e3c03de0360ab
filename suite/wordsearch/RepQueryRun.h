#pragma once
// Runs a parsed repertory query through a search engine: the word rows looked up, each posting file read in
// the two halves of its chapter-file numbers, the rows combined left to right and the hits added to the
// engine's results.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/RepQuery.h"

namespace suite {

// Called before each posting file with the share done (5 to 90) and the book being searched ("haverell").
using RepQueryProgress = std::function<void(int percent, const std::string& book)>;

// Every repertory of the engine's index, in index order.
std::vector<PostingFileRef> AllPostingFiles(CRepSrCls& engine);

// The posting file of the repertory that holds a chapter file; nothing when the engine does not know the
// chapter or its book.
std::optional<PostingFileRef> PostingFileOfChapter(CRepSrCls& engine, int fileNumber);

// Clears the engine's rows and results, then searches `files` (every repertory when empty). A step whose
// operator is neither AND nor NOT yields nothing. A row without postings in a half gives an empty operand:
// AND then finds nothing, NOT keeps its left operand. Returns the entries read into the rows over all files and
// both halves.
std::size_t RunRepQuery(CRepSrCls& engine, const std::vector<WordRowSpec>& rows, std::vector<PostingFileRef> files,
                 bool allChapters, const RepQueryProgress& progress = {});

}  // namespace suite
