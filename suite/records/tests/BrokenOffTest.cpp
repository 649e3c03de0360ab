// A backup, a restore and a patient's deletion killed at each step of their work: a child process runs the command
// and kills itself at its n-th break point (n = 1, 2, ... until the command ends before it), and the next start
// must find wholly the old state or wholly the new one, tell the user, and leave nothing of the command behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <functional>
#include <map>
#include <optional>

#include "suite/records/BrokenCommands.h"
#include "suite/records/FileSwitch.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/KilledAt.h"
#include "suite/records/tests/SampleRootFixture.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Schema.h"

namespace suite {
namespace {

namespace fs = std::filesystem;
using platform::db::Database;

// The rows of every patient table, as text.
std::string Rows(Database& db) {
  std::string out;
  for (const char* table : {"PBNEW", "MOREINFO", "CASEANL", "FOLLOW", "REPORTS", "PHYSIDAT"}) {
    std::string columns;
    for (const platform::db::ColumnDef& c : platform::db::SuiteTable(table).columns)
      columns += (columns.empty() ? "" : " || '|' || ") + ("quote(\"" + c.name + "\")");
    auto st = db.Prepare("SELECT " + columns + " FROM \"" + std::string(table) + "\" ORDER BY 1");
    while (st.Step()) out += std::string(table) + ": " + st.ColumnText(0) + "\n";
  }
  return out;
}

// The files under a Patdata folder with their content, the databases and the restores' safety copies left out;
// a hidden name is a leftover and shows as one.
std::map<std::string, std::string> Files(const fs::path& patdata) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(patdata); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), patdata).string();
    const std::string name = it->path().filename().string();
    if (name.starts_with("Patdata.db") || name.starts_with("BeforeRestore") || name.starts_with("Kept ")) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (name.front() == '.') files[relative] = "leftover";
    else if (it->is_regular_file()) files[relative] = platform::ReadFileText(it->path());
  }
  return files;
}

struct State {
  std::string rows;
  std::map<std::string, std::string> files;
  bool operator==(const State&) const = default;
};

// What `now` holds that neither `old` nor `fresh` does: the rows, and each file that differs from both.
std::string Unlike(const State& now, const State& old, const State& fresh) {
  std::string out = now.rows == old.rows ? "rows old" : now.rows == fresh.rows ? "rows new" : "rows mixed";
  std::map<std::string, std::string> all = now.files;
  all.insert(old.files.begin(), old.files.end());
  all.insert(fresh.files.begin(), fresh.files.end());
  auto at = [](const std::map<std::string, std::string>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? std::string("(none)") : it->second.substr(0, 20);
  };
  for (const auto& [name, unused] : all)
    if (at(now.files, name) != at(old.files, name) || at(now.files, name) != at(fresh.files, name))
      out += "\n" + name + ": now " + at(now.files, name) + ", old " + at(old.files, name) + ", new " +
             at(fresh.files, name);
  return out;
}

class BrokenOffTest : public SampleRootFixture {
 protected:
  State LiveState() { return {Rows(Db()), Files(Patdata())}; }
  State BackupState(const fs::path& folder) {
    Database backup(BackupDatabasePath(folder), platform::db::OpenMode::ExistingOnly);
    return {Rows(backup), Files(folder / "Patdata")};
  }
  // What is typed after a backup: the case record, the recorded case, a report with its file, a name.
  void TypeAfterBackup() {
    platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\1.cas"), std::string_view("typed after"));
    platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\1.rsy"), std::string_view("symptom after"));
    Db().Exec("INSERT INTO REPORTS (REG_NO, RPT_ID, RPT_TYPE) VALUES (1, 77, 'Bill')");
    platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\Reports\\77.rep"),
                              std::string_view("report after"));
    Db().Exec("UPDATE PBNEW SET FNAME = 'Lenora' WHERE REG_NO = 1");
  }
  // Keeps the patient data as they are now, in `saved`.
  void SavePatdata(const fs::path& saved) {
    db_.reset();
    fs::copy(Patdata(), saved, fs::copy_options::recursive);
    Open();
  }
  // Puts the patient data back as `saved` holds them.
  void ResetRoot(const fs::path& saved) {
    db_.reset();
    fs::remove_all(Patdata());
    fs::copy(saved, Patdata(), fs::copy_options::recursive);
    Open();
  }
};

