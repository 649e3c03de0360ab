#pragma once
// The evaluation codes a visit can carry and their second prescriptions: "iipresc\EvalFiles.dat" of the data
// root lists "name*file" lines, each file (in the same folder) a text of "#" headings with their bodies.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

struct Evaluation {
  std::string name;  // what the evaluation lists show and FOLLOW.EVALN stores
  std::string file;  // the second prescription's text in "iipresc"; empty for "_None"
};

// The evaluations of an EvalFiles.dat text: "_None" first, then its lines sorted by name (letter case ignored),
// each keeping the file of its own line. Lines without "*" and files that are not plain names are left out.
std::vector<Evaluation> ParseEvalFiles(std::string_view text);
// Reads "iipresc\EvalFiles.dat"; says "Sec Presc File Does not exist" and gives nothing when it is missing.
std::vector<Evaluation> LoadEvaluations(const std::filesystem::path& dataRoot);

// The page of a second-prescription text: the first heading as the title, each later heading as a sub-heading
// row, a body between two headings only when longer than ten characters, the last body always. A text without
// "#" has its first line as the title. Every text is escaped.
std::string BuildSecondPrescriptionPage(std::string_view text);
// Reads the evaluation's text (a plain name in "iipresc") and writes its page as "metmad\template.html"; the
// page, or nullopt when the text is missing ("Sec Presc File Does not exist") or the page cannot be written
// ("Enable to open file. Please try again.").
std::optional<std::string> ShowEvaluationFile(const std::filesystem::path& dataRoot, const std::string& file);

}  // namespace carnelio
