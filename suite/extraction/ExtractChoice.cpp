/*
 * Decides what the conversion and group dialogs may do, working on plain values passed in by the
 * caller. CollectModes turns the option boxes into a mode list and stops at the first refusal,
 * with TwoRemedyRefusal and ChooseSingleRemedy judging the remedy selection. The other functions
 * cover the grade mask, the group limits, the chapter list, the remedy search and the filters.
 * Nothing is kept between calls; results come back as return values or in the arguments.
 */
#include "suite/extraction/ExtractChoice.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kSearchChars = 9;
constexpr std::size_t kChapterTitleChars = 199;
constexpr std::size_t kFilterNameChars = 50;

std::string TwoRemedyText(const char* mode) {
  return std::string("Please select minimum two remedies for ") + mode + " Materia Medica";
}

// Picks the remedy of a single-remedy mode: the selected entry, or the only one.
bool ChooseSingleRemedy(CollectedModes& out, int mode, int selectedCount, int selectedRow) {
  out.singleMode = mode;
  // A selected entry wins over the count. Without one, a list of exactly one remedy leaves no
  // doubt, and index 0 is taken.
  if (selectedRow >= 0) {
    out.chosenRemedy = selectedRow;
  } else if (selectedCount == 1) {
    out.chosenRemedy = 0;
  } else {
    out.refusal = "Please choose one remedy from Selected Remedy";
    return false;
  }
  return true;
}

}  // namespace

void MarkClicked(MarkBoxes& boxes) {
  boxes.all = std::none_of(boxes.grades.begin(), boxes.grades.end(), [](bool g) { return g; });
}

std::uint32_t StoreMarkMask(MarkBoxes& boxes) {
  if (std::none_of(boxes.grades.begin(), boxes.grades.end(), [](bool g) { return g; })) boxes.all = true;
  // "All" outranks the single boxes. Its mask also covers grades 6 and 7, which have no box, so
  // checking all five boxes gives 31 and not 127.
  if (boxes.all) return kAllGradesMask;
  std::uint32_t mask = 0;
  // Box index g stands for grade g + 1: grades 1 and 3 give 1 + 4 = 5.
  for (std::size_t g = 0; g < boxes.grades.size(); ++g)
    if (boxes.grades[g]) mask |= 1u << g;
  return mask;
}

std::optional<std::string> TwoRemedyRefusal(bool compare, int selectedCount) {
  if (selectedCount >= 2) return std::nullopt;
  return TwoRemedyText(compare ? "Compare" : "Differentiate");
}

CollectedModes CollectModes(const OptionBoxes& boxes, int selectedCount, int selectedRow, int chosenRemedy,
                            int singleMode) {
  CollectedModes out;
  out.chosenRemedy = chosenRemedy;
  out.singleMode = singleMode;
  if (boxes.complete) out.modes.push_back(2);
  if (boxes.compare) {
    // The comma expression stores the message and then returns `out`. Modes collected before a
    // refusal stay in the list, so callers must look at `refusal` before using `modes`.
    if (auto refusal = TwoRemedyRefusal(true, selectedCount)) return out.refusal = *refusal, out;
    out.modes.push_back(1);
  }
  if (boxes.differentiate) {
    if (auto refusal = TwoRemedyRefusal(false, selectedCount)) return out.refusal = *refusal, out;
    out.modes.push_back(0);
  }
  // The order here decides `singleMode`: with several of these boxes checked the last one stays,
  // so "pqrs" and "create" together leave 5.
  for (auto [checked, mode] : {std::pair{boxes.pqrs, 4}, {boxes.oneRemedy, 6}, {boxes.create, 5}}) {
    if (!checked) continue;
    out.modes.push_back(mode);
    if (!ChooseSingleRemedy(out, mode, selectedCount, selectedRow)) return out;
  }
  if (out.modes.empty())
    out.refusal = "Please select options for Materia Medica";
  else if (selectedCount == 0)
    out.refusal = "Please select remedy from Remedy List";
  return out;
}

