#include "suite/records/PatientBackup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "suite/records/BackupFiles.h"
#include "suite/records/BrokenCommands.h"
#include "suite/records/CRepInfoRS.h"
#include "suite/records/FileSwitch.h"
#include "suite/records/MediaLists.h"
#include "suite/records/RecordDeletion.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianLogin.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/db/OnlineBackup.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

using platform::db::Database;
using platform::db::Statement;

constexpr const char* kPatientTables[] = {"PBNEW", "MOREINFO", "CASEANL", "FOLLOW", "REPORTS"};
constexpr const char* kPhysicianTables[] = {"PHYSIDAT", "PHYSIPWD", "REPGENINFO"};

std::string Quoted(const char* name) { return platform::db::QuoteIdentifier(name); }

std::vector<long> LongColumn(Database& db, const std::string& sql, std::optional<long> bound = std::nullopt) {
  Statement st = db.Prepare(sql);
  if (bound) st.BindInt(1, *bound);
  std::vector<long> values;
  while (st.Step()) values.push_back(long(st.ColumnInt(0)));
  return values;
}

std::vector<long> PatientsOf(Database& db, long iddr) {
  return LongColumn(db, "SELECT \"REG_NO\" FROM \"PBNEW\" WHERE \"IDDR\" = ?1 ORDER BY \"REG_NO\"", iddr);
}
std::vector<long> AllPatients(Database& db) {
  return LongColumn(db, "SELECT \"REG_NO\" FROM \"PBNEW\" ORDER BY \"REG_NO\"");
}
std::vector<long> AllPhysicians(Database& db) {
  return LongColumn(db, "SELECT \"IDDR\" FROM \"PHYSIDAT\" ORDER BY \"IDDR\"");
}
bool HasRow(Database& db, const char* table, const char* column, long value, const char* schema = "main") {
  Statement st =
      db.Prepare(std::string("SELECT 1 FROM ") + schema + "." + Quoted(table) + " WHERE " + Quoted(column) + " = ?1");
  st.BindInt(1, value);
  return st.Step();
}

// The rows a backup keeps: the patients and physicians `keep...` lists; every other row goes.
void ReduceTo(Database& db, const std::vector<long>& patients, const std::vector<long>& physicians) {
  platform::db::Transaction tx(db);
  db.Exec("CREATE TEMP TABLE \"KEEP_PATIENT\" (\"ID\" INTEGER PRIMARY KEY)");
  db.Exec("CREATE TEMP TABLE \"KEEP_PHYSICIAN\" (\"ID\" INTEGER PRIMARY KEY)");
  auto fill = [&db](const char* table, const std::vector<long>& ids) {
    Statement st = db.Prepare(std::string("INSERT OR IGNORE INTO temp.") + Quoted(table) + " VALUES (?1)");
    for (long id : ids) {
      st.Reset();
      st.BindInt(1, id);
      st.Run();
    }
  };
  fill("KEEP_PATIENT", patients);
  fill("KEEP_PHYSICIAN", physicians);
  for (const char* table : kPatientTables)
    db.Exec("DELETE FROM main." + Quoted(table) +
            " WHERE \"REG_NO\" NOT IN (SELECT \"ID\" FROM temp.\"KEEP_PATIENT\")");
  for (const char* table : kPhysicianTables)
    db.Exec("DELETE FROM main." + Quoted(table) +
            " WHERE \"IDDR\" NOT IN (SELECT \"ID\" FROM temp.\"KEEP_PHYSICIAN\")");
  db.Exec("DELETE FROM main.\"BACKREST\"");
  tx.Commit();
  db.Exec("DROP TABLE temp.\"KEEP_PATIENT\"; DROP TABLE temp.\"KEEP_PHYSICIAN\"");
}

struct Selection {
  std::vector<long> patients;
  std::vector<long> physicians;
};

// A copy of the database (a backup's, a restore's safety copy) made a file of its own that holds the selection
// only (all of it when `whole`) and no BACKREST line.
void ReduceCopy(const std::filesystem::path& file, const Selection& selection, bool whole) {
  Database copy(file, platform::db::OpenMode::ExistingOnly);
  copy.Exec("DELETE FROM \"BACKREST\"");
  if (!whole) {
    ReduceTo(copy, selection.patients, selection.physicians);
    copy.Exec("VACUUM");  // nothing of the rows taken out stays in the file's free pages
  }
  copy.Exec("PRAGMA journal_mode=DELETE");
}

// A backup of patients names the row of the physician whose patients they are, in a table of its own: a restore
// into another physician's row (his number deleted and given again, or another data root's) asks first.
constexpr const char* kBackupPhysicianTable = "BACKUP_PHYSICIAN";

struct BackupPhysician {
  long iddr = 0;
  std::optional<std::int64_t> stamp;
  std::string name;
};

bool IsPatientsScope(BackupScope scope) {
  return scope == BackupScope::AllPatients || scope == BackupScope::CurrentPatient ||
         scope == BackupScope::SelectedPatients;
}

void NameBackupPhysician(Database& live, const std::filesystem::path& file, long iddr) {
  BackupPhysician physician{iddr, PhysicianStamp(live, iddr), {}};
  Statement read = live.Prepare(
      "SELECT \"FNAME\", \"MNAME\", \"LNAME\" FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1 ORDER BY rowid LIMIT 1");
  read.BindInt(1, iddr);
  if (read.Step()) physician.name = PhysicianListName(read.ColumnText(0), read.ColumnText(1), read.ColumnText(2));
  Database copy(file, platform::db::OpenMode::ExistingOnly);
  copy.Exec(std::string("CREATE TABLE ") + Quoted(kBackupPhysicianTable) +
            " (\"IDDR\" INTEGER, \"ROW_STAMP\" INTEGER, \"NAME\" TEXT)");
  Statement write = copy.Prepare(std::string("INSERT INTO ") + Quoted(kBackupPhysicianTable) + " VALUES (?1, ?2, ?3)");
  write.BindInt(1, iddr).BindText(3, physician.name);
  if (physician.stamp) write.BindInt(2, *physician.stamp);
  write.Run();
}

