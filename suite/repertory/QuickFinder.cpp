/*
 * Turns the records of a chapter into finder list texts and leads chosen list texts back to record
 * positions. The shown text ends in a remedy count, which FinderListKey cuts off again so that the
 * rest can be compared with FinderEntryKey of a record, without regard to case. MatchPath walks
 * the chosen texts level by level and leaves a cursor behind the last match; listing, symptom text
 * and jump target all start from that cursor. Load must come first, and keepParentheses must have
 * the same value for display and look-up.
 */
#include "suite/repertory/QuickFinder.h"

#include "suite/repertory/ChapterReader.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The second argument is a set of characters, not a prefix: "10" strips any leading mix of ones
// and zeros.
std::string_view TrimLeft(std::string_view s, std::string_view chars = kBlanks) {
  const auto b = s.find_first_not_of(chars);
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

std::string_view TrimRight(std::string_view s, std::string_view chars = kBlanks) {
  const auto e = s.find_last_not_of(chars);
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// Without the character, find gives npos and substr returns the whole text.
std::string_view BeforeFirst(std::string_view s, char c) { return s.substr(0, s.find(c)); }

std::string_view BeforeLast(std::string_view s, char c) {
  const auto at = s.rfind(c);
  return at == std::string_view::npos ? s : s.substr(0, at);
}

}  // namespace

std::string FinderDisplayText(const RubricRecord& entry, int level, bool keepParentheses) {
  // The blank after the level goes in every chapter, so that typed text finds the rubrics of the Diarrhoea
  // chapter too.
  std::string_view text = TrimLeft(TrimLeft(TrimLeft(entry.text), std::to_string(level)));
  // With parentheses dropped, "2 Fear (see Anxiety):" at level 2 with 7 remedies is shown as "Fear
  // (7)".
  if (!keepParentheses) text = TrimRight(platform::TrimView(BeforeFirst(text, '('), kBlanks), ",");
  std::string shown(TrimRight(text, ":"));
  shown += " (" + std::to_string(entry.RemedyCount()) + ")";
  return std::string(TrimRight(shown));
}

std::string FinderEntryKey(std::string_view text, bool keepParentheses) {
  if (!keepParentheses) text = BeforeFirst(text, '(');
  text = TrimRight(platform::TrimView(text, kBlanks), ":");
  // Strips the level number, whichever it is. For "10 Fear" the "1" goes in the first round and
  // the "0" in the last, where "10" is a set of both digits; the final trim removes the blank.
  for (std::string_view digits : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) text = TrimLeft(text, digits);
  return platform::Trim(text, kBlanks);
}

// The count is the last parenthesis, so the cut is made there: "Fear (see Anxiety) (7)" keeps
// "Fear (see Anxiety)".
std::string FinderListKey(std::string_view listText) { return platform::Trim(BeforeLast(listText, '('), kBlanks); }

bool IsDiarrhoeaChapterPath(std::string_view chapterPath) {
  return platform::FindNoCase(chapterPath, "spdiarr.new") != std::string_view::npos;
}

std::string FinderBookChapterPart(std::string_view label) {
  std::string source(TrimRight(label, ":"));
  // The added dash ends the last name, so the loop needs no case for it. "Haverell-Mind:" becomes
  // "[Haverell ] [Mind]", with the inner blank after the first name only; an empty label gives "[
  // ]".
  source += "-";
  std::string part;
  bool first = true;
  for (std::size_t start = 0, dash; (dash = source.find('-', start)) != std::string::npos; start = dash + 1) {
    const std::string_view name = TrimRight(std::string_view(source).substr(start, dash - start));
    part += "[" + std::string(name) + (first ? " ]" : "]") + " ";
    first = false;
  }
  return std::string(TrimRight(part));
}

// The design grid here is 800 x 600, unlike the 640 x 480 of DesignScale. The product comes first:
// 100 on a screen 1024 wide gives 102400 / 800 = 128, while dividing first would give 0.
LayoutCell ScaleFromFormDesign(const LayoutCell& design, int screenWidth, int screenHeight) {
  LayoutCell out = design;
  out.left = design.left * screenWidth / 800;
  out.right = design.right * screenWidth / 800;
  out.top = design.top * screenHeight / 600;
  out.bottom = design.bottom * screenHeight / 600;
  return out;
}

FinderLevelStyle LevelStyleOf(int level) {
  FinderLevelStyle style;
  switch (level) {
    case 2:
    case 5:
    case 10: style.colour = 0x000000; break;
    case 3: style.colour = 0xFF0000; break;
    case 4: style.colour = 0x0000FF; break;
    case 6: style.colour = 0x003228; break;
    case 7: style.colour = 0x3232FF; break;
    case 8: style.colour = 0x32FF32; break;
    case 9: style.colour = 0xFF3232; break;
    // Levels outside 2 to 10 keep the default colour of FinderLevelStyle.
    default: break;
  }
  if (level == 2) style.weight = 600;
  style.italic = level == 5;
  return style;
}

// Replaces the former chapter, so positions obtained before no longer apply. Positions are 0-based
// indexes into this list.
void FinderChapter::Load(const ChapterReader& reader) { m_entries = reader.ReadAllInOrder(); }

// In tree order a sub-rubric directly follows its parent, so looking at the next record is enough.
// The range tests stand before the level comparison to guard its indexing, and the last record has
// no sub-rubrics.
bool FinderChapter::HasSubRubrics(int position) const {
  const std::size_t next = std::size_t(position) + 1;
  return position >= 0 && next < m_entries.size() && m_entries[next].level > m_entries[std::size_t(position)].level;
}

// The key must already be in the form FinderEntryKey gives, and the cursor must not be negative. A
// cursor at the end of the chapter gives -1.
int FinderChapter::FindFrom(int cursor, std::string_view key, int level, bool keepParentheses) const {
  for (std::size_t i = std::size_t(cursor); i < m_entries.size(); ++i)
    if (m_entries[i].level == level && platform::EqualsNoCase(FinderEntryKey(m_entries[i].text, keepParentheses), key))
      return int(i);
  return -1;
}

int FinderChapter::MatchPath(const std::vector<std::string>& path, bool keepParentheses,
                             std::vector<int>* found) const {
  int cursor = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The first path element is sought at level 2, the next at level 3, and so on. With "Fear" at
    // position 0 and its sub-rubric "death" at position 2, the cursor goes from 0 to 1 to 3.
    const int at = FindFrom(cursor, FinderListKey(path[i]), int(i) + 2, keepParentheses);
    // An element that is not found leaves the cursor alone, and the next one is still sought at
    // its own level. The found list tells callers which elements matched.
    if (at < 0) continue;
    cursor = at + 1;
    if (found) found->push_back(int(i));
  }
  return cursor;
}

