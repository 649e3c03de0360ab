#include "suite/extraction/RepExtractor.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "suite/repertory/RemedyEntry.h"

namespace suite {

namespace {

bool GradeWanted(int grade, std::uint32_t mask) {
  return grade >= 1 && grade <= 32 && ((mask >> (grade - 1)) & 1u) != 0;
}

// Which slots show a remedy number: the first such slot, then the next one (a selection may repeat a remedy).
class SlotLookup {
 public:
  explicit SlotLookup(const std::vector<int>& slotRemedies)
      : first_(kMaxRemedyNumber + 1, -1), next_(slotRemedies.size(), -1) {
    for (int s = static_cast<int>(slotRemedies.size()) - 1; s >= 0; --s) {
      next_[s] = first_[slotRemedies[s]];
      first_[slotRemedies[s]] = s;
    }
  }
  int First(int remedy) const { return remedy <= kMaxRemedyNumber ? first_[remedy] : -1; }
  int Next(int slot) const { return next_[slot]; }

 private:
  std::vector<int> first_;
  std::vector<int> next_;
};

// Tests one rubric at a time against the rule of a mode and leaves the grades of the rubric that passed.
class RubricMatcher {
 public:
  RubricMatcher(ExtractMode mode, const ExtractSelection& selection, const std::vector<int>& slotRemedies)
      : mode_(mode),
        selection_(selection),
        lookup_(slotRemedies),
        slots_(static_cast<int>(slotRemedies.size())),
        grades_(slotRemedies.size(), 0),
        seen_(slotRemedies.size(), 0) {}

  bool Match(const RubricRecord& rubric) {
    Clear();
    int count = static_cast<int>(rubric.RemedyCount());
    if (count == 0) return false;
    if (selection_.group) return count >= selection_.groupMinimum && GroupKeeps(MarkGroupSlots(rubric.remedies));
    if (mode_ == ExtractMode::SpecificPqrs || mode_ == ExtractMode::SingleRemedyRubrics) {
      if (count != 1) return false;
    }
    int present =
        mode_ == ExtractMode::SingleRemedyRubrics ? MarkOwnRemedy(rubric.remedies) : MarkSlots(rubric.remedies);
    return Keeps(present);
  }

  // Grade per slot of the rubric that passed, 0 where its remedy is absent.
  const std::vector<std::uint8_t>& Grades() const { return grades_; }
  // Single Remedy Rubrics: the remedy of the rubric that passed.
  int OwnRemedy() const { return ownRemedy_; }

 private:
  void Clear() {
    for (int s : touched_) grades_[s] = seen_[s] = 0;
    touched_.clear();
    ownRemedy_ = -1;
  }

  // The first entry of a slot's remedy decides: present when its grade is wanted. Returns the present slots.
  int MarkSlots(std::string_view remedies) {
    int present = 0;
    for (std::size_t at = 0; at + kRemedyEntrySize <= remedies.size(); at += kRemedyEntrySize) {
      RemedyEntry entry = DecodeRemedyEntry(remedies.substr(at, kRemedyEntrySize));
      for (int s = lookup_.First(entry.remedy); s >= 0; s = lookup_.Next(s)) {
        if (seen_[s]) continue;
        seen_[s] = 1;
        touched_.push_back(s);
        if (!GradeWanted(entry.grade, selection_.gradeMask)) continue;
        grades_[s] = static_cast<std::uint8_t>(entry.grade);
        ++present;
      }
    }
    return present;
  }

  int MarkOwnRemedy(std::string_view remedies) {
    RemedyEntry entry = DecodeRemedyEntry(remedies);
    if (!GradeWanted(entry.grade, selection_.gradeMask)) return 0;
    grades_[0] = static_cast<std::uint8_t>(entry.grade);
    touched_.push_back(0);
    ownRemedy_ = entry.remedy;
    return 1;
  }

  // Grouped matching counts no slot in the one-remedy modes 4, 6 and 7.
  int MarkGroupSlots(std::string_view remedies) {
    if (mode_ == ExtractMode::SpecificPqrs || mode_ == ExtractMode::OneRemedyRubrics ||
        mode_ == ExtractMode::SingleRemedyRubrics)
      return 0;
    return MarkSlots(remedies);
  }

