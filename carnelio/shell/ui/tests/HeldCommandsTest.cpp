// Window B of Carnelio while a command of window A runs for a while or was broken off: a deletion killed (in a
// child process, at its break points) while it set the patient's files aside is undone before B shows or saves
// him; a save in B while A's restore runs waits, or is refused with the reason, and never claims a record the
// restore then replaces; a physician deleted in A and his number given to a new one is let go by B: its lists
// (Select Patient, Previous Patients, Print Patient List, the list's preview, Backup & Restore) show none of the new
// one's patients, and its open password dialog stores nothing for him.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>

#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CPatientListPrintDlg.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/records/BrokenCommands.h"
#include "suite/records/FileSwitch.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/KilledAt.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using namespace suite;

namespace {

class HeldCommands : public CarnelioMainWindow {
 protected:
  HeldCommands() { WriteComplaint("Chief from the file"); }
  void WriteComplaint(const char* text) {
    CaseRecord record = DefaultCaseRecord();
    record[0] = text;
    WriteCaseRecordFile(CaseRecordPath(Root(), "12"), record);
  }
  std::string Complaint() {
    const CaseRecordLoad load = ReadCaseRecordFile(CaseRecordPath(Root(), "12"));
    return load.state == CaseRecordFileState::Read ? load.record[0] : "(no record)";
  }
  static CListCtrlView& CaseRecordView(CCarnelioApp& app) {
    app.Context().m_strSection = "COMPLAINTS";
    return Show<CListCtrlView>(app, view::kCaseRecord);
  }
  static QPlainTextEdit* Complaints(CListCtrlView& view) { return view.findChild<QPlainTextEdit*>("A"); }
  // Select Patient, Tobin (12), Open.
  static bool OpenTobin(CCarnelioApp& app) {
    CChoosePatientDlg dialog(app);
    dialog.Panel().SearchEdit(0)->setText("12");
    dialog.OnOpen();
    return dialog.result() == QDialog::Accepted;
  }
  bool Said(const char* text) const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  // B works as physician `iddr` with his patient `regNo` in Previous Patients; A deletes the physician and gives
  // his number to a new one with a password and a patient of that number.
  void GiveActivePhysiciansNumberAgain(CCarnelioApp& b, long iddr, long regNo) {
    ASSERT_EQ(b.Context().m_strActivePhysicianId, std::to_string(iddr));
    b.Context().m_strPatRegNo = std::to_string(regNo);
    b.MainFrame()->RecordPreviousPatient();
    ASSERT_EQ(DeletePhysician(Db(), Root(), iddr), "");
    AddPhysician(iddr, "Xeno", "Later");
    SetPassword(iddr, "xeno9");
    if (!PatientExists(Db(), regNo)) AddPatient(regNo, iddr, "Mr.", "Ulf", "", "Brand");
  }
  // Window A's Delete of Tobin (the call its Select Patient > Delete makes), in a child process killed at the
  // `n`-th file it sets aside; false when it ended first.
  bool DeletionKilledAtFile(int n) {
    int setAside = 0;
    return KilledWhen(
        Root(), [this](platform::db::Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 12), ""); },
        [&setAside, n](const char* where) { return std::strcmp(where, "file set aside") == 0 && ++setAside == n; });
  }
};

}  // namespace

