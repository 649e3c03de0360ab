/*
 * Deletes the rows of a patient, or of a physician with his patients, in one transaction and takes
 * the files along. DeletePatient lists the files first, sets them aside inside the transaction and
 * drops them for good once the rows are committed. DeletePatientRecords and DeletePhysicianRecords
 * leave the files to a callback that runs as the last step before the commit, so an exception from
 * it undoes the rows. Failures come back as message text, and empty text means success.
 */
#include "carnelio/shell/RecordDeletion.h"

#include <set>

#include "carnelio/shell/CBkpRestRS.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CRepInfoRS.h"
#include "carnelio/shell/PendingDeletion.h"
#include "lumetra/patients/CNewDAOPatientSet.h"
#include "lumetra/patients/PatientDetailsRules.h"
#include "platform/base/DataPath.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace carnelio {
namespace {

// Only fixed table and column names go into the statement; the number is bound.
void DeleteWhere(platform::db::Database& db, const char* table, const char* column, long value) {
  // A placeholder can stand for a value but not for a table or column name, so the names are
  // joined in as quoted identifiers and must stay literals from this code.
  platform::db::Statement st = db.Prepare(std::string("DELETE FROM \"") + table + "\" WHERE \"" + column + "\" = ?1");
  st.BindInt(1, value);
  st.Run();
}

// Opens no transaction of its own, so call it inside one; otherwise a failure at a later table
// would leave the earlier tables already emptied of this patient.
void DeletePatientRows(platform::db::Database& db, long regNo) {
  for (const char* table : {"PBNEW", "MOREINFO", "FOLLOW", "CASEANL", "REPORTS"})
    DeleteWhere(db, table, "REG_NO", regNo);
}

// Runs `work` in one transaction; a failure rolls everything back and becomes the message.
std::string InOneTransaction(platform::db::Database& db, const std::function<void()>& work) {
  try {
    platform::db::Transaction transaction(db);
    work();
    transaction.Commit();
    return {};
  } catch (const platform::db::DbError& e) {
    // Database errors get the "Unable to proceed" ending, while the text of other exceptions, such
    // as the one PendingDeletion::Remove throws, is returned as it is.
    return e.what() + std::string(kUnableToProceed);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

std::string DeletePatientRecords(platform::db::Database& db, long regNo, const std::function<void()>& deleteFiles) {
  return InOneTransaction(db, [&] {
    DeletePatientRows(db, regNo);
    if (deleteFiles) deleteFiles();
  });
}

std::string DeletePhysicianRecords(platform::db::Database& db, long iddr,
                                   const std::function<void(const std::vector<long>& regNos)>& deleteFiles) {
  return InOneTransaction(db, [&] {
    std::vector<long> regNos;
    // The numbers are collected before any row goes, since both the row deletion and the callback
    // need them.
    auto patients = lumetra::CNewDAOPatientSet(db).Select(lumetra::PatientFilter::ByPhysician(iddr));
    for (const lumetra::PatientRecord& patient : patients) regNos.push_back(patient.regNo);
    for (long regNo : regNos) DeletePatientRows(db, regNo);
    for (const char* table : {"PHYSIDAT", "PHYSIPWD", "REPGENINFO"}) DeleteWhere(db, table, "IDDR", iddr);
    CBkpRestRS(db).DeleteByPhysician(iddr);
    if (deleteFiles) deleteFiles(regNos);
  });
}

// Splits the three colon-separated lists into one, in the order sound, video, image. Empty parts
// are dropped but duplicates stay: "a.wav::b.wav" gives a.wav and b.wav, and an empty list gives
// nothing.
std::vector<std::string> MediaNames(const std::string& sound, const std::string& video, const std::string& image) {
  std::vector<std::string> names;
  for (const std::string* list : {&sound, &video, &image}) {
    std::size_t start = 0;
    while (start <= list->size()) {
      std::size_t colon = list->find(':', start);
      // The last name has no colon after it, so the end of the text serves as one; start then
      // becomes size + 1, which ends the loop.
      if (colon == std::string::npos) colon = list->size();
      if (colon > start) names.push_back(list->substr(start, colon - start));
      start = colon + 1;
    }
  }
  return names;
}

namespace {

// The media names of every other patient's MOREINFO row.
std::set<std::string> OthersMedia(platform::db::Database& db, long regNo) {
  platform::db::Statement st =
      db.Prepare("SELECT \"SOUND\", \"VIDEO\", \"IMAGE\" FROM \"MOREINFO\" WHERE \"REG_NO\" <> ?1");
  st.BindInt(1, regNo);
  std::set<std::string> names;
  while (st.Step())
    for (std::string& name : MediaNames(st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)))
      names.insert(std::move(name));
  return names;
}

}  // namespace

// Lists paths without checking that the files exist, because PendingDeletion::Remove skips missing
// ones. Each path carries the message to show if that file cannot be moved.
std::vector<PatientFile> PatientFilesOf(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo) {
  std::vector<PatientFile> files;
  if (std::optional<MoreInfoRecord> info = CMoreInfoRS(db).SelectByRegNo(regNo)) {
    // A media file can be named by several patients. If patients 1 and 2 both name x.jpg, deleting
    // patient 1 leaves the file for patient 2.
    const std::set<std::string> others = OthersMedia(db, regNo);
    for (const std::string& name : MediaNames(info->sound, info->video, info->image))
      if (platform::IsPlainFileName(name) && !others.count(name))
        files.push_back({platform::ResolveDataPath(dataRoot, "Patdata\\Media\\" + name),
                         "Unable to delete one of the media files. Delete Patient Failed"});
  }
  for (const ReportRecord& report : CRepInfoRS(db).Select(regNo))
    files.push_back({platform::ResolveDataPath(dataRoot, "Patdata\\Reports\\" + std::to_string(report.rptId) + ".rep"),
                     "Unable to delete one of the report files. Delete Failed."});
  const std::string regNoText = lumetra::CaseFileRegno(std::to_string(regNo));
  files.push_back({platform::ResolveDataPath(dataRoot, "Patdata\\" + regNoText + ".cas"),
                   "Unable to delete case record file. Delete Failed."});
  files.push_back({platform::ResolveDataPath(dataRoot, "Patdata\\" + regNoText + ".rsy"),
                   "Unable to delete recorded symptoms file. Delete Failed"});
  return files;
}

std::filesystem::path PendingDeletionFolder(const std::filesystem::path& dataRoot) {
  // The folder lies under Patdata, beside the files it takes in, because a rename cannot cross
  // from one file system to another.
  return platform::ResolveDataPath(dataRoot, "Patdata") / ".deleting";
}

std::string DeletePatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo) {
  std::vector<PatientFile> files;
  try {
    files = PatientFilesOf(db, dataRoot, regNo);
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  }
  // Declared outside the transaction's function because it must outlive the transaction: whether
  // the files are deleted or go back depends on the message. When there is one, the destructor
  // moves them back on return.
  PendingDeletion pending(PendingDeletionFolder(dataRoot));
  std::string message = InOneTransaction(db, [&] {
    // Files go first, so one that cannot be moved stops the work before any row is deleted, and
    // its own failure text becomes the message.
    for (const PatientFile& file : files) pending.Remove(file.path, file.failure);
    DeletePatientRows(db, regNo);
  });
  if (message.empty()) pending.Commit();
  return message;
}

}  // namespace carnelio
