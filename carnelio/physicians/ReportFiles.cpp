/*
 * Finds templates and saved reports under the data root and keeps a report's file in step with its
 * database row. Saving and rewriting do their work inside suite::WriteForPatient and reach the
 * disk through WriteReportFile, while deleting opens its own transaction and checks the patient
 * number itself. Reads of saved reports pass through StoredReport, which adds the case of an
 * absent file to ReadReportFile.
 */
#include "carnelio/physicians/ReportFiles.h"

#include <fstream>
#include <sstream>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/RtfDocument.h"
#include "platform/base/RtfTokenizer.h"
#include "platform/db/FilesWithRows.h"
#include "platform/db/Transaction.h"
#include "suite/patients/PatientHold.h"

namespace carnelio {
namespace {

// Octal: the owner may read and write, group and others get nothing.
constexpr unsigned kPatientFileMode = 0600;

}  // namespace

std::filesystem::path TemplateFile(const std::filesystem::path& root, std::string_view templateName) {
  return platform::ResolveDataPath(root, "reports\\" + std::string(templateName));
}

std::filesystem::path ReportFile(const std::filesystem::path& root, long rptId) {
  return platform::ResolveDataPath(root, "Patdata\\Reports\\" + std::to_string(rptId) + ".rep");
}

std::string ReadReportFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload makes a failed lookup count as "not a regular file", so callers get an
  // IoError and not a filesystem_error. Folders are refused here too.
  if (!std::filesystem::is_regular_file(path, error)) throw platform::IoError("Cannot read " + path.string());
  // The size is checked before anything is loaded. When file_size fails it returns the largest
  // value of its type, so that case is refused as well.
  if (std::filesystem::file_size(path, error) > platform::RtfTokenizer::kMaxBytes) {
    throw platform::IoError(path.string() + " is too large for a report.");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // An empty file sets the fail bit of `bytes`, which is not tested, so it comes back as an empty
  // string.
  bytes << in.rdbuf();
  if (!in && !in.eof()) throw platform::IoError("Cannot read " + path.string());
  return bytes.str();
}

namespace {

// Written with the transaction of the report's row: in its place once the row is committed, gone when it is not.
void WriteReportFile(platform::db::Database& db, const std::filesystem::path& root, long rptId, std::string_view rtf) {
  const std::filesystem::path file = ReportFile(root, rptId);
  // The folder has to exist before the file is written into it.
  platform::MakeOwnerOnlyFolder(file.parent_path());
  platform::db::WriteFileWithRows(&db, file, rtf, kPatientFileMode);
}

}  // namespace

long SaveNewReport(platform::db::Database& db, const std::filesystem::path& root, ReportRecord record,
                   std::string_view rtf) {
  long rptId = 0;
  suite::WriteForPatient(db, record.regNo, [&] {
    // The file is named after the id, which is known only inside AddNewWithNextId, so it is
    // written from the callback. `rptId` is captured by reference to carry the number out.
    rptId = CRepInfoRS(db).AddNewWithNextId(std::move(record), [&](long id) { WriteReportFile(db, root, id, rtf); });
  });
  return rptId;
}

void RewriteReport(platform::db::Database& db, const std::filesystem::path& root, const ReportRecord& opened,
                   std::string_view rtf, const platform::EditBase<std::string>* read) {
  suite::WriteForPatient(db, opened.regNo, [&] {
    // The row is read again inside the hold because `opened` may be out of date by now.
    const std::optional<ReportRecord> row = CRepInfoRS(db).SelectById(opened.rptId);
    // Its patient and type name the report (its number is never given twice; an older file may have given it).
    if (!row || row->regNo != opened.regNo || row->rptType != opened.rptType) throw ReportGone();
    // This must come before the write: it compares the file as it stands with what the editor
    // started from. A null `read` skips the comparison and overwrites.
    if (read) read->Check(StoredReport(root, opened.rptId), ReportPlainText);
    WriteReportFile(db, root, opened.rptId, rtf);
  });
}

std::optional<std::string> StoredReport(const std::filesystem::path& root, long rptId) {
  const std::filesystem::path file = ReportFile(root, rptId);
  std::error_code error;
  // An absent file gives nullopt, which keeps it distinct from an empty one.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  return ReadReportFile(file);
}

// Runs are joined without a separator and a line break follows each paragraph, the last included.
// Absent or unreadable files become a phrase instead of an exception, so a comparison can still
// show something for them.
std::string ReportPlainText(const std::optional<std::string>& rtf) {
  if (!rtf) return platform::kGoneMeanwhile;
  try {
    std::string text;
    for (const platform::RtfParagraph& paragraph : platform::ReadRtf(*rtf).paragraphs) {
      for (const platform::RtfRun& run : paragraph.runs) text += run.text;
      text += "\n";
    }
    return text;
  } catch (const std::exception&) {
    return "(a file that cannot be read as a report)";
  }
}

bool DeleteReport(platform::db::Database& db, const std::filesystem::path& root, long regNo, long rptId) {
  platform::db::Transaction transaction(db);
  CRepInfoRS reports(db);
  const std::optional<ReportRecord> row = reports.SelectById(rptId);
  // Leaving here drops the transaction uncommitted, with no row or file touched yet.
  if (!row || row->regNo != regNo) return false;
  reports.Delete(rptId);
  platform::db::RemoveFileWithRows(db, ReportFile(root, rptId));  // back in place when the commit fails
  transaction.Commit();
  return true;
}

}  // namespace carnelio
