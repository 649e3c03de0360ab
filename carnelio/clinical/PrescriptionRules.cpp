/*
 * Decides whether a remedy can join a prescription, and converts prescriptions between the box
 * form, one line each, and the list form, joined by " : ". AddRemedy tests for a duplicate, then
 * the length, then the relations, and returns new text only when all three pass. FindDrugConflict
 * just compares, while CheckDrugRelation puts the question to the user. The helpers return views
 * into the text they are given, so that text must outlive them.
 */
#include "carnelio/clinical/PrescriptionRules.h"

#include <vector>

#include "platform/base/Prompt.h"

namespace carnelio {
namespace {

constexpr std::string_view kWhite = " \t\r\n";

std::string_view TrimRight(std::string_view text, std::string_view chars = kWhite) {
  std::size_t end = text.find_last_not_of(chars);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text, std::string_view chars = kWhite) {
  text = TrimRight(text, chars);
  std::size_t begin = text.find_first_not_of(chars);
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

// Gives one part more than there are separators, empty ones included: "a,,b" gives three parts and
// an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The lines of a box text, each without a CR before its line feed.
std::vector<std::string_view> BoxLines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  for (std::string_view& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return lines;
}

// Line `index` of a relation record: each line is a two-character tag and its text; missing lines are empty.
std::string_view RelationLine(std::string_view record, std::size_t index) {
  std::vector<std::string_view> lines = BoxLines(record);
  // A line of two characters or fewer is no more than its tag, so it counts as empty.
  if (index >= lines.size() || lines[index].size() <= 2) return {};
  return lines[index].substr(2);
}

bool ListHitsItems(std::string_view list, const std::vector<std::string_view>& items) {
  list = TrimRight(Trim(list, " "), ".");
  // Without this, Split would give one empty name, which would match the empty item that an empty
  // prescription line produces.
  if (list.empty()) return false;
  // Names are compared byte for byte, so letter case and spaces beside a comma count.
  for (std::string_view remedy : Split(list, ','))
    for (std::string_view item : items)
      if (remedy == item) return true;
  return false;
}

}  // namespace

DrugConflict FindDrugConflict(std::string_view prescription, const std::optional<std::string>& record) {
  prescription = TrimRight(prescription);
  if (prescription.empty() || !record) return DrugConflict::None;
  std::vector<std::string_view> items;
  // A line may name several remedies: "A,B" above "C" gives the items A, B and C.
  for (std::string_view line : BoxLines(prescription))
    for (std::string_view item : Split(line, ',')) items.push_back(item);
  // Indexes count from 0, so these are the fourth and fifth lines of the record. A remedy found in
  // both is reported as inimical, the first one tested.
  if (ListHitsItems(RelationLine(*record, 3), items)) return DrugConflict::Inimical;
  if (ListHitsItems(RelationLine(*record, 4), items)) return DrugConflict::Antidoting;
  return DrugConflict::None;
}

// 1 means go on, 0 that the user declined. Without a conflict nothing is asked.
int CheckDrugRelation(std::string_view name, std::string_view prescription, const std::optional<std::string>& record) {
  DrugConflict conflict = FindDrugConflict(prescription, record);
  if (conflict == DrugConflict::None) return 1;
  std::string text = "'" + std::string(name) + (conflict == DrugConflict::Inimical ? "' is INIMICAL" : "' ANTIDOTING") +
                     " to one of previously prescribed remedies.\nDo you still want to prescrib it?";
  return platform::Prompt(text, platform::PromptButtons::YesNo, platform::PromptIcon::Warning) ==
                 platform::PromptAnswer::Yes
             ? 1
             : 0;
}

AddRemedyResult AddRemedy(std::string_view prescription, std::string_view name,
                          const std::optional<std::string>& record) {
  for (std::string_view line : BoxLines(prescription)) {
    if (line.substr(0, 20) == name) {
      platform::Prompt("'" + std::string(name) + "' is already prescribed.", platform::PromptButtons::Ok,
                       platform::PromptIcon::Warning);
      return {AddRemedyOutcome::AlreadyPrescribed, {}};
    }
  }
  // The 1 is for the line feed after the new name: "Puls", a line feed and "Sulph" give 5 + 5 + 1
  // = 11, the size of the finished text. Tested before the relations, so that the user is not
  // asked about a remedy that would not fit.
  if (prescription.size() + name.size() + 1 >= kFollowTextLimit) return {AddRemedyOutcome::TooLong, {}};
  if (!CheckDrugRelation(name, prescription, record)) return {AddRemedyOutcome::Refused, {}};
  // Trailing white space goes first, so one line feed parts the old text from the new name however
  // the box ended.
  std::string text(TrimRight(prescription));
  if (!text.empty()) text += '\n';
  text.append(name);
  text += '\n';
  return {AddRemedyOutcome::Added, text};
}

std::string ToListForm(std::string_view boxText) {
  std::string list;
  // Trimming first keeps a final line break from becoming a separator at the end: "Puls" and
  // "Sulph" on two ended lines give "Puls : Sulph".
  for (char c : TrimRight(boxText)) {
    if (c == '\r') continue;
    if (c == '\n')
      list += " : ";
    else
      list += c;
  }
  return list;
}

std::string ToEditForm(std::string_view listText) {
  // White space, then colons, then the white space before them: "Puls : " becomes "Puls", so a
  // separator at the end adds no empty line.
  listText = TrimRight(TrimRight(TrimRight(listText), ":"));
  if (listText.empty()) return {};
  std::string edit;
  for (std::size_t start = 0;;) {
    std::size_t at = listText.find(" : ", start);
    // `start` is 0 only for the first part, so line feeds go between parts and none goes before
    // the first.
    if (start > 0) edit += '\n';
    edit.append(Trim(listText.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) return edit;
    start = at + 3;
  }
}

bool FitsFollowColumn(std::string_view boxText, std::string_view caption) {
  // The list form is measured because it can be longer than the box text: each inner line feed
  // becomes three characters.
  if (ToListForm(boxText).size() <= kFollowTextLimit) return true;
  platform::Prompt("'" + std::string(caption) + "' is too long to be saved. Please shorten it.",
                   platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  return false;
}

std::optional<CopiedPrescription> CopyPreviousPrescription(const CopiedPrescription& previous) {
  if (previous.prescription.empty()) {
    platform::Prompt("You havn't prescribed in previous follow-up.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Warning);
    return std::nullopt;
  }
  return previous;
}

}  // namespace carnelio
