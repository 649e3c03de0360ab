// The evaluation list "iipresc\EvalFiles.dat" and the second-prescription text it names: the list read, every
// file a plain name; the text's page built.
#include <cstdlib>

#include "carnelio/clinical/SecondPrescription.h"
#include "fuzz/FuzzTarget.h"
#include "platform/base/DataPath.h"

LUMETRA_FUZZ_TARGET(eval_files) {
  const std::string bytes = fuzz::AsText(input);
  const std::vector<carnelio::Evaluation> evaluations = carnelio::ParseEvalFiles(bytes);
  if (evaluations.empty() || evaluations.front().name != "_None") std::abort();
  for (std::size_t i = 1; i < evaluations.size(); ++i)
    if (!platform::IsPlainFileName(evaluations[i].file)) std::abort();
  // Every text is escaped: the input brings no script element of its own into the page.
  const auto scripts = [](const std::string& page) {
    std::size_t n = 0;
    for (std::size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++n;
    return n;
  };
  if (scripts(carnelio::BuildSecondPrescriptionPage(bytes)) != scripts(carnelio::BuildSecondPrescriptionPage("")))
    std::abort();
}