TEST_F(HeldCommands, ADeletionBrokenOffIsUndoneBeforeAnotherWindowShowsOrSavesThePatient) {
  auto b = Start();
  int rounds = 0;
  for (int n = 1; DeletionKilledAtFile(n); ++n) {
    SCOPED_TRACE("killed at set-aside file " + std::to_string(n));
    ++rounds;
    ASSERT_TRUE(PatientExists(Db(), 12));
    prompts_.Clear();
    ASSERT_TRUE(OpenTobin(*b));  // the deletion is undone first, and said
    EXPECT_TRUE(Said(kDeletionUndone)) << ::testing::PrintToString(prompts_.Texts());
    CListCtrlView& view = CaseRecordView(*b);
    QPlainTextEdit* box = Complaints(view);
    EXPECT_EQ(box->toPlainText(), "Chief from the file");
    box->setPlainText("Chief from the file; B " + QString::number(n));
    EXPECT_TRUE(view.SaveCaseRecord());
    EXPECT_EQ(Complaint(), "Chief from the file; B " + std::to_string(n));
    EXPECT_FALSE(std::filesystem::exists(PendingDeletionFolder(Root())));
    EXPECT_EQ(FinishBrokenCommands(Db(), Root()), "") << "nothing left for the next start";
    WriteComplaint("Chief from the file");
    b->MainFrame()->RightPane().SwitchView(view::kPatientDetails);
  }
  EXPECT_GT(rounds, 0);
  EXPECT_FALSE(PatientExists(Db(), 12)) << "the last round, not killed, deleted him";
}

// B had his case record on the screen before A was killed: B's save undoes the deletion, then compares what B
// read with what came back.
TEST_F(HeldCommands, ASaveForAPatientWhoseFilesABrokenDeletionSetAsideUndoesItFirst) {
  auto b = Start();
  ASSERT_TRUE(OpenTobin(*b));
  CListCtrlView& view = CaseRecordView(*b);
  QPlainTextEdit* box = Complaints(view);
  ASSERT_EQ(box->toPlainText(), "Chief from the file");
  const std::filesystem::path cas = CaseRecordPath(Root(), "12");
  ASSERT_TRUE(KilledWhen(
      Root(), [this](platform::db::Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 12), ""); },
      [&cas](const char* where) {
        return std::strcmp(where, "file set aside") == 0 && !std::filesystem::exists(cas);
      }));
  ASSERT_FALSE(std::filesystem::exists(cas));
  prompts_.Clear();
  box->setPlainText("Typed in B");
  EXPECT_TRUE(view.SaveCaseRecord());
  EXPECT_TRUE(Said(kDeletionUndone)) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(Complaint(), "Typed in B");
  EXPECT_FALSE(std::filesystem::exists(PendingDeletionFolder(Root())));
}

// A's Delete of Tobin killed once it set his case record aside; then B's Tools > Backup & Restore takes a backup of
// all patients or of Tobin, or restores the backup: the deletion is undone first and said, and the backup keeps
// his case record (the copy the folder held is not dropped).
TEST_F(HeldCommands, BackupAndRestoreInAnotherWindowUndoADeletionBrokenOffFirst) {
  platform::TempDir backups;
  TakeBackup(Db(), Root(), backups.Path(), {BackupScope::AllPatients, 1, {}});
  const std::filesystem::path cas = CaseRecordPath(Root(), "12");
  const std::filesystem::path backedUp = platform::ResolveDataPath(backups.Path(), "Patdata\\12.cas");
  ASSERT_TRUE(std::filesystem::exists(backedUp));
  auto b = Start();
  b->Context().m_strBackupPath = backups.Path().string() + "/";
  const struct {
    const char* road;
    std::vector<const char*> radios;
    const char* done;
  } roads[] = {{"Backup, All Patients", {"backupAll"}, kBackupDone},
               {"Backup, Selected Patient/s", {"backupSelected"}, kBackupDone},
               {"Restore, All Patients", {"restoreRadio", "restoreAll"}, kRestoreDone}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    ASSERT_TRUE(KilledWhen(
        Root(), [this](platform::db::Database& db) { ASSERT_EQ(DeletePatient(db, Root(), 12), ""); },
        [&cas](const char* where) {
          return std::strcmp(where, "file set aside") == 0 && !std::filesystem::exists(cas);
        }));
    prompts_.Clear();
    if (road.done == kRestoreDone) {
      prompts_.Queue(platform::PromptAnswer::Ok);   // what was undone
      prompts_.Queue(platform::PromptAnswer::Yes);  // Tobin is replaced
    }
    platform::ScriptedModalRunner modal;
    modal.Queue([&road](QDialog& dialog) {
      for (const char* radio : road.radios) dialog.findChild<QRadioButton*>(radio)->click();
      QTreeWidget* list = static_cast<CBackupRestoreDlg&>(dialog).BackupList();
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == "12");
      static_cast<CBackupRestoreDlg&>(dialog).OnOK();
      return dialog.result();
    });
    Command(*b, cmd::kBackupRestore)->trigger();
    EXPECT_TRUE(Said(kDeletionUndone)) << ::testing::PrintToString(prompts_.Texts());
    EXPECT_TRUE(Said(road.done)) << ::testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(Complaint(), "Chief from the file");
    EXPECT_EQ(ReadCaseRecordFile(backedUp).record[0], "Chief from the file") << "the backup keeps his case record";
    EXPECT_EQ(FinishBrokenCommands(Db(), Root()), "") << "nothing left for the next start";
  }
}

