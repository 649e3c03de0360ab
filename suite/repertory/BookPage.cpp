/*
 * Keeps one page of a chapter's rubrics in memory, together with the selected line and that line's
 * remedies. Open() comes first; after it, moves set top_ and line_, the page is refilled by
 * following the records' next links, and SelectCurrentRubric() rebuilds the path text and remedy
 * list. Level searches look in the main rubric keys for level 2 and in the loaded section for
 * levels 3 and 4, then hand a rubric index to MoveTo(). Errors are queued as messages and refused
 * column moves as beeps, for the caller to take.
 */
#include "suite/repertory/BookPage.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "suite/repertory/RemedyTable.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kMaxCompSympChars = 2999;
constexpr std::size_t kMaxFieldChars = 11;
constexpr std::size_t kMaxRemedySearchChars = 7;
constexpr char kErrorLoadingData[] = "Error loading data";

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Gives an empty string for a start past the end, where substr would throw.
std::string Tail(const std::string& text, std::size_t from) { return from < text.size() ? text.substr(from) : ""; }

}  // namespace

BookStyle LineStyleOfLevel(int level) {
  switch (level) {
    case 2: return {BookFont::Bold, 0, 0, 0};
    case 3: return {BookFont::Medium, 255, 0, 0};
    case 4: return {BookFont::Medium, 0, 0, 255};
    case 5: return {BookFont::Italic, 0, 0, 0};
    case 6: return {BookFont::Medium, 0, 50, 40};
    case 7: return {BookFont::Medium, 50, 50, 255};
    case 8: return {BookFont::Medium, 50, 255, 50};
    case 9: return {BookFont::Medium, 255, 50, 50};
    default: return {BookFont::Medium, 0, 0, 0};
  }
}

std::string LineText(const std::string& text, int level, bool levelsHidden) {
  if (level == 2) {
    if (!levelsHidden) return text;
    std::string rest = Tail(text, 1);
    // When only blanks are left, find_first_not_of gives npos; the min turns that into the end of
    // the string, so substr does not throw.
    return " " + rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
  }
  if (level >= 3 && level <= 9) {
    // Level 4 shown is 4 blanks and the whole text; hidden it is 5 blanks and the text without its
    // first 3 characters.
    const std::size_t indent = 2 * std::size_t(level - 2);
    return levelsHidden ? Blanks(2 * std::size_t(level) - 3) + Tail(text, level - 1) : Blanks(indent) + text;
  }
  // Level 10 has two digits: its prefix is one blank shorter when shown and one character longer when hidden.
  if (level == 10) return levelsHidden ? Blanks(17) + Tail(text, 10) : Blanks(15) + text;
  return {};
}

BookStyle RemedyStyleOfGrade(int grade) {
  switch (grade) {
    case 1: return {BookFont::Medium, 0, 0, 0};
    case 2: return {BookFont::Italic, 0, 0, 255};
    case 3: return {BookFont::Bold, 255, 0, 0};
    case 4: return {BookFont::Heavy, 0, 0, 0};
    case 5: return {BookFont::Heavy, 255, 0, 0};
    default: return {BookFont::Unchanged, 0, 0, 0};
  }
}

// A grade outside 1..5 is shown as 6. Grades 4 and 5 also turn the abbreviation to upper case, so
// grade 4 with "Sulph" gives "4: SULPH".
std::string RemedyCellText(const BookRemedy& remedy) {
  const int grade = remedy.grade >= 1 && remedy.grade <= 5 ? remedy.grade : 6;
  std::string name = grade >= 4 && grade <= 5 ? platform::AsciiUpperCopy(remedy.abbreviation) : remedy.abbreviation;
  return std::to_string(grade) + ": " + name;
}

// Removes digits and then blanks, but no more than `level` characters in all. At level 2 "2 10 pm"
// becomes "10 pm": the limit keeps digits that belong to the text itself.
std::string WithoutLevelPrefix(const std::string& text, int level) {
  std::size_t i = 0;
  const std::size_t limit = std::min<std::size_t>(std::max(level, 0), text.size());
  while (i < limit && text[i] >= '0' && text[i] <= '9') ++i;
  while (i < limit && text[i] == ' ') ++i;
  return text.substr(i);
}