// The physician a backup names; none in a backup of an earlier version, or of no patients.
std::optional<BackupPhysician> BackupPhysicianOf(Database& backup) {
  Statement table = backup.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  table.BindText(1, kBackupPhysicianTable);
  if (!table.Step()) return std::nullopt;
  Statement st = backup.Prepare(std::string("SELECT \"IDDR\", \"ROW_STAMP\", \"NAME\" FROM ") +
                                Quoted(kBackupPhysicianTable) + " LIMIT 1");
  if (!st.Step()) return std::nullopt;
  BackupPhysician physician{long(st.ColumnInt(0)), std::nullopt, st.ColumnText(2)};
  if (!st.ColumnIsNull(1)) physician.stamp = st.ColumnInt(1);
  return physician;
}

// What a choice names in `db`: for a backup the live database, for a restore the backup's.
Selection Select(Database& db, const BackupChoice& choice) {
  switch (choice.scope) {
    case BackupScope::AllPatients: return {PatientsOf(db, choice.iddr), {}};
    case BackupScope::CurrentPatient:
    case BackupScope::SelectedPatients: {
      if (!choice.stamps.empty() && PatientStamps(db, choice.patients) != choice.stamps)
        throw BackupError(kListedPatientsChanged);
      Selection s;
      for (long regNo : choice.patients)
        if (HasRow(db, "PBNEW", "REG_NO", regNo)) s.patients.push_back(regNo);
      return s;
    }
    case BackupScope::PhysicianData:
      if (HasRow(db, "PHYSIDAT", "IDDR", choice.iddr)) return {{}, {choice.iddr}};
      return {};
    case BackupScope::Everything: return {AllPatients(db), AllPhysicians(db)};
  }
  return {};
}

// The files of a selection, as names under a Patdata folder, read from the database that holds its rows.
// Tells a rising percentage once per whole percent: `Part(done, total)` maps a part of the work into its share.
class PercentSteps {
 public:
  explicit PercentSteps(const BackupPercent& tell) : m_tell(tell) {}
  // Moves to `from` + (`to` - `from`) * done / total.
  void Part(int from, int to, std::size_t done, std::size_t total) {
    const int percent = total == 0 ? to : from + int((to - from) * done / total);
    if (!m_tell || percent <= m_told) return;
    m_told = percent;
    m_tell(percent);
  }

 private:
  const BackupPercent& m_tell;
  int m_told = -1;
};

std::vector<std::string> FilesOf(Database& db, const Selection& s, const std::function<void(std::size_t)>& looked = {}) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < s.patients.size(); ++i) {
    for (std::string& name : PatientFileNames(db, s.patients[i])) names.push_back(std::move(name));
    if (looked) looked(i + 1);
  }
  for (long iddr : s.physicians) names.push_back(PhysicianResumeName(iddr));
  return names;
}

void RecordBackup(Database& db, long iddr, const std::filesystem::path& folder, const std::string& kind,
                  const platform::db::DateTime& when = LocalNow()) {
  Statement st =
      db.Prepare("INSERT INTO \"BACKREST\" (\"IDDR\", \"BKPDATE\", \"FOLDER\", \"KIND\") VALUES (?1, ?2, ?3, ?4)");
  st.BindInt(1, iddr).BindDateTime(2, when).BindText(3, folder.string()).BindText(4, kind);
  st.Run();
}

void RemoveDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ec);
}


std::string DbMessage(const std::exception& e) { return e.what(); }

// A backup folder whose backup database would be the patient database itself (the data root chosen as the
// backup folder) is refused: a backup there would replace the database with its reduced copy.
void RefuseOwnDatabase(Database& live, const std::filesystem::path& backupFile) {
  std::error_code ec;
  if (std::filesystem::weakly_canonical(backupFile, ec) == std::filesystem::weakly_canonical(live.Path(), ec))
    throw BackupError(kOwnDatabaseFolder + backupFile.parent_path().parent_path().string());
}

// A backup folder, and the folders of its patient files, that are not the user's own are refused: another account
// could read what is copied there, or plant links for the copies to be written through.
void RefuseForeignFolders(const std::filesystem::path& folder) {
  const std::filesystem::path patdata = platform::ResolveDataPath(folder, "Patdata");
  for (const std::filesystem::path& checked : {folder, patdata, platform::ResolveDataPath(patdata, "Media"),
                                               platform::ResolveDataPath(patdata, "Reports")}) {
    std::error_code ec;
    if (checked != folder && !std::filesystem::exists(std::filesystem::symlink_status(checked, ec))) continue;
    if (const std::string why = platform::NotOwnFolderReason(checked); !why.empty())
      throw BackupError(kForeignBackupFolder + why + ":\n" + checked.string());
  }
}

constexpr const char* kBackupWork = ".backup-switch";
constexpr const char* kBackupWorkDatabase = "Patdata.db";
constexpr const char* kRestoreWork = ".restore-switch";
constexpr const char* kBackupNotePrefix = ".backup-under-way.";
constexpr const char* kCommittedAt = "committed at ";
constexpr const char* kBackupBeingWritten =
    "Another program is writing a backup in this folder; please try again when it is done:\n";
constexpr const char* kBrokenBackupKept = "A backup broken off in this folder could not be finished or undone:\n";
constexpr const char* kRestoreUnderWay = "Another program is restoring a backup; please try again when it is done.";

// The hidden files that backups of earlier versions left in a backup folder when they were broken off: copies
// beside their places (".<name>.tmp…", ".<name>.copy"), set-aside files (".<name>.old") and databases
// (".Patdata.db.new…"). A backup folder is written by backups only, so none of them is a save in progress.
void RemoveOldBackupLeftovers(const std::filesystem::path& patdata) {
  for (const char* sub : {"", "Media", "Reports"}) {
    std::error_code ec;
    const std::filesystem::path folder = *sub ? platform::ResolveDataPath(patdata, sub) : patdata;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) continue;
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 2 || name[0] != '.' || name == kBackupWork || entry.is_directory(ec)) continue;
      if (name.ends_with(".old") || name.ends_with(".copy") || name.find(".tmp") != std::string::npos ||
          name.starts_with(".Patdata.db.new"))
        gone.push_back(entry.path());
    }
    for (const std::filesystem::path& file : gone) std::filesystem::remove(file, ec);
  }
}

