#pragma once
// One extraction run: one repertory chapter, one mode, the chosen remedies. The run keeps the rubrics that pass
// the mode's rule, adds every ancestor of a kept rubric once (so the result reads as a tree, in chapter order)
// and builds one row per included rubric with one cell per remedy slot, plus a summary per slot.
//
// Calling order: construct, EncodeRemedies, Run, then read-only use. A run that finds nothing has no rows.
//
// Matching walks a rubric's remedy bytes as whole 3-byte entries and compares remedy numbers; the first entry
// of a slot's remedy decides its grade. (Searching the two code bytes anywhere in the bytes could match across
// two entries, since grade digits lie in the code-byte range.)
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/extraction/ExtractMode.h"
#include "suite/repertory/RubricRecord.h"

namespace suite {

// The remedy abbreviation of a remedy number ("" when there is none); usually the remedy table's.
using RemedyAbbreviation = std::function<std::string(int remedy)>;

// What the extraction dialogs choose.
struct ExtractSelection {
  std::vector<int> remedies;      // remedy numbers, in the order of the Selected Remedy list
  int chosen = 0;                 // index in `remedies` of the remedy of modes 3 to 6
  std::uint32_t gradeMask = 127;  // grade g counts only when bit g - 1 is set (127: grades 1 to 7)
  bool group = false;             // grouped matching (Group Symptoms)
  int groupMinimum = 0;           // grouped: the least number of selected remedies a rubric must hold
};

// One included rubric: a kept one, or an ancestor of one.
struct ExtractRow {
  std::string text;     // the rubric text as stored in the chapter
  int level = 2;        // 2 for a main rubric
  int rubric = 0;       // index of the rubric in chapter order
  int parent = -1;      // rubric index of its parent, -1 for a main rubric
  int remedyCount = 0;  // the rubric's number of remedies
};

// One grade cell as read; its text ("3:Nux-v", or ten blanks) is built when it is drawn (CRepExtractor::CellText).
struct ExtractCell {
  std::int32_t remedy = -1;  // the remedy present with a wanted grade; -1 in a blank cell
  std::uint8_t grade = 0;    // 0 in a blank cell

  bool operator==(const ExtractCell&) const = default;
};

// The two code bytes of a remedy number as stored in remedy entries.
using RemedyCode = std::array<std::uint8_t, 2>;
RemedyCode EncodeRemedyCode(int remedy);

class CRepExtractor {
 public:
  static constexpr std::size_t kMaxTitleChars = 99;
  static constexpr std::size_t kMaxNameChars = 10;
  static constexpr std::string_view kDrugNotSelected = "Drug not selected";

  // `chapterTitle` is the chapter's display title ("Haverell->Mind"), `chapterFile` its file below the repertory
  // folder ("HAVERELL\\hvmind.new") and `chapterPath` the file on disk.
  CRepExtractor(ExtractMode mode, std::string chapterTitle, std::string chapterFile, std::filesystem::path chapterPath,
                ExtractSelection selection, RemedyAbbreviation abbreviation);

  // Builds the code of every slot. Returns "Drug not selected" when there is no slot, when the chosen remedy of
  // a one-slot mode is not in the selection, or when a remedy number cannot be coded; Run then keeps nothing.
  std::optional<std::string> EncodeRemedies();

  // Scans the chapter's rubrics, given in chapter order.
  void Run(const std::vector<RubricRecord>& rubrics);

  const std::string& Title() const { return title_; }
  const std::string& ChapterTitle() const { return chapterTitle_; }
  const std::string& ChapterFile() const { return chapterFile_; }
  const std::filesystem::path& ChapterPath() const { return chapterPath_; }
  ExtractMode Mode() const { return mode_; }
  bool IsGrouped() const { return selection_.group; }
  const ExtractSelection& Selection() const { return selection_; }
  int SlotCount() const { return slots_; }
  const std::vector<RemedyCode>& RemedyCodes() const { return codes_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<ExtractRow>& Rows() const { return rows_; }
  // The row of an included rubric, -1 for any other rubric.
  int RowOfRubric(int rubric) const;

  // Rows × slots cells, row after row; none for a Create result. A cell is stored as its grade alone: its
  // remedy is the slot's, or in Single Remedy Rubrics the row's own.
  bool HasCells() const { return !grades_.empty(); }
  std::size_t CellCount() const { return grades_.size(); }
  ExtractCell Cell(int row, int slot) const;
  // "<grade>:<abbreviation>" for a present remedy, else ten blanks.
  std::string CellText(int row, int slot) const;

  // Per slot: the number of kept rubrics holding its remedy with a wanted grade, and the sum of those grades.
  const std::vector<int>& CoveredCounts() const { return covered_; }
  const std::vector<int>& GradeTotals() const { return gradeTotals_; }
  // "<covered> / <grade total>" per slot; Create and Single Remedy Rubrics results: one summary, "<covered>".
  const std::vector<std::string>& Summaries() const { return summaries_; }
  // The slots' remedy abbreviations: every slot in modes 0 to 2, the chosen remedy in modes 3 to 6, none in 7.
  const std::vector<std::string>& SlotRemedyNames() const { return names_; }

 private:
  std::size_t CellNumber(int row, int slot) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(slots_) + static_cast<std::size_t>(slot);
  }
  int SlotRemedy(int slot) const;
  void LoadRemedyNames();
  void Scan(const std::vector<RubricRecord>& rubrics);
  void AddRow(const RubricRecord& rubric, int index, int parent, const std::vector<std::uint8_t>* grades,
              int ownRemedy);
  void CountGrades(const std::vector<std::uint8_t>& grades);
  void MakeSummaries();

  ExtractMode mode_;
  std::string title_;
  std::string chapterTitle_;
  std::string chapterFile_;
  std::filesystem::path chapterPath_;
  ExtractSelection selection_;
  RemedyAbbreviation abbreviation_;
  int slots_ = 0;
  bool encoded_ = false;
  std::vector<RemedyCode> codes_;

  std::vector<ExtractRow> rows_;
  std::vector<std::uint8_t> grades_;     // the cells: one grade per row and slot
  std::vector<std::int32_t> rowRemedy_;  // Single Remedy Rubrics: the remedy of each row, -1 for an ancestor
  std::vector<int> rowOfRubric_;
  std::vector<int> covered_;
  std::vector<int> gradeTotals_;
  std::vector<std::string> summaries_;
  std::vector<std::string> names_;
};

}  // namespace suite