// ---- Opening and pages

bool BookPage::Open(const ChapterPaths& paths, const std::string& chapterPath, const CRemedyTable* remedies,
                    const std::string& caption) {
  chapterPath_ = chapterPath;
  remedyTable_ = remedies;
  caption_ = caption;
  if (!std::filesystem::exists(paths.secFile)) {
    Report(chapterPath + " Error Opening File");
    return false;
  }
  try {
    reader_.emplace(paths);
  } catch (const std::exception&) {
    Report(chapterPath + " Error opening File");
    return false;
  }
  try {
    for (const MainRubric& m : reader_->ReadMainRubrics()) {
      // gblSym_ and recStr_ grow in step, so a key at character position p belongs to recStr_[p /
      // kSymKeySize]. This needs each key to fill its kSymKeySize characters.
      gblSym_ += m.key.substr(0, kSymKeySize);
      recStr_.push_back(m.number);
    }
  } catch (const std::exception&) {
    reader_.reset();
    Report(chapterPath + " Error Opening File");
    return false;
  }
  rubricCount_ = reader_->RecordCount();
  visible_ = std::min(rubricCount_, kBookPageLines);
  // The keys are read a section at a time by the level search; a missing key file is reported now.
  if (!std::filesystem::exists(paths.symFile)) Report("Error opening File", paths.symFile.string());
  if (!LoadPage(kFirstRecordOffset)) Report(kErrorLoadingData);
  top_ = 0;
  scrollPos_ = 0;
  SelectCurrentRubric();
  return true;
}

// Reads up to visible_ records along the next links. A record that links to itself is the
// chapter's last and ends the page early. A read error leaves page_ empty rather than half filled.
bool BookPage::LoadPage(std::uint32_t offset) {
  page_.clear();
  if (!reader_) return false;
  try {
    while (int(page_.size()) < visible_) {
      page_.push_back(reader_->ReadRecordAt(offset));
      const RubricRecord& r = page_.back();
      if (r.next == r.offset) break;
      offset = r.next;
    }
  } catch (const std::exception&) {
    page_.clear();
    Report("Error opening File", reader_->Paths().newFile.string());
    return false;
  }
  return true;
}

std::uint32_t BookPage::GetRubricOffset(int index) const {
  if (!reader_ || index < 0) throw std::out_of_range("rubric index");
  // The index counts from 0 but the reader's record numbers count from 1.
  return reader_->ReadRecordOffset(std::size_t(index) + 1);
}

bool BookPage::LoadTop() {
  bool ok = false;
  try {
    // A failure inside LoadPage queues its own message and then the one below; a failed offset
    // lookup queues just the one below.
    ok = LoadPage(top_ == 0 ? kFirstRecordOffset : GetRubricOffset(top_));
  } catch (const std::exception&) {
    page_.clear();
  }
  if (!ok) Report(kErrorLoadingData);
  return ok;
}

// The pointer leads into page_, so it must not be kept across a page load.
const RubricRecord* BookPage::SelectedRubric() const {
  return line_ >= 0 && line_ < int(page_.size()) ? &page_[line_] : nullptr;
}

void BookPage::ClearSelection() {
  remedies_.clear();
  remedyLine_.clear();
  drugScroll_ = 0;
  remedyCell_ = 0;
  remedyFocus_ = false;
}