// Finishes or undoes a backup broken off in `folder`: it committed when its database left the work folder.
SwitchOutcome RecoverBackupFolder(const std::filesystem::path& folder) {
  if (!folder.is_absolute()) return SwitchOutcome::Nothing;  // no folder chosen: nothing of ours there
  const std::filesystem::path patdata = BackupDatabasePath(folder).parent_path();
  const SwitchOutcome outcome = RecoverSwitch(patdata, kBackupWork, [&patdata](const std::string&) {
    std::error_code ec;
    return !std::filesystem::exists(patdata / kBackupWork / kBackupWorkDatabase, ec);
  });
  if (outcome != SwitchOutcome::Busy && outcome != SwitchOutcome::Failed) RemoveOldBackupLeftovers(patdata);
  return outcome;
}

void RecoverBackupFolderOrRefuse(const std::filesystem::path& folder) {
  switch (RecoverBackupFolder(folder)) {
    case SwitchOutcome::Busy: throw BackupError(kBackupBeingWritten + folder.string());
    case SwitchOutcome::Failed: throw BackupError(kBrokenBackupKept + folder.string());
    default: break;
  }
}

// The folder that held `folder`, also when it is named with a separator at its end, as a folder dialog names it
// ("/media/usb/backup/").
std::filesystem::path HoldingFolder(const std::filesystem::path& folder) {
  return (folder.has_filename() ? folder : folder.parent_path()).parent_path();
}

// A folder that is gone while the folder that held it is there: the user removed it, and nothing of a backup
// broken off in it remains. A folder that cannot be looked at (a drive not there, no access) is not gone.
bool FolderRemoved(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!folder.is_absolute() || !std::filesystem::is_directory(HoldingFolder(folder), ec)) return false;
  struct stat st {};
  return ::lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
}

// A note under the data root of a backup under way, so that the next start finds a folder it broke off in.
// It names the folder, and the physician and kind the backup is recorded under once it is finished.
class BackupNote {
 public:
  BackupNote(const std::filesystem::path& dataRoot, const std::filesystem::path& folder, long iddr,
             const std::string& kind)
      : m_file(platform::ResolveDataPath(dataRoot, "Patdata") / (kBackupNotePrefix + platform::UnguessableName())) {
    Write(folder.string() + "\n" + std::to_string(iddr) + "\n" + kind);
  }
  // Just before the commit: the backup is recorded with this time, also when a start finishes it.
  void Committing(const platform::db::DateTime& when) { Write(m_text + "\n" + kCommittedAt + when.ToText()); }
  ~BackupNote() {
    if (!m_keep) Done();
  }
  // A backup that committed and could not place its files keeps its note for the next start.
  void Keep() { m_keep = true; }
  void Done() {
    std::error_code ec;
    std::filesystem::remove(m_file, ec);
  }

 private:
  void Write(const std::string& text) {
    try {
      platform::AtomicWriteFile(m_file, text, 0600);
    } catch (const platform::IoError& e) {
      throw FileCopyError(e.what());
    }
    if (m_text.empty()) m_text = text;
  }

  std::filesystem::path m_file;
  std::string m_text;
  bool m_keep = false;
};

struct NoteText {
  std::string folder;
  std::optional<long> iddr;  // none in a note of an earlier version, which named the folder alone
  std::string kind;
  std::optional<platform::db::DateTime> committed;  // none before the commit, and in notes of earlier versions
};

NoteText ReadNoteLines(const std::string& text) {
  const std::size_t kindLine = text.rfind('\n');
  const std::size_t iddrLine = kindLine == std::string::npos || kindLine == 0 ? std::string::npos
                                                                             : text.rfind('\n', kindLine - 1);
  if (iddrLine == std::string::npos) return {text, std::nullopt, {}, std::nullopt};
  return {text.substr(0, iddrLine), platform::ParseInteger<long>(text.substr(iddrLine + 1, kindLine - iddrLine - 1)),
          text.substr(kindLine + 1), std::nullopt};
}

NoteText ReadNote(std::string text) {
  std::optional<platform::db::DateTime> committed;
  if (const std::size_t last = text.rfind('\n');
      last != std::string::npos && text.compare(last + 1, std::strlen(kCommittedAt), kCommittedAt) == 0) {
    committed = platform::db::DateTime::Parse(text.substr(last + 1 + std::strlen(kCommittedAt)));
    text.erase(last);
  }
  NoteText note = ReadNoteLines(text);
  note.committed = committed;
  return note;
}

// The files of a backup that committed are put in place; a folder that cannot take them now keeps the backup's
// database, and the next start (or backup there) puts them in place.
void FinishCommittedBackup(FileSwitch& files, const std::filesystem::path& folder) {
  try {
    files.Finish();
  } catch (const FileCopyError& e) {
    throw BackupNotFinished(kBackupNotFinished + folder.string() + "\n" + e.what());
  }
}

// A backup finished at the start is recorded with the time of its commit, as it would have been at its end.
void RecordFinishedBackup(Database& live, const NoteText& note, const std::function<void(const std::string&)>& tell) {
  try {
    RecordBackup(live, *note.iddr, note.folder, note.kind, note.committed.value_or(LocalNow()));
  } catch (const platform::db::DbError& e) {
    tell(BackupNotRecorded(e.what()).what());
  }
}

// The safety copy of a restore is shaped as a backup folder, so that Restore takes it: its database copy, and the
// files the restore replaces beside it. Names under the live Patdata folder.
std::string SafetyPatdata(const std::string& beforeRestore) {
  return beforeRestore.substr(beforeRestore.find('\\') + 1) + "\\Patdata";
}

// Every file the rows of `db` name, as names under Patdata in ASCII lower case: a restore finished at the start
// places no file whose patient was deleted after its commit.
std::set<std::string> NamedFiles(Database& db) {
  std::set<std::string> names;
  for (const std::string& name : FilesOf(db, {AllPatients(db), AllPhysicians(db)}))
    names.insert(platform::AsciiLowerCopy(name));
  return names;
}

bool RestoreCommitted(Database& live, const std::string& copyFile) {
  Statement st = live.Prepare("SELECT 1 FROM \"BACKREST\" WHERE \"KIND\" = ?1 AND \"FOLDER\" = ?2");
  st.BindText(1, kBeforeRestoreKind).BindText(2, copyFile);
  return st.Step();
}