// A restores Tobin while B saves his case record at each step from A's safety copy to its last file: B's save
// waits and is refused, or is refused at once, saying why; no save is claimed that the restore then replaces.
TEST_F(HeldCommands, ASaveDuringARestoreInAnotherWindowIsRefusedWithItsReason) {
  platform::TempDir backups;
  const BackupChoice tobin{BackupScope::SelectedPatients, 1, {12}};
  TakeBackup(Db(), Root(), backups.Path(), tobin);
  WriteComplaint("Written after the backup");
  auto b = Start();
  ASSERT_TRUE(OpenTobin(*b));
  CListCtrlView& view = CaseRecordView(*b);
  QPlainTextEdit* box = Complaints(view);
  int tries = 0, saved = 0;
  SetBreakPointHook([&](const char* where) {
    if (std::strcmp(where, "safety copy staged") != 0 && std::strcmp(where, "placed") != 0) return;
    ++tries;
    box->setPlainText("Typed in B during the restore");
    if (view.SaveCaseRecord()) ++saved;
  });
  const RestoreResult result = RestoreBackup(Db(), Root(), backups.Path(), tobin, [](const ReplaceQuestion&) {
    return true;
  });
  SetBreakPointHook({});
  EXPECT_GE(tries, 2);
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(Said("in use by another program")) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_TRUE(Said(kPatientSetAside)) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_TRUE(result.keptNewer.empty());
  EXPECT_EQ(Complaint(), "Chief from the file") << "the backup's record";
  const CaseRecordLoad safety =
      ReadCaseRecordFile(platform::ResolveDataPath(Root(), result.beforeRestoreCopy) / "Patdata" / "12.cas");
  ASSERT_EQ(safety.state, CaseRecordFileState::Read);
  EXPECT_EQ(safety.record[0], "Written after the backup");
  EXPECT_EQ(box->toPlainText(), "Typed in B during the restore") << "what B typed stays on the screen";
}

// B works as physician 1; A deletes him and gives his number to a new physician with a password and a patient:
// B's Select Patient lists none of the new one's patients, says why and lets its physician go.
TEST_F(HeldCommands, AWindowsPhysicianIsTheRowItLoggedInAsNotHisNumber) {
  auto b = Start();
  ASSERT_EQ(b->Context().m_strActivePhysicianId, "1");
  ASSERT_EQ(DeletePhysician(Db(), Root(), 1), "");
  AddPhysician(1, "Xeno", "Later");
  SetPassword(1, "xeno9");
  AddPatient(20, 1, "Mr.", "Ulf", "", "Brand");
  prompts_.Clear();
  CChoosePatientDlg dialog(*b);
  EXPECT_EQ(dialog.Panel().RowCount(), 0);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kActivePhysicianGone});
  EXPECT_EQ(b->Context().m_strActivePhysicianId, "");
  dialog.Panel().ShowAll();
  EXPECT_EQ(dialog.Panel().RowCount(), 0);
}