void BookPage::SelectCurrentRubric() {
  ClearSelection();
  const RubricRecord* rubric = SelectedRubric();
  if (!rubric) return;
  // The path is the caption, the ancestors' texts and the rubric's own text. If the ancestors
  // cannot be read, it is built without them.
  compSymp_ = caption_;
  try {
    for (const RubricRecord& a : reader_->ReadAncestors(*rubric)) compSymp_ += WithoutLevelPrefix(a.text, a.level);
  } catch (const std::exception&) {
    Report("Error opening File", reader_->Paths().newFile.string());
  }
  compSymp_ += WithoutLevelPrefix(rubric->text, rubric->level);
  if (compSymp_.size() > kMaxCompSympChars) compSymp_.resize(kMaxCompSympChars);

  const std::size_t n = rubric->RemedyCount();
  drugScrollShown_ = n >= std::size_t(kBookRemedyCells);
  drugScrollMax_ = drugScrollShown_ ? int(n) - kBookRemedyCells : int(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char g = rubric->remedies[i * kRemedyEntrySize];
    RemedyEntry entry = DecodeRemedyEntry(std::string_view(rubric->remedies).substr(i * kRemedyEntrySize));
    BookRemedy remedy;
    // The grade is the entry's first character, so '2' gives 2. Anything above '5' is reported and
    // taken as 3.
    remedy.grade = g - '0';
    if (g > '5') {
      Report("Error In Level");
      remedy.grade = 3;
    }
    if (remedyTable_) remedyTable_->GetAbbreviation(entry.remedy, remedy.abbreviation);
    // Each remedy fills exactly kRemedySlotChars characters, even with an empty abbreviation.
    // FindRemedySlot depends on this to get from a character position to a remedy number.
    std::string slot = remedy.abbreviation.substr(0, kRemedySlotChars);
    remedyLine_ += slot + Blanks(kRemedySlotChars - slot.size());
    remedies_.push_back(std::move(remedy));
  }
}

// ---- Paging and line moves

bool BookPage::PageUp() {
  if (top_ <= 0) return false;
  top_ -= visible_;
  // With less than a full page above, the selection goes to the very first rubric; otherwise line_
  // stays where it was.
  if (top_ < 0) top_ = line_ = 0;
  scrollPos_ = top_;
  LoadTop();
  SelectCurrentRubric();
  return true;
}

bool BookPage::PageDown() {
  if (!IsOpen()) return false;
  top_ = std::min(top_ + visible_, LastTop());
  scrollPos_ = top_;
  LoadTop();
  SelectCurrentRubric();
  return true;
}

bool BookPage::End() {
  if (!IsOpen() || top_ == LastTop()) return false;
  top_ = LastTop();
  line_ = visible_ - 1;
  LoadTop();
  SelectCurrentRubric();
  // Set after the load to the end of the bar's range, not to top_.
  scrollPos_ = rubricCount_;
  return true;
}

bool BookPage::Home() {
  if (!IsOpen() || (line_ == 0 && top_ == 0)) return false;
  line_ = top_ = scrollPos_ = 0;
  LoadTop();
  SelectCurrentRubric();
  return true;
}

// Moves the selection one column back, keeping its height in the column. The result is false even
// after a move, since page_ stays the same.
bool BookPage::Left() {
  if (line_ < kBookColumnLines) {
    ++beeps_;
    return false;
  }
  line_ -= kBookColumnLines;
  scrollPos_ = top_ + line_;
  SelectCurrentRubric();
  return false;
}

bool BookPage::Right() {
  // Tests the loaded records rather than visible_, so the selection cannot land on an empty place
  // in the next column.
  if (line_ < 0 || line_ + kBookColumnLines >= int(page_.size())) {
    ++beeps_;
    return false;
  }
  line_ += kBookColumnLines;
  scrollPos_ = top_ + line_;
  SelectCurrentRubric();
  return false;
}

bool BookPage::LineUp() {
  bool moved = false;
  if (line_ > 0)
    --line_;
  else if (line_ == 0)
    moved = ScrollUpOneRubric();
  SelectCurrentRubric();
  return moved;
}

// The result is true only when the page itself scrolled, not when the selection moved within it. A
// chapter shorter than a page has nothing to scroll.
bool BookPage::LineDown() {
  bool moved = false;
  if (line_ < visible_ - 1)
    ++line_;
  else if (visible_ == kBookPageLines)
    moved = ScrollDownOneRubric();
  SelectCurrentRubric();
  return moved;
}

bool BookPage::ScrollUpOneRubric() {
  if (visible_ != kBookPageLines || page_.empty()) return false;
  const RubricRecord& first = page_.front();
  if (first.previous == 0 || first.previous == first.offset) {
    Report("This is first symptom in the Chapter");
    return false;
  }
  // The offset is passed by value, so it outlives the clearing of page_ that makes `first`
  // invalid. top_ changes only once the load has succeeded.
  if (!LoadPage(first.previous)) return false;
  --top_;
  return true;
}