TEST_F(BrokenOffTest, ABackupKilledAtAnyStepLeavesTheOldBackupOrTheNewOneAndNoLeftovers) {
  const BackupChoice all{BackupScope::AllPatients, 1, {}};
  TakeBackup(Db(), Root(), Folder(), all);
  const State old = BackupState(Folder());
  fs::copy(Folder(), tmp_ / "old", fs::copy_options::recursive);
  TypeAfterBackup();
  fs::create_directories(tmp_ / "new");
  TakeBackup(Db(), Root(), tmp_ / "new", all);
  const State fresh = BackupState(tmp_ / "new");
  ASSERT_NE(old, fresh);

  int points = 0;
  int oldSeen = 0, newSeen = 0, silent = 0;
  for (int n = 1; KilledAt(n, Root(), [&](Database& db) { TakeBackup(db, Root(), Folder(), all); }); ++n) {
    SCOPED_TRACE("killed at break point " + std::to_string(n));
    ++points;
    const std::string told = FinishBrokenCommands(Db(), Root());
    const State now = BackupState(Folder());
    EXPECT_TRUE(now == old || now == fresh) << Unlike(now, old, fresh);
    (now == old ? oldSeen : newSeen)++;
    // Killed once all was done but its note: nothing is left to finish, and nothing told.
    if (told.empty() && now == fresh) ++silent;
    else EXPECT_TRUE(told.starts_with(now == old ? kBackupUndone : kBackupFinished)) << told;
    for (const fs::directory_entry& entry : fs::directory_iterator(Patdata()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".backup")) << entry.path();
    EXPECT_EQ(FinishBrokenCommands(Db(), Root()), "");  // once told, done
    fs::remove_all(Folder());
    fs::copy(tmp_ / "old", Folder(), fs::copy_options::recursive);
  }
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  EXPECT_LE(silent, 1);
  std::printf("backup: %d break points tried\n", points);
  EXPECT_EQ(BackupState(Folder()), fresh);  // the run that reached no break point
}

// The safety copy of each restore holds what was typed after the backup; a kill before the commit keeps no copy.
TEST_F(BrokenOffTest, ARestoreKilledAtAnyStepLeavesTheOldDataOrTheRestoredDataWithItsSafetyCopy) {
  const BackupChoice one{BackupScope::CurrentPatient, 1, {1}};
  TakeBackup(Db(), Root(), Folder(), one);
  TypeAfterBackup();
  const State old = LiveState();
  SavePatdata(tmp_ / "saved");
  auto restore = [&](Database& db) {
    RestoreBackup(db, Root(), Folder(), one, [](const ReplaceQuestion& q) { return q.listed.size() == 1; });
  };
  restore(Db());
  const State restored = LiveState();
  ASSERT_NE(old, restored);
  ResetRoot(tmp_ / "saved");

  int points = 0, oldSeen = 0, newSeen = 0, silent = 0;
  for (int n = 1; KilledAt(n, Root(), restore); ++n) {
    SCOPED_TRACE("killed at break point " + std::to_string(n));
    ++points;
    const std::string told = FinishBrokenCommands(Db(), Root());
    const State now = LiveState();
    EXPECT_TRUE(now == old || now == restored) << Unlike(now, old, restored);
    (now == old ? oldSeen : newSeen)++;
    // Killed once all was done: nothing is left to finish, and nothing told.
    if (told.empty() && now == restored) ++silent;
    else EXPECT_TRUE(told.starts_with(now == old ? kRestoreUndone : kRestoreFinished)) << told;
    std::vector<fs::path> safety;
    for (const fs::directory_entry& entry : fs::directory_iterator(Patdata()))
      if (entry.path().filename().string().starts_with("BeforeRestore") && entry.is_directory())
        safety.push_back(entry.path());
    ASSERT_EQ(safety.size(), now == old ? 0u : 1u);
    if (now == restored) {
      EXPECT_EQ(platform::ReadFileText(safety[0] / "Patdata" / "1.cas"), "typed after");
      EXPECT_EQ(platform::ReadFileText(safety[0] / "Patdata" / "1.rsy"), "symptom after");
      EXPECT_EQ(platform::ReadFileText(safety[0] / "Patdata" / "Reports" / "77.rep"), "report after");
      Database copy(BackupDatabasePath(safety[0]), platform::db::OpenMode::ExistingOnly);
      auto st = copy.Prepare("SELECT FNAME FROM PBNEW WHERE REG_NO = 1");
      ASSERT_TRUE(st.Step());
      EXPECT_EQ(st.ColumnText(0), "Lenora");
    }
    ResetRoot(tmp_ / "saved");
  }
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  EXPECT_LE(silent, 1);
  std::printf("restore: %d break points tried\n", points);
}

