#pragma once
// The rules the two prescription forms share: the relation check before a remedy is added, adding a remedy to
// the prescription box, copying the previous visit's prescription, and the two forms of a FOLLOW text (the
// list form stored in the table, " : " between lines, and the edit form shown in a box, "\n" between lines).
#include <optional>
#include <string>
#include <string_view>

namespace carnelio {

// The longest FOLLOW text column and the longest prescription the add rule builds.
inline constexpr std::size_t kFollowTextLimit = 255;

enum class DrugConflict { None, Inimical, Antidoting };

// Whether the remedy whose relation record is `record` is inimical (line 3) or antidoting (line 4) to a line
// of `prescription`. Items are compared exactly, letter case included; inimical wins over antidoting.
DrugConflict FindDrugConflict(std::string_view prescription, const std::optional<std::string>& record);

// The relation check: with a conflict, asks whether `name` is to be prescribed anyway. 1 = add, 0 = do not.
int CheckDrugRelation(std::string_view name, std::string_view prescription, const std::optional<std::string>& record);

enum class AddRemedyOutcome { Added, AlreadyPrescribed, TooLong, Refused };
struct AddRemedyResult {
  AddRemedyOutcome outcome = AddRemedyOutcome::Added;
  std::string prescription;  // the new box text when added
};
// Adds `name` as a new line of the prescription box text `prescription`, after the already-prescribed,
// length and relation checks (the first says so, the last asks).
AddRemedyResult AddRemedy(std::string_view prescription, std::string_view name,
                          const std::optional<std::string>& record);

// Box text -> stored text: trailing white space cut, lines joined with " : ".
std::string ToListForm(std::string_view boxText);
// Stored text -> box text: split at " : ", each piece trimmed, joined with "\n".
std::string ToEditForm(std::string_view listText);
// Whether a box text fits its FOLLOW text column (PRESCN, POTENCY, REPETITION; COMP is a memo without a limit)
// once in list form; says which entry is too long when not.
bool FitsFollowColumn(std::string_view boxText, std::string_view caption);

struct CopiedPrescription {
  std::string prescription, potency, repetition;  // list form
};
// The previous visit's prescription, potency and repetition; nullopt, and says so, when it had none.
std::optional<CopiedPrescription> CopyPreviousPrescription(const CopiedPrescription& previous);

}  // namespace carnelio