// Finishes or undoes a restore broken off: it committed when its BACKREST line of the safety copy is there. The
// copy of the backup's database that restores of earlier versions staged is removed.
SwitchOutcome RecoverRestore(Database& live, const std::filesystem::path& dataRoot,
                             std::vector<std::filesystem::path>* keptNewer = nullptr) {
  const std::filesystem::path patdata = platform::ResolveDataPath(dataRoot, "Patdata");
  std::optional<std::set<std::string>> named;  // read once, when the restore committed
  auto wanted = [&](const std::string& place) {
    if (!named) named = NamedFiles(live);
    return place.starts_with("BeforeRestore") || named->count(platform::AsciiLowerCopy(place)) > 0;
  };
  const SwitchOutcome outcome = RecoverSwitch(
      patdata, kRestoreWork, [&live](const std::string& marker) { return RestoreCommitted(live, marker); },
      keptNewer, wanted);
  if (outcome != SwitchOutcome::Busy) RemoveDatabaseFiles(patdata / ".Restore.db");
  return outcome;
}

// The patients and physicians of the selection that the database holds now.
Selection Present(Database& live, const Selection& s) {
  Selection present;
  for (long regNo : s.patients)
    if (HasRow(live, "PBNEW", "REG_NO", regNo)) present.patients.push_back(regNo);
  for (long iddr : s.physicians)
    if (HasRow(live, "PHYSIDAT", "IDDR", iddr)) present.physicians.push_back(iddr);
  return present;
}

// The data root held for a backup's or a restore's length; BackupError(kDataRootHeld) while another command holds it.
DataRootHold HoldDataRoot(const std::filesystem::path& dataRoot) {
  try {
    return DataRootHold(platform::ResolveDataPath(dataRoot, "Patdata"));
  } catch (const PatientSetAside& e) {
    throw BackupError(e.what());
  }
}

// What a command broken off set aside is finished or undone before a backup or a restore; BackupError while one
// runs.
void FinishBrokenCommandsFirst(Database& live, const std::filesystem::path& dataRoot, const ToldFirst& toldFirst) {
  try {
    const std::string told = FinishCommandsOfAll(live, dataRoot);
    if (!told.empty() && toldFirst) toldFirst(told);
  } catch (const PatientSetAside& e) {
    throw BackupError(e.what());
  } catch (const platform::db::DbError& e) {
    throw BackupError(DbMessage(e));
  }
}

}  // namespace

const char* BackupKindName(BackupScope scope) {
  switch (scope) {
    case BackupScope::AllPatients: return "All Patients";
    case BackupScope::CurrentPatient: return "Current Patient";
    case BackupScope::SelectedPatients: return "Selected Patients";
    case BackupScope::PhysicianData: return "Physician Data";
    case BackupScope::Everything: return "Lumetra Data";
  }
  return "";
}

platform::db::DateTime LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string BeforeRestoreName(const std::filesystem::path& dataRoot, const platform::db::DateTime& when) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  const std::string base = std::string("Patdata\\BeforeRestore ") + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(platform::ResolveDataPath(dataRoot, name), ec) ||
                  std::filesystem::exists(platform::ResolveDataPath(dataRoot, name + ".db"), ec);
       ++n)
    name = base + " (" + std::to_string(n) + ")";
  return name;
}

std::filesystem::path BackupDatabasePath(const std::filesystem::path& folder) {
  return platform::ResolveDataPath(folder, kBackupDatabaseName);
}

std::string NoBackupDatabaseMessage(const std::string& folder) {
  std::string text = "No Backup Database in " + folder + "\nPlease check the database path.";
  // Earlier versions kept the database as it was before a restore as a file of its own beside the live one: such a
  // copy is not a backup folder, and the user is told how to make it one.
  std::vector<std::string> copies;
  std::error_code ec;
  for (const std::filesystem::path& dir : {std::filesystem::path(folder), std::filesystem::path(folder) / "Patdata"})
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("BeforeRestore") && name.ends_with(".db") && entry.is_regular_file(ec))
        copies.push_back(entry.path().string());
    }
  if (copies.empty()) return text;
  std::sort(copies.begin(), copies.end());
  text += "\n\n" + std::string(kOldSafetyCopy);
  for (const std::string& copy : copies) text += "\n" + copy;
  return text + "\n" + kOldSafetyCopyWayBack;
}

int TakeBackup(Database& live, const std::filesystem::path& dataRoot, const std::filesystem::path& folder,
               const BackupChoice& choice, const std::string& kind, const BackupPercent& progress,
               std::vector<std::string>* leftOut, const ToldFirst& toldFirst) {
  // The database's pages up to 40 %, the look-up of the patients' files up to 70 %, their copies up to 99 %.
  PercentSteps percent(progress);
  percent.Part(0, 0, 0, 0);
  std::error_code ec;
  if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec))
    throw BackupError(kNoBackupFolder + folder.string());
  const DataRootHold hold = HoldDataRoot(dataRoot);  // the backup reads one moment of the data
  FinishBrokenCommandsFirst(live, dataRoot, toldFirst);
  Selection selection;
  platform::db::DateTime committed;
  try {
    selection = Select(live, choice);
    if (selection.patients.empty() && selection.physicians.empty()) throw BackupError(kNothingToBackUp);
    const std::filesystem::path target = BackupDatabasePath(folder);
    RefuseOwnDatabase(live, target);
    RefuseForeignFolders(folder);
    MakeOwnerOnlyFolder(target.parent_path());
    RefuseForeignFolders(folder);  // the folder made is the user's own, not one planted meanwhile
    RecoverBackupFolderOrRefuse(folder);
    // The new backup is written into a work folder beside the old one; the rename of its database is what makes it
    // the folder's backup, and its files follow (a kill in between is finished by the next start).
    const std::string recordedKind = kind.empty() ? BackupKindName(choice.scope) : kind;
    BackupNote note(dataRoot, folder, choice.iddr, recordedKind);
    FileSwitch files(target.parent_path(), kBackupWork);
    const std::filesystem::path staging = files.Work() / kBackupWorkDatabase;
    platform::db::CopyDatabase(live, staging, [&percent](int done, int total) {
      percent.Part(0, 40, std::size_t(done), std::size_t(total));
    });
    ReduceCopy(staging, selection, choice.scope == BackupScope::Everything);
    if (IsPatientsScope(choice.scope)) NameBackupPhysician(live, staging, choice.iddr);
    BreakPoint("database staged");
    const std::filesystem::path livePatdata = platform::ResolveDataPath(dataRoot, "Patdata");
    const std::size_t patients = selection.patients.size();
    std::vector<std::string> names;  // the files the backup's own rows name
    {
      Database copy(staging, platform::db::OpenMode::ExistingOnly);
      names = FilesOf(copy, selection, [&](std::size_t done) { percent.Part(40, 70, done, patients); });
    }
    // Whether a file is there is read from one listing of each folder: most patients have few files.
    const PatdataListing liveFiles(livePatdata), folderFiles(target.parent_path());
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A file that is not there, or cannot be read, is not in this backup: no copy of an older backup passes
      // for it. One that cannot be read is said so.
      if (!liveFiles.Holds(names[i])) {
        if (folderFiles.Holds(names[i])) files.Drop(names[i]);
        percent.Part(70, 99, i + 1, names.size());
        continue;
      }
      try {
        if (!files.Stage(platform::ResolveDataPath(livePatdata, names[i]), names[i])) files.Drop(names[i]);
      } catch (const UnreadableSource& e) {
        if (!leftOut) throw;
        leftOut->push_back(e.what());
        files.Drop(names[i]);
      }
      percent.Part(70, 99, i + 1, names.size());
    }
    if (AnyFilesSetAside(live)) throw BackupError(kCommandUnderWay);  // met while it copied
    files.Ready(kBackupWork);
    committed = LocalNow();
    note.Committing(committed);
    ReplaceFile(staging, target);
    BreakPoint("committed");
    files.Committed();
    note.Keep();
    FinishCommittedBackup(files, folder);
    note.Done();
  } catch (const platform::db::DbError& e) {
    throw BackupError(DbMessage(e));
  } catch (const StagingWriteError& e) {  // the backup folder cannot take it: nothing of it stays
    if (e.Errno() == ENOSPC || e.Errno() == EDQUOT) throw BackupError(kBackupFolderFull + folder.string());
    throw BackupError(kBackupNotWritten + folder.string() + "\n" + e.what());
  } catch (const FileCopyError& e) {
    throw BackupError(e.what());
  }
  try {
    RecordBackup(live, choice.iddr, folder, kind.empty() ? BackupKindName(choice.scope) : kind, committed);
  } catch (const platform::db::DbError& e) {
    throw BackupNotRecorded(DbMessage(e));
  }
  percent.Part(100, 100, 0, 0);
  return int(selection.patients.size());
}