TEST_F(BrokenOffTest, ADeletionKilledAtAnyStepLeavesThePatientWholeOrGoneWithHisFiles) {
  const State old = LiveState();
  SavePatdata(tmp_ / "saved");
  auto remove = [&](Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 1), ""); };
  remove(Db());
  const State gone = LiveState();
  ResetRoot(tmp_ / "saved");

  int points = 0;
  for (int n = 1; KilledAt(n, Root(), remove); ++n) {
    SCOPED_TRACE("killed at break point " + std::to_string(n));
    ++points;
    const std::string told = FinishBrokenCommands(Db(), Root());
    const State now = LiveState();
    EXPECT_TRUE(now == old || now == gone) << Unlike(now, old, gone);
    EXPECT_EQ(told, now == old ? kDeletionUndone : kDeletionFinished);
    EXPECT_FALSE(fs::exists(PendingDeletionFolder(Root())));
    ResetRoot(tmp_ / "saved");
  }
  EXPECT_GT(points, 2);
  std::printf("deletion: %d break points tried\n", points);
}

// Another window saves the case record between the break and the next start (window B, patient 1's case record
// open, answers Yes to writing it): what the next start finishes or undoes keeps that save and names it.
TEST_F(BrokenOffTest, ACommandBrokenOffNeverReplacesAFileSavedBeforeTheNextStart) {
  TakeBackup(Db(), Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}});
  TypeAfterBackup();
  const fs::path cas = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  SavePatdata(tmp_ / "saved");
  const struct {
    const char* command;
    std::function<void(Database&)> work;
    // After the kill: the start will put a file at 1.cas (set aside and not deleted, or restored and not placed).
    std::function<bool()> pending;
    const char* told;
    bool keptAside;  // the file set aside is kept beside the newer one
  } cases[] = {
      {"deletion", [&](Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 1), ""); },
       [&] { return !fs::exists(cas) && Db().Prepare("SELECT 1 FROM PBNEW WHERE REG_NO = 1").Step(); },
       kDeletionUndone, true},
      {"restore",
       [&](Database& db) {
         RestoreBackup(db, Root(), Folder(), {BackupScope::CurrentPatient, 1, {1}},
                       [](const ReplaceQuestion&) { return true; });
       },
       [&] {
         auto st = Db().Prepare("SELECT FNAME FROM PBNEW WHERE REG_NO = 1");
         return st.Step() && st.ColumnText(0) != "Lenora" && platform::ReadFileText(cas) == "typed after";
       },
       kRestoreFinished, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    int saved = 0;
    for (int n = 1; KilledAt(n, Root(), c.work); ++n) {
      SCOPED_TRACE("killed at break point " + std::to_string(n));
      if (c.pending()) {
        ++saved;
        platform::AtomicWriteFile(cas, std::string_view("saved after the break"));
        const std::string told = FinishBrokenCommands(Db(), Root());
        EXPECT_TRUE(told.starts_with(c.told)) << told;
        EXPECT_NE(told.find(std::string(kKeptNewer) + "\n" + cas.string()), std::string::npos) << told;
        EXPECT_EQ(platform::ReadFileText(cas), "saved after the break");
        if (c.keptAside) {  // the record as it was before the break is kept in a dated folder, and named
          const std::size_t at = told.find(std::string(kKeptAside) + "\n");
          ASSERT_NE(at, std::string::npos) << told;
          const fs::path kept = told.substr(at + std::string(kKeptAside).size() + 1);
          EXPECT_EQ(kept.parent_path().parent_path(), Patdata());
          EXPECT_TRUE(kept.parent_path().filename().string().starts_with("Kept "));
          EXPECT_EQ(platform::ReadFileText(kept), "typed after");
          fs::remove_all(kept.parent_path());
        }
      }
      ResetRoot(tmp_ / "saved");
    }
    EXPECT_GT(saved, 0);
  }
}

