#pragma once
// The run of a search over the books of a kind, as the results view starts it: the query's "or" groups looked up
// into rows, the grade word (when one is chosen) joined to the query by Ln, every chosen book searched in ten
// topic windows with the operators combined by precedence, and the words the topic views are to mark.
#include <functional>
#include <string>
#include <vector>

#include "lumetra/materiamedica/MatSrCls.h"
#include "lumetra/materiamedica/MmSearchRequest.h"
#include "lumetra/materiamedica/MmSearchTerms.h"

namespace folvane {

// Folvane's search engine over a book kind is the materia medica engine.
using CSrCls = lumetra::CMatSrCls;

inline constexpr const char* kNoResults = "Results for this combination Not Found";
inline constexpr std::size_t kMaxHighlightWords = 150;

// The words the topic views mark: each query word that stands for itself, then the words each "*" word stands
// for, at most 150.
std::vector<std::string> JournalHighlightWords(const lumetra::MmSearchRequest& request);

// The rows the run looks up and the operators between them; the grade word is one more row joined by Ln.
lumetra::MmTerms JournalTerms(const lumetra::MmSearchRequest& request);

// The books the request names (posting file and book column).
std::vector<lumetra::MmBookRef> JournalBooks(const lumetra::MmSearchRequest& request);

// Runs the request: the engine's hits are the results. `bookStarted` is told each book before it is searched.
// Returns the number of results.
int RunJournalSearch(CSrCls& engine, const lumetra::MmSearchRequest& request,
                     const std::function<void(int book)>& bookStarted = {});

}  // namespace folvane