bool BookPage::ScrollDownOneRubric() {
  if (visible_ != kBookPageLines || page_.empty()) return false;
  const RubricRecord& last = page_.back();
  if (last.next == last.offset) {
    Report("This is last symptom in the Chapter");
    return false;
  }
  // The new page starts at the second record of the present one, which shifts the view by one
  // rubric.
  if (!LoadPage(page_.front().next)) return false;
  ++top_;
  return true;
}

// The bar position moves with each step, even when only the selection changes and the page stays.
bool BookPage::ScrollLineUp() {
  if (scrollPos_ > 0) --scrollPos_;
  return LineUp();
}

bool BookPage::ScrollLineDown() {
  if (scrollPos_ < rubricCount_) ++scrollPos_;
  return LineDown();
}

bool BookPage::UpKey() {
  if (scrollPos_ < 0) scrollPos_ = 0;
  return ScrollLineUp();
}

bool BookPage::DownKey() {
  if (scrollPos_ < 0) scrollPos_ = 0;
  return ScrollLineDown();
}

bool BookPage::ClickLine(int line) {
  if (line < 0 || line >= std::min(visible_, int(page_.size()))) return false;
  line_ = line;
  SelectCurrentRubric();
  scrollPos_ = top_ + line_;
  return true;
}

// Only notes the position; the page is loaded once, in ThumbEnd().
void BookPage::ThumbTrack(int position) {
  thumbPos_ = position;
  tracking_ = true;
}

bool BookPage::ThumbEnd() {
  if (!tracking_) return false;
  tracking_ = false;
  int position = thumbPos_;
  top_ = position;
  // Past the last full page the view stops at LastTop() while the bar goes to its end. line_ is
  // left alone.
  if (position > LastTop()) {
    top_ = LastTop();
    position = rubricCount_;
  }
  if (top_ < 0) top_ = position = 0;
  LoadTop();
  SelectCurrentRubric();
  scrollPos_ = position;
  return true;
}

// ---- Remedies

const BookRemedy* BookPage::SelectedRemedy() const {
  // remedyCell_ counts from the first visible cell, so the scroll offset has to be added to reach
  // the remedy.
  const std::size_t i = std::size_t(drugScroll_ + remedyCell_);
  return i < remedies_.size() ? &remedies_[i] : nullptr;
}

void BookPage::RemedyLineUp() {
  if (drugScroll_ > 0) --drugScroll_;
  remedyFocus_ = false;
}

void BookPage::RemedyLineDown() {
  if (drugScroll_ < drugScrollMax_) ++drugScroll_;
  remedyFocus_ = false;
}

void BookPage::RemedyPageUp() {
  drugScroll_ = drugScroll_ < kRemedyScrollPage ? 0 : drugScroll_ - kRemedyScrollPage;
  remedyFocus_ = false;
}

void BookPage::RemedyPageDown() {
  drugScroll_ = drugScroll_ < drugScrollMax_ - kRemedyScrollPage ? drugScroll_ + kRemedyScrollPage : drugScrollMax_;
  remedyFocus_ = false;
}

void BookPage::RemedyThumb(int position) {
  drugScroll_ = position;
  remedyFocus_ = false;
}

bool BookPage::ClickRemedy(int cell) {
  if (cell < 0 || cell >= kBookRemedyCells || cell >= int(remedies_.size())) return false;
  remedyCell_ = cell;
  remedyFocus_ = true;
  return true;
}

// The key is spelled like an abbreviation, "ARS" becoming "Ars", so it does not match inside
// "Mars". A leading blank gives -1, empty text searches for "A", and a key that is not found gives
// slot 0.
int FindRemedySlot(const std::string& remedyLine, const std::string& text) {
  std::string key = platform::AsciiLowerCopy(text.substr(0, kMaxRemedySearchChars));
  if (!key.empty() && key[0] == ' ') return -1;
  if (key.empty()) key = "a";
  key[0] = platform::AsciiUpper(key[0]);
  const std::size_t at = remedyLine.find(key);
  return at == std::string::npos ? 0 : int(at / kRemedySlotChars);
}

// In each case scroll plus cell equals the position. The test for the end of the list comes first,
// so that scrolling never passes the point where the last remedy fills the last cell.
RemedyPlace PlaceRemedy(int position, int remedyCount) {
  const int n = remedyCount;
  if (n > kBookRemedyCells && position > n - kBookRemedyCells)
    return {n - kBookRemedyCells, position - (n - kBookRemedyCells)};
  if (position >= kBookRemedyCells) return {position, 0};
  return {0, position};
}