// A deletion of a patient, or of his physician, broken off while it set his files aside; then another window
// meets him before any start: his save is refused until the deletion is undone, the program that meets him undoes
// it (his files come back whole), and only then does the save go on.
TEST_F(BrokenOffTest, APatientWhoseFilesABrokenDeletionSetAsideIsNeitherWrittenNorShownUntilItIsUndone) {
  const State old = LiveState();
  SavePatdata(tmp_ / "saved");
  const fs::path cas = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  const long physician = [&] {
    auto st = Db().Prepare("SELECT IDDR FROM PBNEW WHERE REG_NO = 1");
    return st.Step() ? long(st.ColumnInt(0)) : 0L;
  }();
  const struct {
    const char* command;
    std::function<void(Database&)> work;
  } cases[] = {
      {"patient", [&](Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 1), ""); }},
      {"physician", [&](Database& db) { ASSERT_EQ(DeletePhysician(db, Root(), physician), ""); }},
  };
  auto write = [&] { platform::AtomicWriteFile(cas, std::string_view("typed in window B")); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    int setAside = 0;
    for (int n = 1; KilledAt(n, Root(), c.work); ++n) {
      SCOPED_TRACE("killed at break point " + std::to_string(n));
      if (PatientExists(Db(), 1) && FilesSetAside(Db(), 1)) {
        ++setAside;
        EXPECT_THROW(WriteForPatient(Db(), 1, write), PatientSetAside);
        EXPECT_TRUE(!fs::exists(cas) || platform::ReadFileText(cas) != "typed in window B") << "nothing written";
        EXPECT_TRUE(FinishCommandsOfPatient(Db(), Root(), 1, kPatientSetAsideNotOpened).starts_with(kDeletionUndone));
        EXPECT_EQ(LiveState(), old) << Unlike(LiveState(), old, old);
        WriteForPatient(Db(), 1, write);
        EXPECT_EQ(platform::ReadFileText(cas), "typed in window B");
        EXPECT_EQ(FinishCommandsOfPatient(Db(), Root(), 1, kPatientSetAsideNotOpened), "");
      }
      ResetRoot(tmp_ / "saved");
    }
    EXPECT_GT(setAside, 0);
  }
}