std::vector<int> FinderChapter::ListLevel(const std::vector<std::string>& path, int level, bool keepParentheses) const {
  std::vector<int> listed;
  for (std::size_t i = std::size_t(MatchPath(path, keepParentheses)); i < m_entries.size(); ++i) {
    // A shallower record ends the parent's subtree.
    if (m_entries[i].level < level) break;
    // Deeper records are passed over without ending the list.
    if (m_entries[i].level == level) listed.push_back(int(i));
  }
  return listed;
}

// For the label "Haverell-Mind", the path "Fear (7)" and the selection "+night (3)" the text is
// "[Haverell ] [Mind]Fear:night:". Path elements that did not match are left out.
FinderSymptom FinderChapter::Symptom(std::string_view label, const std::vector<std::string>& path,
                                     std::string_view selected, bool keepParentheses) const {
  FinderSymptom symptom;
  std::string text = FinderBookChapterPart(label);
  std::vector<int> found;
  const int cursor = MatchPath(path, keepParentheses, &found);
  for (int element : found) text += FinderListKey(path[std::size_t(element)]) + ":";
  if (!selected.empty() && selected.front() == '+') selected.remove_prefix(1);
  const std::string_view part = TrimRight(BeforeLast(selected, '('));
  if (!part.empty()) {
    text += std::string(part);
    // The selection lies one level below the last path element, counted by the path's full length
    // even when some elements did not match.
    symptom.target = FindFrom(cursor, TrimLeft(part), int(path.size()) + 2, keepParentheses);
  } else {
    // The colon after the last path element goes, because one is added at the end in both cases.
    if (!text.empty() && text.back() == ':') text.pop_back();
    // The cursor is one past the last match, so this is the deepest matched path rubric, or -1
    // when none matched.
    symptom.target = cursor - 1;
  }
  symptom.text = text + ":";
  return symptom;
}

int FinderChapter::GoToTarget(const std::vector<std::string>& path, std::string_view selected,
                              bool keepParentheses) const {
  // Only the target is used, so the label can be empty.
  const FinderSymptom symptom = Symptom("", path, selected, keepParentheses);
  if (symptom.target >= 0) return symptom.target;
  const int cursor = MatchPath(path, keepParentheses);
  // When the selection is not found, the deepest matched path rubric stands in for it, and failing
  // that position 0, which is returned for an empty chapter too.
  return cursor > 0 ? cursor - 1 : 0;
}

}  // namespace suite
