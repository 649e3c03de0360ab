/*
 * Reads a hit back from the engine and prepares it for display. ReadSearchHit collects texts and
 * remedy bytes and adds the book and chapter from the chapter table; the line builders work from
 * that record alone. HitRemedies decodes the remedy bytes separately and leaves the final order to
 * SortHitRemedies.
 */
#include "suite/wordsearch/SearchHit.h"

#include <algorithm>
#include <map>

#include "suite/repertorisation/RepTableLayout.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/wordsearch/RemedyOrder.h"
#include "platform/base/Text.h"

namespace suite {

std::string SearchHit::RepertoryLine() const {
  std::string name = platform::AsciiLowerCopy(folder);
  if (!name.empty()) name[0] = platform::AsciiUpper(name[0]);
  return name + " : " + chapter;
}

std::string SearchHit::FullText() const { return higher + std::string(FromFirstBlank(own)); }

std::optional<SearchHit> ReadSearchHit(CRepSrCls& engine, int i) {
  SearchHit hit;
  if (!engine.PrevLevel(i, hit.higher, hit.fileNumber, hit.own, hit.remedyBytes, hit.remedyCount)) return std::nullopt;
  hit.rubric = engine.Result(i).rubric;
  auto chapter = engine.ChapterTable().find(hit.fileNumber);
  // For a chapter missing from the table the hit is still returned, with folder, file and
  // description empty.
  if (chapter != engine.ChapterTable().end()) {
    hit.folder = chapter->second.Folder;
    hit.chapterFile = chapter->second.FileName;
    hit.chapter = chapter->second.Description;
  }
  return hit;
}

std::string_view FromFirstBlank(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return text;
  // A sub-rubric's text is padded with blanks by its level; the run counts as one blank.
  const std::size_t word = text.find_first_not_of(' ', blank);
  // In "Pain,   night" the first blank is at 5 and the next word at 8, so the result starts at 7:
  // " night". If only blanks follow, they are returned unchanged.
  return word == std::string_view::npos ? text.substr(blank) : text.substr(word - 1);
}

std::string HitLine(const SearchHit& hit, bool full) {
  const std::string_view own = platform::TrimView(hit.own, " ");
  // The text is trimmed first so that a padded sub-rubric shows its first real character.
  std::string line = own.empty() ? std::string() : std::string(1, own.front());
  line += " [" + std::string(BookShortCode(BookCodeFromFolder(hit.folder))) + "] [" + hit.chapter + "]";
  if (full) line += hit.higher;
  line += FromFirstBlank(hit.own);
  line += " (" + std::to_string(hit.remedyCount) + ")";
  return line;
}

std::vector<HitRemedy> HitRemedies(std::string_view remedyBytes, const CRemedyTable* table) {
  std::map<int, HitRemedy> byNumber;
  for (const RemedyEntry& entry : DecodeRemedyEntries(remedyBytes)) {
    HitRemedy& item = byNumber[entry.remedy];
    // The map creates a zeroed item on first access, so the old count 0 marks the first entry,
    // when number and abbreviation are filled in.
    if (item.occurrences++ == 0) {
      item.number = entry.remedy;
      if (table) table->GetAbbreviation(entry.remedy, item.abbreviation);
    }
    item.grade = entry.grade;
  }
  std::vector<HitRemedy> out;
  // The map yields ascending remedy numbers, and the stable sort keeps that order among equals.
  for (auto& [number, item] : byNumber) out.push_back(std::move(item));
  SortHitRemedies(out, RemedyPaneOrder::ByMark);
  return out;
}

}  // namespace suite