std::vector<std::int64_t> PatientStamps(Database& db, const std::vector<long>& regNos) {
  Statement st = db.Prepare("SELECT " + Quoted(platform::db::kPatientStampColumn) +
                            " FROM \"PBNEW\" WHERE \"REG_NO\" = ?1 ORDER BY rowid LIMIT 1");
  std::vector<std::int64_t> stamps;
  for (long regNo : regNos) {
    st.Reset();
    st.BindInt(1, regNo);
    stamps.push_back(st.Step() ? st.ColumnInt(0) : 0);
  }
  return stamps;
}

std::vector<std::int64_t> BackupPatientStamps(const std::filesystem::path& folder, const std::vector<long>& regNos) {
  const std::filesystem::path file = BackupDatabasePath(folder);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw BackupError(NoBackupDatabaseMessage(folder.string()));
  try {
    Database backup(file, platform::db::OpenMode::ExistingOnly);
    Statement has = backup.Prepare("SELECT 1 FROM pragma_table_info('PBNEW') WHERE name = ?1");
    has.BindText(1, platform::db::kPatientStampColumn);
    if (!has.Step()) return {};  // a backup of an earlier version: by number alone
    return PatientStamps(backup, regNos);
  } catch (const platform::db::DbError& e) {
    throw BackupError(DbMessage(e));
  }
}

std::string LeftOutMessage(const std::string& done, const std::vector<std::string>& leftOut) {
  std::string text = done + "\n\nThese files could not be read and were left out of the backup:";
  for (const std::string& why : leftOut) text += "\n" + why;
  return text;
}

std::vector<suite::PatientRecord> ListBackupPatients(const std::filesystem::path& folder, long iddr) {
  const std::filesystem::path file = BackupDatabasePath(folder);
  RecoverBackupFolderOrRefuse(folder);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw BackupError(NoBackupDatabaseMessage(folder.string()));
  try {
    Database backup(file, platform::db::OpenMode::ExistingOnly);
    return suite::CNewDAOPatientSet(backup).SelectNames(suite::PatientFilter::ByPhysician(iddr),
                                                          {suite::PatientSortColumn::RegNo, false});
  } catch (const platform::db::DbError& e) {
    throw BackupError(DbMessage(e));
  }
}

std::string FinishBrokenBackups(Database& live, const std::filesystem::path& dataRoot) {
  std::string told;
  auto tell = [&told](const std::string& line) { told += (told.empty() ? "" : "\n\n") + line; };
  std::vector<std::filesystem::path> keptNewer;
  switch (RecoverRestore(live, dataRoot, &keptNewer)) {
    case SwitchOutcome::Finished: tell(kRestoreFinished + (keptNewer.empty() ? "" : KeptNewerMessage(keptNewer))); break;
    case SwitchOutcome::Undone: tell(kRestoreUndone); break;
    case SwitchOutcome::Failed: tell(kRestoreNotFinished); break;
    default: break;
  }
  const std::filesystem::path patdata = platform::ResolveDataPath(dataRoot, "Patdata");
  std::error_code ec;
  std::vector<std::filesystem::path> notes;
  for (const auto& entry : std::filesystem::directory_iterator(patdata, ec))
    if (entry.path().filename().string().starts_with(kBackupNotePrefix)) notes.push_back(entry.path());
  for (const std::filesystem::path& note : notes) {
    NoteText text;
    try {
      text = ReadNote(platform::ReadFileText(note));
    } catch (const platform::IoError&) {
      continue;
    }
    const std::string& folder = text.folder;
    SwitchOutcome outcome = SwitchOutcome::Nothing;
    if (!std::filesystem::is_directory(folder, ec)) {
      if (!FolderRemoved(folder)) {
        tell(kBackupNotReached + folder + "\n" + kBackupNotReachedEnd + HoldingFolder(folder).string());
        continue;
      }
      tell(kBackupFolderGone + folder);
      std::filesystem::remove(note, ec);
      continue;
    }
    outcome = RecoverBackupFolder(folder);
    if (outcome == SwitchOutcome::Busy) continue;
    if (outcome == SwitchOutcome::Finished) {
      tell(kBackupFinished + folder);
      if (text.iddr) RecordFinishedBackup(live, text, tell);
    }
    if (outcome == SwitchOutcome::Undone) tell(kBackupUndone + folder);
    if (outcome == SwitchOutcome::Failed) {
      tell(kBrokenBackupKept + folder);
      continue;
    }
    std::filesystem::remove(note, ec);
  }
  return told;
}

