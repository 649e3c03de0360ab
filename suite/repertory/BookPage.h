#pragma once
// What the book view shows of a chapter and how it moves through it, without a window: the page of up to
// 24 rubrics, the current line, the selected rubric with its remedies and full path, paging and line moves,
// the search of main rubrics and sub-rubrics by their keys, type-ahead, the remedy search and go-to requests.
//
// A chapter is never read whole: a page is found through one ".ndx" offset and the records' next offsets, a
// selection reads only the rubric's ancestors, and a level search reads the main-rubric keys (".sec") and one
// section of ".sym". Failures and the end-of-chapter notices are kept as messages for the view to show
// (TakeMessages); a refused cursor move counts a beep (TakeBeeps).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/EngineMessage.h"

namespace suite {

class CRemedyTable;

inline constexpr int kBookPageLines = 24;
inline constexpr int kBookColumnLines = 12;
inline constexpr int kBookRemedyCells = 18;
inline constexpr int kRemedyScrollPage = 10;
inline constexpr std::size_t kRemedySlotChars = 10;  // one remedy's place in the remedy line
inline constexpr std::size_t kMaxTypeAhead = 48;

// How a rubric line or a remedy is drawn.
enum class BookFont { Bold, Medium, Italic, Heavy, Unchanged };
struct BookStyle {
  BookFont font = BookFont::Medium;
  int red = 0, green = 0, blue = 0;
};
BookStyle LineStyleOfLevel(int level);
// The rubric text as its line shows it, with the levels shown or hidden; empty for levels 11 and above.
std::string LineText(const std::string& text, int level, bool levelsHidden);

struct BookRemedy {
  std::string abbreviation;
  int grade = 1;
};
// Grade 1..5 by its own style; any other grade is drawn as "6: ", black, in the font of the cell before.
BookStyle RemedyStyleOfGrade(int grade);
// "g: " + the abbreviation, in upper case for grades 4 and 5.
std::string RemedyCellText(const BookRemedy& remedy);

// The remedy search: the position of the remedy whose slot of the remedy line holds the first occurrence of
// `text` (lower-cased, then its first letter upper-cased; empty searches "A"); 0 when there is none, -1 for a
// text that begins with a blank (ignored).
int FindRemedySlot(const std::string& remedyLine, const std::string& text);
// Where remedy `position` of `remedyCount` is shown: the remedy scroll position and the cell.
struct RemedyPlace {
  int scroll = 0;
  int cell = 0;
  bool operator==(const RemedyPlace&) const = default;
};
RemedyPlace PlaceRemedy(int position, int remedyCount);

// A rubric's text without its level number and the blanks that indent it, at most `level` characters in all
// (a level-3 text "3  anger" gives "anger").
std::string WithoutLevelPrefix(const std::string& text, int level);

class BookPage {
 public:
  enum class KeyArea { MainRubrics, Section };

  // Opens the chapter: reads the main-rubric keys and the first page and selects its first line. False after
  // the message that ends the opening; the page stays empty then. `chapterPath` (without extension) names the
  // chapter in the messages, `caption` begins every full symptom text.
  bool Open(const ChapterPaths& paths, const std::string& chapterPath, const CRemedyTable* remedies,
            const std::string& caption);
  bool IsOpen() const { return reader_.has_value(); }

  int RubricCount() const { return rubricCount_; }
  int VisibleCount() const { return visible_; }
  int TopIndex() const { return top_; }
  int CurrentLine() const { return line_; }
  const std::vector<RubricRecord>& Page() const { return page_; }
  // The rubric on the current line, or nullptr.
  const RubricRecord* SelectedRubric() const;
  int LastTop() const { return rubricCount_ - visible_; }

  // The rubric scroll bar's position and range (0..RubricCount()).
  int ScrollPos() const { return scrollPos_; }

  // The selected rubric: its remedies in order, the remedy line (10 characters a remedy) and the full path.
  const std::vector<BookRemedy>& Remedies() const { return remedies_; }
  const std::string& RemedyLine() const { return remedyLine_; }
  const std::string& CompSymp() const { return compSymp_; }
  // The remedy scroll bar: the remedy in cell 0, its range and whether it is shown (18 remedies or more).
  int RemedyScrollPos() const { return drugScroll_; }
  int RemedyScrollMax() const { return drugScrollMax_; }
  bool RemedyScrollShown() const { return drugScrollShown_; }
  int SelectedRemedyCell() const { return remedyCell_; }
  bool RemedyFocusShown() const { return remedyFocus_; }
  // The remedy in the selected cell, or nullptr.
  const BookRemedy* SelectedRemedy() const;

