#pragma once
// Saving a materia medica search as a rubric of the materia medica repertory ("Repdata\MatSym\<chapter>"): the
// remedies of the hits become the rubric's remedies, each graded by its share of all hits against the drug-mark
// ranges, and the rubric is appended to the chapter, which is written anew as a whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/DrugMarks.h"

namespace suite {

class CRemedyTable;

// A remedy of the hits: its topic title as the hits name it, and how many hits fall on it.
struct HitRemedyCount {
  std::string abbreviation;
  unsigned hits = 0;
};
// The remedies of the hits' titles in order of first appearance (matched ignoring case; empty titles skipped;
// a title is taken to 99 characters).
std::vector<HitRemedyCount> CountHitRemedies(const std::vector<std::string>& hitTitles);

// A row of the "Select Drug Level" list.
struct DrugLevelRow {
  std::string abbreviation;
  std::string fullName;
  int level = 1;
  unsigned hits = 0;         // 0 for a remedy the user added
  std::string coverageText;  // empty for a remedy the user added
};
// The full name of a remedy; "---" leaves the remedy out.
using FullNameOf = std::function<std::string(const std::string& abbreviation)>;
inline constexpr const char* kNoFullName = "---";
std::vector<DrugLevelRow> BuildDrugLevelRows(const std::vector<HitRemedyCount>& remedies, unsigned totalHits,
                                             const DrugMarks& marks, const FullNameOf& fullNameOf);

// Whose search language a query is in: the main program's materia medica search, or the library browser's book
// search (which turns "Art" into ": " and keeps "And", "Pr", "Rem" and "St").
enum class QueryOperators { MateriaMedica, Library };

// The query with its operators turned into ": ", as the Add Symptoms page proposes the wording.
std::string WordingOfQuery(std::string query, QueryOperators operators = QueryOperators::MateriaMedica);
// "[MM] [" chapter "] " wording; an empty chapter names "Mind".
std::string FullSymptomName(std::string_view chapter, std::string_view wording);
// The name the saving step works with: trailing ":" removed; a name without a "]" after its first character is
// a bare query and gets its operators turned into ": " and "[MM] [Mind] " in front.
std::string SavedSymptomName(std::string query, QueryOperators operators = QueryOperators::MateriaMedica);
// The chapter a full name names: after its last "[", up to the last "]" there ("Mind" for "[MM] [Mind] fear").
std::string ChapterOfSymptomName(std::string_view name);

// The chapter names of "repdata\CompFile.txt"; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadMatMedChapterNames(const std::filesystem::path& dataRoot);

struct SaveRubricRequest {
  std::filesystem::path dataRoot;
  std::string chapter;  // a plain file name inside "Repdata\MatSym"
  std::string name;     // the symptom name without its trailing ":"
  std::vector<DrugLevelRow> rows;
};
struct SaveRubricResult {
  bool saved = false;
  std::string message;  // the text to show when not saved
  int badRow = -1;      // the row that names no remedy, when that refused the save
};
// Appends "2 " + name + ":" with the rows' remedies (found by whole abbreviation in `remedies`) to the chapter;
// the four files are replaced together. Refuses a row whose abbreviation the remedy table does not hold (nothing
// is written), a rubric of the same text (ignoring case) with "Symptom with Same name exists\nChange the
// Symptom Name", and a name with no symptom after its chapter.
SaveRubricResult SaveRubric(const SaveRubricRequest& request, const CRemedyTable& remedies);

}  // namespace suite