// The same for B's Previous Patients: the entry opens nobody, says why and lets its physician go.
TEST_F(HeldCommands, APreviousPatientsEntryOfTheWindowsPhysicianIsForHisRowOnly) {
  auto b = Start();
  GiveActivePhysiciansNumberAgain(*b, 1, 12);
  prompts_.Clear();
  b->MainFrame()->PreviousPatientsPopup()->actions()[0]->trigger();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kActivePhysicianGone});
  EXPECT_EQ(b->Context().m_strActivePhysicianId, "");
  EXPECT_EQ(b->Context().m_strPatRegNo, "") << "Ulf is not opened";
}

// The dialogs that list the window's physician's patients as they open: each one that opens after A gave B's
// physician number to a new physician lists none of the new one's patients, says why and lets B's physician go; so
// does Backup & Restore's OK when the number was given again while it was open.
TEST_F(HeldCommands, AListOfTheWindowsPhysiciansPatientsIsOfHisRowOnly) {
  std::filesystem::create_directories(Root() / "metmad");  // where the preview writes its page
  // Each road opens its dialog after A gave the number again; what the dialog listed, empty when it did not open.
  using Road = std::function<QStringList(CCarnelioApp&, const std::function<void()>&)>;
  const std::pair<const char*, Road> roads[] = {
      {"Select Patient > Print Preview",
       [](CCarnelioApp& b, const std::function<void()>& giveAgain) {
         CChoosePatientDlg choose(b);
         giveAgain();
         QStringList listed;
         platform::ScriptedModalRunner modal;
         modal.Queue([&listed](QDialog& print) {
           auto* from = print.findChild<QComboBox*>("fromCombo");
           for (int i = 0; i < from->count(); ++i) listed << from->itemText(i);
           return int(QDialog::Rejected);
         });
         choose.OnPrintPreview();
         return listed;
       }},
      {"Patient List Print > Get Preview",
       [](CCarnelioApp& b, const std::function<void()>& giveAgain) {
         CPatientListPrintDlg print(b);
         print.findChild<QCheckBox*>("printAllCheck")->setChecked(true);
         print.OnPrintAll();
         giveAgain();
         QStringList listed;
         platform::ScriptedModalRunner modal;
         modal.Queue([&listed](QDialog& preview) {
           listed << QString::fromStdString(static_cast<CPreviewDlg&>(preview).PageText());
           return int(QDialog::Rejected);
         });
         print.OnGetPreview();
         return listed;
       }},
      {"Tools > Backup & Restore",
       [](CCarnelioApp& b, const std::function<void()>& giveAgain) {
         giveAgain();
         QStringList listed;
         platform::ScriptedModalRunner modal;
         modal.Queue([&listed](QDialog& dialog) {
           QTreeWidget* list = static_cast<CBackupRestoreDlg&>(dialog).BackupList();
           for (int i = 0; i < list->topLevelItemCount(); ++i) listed << list->topLevelItem(i)->text(0);
           return int(QDialog::Rejected);
         });
         Command(b, cmd::kBackupRestore)->trigger();
         return listed;
       }},
      {"Tools > Backup & Restore, open as the number is given again, then OK",
       [](CCarnelioApp& b, const std::function<void()>& giveAgain) {
         platform::ScriptedModalRunner modal;
         modal.Queue([&giveAgain](QDialog& dialog) {
           giveAgain();
           static_cast<CBackupRestoreDlg&>(dialog).OnOK();  // a backup of all his patients, by default
           EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
           return dialog.result();
         });
         Command(b, cmd::kBackupRestore)->trigger();
         return QStringList{};
       }},
  };
  long iddr = 20, regNo = 770;
  for (const auto& [road, open] : roads) {
    SCOPED_TRACE(road);
    ++iddr, ++regNo;  // B works as a physician of its own, with a patient of his own
    AddPhysician(iddr, "Round", "Doctor");
    AddPatient(regNo, iddr, "Mr.", "Ivo", "", "Round");
    Settings().WriteString("Physician Info", "IDDR", std::to_string(iddr));
    auto b = Start();
    ASSERT_EQ(b->Context().m_strActivePhysicianId, std::to_string(iddr));
    const QStringList listed = open(*b, [&] {
      GiveActivePhysiciansNumberAgain(*b, iddr, regNo);
      prompts_.Clear();
    });
    ASSERT_TRUE(PatientExists(Db(), regNo)) << "the new physician's patient has his old number";
    EXPECT_FALSE(listed.join(' ').contains(QString::number(regNo))) << listed.join(' ').toStdString();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kActivePhysicianGone});
    EXPECT_EQ(b->Context().m_strActivePhysicianId, "");
    EXPECT_EQ(b->Context().m_strPatRegNo, "") << "his patient is let go";
  }
}