// A physician's deletion killed after its commit, and his number given to a new physician before the next start:
// the journal names the row that was deleted, so the new physician's patients are not held by it, and the start
// finishes the deletion (the files go) instead of putting the files back for nobody.
TEST_F(BrokenOffTest, APhysiciansDeletionBrokenOffAfterItsCommitIsFinishedThoughHisNumberWasGivenAgain) {
  const fs::path cas = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  ASSERT_TRUE(fs::exists(cas));
  const long physician = [&] {
    auto st = Db().Prepare("SELECT IDDR FROM PBNEW WHERE REG_NO = 1");
    return st.Step() ? long(st.ColumnInt(0)) : 0L;
  }();
  ASSERT_TRUE(KilledWhen(
      Root(), [&](Database& db) { ASSERT_EQ(DeletePhysician(db, Root(), physician), ""); },
      [](const char* where) { return std::string(where) == "deletion committed"; }));
  ASSERT_FALSE(PhysicianExists(Db(), physician));
  ASSERT_FALSE(fs::exists(cas));

  auto st = Db().Prepare("INSERT INTO PHYSIDAT (IDDR, FNAME, LNAME) VALUES (?1, 'Yann', 'Newer')");
  st.BindInt(1, physician);
  st.Run();
  PatientRecord patient;
  patient.fname = "Ulf";
  const long added =
      CNewDAOPatientSet(Db()).AddNewWithNextRegNo(patient, {physician, PhysicianStamp(Db(), physician)});
  EXPECT_FALSE(FilesSetAside(Db(), added)) << "the new physician's patient is held by no deletion";
  EXPECT_NO_THROW(WriteForPatient(Db(), added, [] {}));

  EXPECT_EQ(FinishBrokenCommands(Db(), Root()), kDeletionFinished);
  EXPECT_FALSE(fs::exists(cas)) << "the deleted patient's files are not put back";
  EXPECT_FALSE(fs::exists(PendingDeletionFolder(Root())) && !fs::is_empty(PendingDeletionFolder(Root())));
  EXPECT_TRUE(PhysicianExists(Db(), physician));
}

// A deletion of a patient broken off while it set his files aside, then a backup of all patients or of him, or a
// restore of him: the deletion is undone first and said, and the backup holds every file of his (the folder's
// older copies are not dropped), the restore places the backup's. While a deletion runs they are refused.
TEST_F(BrokenOffTest, ABackupOrARestoreFirstUndoesADeletionBrokenOffAndIsRefusedWhileOneRuns) {
  const long physician = [&] {
    auto st = Db().Prepare("SELECT IDDR FROM PBNEW WHERE REG_NO = 1");
    return st.Step() ? long(st.ColumnInt(0)) : 0L;
  }();
  const BackupChoice him{BackupScope::SelectedPatients, physician, {1}};
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, physician, {}});
  const std::map<std::string, std::string> backedUp = Files(Folder() / "Patdata");
  const State old = LiveState();
  SavePatdata(tmp_ / "saved");
  auto yes = [](const ReplaceQuestion&) { return true; };
  const struct {
    const char* command;
    std::function<void(Database&, const ToldFirst&)> run;
  } commands[] = {
      {"backup of all patients",
       [&](Database& db, const ToldFirst& told) {
         TakeBackup(db, Root(), Folder(), {BackupScope::AllPatients, physician, {}}, {}, {}, nullptr, told);
       }},
      {"backup of selected patients",
       [&](Database& db, const ToldFirst& told) { TakeBackup(db, Root(), Folder(), him, {}, {}, nullptr, told); }},
      {"restore", [&](Database& db, const ToldFirst& told) { RestoreBackup(db, Root(), Folder(), him, yes, told); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    int setAside = 0;
    ASSERT_TRUE(KilledWhen(
        Root(), [&](Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 1), ""); },
        [&setAside](const char* where) { return std::string(where) == "file set aside" && ++setAside == 2; }));
    ASSERT_TRUE(FilesSetAside(Db(), 1));
    std::string told;
    c.run(Db(), [&told](const std::string& text) { told += text; });
    EXPECT_TRUE(told.starts_with(kDeletionUndone)) << told;
    EXPECT_EQ(LiveState(), old) << Unlike(LiveState(), old, old);
    EXPECT_EQ(Files(Folder() / "Patdata"), backedUp) << "the backup holds every file of his";

    // A deletion under way in this process holds his files while another window's command begins.
    Database windowB = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
    std::string refused;
    SetBreakPointHook([&](const char* where) {
      if (std::string(where) != "file set aside" || !refused.empty()) return;
      try {
        c.run(windowB, {});
        refused = "done";
      } catch (const BackupError& e) {
        refused = e.what();
      }
    });
    EXPECT_EQ(DeletePatient(Db(), Root(), 1), "");
    SetBreakPointHook({});
    EXPECT_EQ(refused, kDataRootHeld);
    ResetRoot(tmp_ / "saved");
  }
}

