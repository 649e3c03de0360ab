#pragma once
// Where report templates and saved reports lie under the data root, and saving and deleting a saved report
// together with its row of REPORTS.
#include <filesystem>
#include <string>
#include <string_view>

#include "carnelio/shell/CRepInfoRS.h"
#include "platform/db/Database.h"

namespace carnelio {

// "reports\<name>" under the data root.
std::filesystem::path TemplateFile(const std::filesystem::path& root, std::string_view templateName);
// "Patdata\Reports\<id>.rep" under the data root.
std::filesystem::path ReportFile(const std::filesystem::path& root, long rptId);

// Reads a template or report whole; an IoError when it cannot be read or is larger than rich text may be.
std::string ReadReportFile(const std::filesystem::path& path);

// Adds the report's row under the next free RPT_ID and writes its file, both or neither, while the patient is
// held in the database. Returns the RPT_ID. Throws IoError, DbError or suite::PatientGone.
long SaveNewReport(platform::db::Database& db, const std::filesystem::path& root, ReportRecord record,
                   std::string_view rtf);
// Replaces the file of a saved report while its row and patient are held in the database; suite::PatientGone,
// with the file left as it was, when either is gone.
void RewriteReport(platform::db::Database& db, const std::filesystem::path& root, long rptId, std::string_view rtf);
// Deletes the patient's report row (when it is there) and then its file (when it is there).
void DeleteReport(platform::db::Database& db, const std::filesystem::path& root, long regNo, long rptId);

}  // namespace carnelio