bool BookPage::SearchRemedy(const std::string& text) {
  const int p = FindRemedySlot(remedyLine_, text);
  if (p < 0) return false;
  const RemedyPlace place = PlaceRemedy(p, int(remedies_.size()));
  drugScroll_ = place.scroll;
  remedyCell_ = place.cell;
  remedyFocus_ = true;
  return true;
}

// ---- Level search

int BookPage::FindKey(std::string& key, std::size_t start, KeyArea area) {
  // The result is a character position in the searched keys. Since 0 is both a valid position and
  // the answer for no match, callers must look at found_.
  found_ = false;
  const std::string& keys = area == KeyArea::MainRubrics ? gblSym_ : gblSrch_;
  std::size_t from = start;
  while (from <= keys.size()) {
    std::size_t at = keys.find(key, from);
    if (at == std::string::npos) {
      // The spellings are tried in the order "2Mind", "2MIND", "2mind". The key is changed in
      // place, so the caller gets it back in the last spelling tried.
      key = platform::AsciiUpperCopy(key);
      at = keys.find(key, from);
    }
    if (at == std::string::npos) {
      key = platform::AsciiLowerCopy(key);
      at = keys.find(key, from);
      if (at == std::string::npos) return 0;
      found_ = true;
      return int(at);
    }
    // The unchanged or upper-cased key must begin a word that starts with a capital.
    if (at + 1 < keys.size() && IsUpperLetter(keys[at + 1])) {
      found_ = true;
      return int(at);
    }
    // A match not followed by a capital, such as a digit inside a rubric's text, is passed over
    // and the search goes on behind it.
    from = at + 1;
  }
  return 0;
}

// Both arguments are character positions in gblSym_; a `next` of 0 means the section runs to the
// last key. If the section starts at record 121 and the next main rubric is record 181, 60 keys
// are read and the result is 120, the section's index counted from 0. Failure gives -1.
int BookPage::LoadSection(std::size_t position, std::size_t next) {
  const std::size_t k = position / kSymKeySize;
  if (!reader_ || k >= recStr_.size()) return -1;
  const int first = recStr_[k];
  try {
    const std::size_t keyCount = reader_->KeyCount();
    std::size_t count = first <= int(keyCount) ? keyCount - std::size_t(first) + 1 : 0;
    if (next != 0 && next / kSymKeySize < recStr_.size()) count = std::size_t(recStr_[next / kSymKeySize] - first);
    gblSrch_ = reader_->ReadKeys(std::size_t(first), count);
  } catch (const std::exception&) {
    Report("Error opening File", reader_->Paths().symFile.string());
    return -1;
  }
  return first - 1;
}

void BookPage::LevelSearch(std::string& key) {
  if (!IsOpen() || key.empty()) return;
  std::size_t move = 0;
  if (key[0] == '2') {
    lastMatch_ = 0;
    const int a = FindKey(key, 0, KeyArea::MainRubrics);
    if (found_) {
      found2_ = true;
      // A new section makes the old third-level match meaningless, so a level 4 search is refused
      // until level 3 has matched again.
      pos3_ = next3_ = 0;
      std::string two = "2";
      // A bare "2" followed by a capital finds the next main rubric, which marks the end of this
      // section.
      int b = FindKey(two, std::size_t(a) + kSymKeySize, KeyArea::MainRubrics);
      if (!found_) b = 0;
      const int base = LoadSection(std::size_t(a), std::size_t(b));
      if (base < 0) return;
      sectionBase_ = base;
    }
    // lastMatch_ was set to 0 above, so the move goes to the start of the loaded section; if
    // nothing was found, that is still the earlier section.
    move = lastMatch_;
  } else if (key[0] == '3') {
    if (!found2_) {
      Report("Please search for 2nd level symptom");
      return;
    }
    const int a = FindKey(key, 0, KeyArea::Section);
    move = lastMatch_;
    // Position 0 is the section's own main rubric, so it does not count as a third-level match.
    if (found_ && a > 0) {
      pos3_ = std::size_t(a);
      std::string three = "3";
      const int n = FindKey(three, pos3_ + kSymKeySize, KeyArea::Section);
      // Without a further level 3 key, the rubric's range reaches to the end of the section.
      next3_ = found_ ? std::size_t(n) : gblSrch_.size();
      move = pos3_;
    }
  } else if (key[0] == '4') {
    if (!found2_ || pos3_ == 0) {
      Report("Please search for 2nd and 3rd level symptom");
      return;
    }
    const int a = FindKey(key, pos3_, KeyArea::Section);
    // A level 4 match counts only before the next level 3 rubric; otherwise the move falls back to
    // the level 3 rubric itself.
    move = !found_ || std::size_t(a) >= next3_ ? pos3_ : std::size_t(a);
  } else {
    return;
  }
  if (move > 0) lastMatch_ = move;
  // Turns the character position into a rubric index: with sectionBase_ 120, a match at 5 *
  // kSymKeySize goes to 125.
  MoveTo(sectionBase_ + int(move / kSymKeySize));
}