// A restore holds the patients it replaces from its safety copy until its last file is placed: a save in another
// window meanwhile waits and is refused, or is refused at once, and none can finish the restore from under it.
TEST_F(BrokenOffTest, ARestoreHoldsThePatientsItReplacesForItsWholeLength) {
  const BackupChoice one{BackupScope::CurrentPatient, 1, {1}};
  TakeBackup(Db(), Root(), Folder(), one);
  TypeAfterBackup();
  const fs::path cas = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  Database windowB = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
  std::vector<std::string> refused;
  SetBreakPointHook([&](const char* where) {
    const std::string at = where;
    if (at != "safety copy staged" && at != "committed" && at != "placed") return;
    try {
      WriteForPatient(windowB, 1, [&] { platform::AtomicWriteFile(cas, std::string_view("saved in window B")); });
      refused.push_back(at + ": saved");
    } catch (const PatientSetAside&) {
      EXPECT_THROW(FinishCommandsOfPatient(windowB, Root(), 1, kPatientSetAside), PatientSetAside);
      refused.push_back(at + ": set aside");
    } catch (const platform::db::DbError& e) {
      EXPECT_EQ(e.Kind(), platform::db::DbErrorKind::Busy) << e.what();
      refused.push_back(at + ": busy");
    }
  });
  const RestoreResult result = RestoreBackup(Db(), Root(), Folder(), one, [](const ReplaceQuestion&) { return true; });
  SetBreakPointHook({});
  EXPECT_TRUE(result.keptNewer.empty());
  ASSERT_GE(refused.size(), 3u);
  EXPECT_EQ(refused[0], "safety copy staged: busy");
  for (std::size_t i = 1; i < refused.size(); ++i) EXPECT_TRUE(refused[i].ends_with(": set aside")) << refused[i];
  EXPECT_NE(platform::ReadFileText(cas), "saved in window B");
  EXPECT_NE(platform::ReadFileText(cas), "typed after");
  // Once it is done, the save goes on.
  WriteForPatient(windowB, 1, [&] { platform::AtomicWriteFile(cas, std::string_view("saved in window B")); });
  EXPECT_EQ(platform::ReadFileText(cas), "saved in window B");
}