int GroupMinimumOf(std::string_view text) {
  // Nine digits reach at most 999999999, so the sum below cannot overflow an int.
  text = text.substr(0, kSearchChars);
  int value = 0;
  for (char c : text) {
    // Reading stops at the first other character: "12 of 20" gives 12, and " 12" gives 0, which
    // GroupMinimumRefusal turns down.
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<std::string> GroupMinimumRefusal(int minimum, int selectedCount) {
  // With no remedy selected no minimum can pass, so the result is then a refusal.
  if (minimum > 0 && minimum <= selectedCount) return std::nullopt;
  return "In Group With option minimum 1 and maximum " + std::to_string(selectedCount) + " Remedies can be selected";
}

bool GroupAddAllowed(int selectedCount) { return selectedCount < kMaxGroupRemedies; }
bool GroupAddAllAllowed(int listCount, int selectedCount) { return listCount + selectedCount <= kMaxGroupRemedies; }

void RemoveExtractChapter(std::vector<std::string>& paths, std::vector<std::string>& titles, std::size_t index) {
  // Each list is checked on its own, so an index past the end of one leaves that list unchanged.
  if (index < paths.size()) paths.erase(paths.begin() + std::ptrdiff_t(index));
  if (index < titles.size()) titles.erase(titles.begin() + std::ptrdiff_t(index));
}

std::vector<std::string> ChapterListEntries(const std::vector<std::string>& titles) {
  std::vector<std::string> entries;
  for (const std::string& title : titles) {
    const std::string text = title.substr(0, kChapterTitleChars);
    // Only an entry that begins with the new title suppresses it, so order counts: "Mind Fear"
    // before "Mind" lists one entry, the reverse lists both. Entry indexes can therefore differ
    // from title indexes.
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&text](const std::string& entry) { return entry.rfind(text, 0) == 0; });
    if (!listed) entries.push_back(text);
  }
  return entries;
}

bool RemedyNameLess(std::string_view a, std::string_view b) { return platform::CompareNoCase(a, b) < 0; }

int FindRemedyPrefix(const std::vector<std::string>& names, std::string_view typed) {
  typed = typed.substr(0, kSearchChars);
  // An empty prefix would match the first name, so it is turned away before the search.
  if (typed.empty()) return -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::StartsWithNoCase(names[i], typed)) return int(i);
  return -1;
}

int FindRemedyName(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::EqualsNoCase(names[i], name)) return int(i);
  return -1;
}

void AppendFilterPart(std::string& line, const std::string& text, std::string_view separator) {
  // This is plain containment: "Acid" is not added to a line that already holds "Acidum".
  if (text.empty() || line.find(text) != std::string::npos) return;
  if (!line.empty()) line += separator;
  line += text + "  ";
}

std::vector<std::string> FilterNames(std::string_view text) {
  text = platform::TrimView(text, " ");
  std::vector<std::string> names;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
    // The cut to 50 comes before the trim, so a blank that the cut leaves at the end goes too. An
    // empty piece is kept: "Acid,,Nervine," gives three names, the second empty.
    std::string_view piece = text.substr(0, comma).substr(0, kFilterNameChars);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    names.emplace_back(piece);
    text.remove_prefix(comma + 1);
  }
  return names;
}

bool DrugFilterMatches(const std::string& kingdomText, const std::vector<std::string>& properties,
                       const std::string& recordKingdom, const std::string& recordProperties) {
  if (!kingdomText.empty() && kingdomText.find(recordKingdom) == std::string::npos) return false;
  // With no properties the test below is true for every record, so a filter without any choice
  // must be refused here.
  if (kingdomText.empty() && properties.empty()) return false;
  return std::all_of(properties.begin(), properties.end(), [&recordProperties](const std::string& p) {
    return recordProperties.find(p) != std::string::npos;
  });
}

}  // namespace suite
