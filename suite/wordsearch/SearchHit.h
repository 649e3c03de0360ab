#pragma once
// A hit of a repertory word search read back for the results: its texts, its repertory and chapter, the
// line the hit list shows, and its remedies in the order of the remedy list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/RepSrCls.h"

namespace suite {

class CRemedyTable;

struct SearchHit {
  std::string own;     // the rubric's own text
  std::string higher;  // the texts of its higher levels (empty for a main rubric)
  std::string remedyBytes;
  int remedyCount = 0;
  int fileNumber = -1;
  std::string folder;       // the repertory's book folder ("HAVERELL")
  std::string chapterFile;  // "hvmind.new"
  std::string chapter;      // the chapter's description
  int rubric = 0;           // 1-based record of the rubric in its chapter

  // "<folder>\<chapter file>", the chapter a book view opens.
  std::string ChapterPath() const { return folder + "\\" + chapterFile; }
  // The repertory and chapter line of the form: "Haverell : Mind".
  std::string RepertoryLine() const;
  // The higher levels followed by the rubric from its first blank on.
  std::string FullText() const;
};

// Reads hit i of the engine's results; nothing after the engine reported a failure.
std::optional<SearchHit> ReadSearchHit(CRepSrCls& engine, int i);

// The rubric text from its first blank on, a run of blanks there taken as one (the whole text when it has none).
std::string_view FromFirstBlank(std::string_view text);

// The hit list line: the first character of the rubric, " [book code] [chapter]", the higher levels (full
// form only), the rubric from its first blank on, and " (remedy count)".
std::string HitLine(const SearchHit& hit, bool full);

struct HitRemedy {
  std::string abbreviation;
  int number = 0;
  int grade = 0;
  int occurrences = 0;
};

// The rubric's distinct remedies (a repeated remedy takes the later grade and counts each entry) in the
// remedy pane's order by mark.
std::vector<HitRemedy> HitRemedies(std::string_view remedyBytes, const CRemedyTable* table);

}  // namespace suite
