#pragma once
// Find Symptom as the word-tool dialogs and the word tools view run it: the search under the wait cursor on the
// host's finder engine, its messages told, and the go-to request for the rubric found.
#include <string>
#include <string_view>

#include "suite/wordsearch/SymptomFinder.h"
#include "suite/wordsearch/ui/WordToolsHost.h"

namespace suite {

// Searches `line` from `chapter` ("<book folder>\<chapter file>") and tells the search's messages; `notFound` is
// the message when the search finds nothing.
FindSymptomResult SearchSymptom(WordToolsHost& host, const std::string& line, const std::string& chapter,
                                std::string_view notFound, FindFirstIn firstIn = FindFirstIn::CurrentChapter);

// Searches `line` as SearchSymptom does and, when a rubric is found, has the host show it. Returns whether a
// rubric was found.
bool RunFindSymptom(WordToolsHost& host, const std::string& line, const std::string& chapter,
                    std::string_view notFound);

}  // namespace suite
