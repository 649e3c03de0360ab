// Patient instructions: a condition list read and a record taken out of it; a sheet turned into its page and
// read back into its pairs, which compose a text that reads back the same.
#include <cstdlib>

#include "carnelio/clinical/InstructionList.h"
#include "carnelio/clinical/InstructionPage.h"
#include "carnelio/clinical/InstructionSheet.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(instruction_list) {
  const std::string bytes = fuzz::AsText(input);
  const std::vector<carnelio::InstructionCondition> list = carnelio::ParseInstructionList(bytes);
  for (const carnelio::InstructionCondition& c : list)
    if (c.begin > c.end || c.end > bytes.size() || c.title.size() > carnelio::kInstructionFieldLimit) std::abort();
  if (!list.empty() && carnelio::WithInstructionRemoved(bytes, list.front()).size() != bytes.size() - list.front().end)
    std::abort();
}

LUMETRA_FUZZ_TARGET(instruction_sheet) {
  const std::string text = fuzz::AsText(input);
  for (auto language : {carnelio::InstructionLanguage::English, carnelio::InstructionLanguage::Marathi})
    if (!carnelio::BuildInstructionPage(text, language).ends_with("</TABLE></BODY></HTML>")) std::abort();
  const std::string composed = carnelio::ComposeInstructionText(carnelio::ParseInstructionText(text));
  if (carnelio::ComposeInstructionText(carnelio::ParseInstructionText(composed)) != composed) std::abort();
}
