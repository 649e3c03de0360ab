#pragma once
// The quick symptom finder's model of one chapter: every record of the chapter held in file order, the rubrics
// of one level under a path of chosen rubrics, and the symptom text a chosen rubric is recorded under.
//
// Texts of the lists: "violent, in children (12)" for the level-3 record "3  violent, in children:" with 12
// remedies. The rubric texts of the Diarrhoea chapter keep their parentheses, which elsewhere are cut off.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/LayoutCell.h"
#include "suite/repertory/RubricRecord.h"

namespace suite {

class ChapterReader;

// The text a level list shows for a record of level `level`.
std::string FinderDisplayText(const RubricRecord& entry, int level, bool keepParentheses);
// The text a record is matched by (its rubric words without level, parentheses and ':').
std::string FinderEntryKey(std::string_view text, bool keepParentheses);
// The text a list item or path element is matched by: the part before its last '(', trimmed.
std::string FinderListKey(std::string_view listText);
// Whether the chapter file is the Diarrhoea chapter, whose texts keep their parentheses.
bool IsDiarrhoeaChapterPath(std::string_view chapterPath);

// "[Haverell ] [Mind]" from the label "Haverell-Mind:".
std::string FinderBookChapterPart(std::string_view label);

// A form laid out on an 800 x 600 design: x * width / 800 and y * height / 600, truncating.
LayoutCell ScaleFromFormDesign(const LayoutCell& design, int screenWidth, int screenHeight);

// The colour and font of a level's list: colour as 0xRRGGBB, none where the level keeps the list's colour.
struct FinderLevelStyle {
  std::optional<unsigned> colour;
  int weight = 400;
  bool italic = false;
};
FinderLevelStyle LevelStyleOf(int level);

// The symptom text of a selection and the record it names (the target), -1 when none matches.
struct FinderSymptom {
  std::string text;
  int target = -1;
};

class FinderChapter {
 public:
  // Reads every record of the chapter in file order. Throws what the reader throws.
  void Load(const ChapterReader& reader);
  void Load(std::vector<RubricRecord> entries) { m_entries = std::move(entries); }
  void Clear() { m_entries.clear(); }

  const std::vector<RubricRecord>& Entries() const { return m_entries; }
  // Whether the record after `position` (file order) is deeper than it.
  bool HasSubRubrics(int position) const;

  // Walks the path (list texts of levels 2, 3, ...) and returns the cursor: the position after the last
  // element found; an element that is not found leaves the cursor where it was. `found` gets the indexes of
  // the path elements found.
  int MatchPath(const std::vector<std::string>& path, bool keepParentheses, std::vector<int>* found = nullptr) const;
  // The records of `level` under the path: from the cursor on, up to the first record shallower than `level`.
  std::vector<int> ListLevel(const std::vector<std::string>& path, int level, bool keepParentheses) const;

  // The symptom text of the selected list text (empty: the last path element) under the path.
  FinderSymptom Symptom(std::string_view label, const std::vector<std::string>& path, std::string_view selected,
                        bool keepParentheses) const;
  // The record a book view is sent to: the selected rubric when it matches, else the last path element found,
  // else the first record.
  int GoToTarget(const std::vector<std::string>& path, std::string_view selected, bool keepParentheses) const;

 private:
  int FindFrom(int cursor, std::string_view key, int level, bool keepParentheses) const;

  std::vector<RubricRecord> m_entries;
};

}  // namespace suite
