/*
 * Passes one patient between two programs through the [Current Pat] section of an ini file.
 * GiveHandOver writes the number, the name and the QuickRep flag; on the other side
 * HandOverRequested tests the flag, and TakeHandOver reads the values and clears it, or
 * WithdrawHandOver drops the request. The name travels as one text with commas, joined by
 * HandOverNameText and taken apart by SplitHandOverName.
 */
#include "suite/dataroot/PatientHandOver.h"

#include "suite/patients/PhysicianLogin.h"
#include "suite/dataroot/ReportedError.h"

namespace suite {
namespace {

constexpr std::size_t kTitleChars = 14;
constexpr std::size_t kNameChars = 49;
constexpr std::size_t kRegnoDigits = 14;

// Cuts the text before the next comma off `rest` and returns it. After the last part `rest` is
// empty, so further calls return empty parts.
std::string_view NextPart(std::string_view& rest) {
  std::size_t comma = rest.find(',');
  std::string_view part = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  return part;
}

}  // namespace

HandOverName SplitHandOverName(std::string_view name) {
  HandOverName out;
  // Each call moves `name` on, so the order of these lines decides which part is which. Text after
  // a fourth comma is dropped: "Dr,A,B,C,D" has the last name "C".
  out.title = NextPart(name).substr(0, kTitleChars);
  out.firstName = NextPart(name).substr(0, kNameChars);
  out.middleName = NextPart(name).substr(0, kNameChars);
  out.lastName = NextPart(name).substr(0, kNameChars);
  return out;
}

std::string HandOverNameText(const HandOverName& name) {
  return name.title + ',' + name.firstName + ',' + name.middleName + ',' + name.lastName;
}

void GiveHandOver(platform::ProfileFile& ini, const std::string& regno, const HandOverName& name) {
  ini.WriteString("Current Pat", "Regno", regno);
  ini.WriteString("Current Pat", "Name", HandOverNameText(name));
  // Written last, so that the flag is not up before the number and name are in place.
  ini.WriteString("Current Pat", "QuickRep", "TRUE");
}

std::optional<std::string> HandOverRegno(std::string_view text) {
  // "12 old" gives "12", but " 12" is cut to nothing and refused.
  std::string_view number = text.substr(0, text.find(' '));
  if (number.empty() || number.size() > kRegnoDigits) return std::nullopt;
  for (char c : number)
    if (c < '0' || c > '9') return std::nullopt;
  return std::string(number);
}

bool HandOverRequested(platform::ProfileFile& ini) {
  // The marker is dealt with before the flag is read, so a "TRUE" standing beside it does not
  // count as a request.
  if (ini.GetString("Current Pat", "Name", "NULL", 100) == kNoPhysicianMarker) {
    ini.WriteString("Current Pat", "QuickRep", "FALSE");
    ini.WriteString("Current Pat", "Name", "Mr Current Patient");
  }
  return ini.GetString("Current Pat", "QuickRep", "NULL", 20) == "TRUE";
}

void WithdrawHandOver(platform::ProfileFile& ini) {
  if (ini.GetString("Current Pat", "QuickRep", "NULL", 20) != "TRUE") return;
  ini.WriteString("Current Pat", "QuickRep", "FALSE");
  ini.WriteString("Current Pat", "RepTotality", "FALSE");
}

PatientHandOver TakeHandOver(platform::ProfileFile& ini) {
  std::string regno = ini.GetString("Current Pat", "Regno", "NULL", 20);
  std::string name = ini.GetString("Current Pat", "Name", "NULL", 250);
  const bool repTotality = ini.GetString("Current Pat", "RepTotality", "NULL", 20) == "TRUE";
  // Both flags go down before the number is checked; a hand-over refused below would otherwise be
  // asked for again at the next start.
  ini.WriteString("Current Pat", "QuickRep", "FALSE");
  ini.WriteString("Current Pat", "RepTotality", "FALSE");
  std::optional<std::string> number = HandOverRegno(regno);
  if (name.empty()) return PatientHandOver{number.value_or(std::string()), std::nullopt, repTotality};
  if (!number)
    throw ReportedError({kBadHandOverRegno, {}, platform::PromptButtons::Ok, platform::PromptIcon::Warning, 0});
  return PatientHandOver{*number, SplitHandOverName(name), repTotality};
}

}  // namespace suite
