#include "suite/records/RecordDeletion.h"

#include <algorithm>
#include <functional>
#include <set>

#include "suite/records/BrokenCommands.h"
#include "suite/records/CBkpRestRS.h"
#include "suite/records/MediaLists.h"
#include "suite/records/PendingDeletion.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

// Only fixed table and column names go into the statement; the number is bound.
void DeleteWhere(platform::db::Database& db, const char* table, const char* column, long value) {
  platform::db::Statement st = db.Prepare(std::string("DELETE FROM \"") + table + "\" WHERE \"" + column + "\" = ?1");
  st.BindInt(1, value);
  st.Run();
}

// The physician's patients, as a subquery on PBNEW with the physician bound to ?1.
constexpr const char* kPatientsOfPhysician = "(SELECT \"REG_NO\" FROM \"PBNEW\" WHERE \"IDDR\" = ?1)";

void RunWithPhysician(platform::db::Database& db, const std::string& sql, long iddr) {
  platform::db::Statement st = db.Prepare(sql);
  st.BindInt(1, iddr);
  st.Run();
}

std::vector<long> PatientsOf(platform::db::Database& db, long iddr) {
  platform::db::Statement st = db.Prepare("SELECT \"REG_NO\" FROM \"PBNEW\" WHERE \"IDDR\" = ?1 ORDER BY \"REG_NO\"");
  st.BindInt(1, iddr);
  std::vector<long> regNos;
  while (st.Step()) regNos.push_back(long(st.ColumnInt(0)));
  return regNos;
}

void DeletePatientRows(platform::db::Database& db, long regNo) {
  for (const char* table : {"PBNEW", "MOREINFO", "FOLLOW", "CASEANL", "REPORTS"})
    DeleteWhere(db, table, "REG_NO", regNo);
}

void DeletePhysicianRows(platform::db::Database& db, long iddr) {
  // The children go first: the subquery reads the physician's patients from PBNEW.
  for (const char* table : {"MOREINFO", "FOLLOW", "CASEANL", "REPORTS"})
    RunWithPhysician(db, std::string("DELETE FROM \"") + table + "\" WHERE \"REG_NO\" IN " + kPatientsOfPhysician,
                     iddr);
  for (const char* table : {"PBNEW", "PHYSIDAT", "PHYSIPWD", "REPGENINFO"}) DeleteWhere(db, table, "IDDR", iddr);
  CBkpRestRS(db).DeleteByPhysician(iddr);
}

// Runs `work` in one transaction; a failure rolls everything back and becomes the message.
std::string InOneTransaction(platform::db::Database& db, const std::function<void()>& work) {
  try {
    platform::db::Transaction transaction(db);
    work();
    transaction.Commit();
    return {};
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

std::vector<std::string> MediaNames(const std::string& sound, const std::string& video, const std::string& image) {
  std::vector<std::string> names;
  for (const std::string* list : {&sound, &video, &image})
    for (std::string& name : SplitMediaList(*list)) names.push_back(std::move(name));
  return names;
}

namespace {

// The media names of the MOREINFO rows `where` selects (a condition with ?1 bound to `value`).
std::set<std::string> MediaWhere(platform::db::Database& db, const std::string& where, long value) {
  platform::db::Statement st = db.Prepare("SELECT \"SOUND\", \"VIDEO\", \"IMAGE\" FROM \"MOREINFO\" WHERE " + where);
  st.BindInt(1, value);
  std::set<std::string> names;
  while (st.Step())
    for (std::string& name : MediaNames(st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)))
      names.insert(std::move(name));
  return names;
}

// The media files of `names` that may go: plain names inside Patdata/Media that no patient who stays lists.
void AddMediaFiles(std::vector<PatientFile>& files, platform::db::Database& db, const std::filesystem::path& dataRoot,
                   const std::set<std::string>& names, const std::function<bool(long regNo)>& goes) {
  std::set<MediaName> looked;  // names that differ only in case name one file
  for (const std::string& listed : names) {
    const MediaName name(listed);
    if (!looked.insert(name).second) continue;
    const std::vector<MediaHolder> holders = MediaHoldersOf(db, name);
    const bool kept = std::ranges::any_of(holders, [&](const MediaHolder& h) { return !goes(h.regNo); });
    if (std::optional<std::filesystem::path> file = MediaFile(dataRoot, name); file && !kept)
      files.push_back({*file, "Unable to delete one of the media files. Delete Patient Failed"});
  }
}

std::filesystem::path PatdataOf(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "Patdata");
}

std::filesystem::path ReportFile(const std::filesystem::path& dataRoot, long rptId) {
  return platform::ResolveDataPath(dataRoot, "Patdata\\Reports\\" + std::to_string(rptId) + ".rep");
}

std::filesystem::path CaseFile(const std::filesystem::path& dataRoot, long regNo, const char* extension) {
  return platform::ResolveDataPath(dataRoot, "Patdata\\" + suite::CaseFileRegno(std::to_string(regNo)) + extension);
}

constexpr const char* kReportFileFailure = "Unable to delete one of the report files. Delete Failed.";

// After the commit the files are gone and no save writes them again (a save holds the patient, who is gone):
// the temporaries of each rewritten file go under its lock (a save that began before the deletion is done with
// them), then its lock file. One file at a time, so that a physician's thousands of files need one open file.
void RemoveLeftovers(const std::vector<PatientFile>& files) {
  for (const PatientFile& file : files) {
    if (!file.rewritten) continue;
    try {
      const std::filesystem::path lockFile = platform::LockFileOf(file.path);
      {
        const platform::FileLock lock(file.path);
        if (!lock.Held()) continue;
        platform::RemoveStrayTemporaries(file.path);
      }
      std::error_code ec;
      std::filesystem::remove(lockFile, ec);
    } catch (const platform::IoError&) {  // a link to another account's file: nothing of ours beside it
    }
  }
}

// In one transaction: `gather` reads what goes (filling `files`, and the marker), the files are set aside and
// `deleteRows` runs; the files are deleted after its commit.
std::string DeleteWithFiles(platform::db::Database& db, const std::filesystem::path& dataRoot,
                            const std::string& marker, const std::vector<PatientFile>& files,
                            const std::function<void()>& gather, const std::function<void()>& deleteRows) {
  std::optional<PendingDeletion> pending;
  std::string message = InOneTransaction(db, [&] {
    gather();
    pending.emplace(PendingDeletionFolder(dataRoot), marker);
    for (const PatientFile& file : files) pending->Remove(file.path, file.failure);
    deleteRows();
  });
  if (!message.empty()) return message;
  pending->Commit();
  RemoveLeftovers(files);
  return message;
}

}  // namespace