bool BookPage::MoveTo(int target) {
  line_ = 0;
  if (target <= 0) {
    top_ = scrollPos_ = 0;
  } else if (target < LastTop()) {
    top_ = scrollPos_ = target;
  } else {
    line_ = std::clamp(target + visible_ - rubricCount_, 0, std::max(visible_ - 1, 0));
    top_ = scrollPos_ = LastTop();
  }
  const bool ok = LoadTop();
  SelectCurrentRubric();
  return ok;
}

void BookPage::SearchField(int level, std::string text) {
  text = platform::AsciiLowerCopy(text.substr(0, kMaxFieldChars));
  // Cleared before the search, so that a level 2 search without a match also blocks levels 3 and
  // 4.
  if (level == 2) found2_ = false;
  if (text.empty()) return;
  text[0] = platform::AsciiUpper(text[0]);
  // Level 3 with "fEAR" gives the key "3Fear".
  std::string key = std::to_string(level) + text;
  LevelSearch(key);
}

void BookPage::TypeAhead(char c) {
  found2_ = false;
  if (typeAhead_.size() < kMaxTypeAhead + 1) typeAhead_ += platform::AsciiLower(c);
  // Index 0 holds the level digit put there by ResetTypeAhead(), so index 1 is the first typed
  // letter: "m" and "i" build "2M", then "2Mi". FindKey may have changed its case, hence the
  // repeat at each letter.
  if (typeAhead_.size() > 1) typeAhead_[1] = platform::AsciiUpper(typeAhead_[1]);
  LevelSearch(typeAhead_);
}

void BookPage::ResetTypeAhead() {
  typeAhead_ = "2";
  lastMatch_ = 0;
}

// ---- Go-to requests

bool BookPage::GoTo(int target) {
  if (!IsOpen()) return false;
  // A requester names a rubric of this chapter; anything else is taken to the nearest one.
  const int t = std::clamp(target, 0, rubricCount_);
  int e = t % kBookPageLines;
  if (t < kBookPageLines) {
    line_ = e - 1;
    top_ = t - e;
  } else if (t + kBookPageLines > rubricCount_) {
    // Too close to the end for a full page to follow, so the last full page is shown; a target
    // equal to rubricCount_ lands on its bottom line.
    line_ = t - rubricCount_ + kBookPageLines - 1;
    top_ = rubricCount_ - kBookPageLines;
  } else {
    // A multiple of the page length is the bottom line of its page, not the top of the next.
    if (e == 0) e = kBookPageLines;
    line_ = e - 1;
    top_ = t - e;
  }
  scrollPos_ = t - e;
  bool ok = false;
  try {
    ok = LoadPage(GetRubricOffset(top_));
  } catch (const std::exception&) {
    page_.clear();
  }
  if (!ok) Report(kErrorLoadingData);
  SelectCurrentRubric();
  return ok;
}

// ---- Messages

void BookPage::Report(const std::string& text, const std::string& caption) { messages_.push_back({text, caption}); }

// Hands over the queue and leaves it empty, so each message is delivered once.
EngineMessages BookPage::TakeMessages() { return std::exchange(messages_, {}); }

int BookPage::TakeBeeps() { return std::exchange(beeps_, 0); }

}  // namespace suite
