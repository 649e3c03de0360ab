#pragma once
// What the word tools view lists of a dictionary set: the headword of every slot, and one entry's lines as a
// user reads them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"

namespace suite {

struct HeadwordLine {
  std::size_t slot = 0;  // the slot whose entry the line heads
  std::string text;
};

// The headword lines in slot order; a slot whose headword line is empty is left out. `progress` (optional) is
// called with the slot index at every slot that is a multiple of `step`.
std::vector<HeadwordLine> ListHeadwords(const DictionarySet& set, int step,
                                        const std::function<void(std::size_t)>& progress = {});

// The item lines of a slot's entry, each read from its second character on (the lead character of the
// installed lines) with its marks removed (StripWordMarks), sorted without regard to case.
std::vector<std::string> EntryListLines(const DictionarySet& set, std::size_t slot);

// The index of the first line that begins with `prefix`, ignoring case; -1 when none does.
int FindFirstWithPrefix(const std::vector<std::string>& lines, std::string_view prefix);

// A result line of a word-tool dialog as it lists it (modes of CrossRefFile.h): Similar Words drop leading
// white space, then leading "!", "~" and "*" in that order; Synonyms drop every "*"; Themes keep the line.
std::string CleanResultLine(int mode, std::string_view line);

// The records that a word-tool dialog's words box lists, by their position in `entries`: every record, but in
// Synonyms none whose headword begins an entry already listed (ignoring case).
std::vector<std::size_t> WordsBoxRecords(int mode, const WordMap& entries);

}  // namespace suite
