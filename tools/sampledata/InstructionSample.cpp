// Patient instruction sheets: an English list of conditions (written out of order, as a practice's list grows)
// with sheets of every shape the reader meets, and a small Marathi list whose sheet holds high bytes of a
// legacy 8-bit font.
#include <filesystem>

#include "carnelio/clinical/InstructionList.h"
#include "carnelio/clinical/InstructionSheet.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using carnelio::InstructionSheet;

struct SampleSheet {
  const char* title;
  const char* file;
  InstructionSheet sheet;
};

const SampleSheet kEnglish[] = {
    {"Zeta",
     "Z.txt",
     {"ZETA COMPLAINTS",
      "Sample sheet for a condition listed last.",
      {{"DIET", "Light meals at regular hours.\nWater when thirsty."}, {"REST", "Seven hours of sleep."}}}},
    {"Alpha",
     "A.txt",
     {"ALPHA COMPLAINTS",
      "",
      {{"DIET", "Fruit < 2 portions a day before noon."}, {"AVOID", "Cold drinks."}, {"NOTE", "Ok."}}}},
    {"Acidity",
     "Acidity.txt",
     {"ACIDITY",
      "A burning feeling behind the breastbone after meals.",
      {{"DIET", "Small meals. No spicy or fried food.\nDo not lie down within two hours of eating."},
       {"HABITS", "Walk after dinner. Keep the head end of the bed raised."}}}},
    {"Common Cold",
     "Cold.txt",
     {"COMMON COLD",
      "",
      {{"CARE", "Warm fluids through the day. Steam inhalation twice a day."},
       {"REST", "Stay indoors while feverish."}}}},
};

// An older sheet typed by hand, without condition markers.
constexpr const char* kPlainSheet = "General advice\nTake the medicine on a clean tongue.\nAvoid coffee and mint.\n";

void Write(const std::filesystem::path& file, std::string_view bytes) { platform::AtomicWriteFile(file, bytes); }

void WriteInstructions(SampleContext& ctx) {
  const std::filesystem::path english = ctx.root / "patins" / "EngPI";
  std::filesystem::create_directories(english);
  std::string list;
  for (const SampleSheet& s : kEnglish) {
    list = carnelio::WithInstructionAdded(list, s.title, s.file);
    Write(english / s.file, carnelio::ComposeInstructionText(s.sheet));
  }
  list = carnelio::WithInstructionAdded(list, "General Advice", "Plain.txt");
  Write(english / "Plain.txt", kPlainSheet);
  Write(english / "pilist.dat", list);

  const std::filesystem::path marathi = ctx.root / "patins" / "MarPI";
  std::filesystem::create_directories(marathi);
  Write(marathi / "pilist.dat", carnelio::WithInstructionAdded({}, "\xC8\xE0\xF4\xA9", "M1.txt"));
  Write(marathi / "M1.txt",
        carnelio::ComposeInstructionText(
            {"\xC8\xE0\xF4\xA9", "", {{"\xD1\xE7\xB5", "\xE5\xF3\xA8\xDA\xC9\xEC\xB2\xFA\xD4\xE1\xBE"}}}));
}

SampleRegistration reg(920, "patient instructions", WriteInstructions);

}  // namespace
}  // namespace sampledata