std::vector<std::string> MediaNamesOf(platform::db::Database& db, long regNo) {
  platform::db::Statement st =
      db.Prepare("SELECT \"SOUND\", \"VIDEO\", \"IMAGE\" FROM \"MOREINFO\" WHERE \"REG_NO\" = ?1 LIMIT 1");
  st.BindInt(1, regNo);
  if (!st.Step()) return {};
  return MediaNames(st.ColumnText(0), st.ColumnText(1), st.ColumnText(2));
}

std::vector<long> ReportIdsOf(platform::db::Database& db, long regNo) {
  platform::db::Statement st =
      db.Prepare("SELECT \"RPT_ID\" FROM \"REPORTS\" WHERE \"REG_NO\" = ?1 ORDER BY \"RPT_ID\" DESC");
  st.BindInt(1, regNo);
  std::vector<long> ids;
  while (st.Step()) ids.push_back(long(st.ColumnInt(0)));
  return ids;
}

std::vector<PatientFile> PatientFilesOf(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo) {
  std::vector<PatientFile> files;
  const std::vector<std::string> names = MediaNamesOf(db, regNo);
  AddMediaFiles(files, db, dataRoot, {names.begin(), names.end()}, [regNo](long holder) { return holder == regNo; });
  for (long rptId : ReportIdsOf(db, regNo)) files.push_back({ReportFile(dataRoot, rptId), kReportFileFailure, true});
  files.push_back({CaseFile(dataRoot, regNo, ".cas"), "Unable to delete case record file. Delete Failed.", true});
  files.push_back({CaseFile(dataRoot, regNo, ".rsy"), "Unable to delete recorded symptoms file. Delete Failed", true});
  return files;
}

std::vector<PatientFile> PhysicianFilesOf(platform::db::Database& db, const std::filesystem::path& dataRoot,
                                          long iddr) {
  constexpr const char* kFileFailure = "Unable to delete one of the files. Delete Physician Failed.";
  const std::vector<long> regNos = PatientsOf(db, iddr);
  std::vector<PatientFile> files;
  for (const char* extension : {".cas", ".rsy"})
    for (long regNo : regNos) files.push_back({CaseFile(dataRoot, regNo, extension), kFileFailure, true});
  const std::set<long> his(regNos.begin(), regNos.end());
  AddMediaFiles(files, db, dataRoot, MediaWhere(db, std::string("\"REG_NO\" IN ") + kPatientsOfPhysician, iddr),
                [&his](long holder) { return his.count(holder) > 0; });
  platform::db::Statement reports = db.Prepare(std::string("SELECT \"RPT_ID\" FROM \"REPORTS\" WHERE \"REG_NO\" IN ") +
                                               kPatientsOfPhysician + " ORDER BY \"RPT_ID\"");
  reports.BindInt(1, iddr);
  while (reports.Step())
    files.push_back({ReportFile(dataRoot, long(reports.ColumnInt(0))), kReportFileFailure, true});
  files.push_back(
      {platform::ResolveDataPath(dataRoot, "Patdata\\Reports\\" + std::to_string(iddr) + ".res"), kFileFailure});
  return files;
}

