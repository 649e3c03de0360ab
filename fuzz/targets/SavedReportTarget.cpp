// A saved report "Patdata\Reports\<id>.rep" and a report template "reports\<name>", each taken from its file as
// the report editor opens it (a file too large for a report refused), then read as rich text.
#include "carnelio/physicians/ReportFiles.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(saved_report) {
  const auto root = fuzz::FreshScratchFolder();
  const std::string bytes = fuzz::AsText(input);
  for (const auto& file : {carnelio::ReportFile(root, 7), carnelio::TemplateFile(root, "prescrip.tpl")}) {
    fuzz::WriteFile(file, bytes);
    std::string read;
    fuzz::Answered([&] { read = carnelio::ReadReportFile(file); });
    fuzz::ReadRichText(read);
  }
}
