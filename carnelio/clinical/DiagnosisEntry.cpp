/*
 * Turns a visit's three diagnoses into one colon-separated text and back, and checks a typed
 * diagnosis against the list of names. CheckDiagnosis completes the typed text through
 * FindDiagnosis before it looks for duplicates, so the beginning of a name already accepted in
 * another edit is refused too. The functions keep no state; the caller holds the list and the
 * accepted diagnoses.
 */
#include "carnelio/clinical/DiagnosisEntry.h"

#include "platform/base/Text.h"

namespace carnelio {

std::string JoinDiagnoses(const VisitDiagnoses& diagnoses) {
  std::string diag1;
  for (const std::string& d : diagnoses) {
    if (d.empty()) continue;
    if (!diag1.empty()) diag1 += " : ";
    diag1 += d;
  }
  return diag1;
}

VisitDiagnoses SplitDiagnoses(std::string_view diag1) {
  VisitDiagnoses out;
  std::string_view rest = diag1.substr(0, 250);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const std::size_t colon = rest.find(':');
    std::string_view piece = rest.substr(0, colon);
    // "Anaemia : Asthma." is cut into "Anaemia " and "Asthma.", and this trimming leaves "Anaemia"
    // and "Asthma".
    while (!piece.empty() && std::string_view(" \r\n:.").find(piece.back()) != std::string_view::npos)
      piece.remove_suffix(1);
    if (piece.empty()) break;
    out[n] = piece;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  return out;
}

std::optional<std::size_t> FindDiagnosis(const std::vector<std::string>& names, std::string_view typed) {
  if (typed.empty()) typed = "A";
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::StartsWithNoCase(names[i], typed)) return i;
  return std::nullopt;
}

DiagnosisCheck CheckDiagnosis(const std::vector<std::string>& names, int edit, std::string_view typed,
                              const VisitDiagnoses& accepted) {
  if (typed.empty()) return {};
  const std::optional<std::size_t> found = FindDiagnosis(names, typed);
  if (!found) {
    const std::string quoted = "Diagnosis '" + std::string(typed) + "' does not exist.";
    if (edit == 2)
      return {{},
              quoted +
                  " \nPlease correct the Diagnosis or \nIf you wish to use this diagnosis first add it to "
                  "the diagnosis list."};
    return {{}, quoted + "\nIf you wish to use this diagnosis first add it to the diagnosis list."};
  }
  const std::string& name = names[*found];
  // The edit's own accepted diagnosis is passed over, so leaving it unchanged does not count as a
  // duplicate.
  for (int other = 0; other < 3; ++other)
    if (other != edit && accepted[other] == name) return {{}, kDiagnosisAlreadyAdded};
  return {name, {}};
}

}  // namespace carnelio
