// "repdata\SaveExtract.txt": saved extracts of both kinds over the Mind chapter of Haverell, for the lists
// "Favorite Convert Rep To MM" and "Favorite Group Symptom".
#include <filesystem>

#include "suite/extraction/SavedExtracts.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteSavedExtracts(SampleContext& ctx) {
  const char* mind = "Haverell\\hvmind.new";
  const char* title = "Haverell->Mind";
  const suite::SavedExtract extracts[] = {
      {"Anger remedies", mind, title, 1, 0, "Nux-v$Staph"},
      {"Three compared", mind, title, 2, 0, "Nux-v$Staph$Ign"},
      {"Arsenicum PQRS", mind, title, 4, 0, "Ars"},
      {"Anger remedies", mind, title, 1, 2, "Nux-v$Staph$Ign"},
      {"Five in groups", mind, title, 1, 2, "Nux-v$Staph$Ign$Ars$Sep"},
  };
  std::string text;
  for (const suite::SavedExtract& e : extracts) text += suite::SavedExtractLine(e);
  platform::AtomicWriteFile(ctx.root / "repdata" / "SaveExtract.txt", text);
}

SampleRegistration reg(745, "saved extracts", WriteSavedExtracts);

}  // namespace
}  // namespace sampledata
