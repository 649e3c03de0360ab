#pragma once
// A materia medica query as the engine runs it. Words joined by "or" form one term: every word of a term is
// looked up into the term's row, so the row holds their union; every other operator joins two terms. The
// operators apply by precedence (Adj, Wd2, Wd4, Wd6, Ln, St, Pr, Rem), each kind from left to right; an
// intermediate combination takes rows 25, 26, ..., the last one the work row 49.
#include <functional>
#include <string>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchRequest.h"

namespace suite {

struct MmTerms {
  std::vector<std::vector<std::string>> words;  // per term: the words looked up into its row
  std::vector<std::string> operators;           // operators[i] joins term i and term i + 1
};

// The terms of query words and the operators after them; a word holding "*" stands for its expansions.
MmTerms BuildMmTerms(const std::vector<std::string>& words, const std::vector<std::string>& operators,
                     const std::vector<std::vector<std::string>>& expansions);

struct MmCombineStep {
  std::string op;  // lower case
  int left = 0, right = 0, dest = 0;
};

inline constexpr int kFirstCombinationRow = 25;

// The combinations of `operators` in the order they are done. An operator the engine does not know joins
// nothing, so such a query combines to no row 49.
std::vector<MmCombineStep> PlanCombination(const std::vector<std::string>& operators);

// One book to search: its posting file and its book column.
struct MmBookRef {
  std::string postingFile;
  int column = 0;
};

// Runs the terms over the books, ten topic windows each, adding the hits to the engine's hit list.
// `bookStarted` is called before each book. Returns the hit count.
int RunMmSearch(CMatSrCls& engine, const MmTerms& terms, const std::vector<MmBookRef>& books, int filterMode,
                const std::function<void(int book)>& bookStarted = {});

// Every book of the engine's folder ("<book>.idx", numbered from 0).
std::vector<MmBookRef> AllMmBooks(CMatSrCls& engine);

// ---- A search request as the results view runs it

inline constexpr std::size_t kMaxHighlightWords = 150;

// The words the topic views mark after a search: the words that stand for themselves, then the words the query
// words stand for, at most 150.
std::vector<std::string> MmHighlightWords(const MmSearchRequest& request);
// The terms of a request; its grade word, when one is chosen (not "All"), is one more term joined by Ln, so that
// only lines holding it give hits.
MmTerms MmRequestTerms(const MmSearchRequest& request);
// The books a request names; every book of the engine when it names none.
std::vector<MmBookRef> MmRequestBooks(CMatSrCls& engine, const MmSearchRequest& request);
// Runs a request from fresh results; `bookStarted` is told each book first. Returns the hit count.
int RunMmRequest(CMatSrCls& engine, const MmSearchRequest& request,
                 const std::function<void(int book)>& bookStarted = {});

}  // namespace suite
