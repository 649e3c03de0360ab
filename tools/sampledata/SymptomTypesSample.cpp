// "datfile\symptype.dat": the symptom types a recorded symptom can be given, one a line; the line number is
// the type's value, and line 26 is the type of a symptom that has none.
#include <filesystem>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteSymptomTypes(SampleContext& ctx) {
  static const char* const kTypes[] = {
      "Mental",     "Emotional",    "Intellectual",   "General",      "Particular",   "Keynote",    "Causation",
      "Modality <", "Modality >",   "Concomitant",    "Peculiar",     "Rare",         "Strange",    "Desire",
      "Aversion",   "Sleep",        "Dreams",         "Thermal",      "Periodicity",  "Laterality", "Sensation",
      "Discharge",  "Pathological", "Family History", "Past History", "Constitution", "No Type"};
  std::string text;
  for (const char* type : kTypes) text += std::string(type) + "\r\n";
  std::filesystem::create_directories(ctx.root / "datfile");
  platform::AtomicWriteFile(ctx.root / "datfile" / "symptype.dat", text);
}

SampleRegistration regSymptomTypes(420, "symptom types", WriteSymptomTypes);

}  // namespace
}  // namespace sampledata