// A restore killed after its commit, before its files were placed; then window B deletes the patient it restored.
// Through Delete, the restore is finished first and said, and the deletion takes the restored files with him; rows
// deleted around it (a program that does not meet it) leave the next start nothing to place for him, and nothing
// to name as saved after the break.
TEST_F(BrokenOffTest, APatientDeletedAfterARestoreBrokenOffAfterItsCommitGetsNoFileOfIt) {
  const BackupChoice one{BackupScope::CurrentPatient, 1, {1}};
  TakeBackup(Db(), Root(), Folder(), one);
  TypeAfterBackup();
  SavePatdata(tmp_ / "saved");
  const std::vector<fs::path> his = {platform::ResolveDataPath(Root(), "Patdata\\1.cas"),
                                     platform::ResolveDataPath(Root(), "Patdata\\1.rsy"),
                                     platform::ResolveDataPath(Root(), "Patdata\\Reports\\77.rep")};
  auto restore = [&](Database& db) {
    RestoreBackup(db, Root(), Folder(), one, [](const ReplaceQuestion&) { return true; });
  };
  auto afterCommit = [](const char* where) { return std::string(where) == "committed"; };
  for (const bool throughDelete : {true, false}) {
    SCOPED_TRACE(throughDelete ? "Delete" : "rows deleted around it");
    ASSERT_TRUE(KilledWhen(Root(), restore, afterCommit));
    ASSERT_TRUE(FilesSetAside(Db(), 1));
    if (throughDelete) {
      std::string told;
      EXPECT_EQ(DeletePatient(Db(), Root(), 1, [&told](const std::string& t) { told += t; }), "");
      EXPECT_TRUE(told.starts_with(kRestoreFinished)) << told;
    } else {
      for (const char* table : {"MOREINFO", "FOLLOW", "CASEANL", "REPORTS", "PBNEW"})
        Db().Exec(std::string("DELETE FROM \"") + table + "\" WHERE \"REG_NO\" = 1");
      for (const fs::path& file : his) fs::remove(file);
    }
    EXPECT_FALSE(PatientExists(Db(), 1));
    const std::string told = FinishBrokenCommands(Db(), Root());
    EXPECT_EQ(told.find(kKeptNewer), std::string::npos) << told;
    for (const fs::path& file : his) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(FinishBrokenCommands(Db(), Root()), "");
    ResetRoot(tmp_ / "saved");
  }
}

// While a restore under way holds the data root (to its last file), a Delete in window B waits, and is refused
// with the reason, deleting nothing.
TEST_F(BrokenOffTest, ADeleteIsRefusedWhileARestoreHoldsThePatient) {
  const BackupChoice one{BackupScope::CurrentPatient, 1, {1}};
  TakeBackup(Db(), Root(), Folder(), one);
  Database windowB = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
  std::string refused;
  SetBreakPointHook([&](const char* where) {
    if (std::string(where) == "placed" && refused.empty()) refused = DeletePatient(windowB, Root(), 1);
  });
  RestoreBackup(Db(), Root(), Folder(), one, [](const ReplaceQuestion&) { return true; });
  SetBreakPointHook({});
  EXPECT_EQ(refused, kDataRootHeld);
  EXPECT_TRUE(PatientExists(Db(), 1));
  EXPECT_TRUE(fs::exists(platform::ResolveDataPath(Root(), "Patdata\\1.cas")));
}

// Window A's Backup All; window B's Delete of patient 1 answered once the backup has copied the database: the
// deletion waits for the backup, so the backup holds him with his rows and his files, and then he is deleted.
TEST_F(BrokenOffTest, ADeletionDuringABackupWaitsForItAndTheBackupHoldsThePatientWhole) {
  const long physician = [&] {
    auto st = Db().Prepare("SELECT IDDR FROM PBNEW WHERE REG_NO = 1");
    return st.Step() ? long(st.ColumnInt(0)) : 0L;
  }();
  std::atomic<bool> started = false;
  std::string deleted = "not run";
  std::thread windowB;
  SetBreakPointHook([&](const char* where) {
    if (std::string(where) != "database staged" || started.exchange(true)) return;
    windowB = std::thread([&] {
      Database db = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
      deleted = DeletePatient(db, Root(), 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // B is at the door before A reads the files
  });
  TakeBackup(Db(), Root(), Folder(), {BackupScope::AllPatients, physician, {}});
  SetBreakPointHook({});
  ASSERT_TRUE(windowB.joinable());
  windowB.join();
  EXPECT_EQ(deleted, "");
  EXPECT_FALSE(PatientExists(Db(), 1));
  Database backup(BackupDatabasePath(Folder()), platform::db::OpenMode::ExistingOnly);
  EXPECT_TRUE(PatientExists(backup, 1));
  for (const char* file : {"1.cas", "1.rsy"}) EXPECT_TRUE(fs::exists(Folder() / "Patdata" / file)) << file;
}

}  // namespace
}  // namespace suite