namespace {

constexpr const char* kDamagedBackup = "The backup database is damaged and cannot be restored:\n";

// The backup's database copied to `staging`, checked and brought to the suite's schema.
void StageBackup(const std::filesystem::path& backupFile, const std::filesystem::path& staging) {
  try {
    Database backup(backupFile, platform::db::OpenMode::ExistingOnly);
    platform::db::CopyDatabase(backup, staging);
    Database copy(staging, platform::db::OpenMode::ExistingOnly);
    if (platform::db::IntegrityCheck(copy) != "ok") throw BackupError(kDamagedBackup + backupFile.string());
    platform::db::EnsureSchema(copy);
  } catch (const platform::db::DbError& e) {
    if (e.Kind() == platform::db::DbErrorKind::Corrupt) throw BackupError(kDamagedBackup + backupFile.string());
    throw;
  }
}

// The question before a backup's patients go to a physician's row other than the one they were backed up under.
ReplaceQuestion AnotherPhysiciansPatients(const BackupPhysician& whose, const Selection& s) {
  ReplaceQuestion question;
  question.text = std::string(kAnotherPhysiciansPatients) + whose.name + " (Dr. Id. " + std::to_string(whose.iddr) +
                  "), not of the physician you are working as.";
  for (long regNo : s.patients) question.listed.push_back(std::to_string(regNo));
  question.ending = "Restore them as your patients?";
  return question;
}

// The question before rows of the database are replaced, with nothing listed when nothing would be.
ReplaceQuestion AskReplace(Database& live, const Selection& s, const std::string& copy) {
  ReplaceQuestion question;
  for (long regNo : s.patients)
    if (HasRow(live, "PBNEW", "REG_NO", regNo)) question.listed.push_back(PatientNameLine(live, regNo));
  for (long iddr : s.physicians)
    if (HasRow(live, "PHYSIDAT", "IDDR", iddr)) question.listed.push_back("Physician " + std::to_string(iddr));
  const std::size_t n = question.listed.size();
  question.text = "The patient database already holds " + std::to_string(n) +
                  (n == 1 ? " record" : " records") + " of this backup.";
  question.ending = "Replace them with the records of the backup? Your database as it is now is kept in " + copy +
                    ", with the files the restore replaces; a Restore from that folder takes them back.";
  return question;
}

// The table's columns; `replaced` is given the expression `expression` instead of its own value.
std::string ColumnList(const platform::db::TableDef& table, const std::string& replaced = {},
                       const std::string& expression = {}) {
  std::string list;
  for (const platform::db::ColumnDef& column : table.columns)
    list += (list.empty() ? "" : ", ") +
            (column.name == replaced ? expression : platform::db::QuoteIdentifier(column.name));
  return list;
}

void CopyRows(Database& db, const char* table, const char* column, long value, const std::string& replaced = {},
              const std::string& expression = {}) {
  const platform::db::TableDef& def = platform::db::SuiteTable(table);
  Statement st = db.Prepare("INSERT INTO main." + Quoted(table) + " (" + ColumnList(def) + ") SELECT " +
                            ColumnList(def, replaced, expression) + " FROM bkp." + Quoted(table) + " WHERE " +
                            Quoted(column) + " = ?1");
  st.BindInt(1, value);
  st.Run();
}

void DeleteRows(Database& db, const char* table, const char* column, long value) {
  Statement st = db.Prepare("DELETE FROM main." + Quoted(table) + " WHERE " + Quoted(column) + " = ?1");
  st.BindInt(1, value);
  st.Run();
}

// The patient's rows of `table` one at a time, in the order of their numbers in `idColumn`: a row keeps its
// number unless a row of the database holds it by now, then it is given `next` (an SQL expression; NULL lets the
// database number it). Returns the numbers changed, old to new.
std::map<long, long> CopyNumberedRows(Database& db, const char* table, const char* idColumn, long regNo,
                                      const std::string& next) {
  std::map<long, long> renumbered;
  for (long id :
       LongColumn(db, "SELECT " + Quoted(idColumn) + " FROM bkp." + Quoted(table) + " WHERE \"REG_NO\" = ?1 ORDER BY 1",
                  regNo)) {
    if (!HasRow(db, table, idColumn, id)) {
      CopyRows(db, table, idColumn, id);
      continue;
    }
    CopyRows(db, table, idColumn, id, idColumn, next);
    renumbered[id] = LongColumn(db, "SELECT " + Quoted(idColumn) + " FROM main." + Quoted(table) +
                                        " WHERE rowid = last_insert_rowid()")
                         .front();
  }
  return renumbered;
}

// A restored row (a patient's, a physician's) keeps the identity the backup holds (a new one when it holds none).
void CarryStamp(Database& db, const char* table, const char* idColumn, long id) {
  const std::string stamp = Quoted(platform::db::kRowStampColumn);
  Statement st = db.Prepare("UPDATE main." + Quoted(table) + " SET " + stamp + " = coalesce((SELECT " + stamp +
                            " FROM bkp." + Quoted(table) + " WHERE " + Quoted(idColumn) +
                            " = ?1 ORDER BY rowid LIMIT 1), " + stamp + ") WHERE " + Quoted(idColumn) + " = ?1");
  st.BindInt(1, id);
  st.Run();
}

void RestorePatientRows(Database& db, long regNo, std::map<std::string, std::string>& renamed) {
  for (const char* table : kPatientTables) DeleteRows(db, table, "REG_NO", regNo);
  for (const char* table : {"PBNEW", "MOREINFO", "CASEANL"}) CopyRows(db, table, "REG_NO", regNo);
  CarryStamp(db, "PBNEW", "REG_NO", regNo);
  CopyNumberedRows(db, "FOLLOW", "FLWID", regNo, "NULL");
  // A report's file goes with its number.
  for (const auto& [id, newId] : CopyNumberedRows(db, "REPORTS", "RPT_ID", regNo, kNextReportIdSql))
    renamed[ReportFileName(id)] = ReportFileName(newId);
}

// The media names that the live patients outside the restore list: their files are not replaced.
MediaPlaces MediaNamesOutside(Database& db, const std::vector<long>& patients) {
  const std::set<long> inside(patients.begin(), patients.end());
  Statement st = db.Prepare("SELECT \"REG_NO\", \"SOUND\", \"VIDEO\", \"IMAGE\" FROM main.\"MOREINFO\"");
  MediaPlaces names;
  while (st.Step())
    if (!inside.count(long(st.ColumnInt(0))))
      for (std::string& name : MediaNames(st.ColumnText(1), st.ColumnText(2), st.ColumnText(3)))
        names.insert(MediaPlace(MediaName(name)));
  return names;
}

// Takes `name` off every list of the patient's MOREINFO row.
void DropMediaName(Database& db, long regNo, const MediaName& name) {
  Statement read = db.Prepare("SELECT \"SOUND\", \"VIDEO\", \"IMAGE\" FROM main.\"MOREINFO\" WHERE \"REG_NO\" = ?1");
  read.BindInt(1, regNo);
  if (!read.Step()) return;
  std::optional<std::string> lists[3];  // only the lists that named it are written (an empty one stays NULL)
  for (int i = 0; i < 3; ++i) {
    std::string list = read.ColumnText(i);
    bool changed = false;
    while (RemoveMediaName(list, name)) changed = true;
    if (changed) lists[i] = std::move(list);
  }
  Statement write = db.Prepare(
      "UPDATE main.\"MOREINFO\" SET \"SOUND\" = coalesce(?2, \"SOUND\"), \"VIDEO\" = coalesce(?3, \"VIDEO\"), "
      "\"IMAGE\" = coalesce(?4, \"IMAGE\") WHERE \"REG_NO\" = ?1");
  write.BindInt(1, regNo).BindOptionalText(2, lists[0]).BindOptionalText(3, lists[1]).BindOptionalText(4, lists[2]);
  write.Run();
}

// A restored patient is never given a name a patient outside the restore lists now: the name is left off his
// lists, and the backup's file of it is kept aside in the safety copy's folder, under its own name. A name his
// lists shared with that patient before the restore stays shared, its file as it is. Returns a line for each
// such name, saying who holds it and where the file is. `listedBefore`: the restored patients' names before.
std::vector<std::string> LeaveOffOthersNames(Database& live, FileSwitch& files, const std::filesystem::path& patdata,
                                             const std::filesystem::path& backupPatdata,
                                             const std::string& beforeRestore,
                                             std::map<long, std::set<MediaName>>& listedBefore) {
  std::set<long> inside;
  for (const auto& entry : listedBefore) inside.insert(entry.first);
  const std::string aside = beforeRestore.substr(beforeRestore.find('\\') + 1) + "\\Media kept aside\\";
  std::vector<std::string> lines;
  for (long regNo : inside) {
    const std::vector<std::string> listed = MediaNamesOf(live, regNo);
    for (const MediaName& name : std::set<MediaName>(listed.begin(), listed.end())) {
      std::string holder;
      for (const MediaHolder& h : MediaHoldersOf(live, name))
        if (!inside.count(h.regNo)) holder = PatientNameLine(live, h.regNo);
      if (holder.empty()) continue;
      if (listedBefore[regNo].count(name)) {
        lines.push_back(name.Listed() + " of " + PatientNameLine(live, regNo) + ": patient " + holder +
                        " lists it too; its file was kept as it is");
        continue;
      }
      DropMediaName(live, regNo, name);
      std::string line =
          name.Listed() + " of " + PatientNameLine(live, regNo) + ": patient " + holder + " holds the name";
      const std::string keptAs = aside + std::to_string(regNo) + "\\" + name.FileName();
      if (name.Plain() && files.Stage(platform::ResolveDataPath(backupPatdata, MediaPlace(name)), keptAs))
        line += "; the backup's file is kept in " + platform::ResolveDataPath(patdata, keptAs).string();
      lines.push_back(line);
    }
  }
  return lines;
}

// The live media files of the patients replaced that the restored lists no longer name and no patient outside the
// restore lists: no one would list them after the restore, so they go with it (the safety copy keeps them).
std::vector<std::string> MediaNoLongerListed(Database& live, const std::filesystem::path& patdata,
                                             const std::filesystem::path& staging,
                                             const Selection& replaced, const Selection& restored,
                                             const MediaPlaces& othersMedia) {
  MediaPlaces kept = othersMedia;
  {
    Database copy(staging, platform::db::OpenMode::ExistingOnly);
    for (long regNo : restored.patients)
      for (const std::string& name : MediaNamesOf(copy, regNo)) kept.insert(MediaPlace(MediaName(name)));
  }
  std::vector<std::string> gone;
  std::error_code ec;
  for (long regNo : replaced.patients)
    for (const std::string& media : MediaNamesOf(live, regNo)) {
      const std::string name = MediaPlace(MediaName(media));
      // Kept from here on too: a name listed twice, in any letter case, goes once.
      if (IsMediaName(media) && kept.insert(name).second &&
          std::filesystem::exists(platform::ResolveDataPath(patdata, name), ec))
        gone.push_back(name);
    }
  return gone;
}

void RestorePhysicianRows(Database& db, long iddr) {
  for (const char* table : kPhysicianTables) {
    DeleteRows(db, table, "IDDR", iddr);
    CopyRows(db, table, "IDDR", iddr);
  }
  CarryStamp(db, "PHYSIDAT", "IDDR", iddr);
}

// A copy of the live database while `live` holds the write lock (an online backup of a connection in a write
// transaction cannot start): read through a connection of its own, which sees what the lock holds.
void CopyUnderHold(Database& live, const std::filesystem::path& to) {
  Database reader(live.Path(), platform::db::OpenMode::ExistingOnly);
  platform::db::CopyDatabase(reader, to);
}

class Attached {
 public:
  Attached(Database& db, const std::filesystem::path& file) : db_(db) {
    Statement st = db.Prepare("ATTACH DATABASE ?1 AS bkp");
    st.BindText(1, file.string());
    st.Run();
  }
  ~Attached() {
    try {
      db_.Exec("DETACH DATABASE bkp");
    } catch (...) {  // a connection that cannot detach is closed with it
    }
  }

