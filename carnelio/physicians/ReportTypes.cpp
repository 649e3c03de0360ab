/*
 * Keeps a fixed table of report types and answers from it, as a whole or for one code.
 */
#include "carnelio/physicians/ReportTypes.h"

#include <array>

namespace carnelio {
namespace {

// The size is written out: with fewer than 9 rows the rest would be empty ones, and FindReportType
// would match an empty code.
constexpr std::array<ReportType, 9> kTypes = {{
    {"PRESC", "presc.tpl", "PRESCRIPTION", "Prescription"},
    {"BILL", "bill.tpl", "BILLING", "Billing"},
    {"RECEIPT", "receipt.tpl", "RECEIPT", "Receipt"},
    {"FITNESS", "fitness.tpl", "FITNESS", "Fitness Certificate"},
    {"SICKNESS", "sickness.tpl", "SICKNESS", "Sickness Certificate"},
    {"ABROAD", "abroad.tpl", "ABROAD", "Abroad Certificate"},
    {"REPTOPHY", "reptophy.tpl", "REPORT TO PHYSICIAN", "Report To Physician"},
    {"REFERTOPHY", "reftophy.tpl", "REFER TO PHYSICIAN", "Refer To Physician"},
    {kResumeReportType, "phyresum.tpl", "PHYSICIAN RESUME", ""},
}};

}  // namespace

std::span<const ReportType> ReportTypes() { return kTypes; }

// The comparison is exact, case included.
const ReportType* FindReportType(std::string_view code) {
  for (const ReportType& type : kTypes)
    if (type.code == code) return &type;
  return nullptr;
}

}  // namespace carnelio