std::filesystem::path PendingDeletionFolder(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "Patdata") / ".deleting";
}

// A command broken off that holds what the deletion would delete is finished or undone first (its files would
// otherwise be set aside with the rows, or placed after them for no one); one under way refuses the deletion.
// The files are gathered inside the transaction, so that they are those of the rows it deletes.
std::string DeletePatient(platform::db::Database& db, const std::filesystem::path& dataRoot, long regNo,
                          const ToldBefore& toldFirst) {
  std::optional<DataRootHold> hold;  // for the deletion's whole length
  try {
    hold.emplace(PatdataOf(dataRoot));
    const std::string told = FinishCommandsOfPatient(db, dataRoot, regNo, kPatientSetAsideNotDeleted);
    if (!told.empty() && toldFirst) toldFirst(told);
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  } catch (const PatientSetAside& e) {
    return e.what();
  }
  std::vector<PatientFile> files;
  return DeleteWithFiles(db, dataRoot, "patient " + std::to_string(regNo), files, [&] {
    if (PatientExists(db, regNo) && FilesSetAside(db, regNo)) throw PatientSetAside(kPatientSetAsideNotDeleted);
    files = PatientFilesOf(db, dataRoot, regNo);
  }, [&] { DeletePatientRows(db, regNo); });
}

std::string DeletePhysician(platform::db::Database& db, const std::filesystem::path& dataRoot,
                            const PhysicianHold& physician, const ToldBefore& toldFirst) {
  std::optional<DataRootHold> hold;  // for the deletion's whole length
  try {
    hold.emplace(PatdataOf(dataRoot));
    const std::string told = FinishCommandsOfAll(db, dataRoot);
    if (!told.empty() && toldFirst) toldFirst(told);
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  } catch (const PatientSetAside& e) {
    return e.what();
  }
  const long iddr = physician.iddr;
  std::vector<PatientFile> files;
  std::string marker;
  return DeleteWithFiles(db, dataRoot, marker, files, [&] {
    if (physician.stamp) HoldPhysician(db, physician, kPhysicianRowGone);
    if (AnyFilesSetAside(db)) throw PatientSetAside(kCommandUnderWay);
    marker = PhysicianMarker({iddr, PhysicianStamp(db, iddr)});
    files = PhysicianFilesOf(db, dataRoot, iddr);
  }, [&] { DeletePhysicianRows(db, iddr); });
}

std::string DeletePhysician(platform::db::Database& db, const std::filesystem::path& dataRoot, long iddr) {
  std::optional<std::int64_t> stamp;
  try {
    stamp = PhysicianStamp(db, iddr);
  } catch (const platform::db::DbError& e) {
    return e.what() + std::string(kUnableToProceed);
  }
  return DeletePhysician(db, dataRoot, {iddr, stamp});
}

std::string KeptNewerMessage(const std::vector<std::filesystem::path>& kept) {
  std::string text = std::string("\n") + kKeptNewer;
  for (const std::filesystem::path& file : kept) text += "\n" + file.string();
  return text;
}

std::string RecoverDeletions(platform::db::Database& db, const std::filesystem::path& dataRoot) {
  // A physician's deletion asks for the row it deleted: his number may have been given to another since.
  auto gone = [&db](const std::string& marker) {
    if (const std::optional<PhysicianHold> physician = PhysicianOfMarker(marker))
      return !PhysicianIs(db, physician->iddr, physician->stamp);
    const std::optional<long> regNo =
        marker.starts_with("patient ") ? platform::ParseInteger<long>(marker.substr(8)) : std::nullopt;
    return !regNo || !PatientExists(db, *regNo);  // a journal of no deletion of ours: its files go
  };
  std::string told;
  for (const DeletionOutcome& outcome : RecoverPendingDeletions(PendingDeletionFolder(dataRoot), gone)) {
    if (outcome.finished) {  // what the deletion would have removed after its commit
      std::vector<PatientFile> files;
      for (const std::filesystem::path& file : outcome.files) files.push_back({file, "", true});
      RemoveLeftovers(files);
    }
    told += std::string(told.empty() ? "" : "\n") + (outcome.finished ? kDeletionFinished : kDeletionUndone);
    if (!outcome.keptNewer.empty()) told += KeptNewerMessage(outcome.keptNewer);
    if (!outcome.keptAside.empty()) {
      told += std::string("\n") + kKeptAside;
      for (const std::filesystem::path& file : outcome.keptAside) told += "\n" + file.string();
    }
  }
  return told;
}

}  // namespace suite
