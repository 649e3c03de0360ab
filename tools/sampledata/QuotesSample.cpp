// "Tips.tip": the quotes of the day, one a line; lines beginning with ";" or a blank and empty lines are
// skipped. The sample shows a quote at start-up.
#include <filesystem>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteQuotes(SampleContext& ctx) {
  const char* text =
      "; Quotes of the day of the sample data root: one quote a line.\r\n"
      "The patient, not the disease, is the object of the case taking.\r\n"
      "Listen twice as long as you write; the words of the patient are the rubrics of tomorrow.\r\n"
      "\r\n"
      "; Lines beginning with a blank are notes, never shown.\r\n"
      "   A note for the editor of this file.\r\n"
      "A rare and peculiar symptom is worth more than ten common ones.\r\n"
      "Repeat the remedy only when the improvement has come to a stand.\r\n"
      "Every case teaches the materia medica anew.\r\n";
  platform::AtomicWriteFile(ctx.root / "Tips.tip", text);
  ctx.settings.WriteString("Tip", "StartUp", "1");
}

SampleRegistration regQuotes(720, "quotes of the day", WriteQuotes);

}  // namespace
}  // namespace sampledata