  // The page that starts at the ".new" record at `offset`; false (and an empty page) when it cannot be read.
  bool LoadPage(std::uint32_t offset);
  // The ".new" offset of the rubric with 0-based index i.
  std::uint32_t GetRubricOffset(int index) const;
  void SelectCurrentRubric();

  // Moves. Each sets the page and current line, selects and says whether the page was reloaded.
  bool PageUp();
  bool PageDown();
  bool End();
  bool Home();
  bool Left();
  bool Right();
  bool LineUp();
  bool LineDown();
  bool ScrollUpOneRubric();
  bool ScrollDownOneRubric();
  // The Up and Down keys: the scroll bar steps first.
  bool UpKey();
  bool DownKey();
  // A click on a line of the page (0..23); false when the line holds no rubric.
  bool ClickLine(int line);
  // The rubric scroll bar: the line steps, and the thumb, whose drag ends with ThumbEnd.
  bool ScrollLineUp();
  bool ScrollLineDown();
  void ThumbTrack(int position);
  bool ThumbEnd();

  // The remedy scroll bar (page 10); each removes the remedy focus.
  void RemedyLineUp();
  void RemedyLineDown();
  void RemedyPageUp();
  void RemedyPageDown();
  void RemedyThumb(int position);
  // A click on remedy cell `cell`: true when the cell shows a remedy, which becomes the selected one.
  bool ClickRemedy(int cell);
  // The remedy search field's text; false when it is ignored (it begins with a blank).
  bool SearchRemedy(const std::string& text);

  // Level search: `key` is "2", "3" or "4" followed by the text; FindKey may change the key's case.
  void LevelSearch(std::string& key);
  int FindKey(std::string& key, std::size_t start, KeyArea area);
  bool Found() const { return found_; }
  // The keys of the section of the main rubric at `position` of the main-rubric keys, up to the one at `next`
  // (0: to the end of the chapter); returns the main rubric's index, -1 when ".sym" cannot be read.
  int LoadSection(std::size_t position, std::size_t next);
  // A change of the level-search field of level 2, 3 or 4 to `text`.
  void SearchField(int level, std::string text);
  // A character typed into the view, and the reset one second after the first of a burst.
  void TypeAhead(char c);
  void ResetTypeAhead();
  const std::string& TypeAheadBuffer() const { return typeAhead_; }
  const std::string& MainRubricKeys() const { return gblSym_; }
  const std::string& SectionKeys() const { return gblSrch_; }
  int SectionBase() const { return sectionBase_; }

  // Shows rubric `target` (1-based; 0 is the chapter's start with no line selected), on the 24-rubric page
  // that starts at a multiple of 24, or on the last page near the chapter's end.
  bool GoTo(int target);

  EngineMessages TakeMessages();
  int TakeBeeps();

 private:
  bool LoadTop();
  bool MoveTo(int target);
  void Report(const std::string& text, const std::string& caption = {});
  void ClearSelection();

  std::optional<ChapterReader> reader_;
  const CRemedyTable* remedyTable_ = nullptr;
  std::string caption_;
  std::string chapterPath_;

  int rubricCount_ = 0;
  int visible_ = 0;
  int top_ = 0;
  int line_ = 0;
  std::vector<RubricRecord> page_;
  int scrollPos_ = 0;
  int thumbPos_ = 0;
  bool tracking_ = false;

  std::vector<BookRemedy> remedies_;
  std::string remedyLine_;
  std::string compSymp_;
  int drugScroll_ = 0;
  int drugScrollMax_ = 0;
  bool drugScrollShown_ = false;
  int remedyCell_ = 0;
  bool remedyFocus_ = false;

  std::string gblSym_;         // the main rubrics' keys, 12 characters each
  std::vector<int> recStr_;    // their record numbers (1-based)
  std::string gblSrch_;        // the keys of the section found last
  int sectionBase_ = 0;        // the index of its main rubric
  bool found_ = false;         // FindKey found the key
  bool found2_ = false;        // a main rubric was found
  std::size_t pos3_ = 0;       // the sub-rubric found by the 3rd-level search
  std::size_t next3_ = 0;      // the next 3rd-level key after it
  std::size_t lastMatch_ = 0;  // the section position of the last move
  std::string typeAhead_ = "2";

  EngineMessages messages_;
  int beeps_ = 0;
};

}  // namespace suite