  bool GroupKeeps(int present) const { return present == slots_ || present >= selection_.groupMinimum; }

  bool Keeps(int present) const {
    switch (mode_) {
      case ExtractMode::Differentiate: return present == 1 && slots_ >= 2;
      case ExtractMode::Compare: return present == slots_;
      case ExtractMode::Complete: return present >= 1;
      case ExtractMode::SingleDrug: return false;
      default: return present == 1;
    }
  }

  ExtractMode mode_;
  const ExtractSelection& selection_;
  SlotLookup lookup_;
  int slots_;
  std::vector<std::uint8_t> grades_;
  std::vector<std::uint8_t> seen_;
  std::vector<int> touched_;
  int ownRemedy_ = -1;
};

// The parent of every rubric: the nearest rubric before it of a lower level; main rubrics (level 2, or a
// malformed lower level) have none.
std::vector<int> ParentsByLevel(const std::vector<RubricRecord>& rubrics) {
  std::vector<int> parents(rubrics.size(), -1);
  std::vector<int> open;  // the rubrics whose sub-rubrics may follow, shallowest first
  for (std::size_t i = 0; i < rubrics.size(); ++i) {
    int level = rubrics[i].level;
    if (level <= 2) open.clear();
    while (!open.empty() && rubrics[open.back()].level >= level) open.pop_back();
    if (!open.empty()) parents[i] = open.back();
    open.push_back(static_cast<int>(i));
  }
  return parents;
}

}  // namespace

RemedyCode EncodeRemedyCode(int remedy) {
  int m = remedy + 1;
  return RemedyCode{static_cast<std::uint8_t>(m / 222 + 33), static_cast<std::uint8_t>(m % 222 + 33)};
}

CRepExtractor::CRepExtractor(ExtractMode mode, std::string chapterTitle, std::string chapterFile,
                             std::filesystem::path chapterPath, ExtractSelection selection,
                             RemedyAbbreviation abbreviation)
    : mode_(ExtractModeFromNumber(static_cast<int>(mode))),
      chapterTitle_(std::move(chapterTitle)),
      chapterFile_(std::move(chapterFile)),
      chapterPath_(std::move(chapterPath)),
      selection_(std::move(selection)),
      abbreviation_(std::move(abbreviation)) {
  std::string_view prefix = selection_.group ? kGroupTitlePrefix : ModeTitlePrefix(mode_);
  title_ = (std::string(prefix) + chapterTitle_).substr(0, kMaxTitleChars);
  int selected = static_cast<int>(selection_.remedies.size());
  slots_ = IsSingleSlotMode(mode_) ? std::min(selected, 1) : selected;
}

std::optional<std::string> CRepExtractor::EncodeRemedies() {
  codes_.clear();
  encoded_ = false;
  bool chosenMissing = mode_ >= ExtractMode::SingleDrug && mode_ <= ExtractMode::OneRemedyRubrics &&
                       (selection_.chosen < 0 || selection_.chosen >= static_cast<int>(selection_.remedies.size()));
  if (slots_ <= 0 || chosenMissing) return std::string(kDrugNotSelected);
  for (int s = 0; s < slots_; ++s) {
    int remedy = SlotRemedy(s);
    if (remedy < 0 || remedy > kMaxRemedyNumber) {
      codes_.clear();
      return std::string(kDrugNotSelected);
    }
    codes_.push_back(EncodeRemedyCode(remedy));
  }
  encoded_ = true;
  return std::nullopt;
}

int CRepExtractor::SlotRemedy(int slot) const {
  if (mode_ == ExtractMode::SingleRemedyRubrics) return selection_.remedies[0];
  if (IsSingleSlotMode(mode_)) return selection_.remedies[selection_.chosen];
  return selection_.remedies[slot];
}

void CRepExtractor::LoadRemedyNames() {
  names_.clear();
  if (mode_ == ExtractMode::SingleRemedyRubrics) return;
  for (int s = 0; s < slots_; ++s) {
    std::string name = abbreviation_ ? abbreviation_(SlotRemedy(s)) : std::string();
    names_.push_back(name.substr(0, kMaxNameChars));
  }
}

void CRepExtractor::Run(const std::vector<RubricRecord>& rubrics) {
  rows_.clear();
  grades_.clear();
  rowRemedy_.clear();
  rowOfRubric_.assign(rubrics.size(), -1);
  covered_.assign(static_cast<std::size_t>(std::max(slots_, 0)), 0);
  gradeTotals_.assign(covered_.size(), 0);
  if (encoded_) {
    LoadRemedyNames();
    Scan(rubrics);
  }
  MakeSummaries();
}

// One pass in chapter order. A kept rubric brings in its ancestors that are not yet included, top-down, and
// then itself. Rows stay in chapter order: every rubric between an ancestor and the kept rubric lies in that
// ancestor's subtree, so had any of them been included, the ancestor would have been included with it.
void CRepExtractor::Scan(const std::vector<RubricRecord>& rubrics) {
  std::vector<int> slotRemedies;
  for (const RemedyCode& code : codes_) slotRemedies.push_back(DecodeRemedyNumber(code[0], code[1]));
  RubricMatcher matcher(mode_, selection_, slotRemedies);
  std::vector<int> parents = ParentsByLevel(rubrics);
  std::vector<int> newAncestors;
  for (std::size_t i = 0; i < rubrics.size(); ++i) {
    if (!matcher.Match(rubrics[i])) continue;
    newAncestors.clear();
    for (int p = parents[i]; p >= 0 && rowOfRubric_[p] < 0; p = parents[p]) newAncestors.push_back(p);
    for (auto it = newAncestors.rbegin(); it != newAncestors.rend(); ++it)
      AddRow(rubrics[*it], *it, parents[*it], nullptr, -1);
    AddRow(rubrics[i], static_cast<int>(i), parents[i], &matcher.Grades(), matcher.OwnRemedy());
  }
}

// Appends the row of rubric `index`: a kept rubric with its grades, or an ancestor (`grades` null) with blank
// cells.
void CRepExtractor::AddRow(const RubricRecord& rubric, int index, int parent, const std::vector<std::uint8_t>* grades,
                           int ownRemedy) {
  rowOfRubric_[index] = RowCount();
  rows_.push_back(ExtractRow{rubric.text, rubric.level, index, parent, static_cast<int>(rubric.RemedyCount())});
  if (grades) CountGrades(*grades);
  if (mode_ == ExtractMode::Create) return;
  if (grades)
    grades_.insert(grades_.end(), grades->begin(), grades->end());
  else
    grades_.resize(grades_.size() + static_cast<std::size_t>(slots_), 0);
  if (mode_ == ExtractMode::SingleRemedyRubrics) rowRemedy_.push_back(grades ? ownRemedy : -1);
}

// A kept rubric's grades count in the slots' summaries.
void CRepExtractor::CountGrades(const std::vector<std::uint8_t>& grades) {
  for (int s = 0; s < slots_; ++s) {
    if (grades[s] == 0) continue;
    ++covered_[s];
    gradeTotals_[s] += grades[s];
  }
}

void CRepExtractor::MakeSummaries() {
  summaries_.clear();
  if (mode_ == ExtractMode::Create || mode_ == ExtractMode::SingleRemedyRubrics) {
    if (!covered_.empty()) summaries_.push_back(std::to_string(covered_[0]));
    return;
  }
  for (std::size_t s = 0; s < covered_.size(); ++s)
    summaries_.push_back(std::to_string(covered_[s]) + " / " + std::to_string(gradeTotals_[s]));
}

int CRepExtractor::RowOfRubric(int rubric) const {
  if (rubric < 0 || rubric >= static_cast<int>(rowOfRubric_.size())) return -1;
  return rowOfRubric_[rubric];
}

ExtractCell CRepExtractor::Cell(int row, int slot) const {
  std::uint8_t grade = grades_[CellNumber(row, slot)];
  if (grade == 0) return ExtractCell{};
  int remedy = mode_ == ExtractMode::SingleRemedyRubrics ? rowRemedy_[row] : SlotRemedy(slot);
  return ExtractCell{remedy, grade};
}

std::string CRepExtractor::CellText(int row, int slot) const {
  ExtractCell cell = Cell(row, slot);
  if (cell.grade == 0) return std::string(10, ' ');
  return std::to_string(cell.grade) + ":" + (abbreviation_ ? abbreviation_(cell.remedy) : std::string());
}

}  // namespace suite
