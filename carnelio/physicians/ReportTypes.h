#pragma once
// The kinds of report a practitioner can make: the code the report sheet stores as the working report type,
// the template file in "reports" under the data root, the title a saved report is listed under, and the
// caption of the editor that shows it.
#include <span>
#include <string_view>

namespace carnelio {

struct ReportType {
  std::string_view code;
  std::string_view templateName;
  std::string_view title;
  std::string_view caption;
};

inline constexpr std::string_view kResumeReportType = "PHYRESUME";

// In the order of the report sheet's pages, the resume last.
std::span<const ReportType> ReportTypes();
// Nothing for a code outside the table.
const ReportType* FindReportType(std::string_view code);

}  // namespace carnelio
