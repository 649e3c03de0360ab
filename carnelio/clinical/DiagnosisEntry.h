#pragma once
// The three diagnoses of a visit: how they are stored in one DIAG1 text and read back, and how a typed
// diagnosis is completed from the list or refused.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

using VisitDiagnoses = std::array<std::string, 3>;

// The non-empty diagnoses in order, joined by " : ".
std::string JoinDiagnoses(const VisitDiagnoses& diagnoses);
// A DIAG1 text (its first 250 characters) cut at each ":": trailing blanks, line breaks, ":" and "." removed,
// one blank after a ":" skipped; an empty piece ends the reading; the first three pieces.
VisitDiagnoses SplitDiagnoses(std::string_view diag1);

// The first name of the (sorted) list that begins with `typed`, letter case aside; an empty text finds the
// first name beginning with "A".
std::optional<std::size_t> FindDiagnosis(const std::vector<std::string>& names, std::string_view typed);

// What leaving diagnosis edit `edit` (0 to 2) with `typed` in it does: the text it then holds, and the message
// shown first (empty for none). `accepted` are the three edits' last accepted diagnoses.
struct DiagnosisCheck {
  std::string text;
  std::string message;
};
DiagnosisCheck CheckDiagnosis(const std::vector<std::string>& names, int edit, std::string_view typed,
                              const VisitDiagnoses& accepted);

inline constexpr const char* kDiagnosisAlreadyAdded = "Diagnosis already added";

}  // namespace carnelio