// B started on an appointment of physician 3's patient, which made him active: he is known by his row too.
TEST_F(HeldCommands, AnAppointmentsPhysicianIsTheRowItMadeActive) {
  Settings().WriteString("Appointments", "RegNo", "14");
  auto b = Start();
  ASSERT_EQ(b->Context().m_strPatRegNo, "14");
  GiveActivePhysiciansNumberAgain(*b, 3, 14);
  prompts_.Clear();
  CChoosePatientDlg dialog(*b);
  EXPECT_EQ(dialog.Panel().RowCount(), 0);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kActivePhysicianGone});
  EXPECT_EQ(b->Context().m_strActivePhysicianId, "");
  EXPECT_EQ(b->Context().m_strPatRegNo, "");
}

// B opened Set Password for its physician 1; A deletes him and adds a new physician 1: B's OK stores no password
// for the new one, says why and lets its physician go.
TEST_F(HeldCommands, APasswordIsStoredOnlyForTheRowTheDialogWasOpenedFor) {
  auto b = Start();
  CPhysicianPasswordDlg dialog(b->Context(), *b->Db(), b->Settings(), "1", CPhysicianPasswordDlg::kSetPassword, {});
  ASSERT_EQ(DeletePhysician(Db(), Root(), 1), "");
  AddPhysician(1, "Xeno", "Later");
  SetPassword(1, "");
  prompts_.Clear();
  Type(dialog, "passwordEdit", "chosen-by-b");
  Type(dialog, "retypeEdit", "chosen-by-b");
  Press(dialog, "okButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kPhysicianDeletedNothingKept});
  EXPECT_EQ(CheckPhysicianPassword(Db(), 1, ""), PasswordCheck::Accepted) << "Xeno's password is his own";
  EXPECT_TRUE(dialog.PhysicianWasGone());
  EXPECT_EQ(b->Context().m_strActivePhysicianId, "");
}

// A restore of Tobin killed in window A after its commit, his files not yet placed; B's Select Patient > Delete
// finishes the restore first and says so, then deletes him with the restored files: the next start has nothing
// to place for him.
TEST_F(HeldCommands, SelectPatientDeleteFinishesARestoreBrokenOffAfterItsCommitFirst) {
  auto b = Start();  // before the break: its start would finish the restore
  const platform::TempDir folder;
  const BackupChoice tobin{BackupScope::SelectedPatients, 1, {12}};
  TakeBackup(Db(), Root(), folder.Path(), tobin);
  ASSERT_TRUE(KilledWhen(
      Root(),
      [&](platform::db::Database& db) {
        RestoreBackup(db, Root(), folder.Path(), tobin, [](const ReplaceQuestion&) { return true; });
      },
      [](const char* where) { return std::strcmp(where, "committed") == 0; }));
  ASSERT_TRUE(FilesSetAside(Db(), 12));
  prompts_.Clear();
  CChoosePatientDlg dialog(*b);
  dialog.Panel().SearchEdit(0)->setText("12");
  prompts_.Queue(platform::PromptAnswer::Yes);  // delete him
  dialog.OnDelete();
  EXPECT_TRUE(Said(kRestoreFinished)) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_FALSE(PatientExists(Db(), 12));
  EXPECT_FALSE(std::filesystem::exists(CaseRecordPath(Root(), "12")));
  EXPECT_EQ(FinishBrokenCommands(Db(), Root()), "") << "nothing left for the next start";
  EXPECT_FALSE(std::filesystem::exists(CaseRecordPath(Root(), "12")));
}
