#pragma once
// Where report templates and saved reports lie under the data root, and saving and deleting a saved report
// together with its row of REPORTS.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "suite/records/CRepInfoRS.h"
#include "platform/base/EditBase.h"
#include "platform/db/Database.h"

namespace carnelio {
using namespace suite;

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
inline constexpr const char* kReportDeletedElsewhere =
    "This report was deleted by another window or program. Nothing was saved: what you typed is still on the "
    "screen, and Save keeps it as a new report of the same patient.";

// A rewrite of a report whose row is gone or is no longer the report that was opened; its text is the message
// above.
class ReportGone : public std::runtime_error {
 public:
  ReportGone() : std::runtime_error(kReportDeletedElsewhere) {}
};

inline constexpr const char* kReportGoneOnOpen =
    "This report was deleted by another window or program: it is no longer listed.";

// Replaces the file of the saved report `opened` (its row as it was read) while its patient and its row, still
// that report's, are held in the database. suite::PatientGone or ReportGone, with the file left as it was, when
// either is gone; platform::ChangedMeanwhile, with the file left as it was, when the file is no longer what
// `read` holds (the editor's base, when given).
void RewriteReport(platform::db::Database& db, const std::filesystem::path& root, const ReportRecord& opened,
                   std::string_view rtf, const platform::EditBase<std::string>* read = nullptr);
// The saved report's file as it is now; nothing when it is not there.
std::optional<std::string> StoredReport(const std::filesystem::path& root, long rptId);
// The text of a report's rich text, its paragraphs one a line, as a question shows it.
std::string ReportPlainText(const std::optional<std::string>& rtf);
// Deletes the report's row and its file together when the row is the patient's; a file without the patient's
// row is left alone. Returns whether the row was the patient's.
bool DeleteReport(platform::db::Database& db, const std::filesystem::path& root, long regNo, long rptId);

}  // namespace carnelio