 private:
  Database& db_;
};

}  // namespace

RestoreResult RestoreBackup(Database& live, const std::filesystem::path& dataRoot, const std::filesystem::path& folder,
                            const BackupChoice& choice, const ConfirmReplace& confirm, const ToldFirst& toldFirst) {
  const std::filesystem::path backupFile = BackupDatabasePath(folder);
  std::error_code ec;
  RefuseForeignFolders(folder);
  RecoverBackupFolderOrRefuse(folder);  // a backup broken off is finished or undone: the files are its database's
  if (!std::filesystem::is_regular_file(backupFile, ec)) throw BackupError(NoBackupDatabaseMessage(folder.string()));
  try {
    platform::WrittenFileOf(backupFile);  // a link of another account's, or to another account's file, is not read
  } catch (const platform::IoError& e) {
    throw BackupError(e.what());
  }
  const std::filesystem::path patdata = platform::ResolveDataPath(dataRoot, "Patdata");
  RefuseOwnDatabase(live, backupFile);
  const DataRootHold hold = HoldDataRoot(dataRoot);
  FinishBrokenCommandsFirst(live, dataRoot, toldFirst);
  if (RecoverRestore(live, dataRoot) == SwitchOutcome::Busy) throw BackupError(kRestoreUnderWay);
  try {
    FileSwitch files(patdata, kRestoreWork);
    const std::filesystem::path staging = files.Work() / "Backup.db";
    StageBackup(backupFile, staging);
    Selection selection;
    std::optional<BackupPhysician> whose;
    {
      Database copy(staging, platform::db::OpenMode::ExistingOnly);
      selection = Select(copy, choice);
      whose = BackupPhysicianOf(copy);
    }
    if (selection.patients.empty() && selection.physicians.empty()) throw BackupError(kNothingToRestore);
    if (IsPatientsScope(choice.scope) && whose && whose->stamp && PhysicianStamp(live, choice.iddr) != whose->stamp &&
        !confirm(AnotherPhysiciansPatients(*whose, selection)))
      return {true, {}, 0, 0, {}, {}, {}};
    const platform::db::DateTime now = LocalNow();
    const std::string beforeRestore = BeforeRestoreName(dataRoot, now);
    const std::filesystem::path copyFolder = platform::ResolveDataPath(dataRoot, beforeRestore);
    const ReplaceQuestion question = AskReplace(live, selection, copyFolder.string());
    if (!question.listed.empty() && !confirm(question)) return {true, {}, 0, 0, {}, {}, {}};

    // From the safety copy to the commit no other window or program writes: the copy holds what is replaced.
    Attached attached(live, staging);
    platform::db::Transaction tx(live);
    // The safety copy: the rows of the patients and physicians replaced as they are, and every file of theirs. It
    // holds them only, so that a Restore from it takes back those and leaves everyone else as he is then.
    const std::string safetyName = SafetyPatdata(beforeRestore);
    const Selection replaced = Present(live, selection);
    const std::filesystem::path safetyDatabase = files.StagedPath(safetyName + "\\Patdata.db");
    CopyUnderHold(live, safetyDatabase);
    ReduceCopy(safetyDatabase, replaced, false);
    for (const std::string& name : FilesOf(live, replaced))
      files.Stage(platform::ResolveDataPath(patdata, name), safetyName + "\\" + name);
    BreakPoint("safety copy staged");

    RestoreResult result{false, beforeRestore, int(selection.patients.size()), int(selection.physicians.size()),
                         {}, {}, {}};
    const MediaPlaces othersMedia = MediaNamesOutside(live, selection.patients);
    const std::vector<std::string> unlisted =
        MediaNoLongerListed(live, patdata, staging, replaced, selection, othersMedia);
    std::map<long, std::set<MediaName>> listedBefore;  // every restored patient, also one who has no row now
    for (long regNo : selection.patients) {
      std::set<MediaName>& names = listedBefore[regNo];
      for (const std::string& name : MediaNamesOf(live, regNo)) names.emplace(name);
    }
    std::vector<std::string> reportsBefore;  // the replaced patients' reports: those the backup lacks go
    for (long regNo : replaced.patients)
      for (long rptId : ReportIdsOf(live, regNo)) reportsBefore.push_back(ReportFileName(rptId));
    std::map<std::string, std::string> renamed;
    for (long regNo : selection.patients) RestorePatientRows(live, regNo, renamed);
    const std::vector<std::string> restoredNames = FilesOf(live, {selection.patients, {}});
    for (const std::string& name : reportsBefore)
      if (std::find(restoredNames.begin(), restoredNames.end(), name) == restoredNames.end())
        files.Drop(name);  // kept in the safety copy
    result.keptMedia =
        LeaveOffOthersNames(live, files, patdata, backupFile.parent_path(), beforeRestore, listedBefore);
    for (long iddr : selection.physicians) RestorePhysicianRows(live, iddr);
    RecordBackup(live, choice.iddr, copyFolder, kBeforeRestoreKind, now);
    {
      Database copy(staging, platform::db::OpenMode::ExistingOnly);
      const std::filesystem::path backupPatdata = backupFile.parent_path();
      for (const std::string& name : FilesOf(copy, selection)) {
        if (othersMedia.count(name)) continue;  // his, whether his file is there or not
        auto to = renamed.find(name);
        const std::string as = to == renamed.end() ? name : to->second;
        // A file of the live data root that the restore replaces, not already kept with its patient, is kept too.
        files.Stage(platform::ResolveDataPath(patdata, as), safetyName + "\\" + as);
        // A file the backup lacks is not restored: the data root keeps its own, and the user is told.
        const std::filesystem::path live = platform::ResolveDataPath(patdata, as);
        if (!files.Stage(platform::ResolveDataPath(backupPatdata, name), as) && std::filesystem::exists(live, ec))
          result.lacking.push_back(live.string());
      }
    }
    for (const std::string& name : unlisted) files.Drop(name);  // kept in the safety copy
    files.Ready(copyFolder.string());
    tx.Commit();
    BreakPoint("committed");
    files.Committed();
    for (const std::filesystem::path& kept : files.Finish()) result.keptNewer.push_back(kept.string());
    return result;
  } catch (const platform::db::DbError& e) {
    throw BackupError(DbMessage(e));
  } catch (const FileCopyError& e) {
    throw BackupError(e.what());
  }
}

}  // namespace suite
