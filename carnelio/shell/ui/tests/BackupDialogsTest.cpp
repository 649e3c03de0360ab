// Backup & Restore, Auto Backup and the version-7 folder dialog: their choices, folders and messages, a backup
// and restore through them, and the Tools commands of the assembled program.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/OldDatabase.h"
#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/CAutoBackupDlg.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CRestoreOldDbDlg.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "carnelio/shell/ui/tests/ProgressWatch.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/gui/ModalRunner.h"
#include "suite/patients/ui/CSelectFolderDialog.h"
#include "tools/sampledata/DbaseWriter.h"

namespace carnelio {
using namespace suite;
namespace {

namespace fs = std::filesystem;
using platform::PromptAnswer;

// Each test builds its dialogs on context_ and Db(), so the data root, active physician and
// default backup folder that the dialogs read are the ones the constructor sets. Messages collect
// in prompts_, where a test also queues the answers to questions, and dialogs opened from a dialog
// are answered by runner_. An answer must be queued before the click that needs it, because the
// click returns only after the nested dialog or question is over.
class BackupDialogs : public CarnelioMainWindow {
 protected:
  // The default folder is stored with a trailing slash, the form in which the dialogs are expected
  // to report a folder, while Folder() has none. That is why the checks add "/" to it.
  BackupDialogs() {
    fs::create_directories(Folder());
    context_.m_szDataRoot = Root().string();
    context_.m_strActivePhysicianId = "1";
    context_.m_strBackupPath = Folder().string() + "/";
  }
  fs::path Folder() const { return other_ / "backup"; }

  // The folder picker, answered with `typed`.
  void QueueFolder(const fs::path& typed) {
    // `typed` is captured by value because the answer runs later, when the picker opens, after
    // QueueFolder has returned. The cast to a reference throws if some other dialog opens instead,
    // which fails the test.
    runner_.Queue([typed](QDialog& d) {
      auto& dialog = dynamic_cast<suite::CSelectFolderDialog&>(d);
      EXPECT_EQ(dialog.windowTitle(), "Select Backup Folder");
      dialog.TryFolder(QString::fromStdString(typed.string()));
      return dialog.result();
    });
  }
  template <typename T>
  static T* Child(QWidget& dialog, const char* name) {
    // The lookup goes by Qt object name, so renaming a control in a dialog breaks these tests at
    // run time and not at compile time.
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // click() acts as a user does: it emits clicked, which setChecked() would not, and it does
  // nothing on a disabled button.
  static void Click(QWidget& dialog, const char* radio) { Child<QRadioButton>(dialog, radio)->click(); }
  // Every row is set, not just the matching one, so an earlier selection is dropped. A number that
  // is not listed leaves nothing selected.
  static void SelectRow(QTreeWidget* list, const QString& regNo) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == regNo);
  }
  // Writes a pbnew.dbf of two patients under different physicians: 201 belongs to physician 1 and
  // 202 to physician 3. With physician 1 active, only 201 may be listed and imported.
  void WriteVersion7(const fs::path& folder) {
    fs::create_directories(folder);
    platform::AtomicWriteFile(
        folder / "pbnew.dbf",
        sampledata::DbaseTableBytes(
            {{"REG_NO", 'C', 6}, {"IDDR", 'C', 4}, {"FNAME", 'C', 10}, {"MNAME", 'C', 10}, {"LNAME", 'C', 10}},
            {{false, {"201", "1", "Hedda", "", "Brannock"}}, {false, {"202", "3", "Irma", "", "Quillon"}}}));
  }

  platform::TempDir other_;
  // It takes over modal dialogs just by existing. The tests queue answers on it and never hand it
  // to a dialog.
  platform::ScriptedModalRunner runner_;
};

TEST_F(BackupDialogs, TheModesAndChoicesEnableTheirControls) {
  CBackupRestoreDlg dialog(context_, Db(), {});
  EXPECT_FALSE(Child<QRadioButton>(dialog, "backupCurrent")->isEnabled());  // no current patient
  EXPECT_TRUE(Child<QRadioButton>(dialog, "backupAll")->isChecked());
  EXPECT_EQ(dialog.BackupList()->topLevelItemCount(), 1);  // the active physician's patient
  EXPECT_FALSE(dialog.BackupList()->isEnabled());
  EXPECT_TRUE(dialog.RestoreList()->isHidden());
  // The patient list can be used only while the choice of selected patients is on. Under All
  // Patients it is shown but disabled.
  Click(dialog, "backupSelected");
  EXPECT_TRUE(dialog.BackupList()->isEnabled());
  Click(dialog, "backupChosen");
  EXPECT_TRUE(Child<QWidget>(dialog, "backupBrowse")->isEnabled());

  Click(dialog, "restoreRadio");
  EXPECT_FALSE(Child<QRadioButton>(dialog, "backupAll")->isEnabled());
  EXPECT_FALSE(dialog.RestoreList()->isHidden());
  EXPECT_TRUE(dialog.BackupList()->isHidden());
  // Version 7 takes away the default folder, so the choice moves to the chosen folder by itself.
  Click(dialog, "restoreVersion7");
  EXPECT_FALSE(Child<QRadioButton>(dialog, "restoreDefault")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>(dialog, "restoreChosen")->isChecked());
  // Going to backup and back enables the restore controls again as a group. The version-7 rule
  // must still hold after that, or the default folder would become available for a version-7
  // restore.
  Click(dialog, "backupRadio");
  Click(dialog, "restoreRadio");
  EXPECT_FALSE(Child<QRadioButton>(dialog, "restoreDefault")->isEnabled());
  EXPECT_TRUE(Child<QWidget>(dialog, "restoreBrowse")->isEnabled());
  // No backup has been taken, yet switching modes and choices says nothing about a missing one.
  EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(BackupDialogs, FromSelectedLocationWithoutAFolderAsksForTheFolderFirst) {
  CBackupRestoreDlg dialog(context_, Db(), {});
  // The probe answers for the volume, so the result does not depend on the kind of disk the
  // temporary folder lies on.
  dialog.SetVolumeProbe([](const std::string&) { return VolumeKind::Fixed; });
  Click(dialog, "restoreRadio");
  // Whatever the switch to restore may have said is dropped, so the check below covers the click
  // on the chosen location alone.
  prompts_.Clear();
  // The picker is cancelled, so the restore folder stays empty and there is no backup to read a
  // list from.
  runner_.Queue([](QDialog& picker) {
    EXPECT_EQ(picker.windowTitle(), "Select Backup Folder");
    return int(QDialog::Rejected);
  });
  Click(dialog, "restoreChosen");
  EXPECT_EQ(runner_.Runs(), 1) << "the folder is asked for";
  EXPECT_TRUE(prompts_.Texts().empty()) << "nothing said of a backup in a folder not chosen";
  EXPECT_EQ(dialog.RestoreList()->topLevelItemCount(), 0);
}

TEST_F(BackupDialogs, AFolderOffAFixedDiskIsRefusedAndTheOldFolderKept) {
  CBackupRestoreDlg dialog(context_, Db(), {});
  VolumeKind volume = VolumeKind::Removable;
  // The probe reads `volume` by reference, so the test can change the kind of disk between two
  // browses of the same dialog.
  dialog.SetVolumeProbe([&volume](const std::string&) { return volume; });
  Click(dialog, "backupChosen");
  QueueFolder(Folder());
  dialog.OnBrowseBackup();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCannotBackupOnRemovable});
  // A refused folder leaves the earlier value in place, which here is still the empty one.
  EXPECT_EQ(dialog.BackupFolder(), "");
  volume = VolumeKind::Fixed;
  QueueFolder(Folder().string() + "/");  // one trailing separator is taken
  dialog.OnBrowseBackup();
  EXPECT_EQ(dialog.BackupFolder(), Folder().string() + "/");
  EXPECT_EQ(Child<QLineEdit>(dialog, "backupFolder")->text().toStdString(), Folder().string() + "/");

  prompts_.Clear();
  // A network folder is refused with the same message as a removable one, so the test is for a
  // fixed disk and not just against removable ones.
  volume = VolumeKind::Network;
  Click(dialog, "restoreRadio");
  QueueFolder(Folder());
  dialog.OnBrowseRestore();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCannotRestoreFromRemovable});
  // The two modes keep separate folders: the backup folder accepted above does not turn up as the
  // restore folder.
  EXPECT_EQ(dialog.RestoreFolder(), "");
}

TEST_F(BackupDialogs, ThePickerRefusesDoubledSeparatorsAndMakesOneMissingFolderWhenAsked) {
  suite::SelectFolderOptions options;
  options.caption = "Select Backup Folder";
  // Only the last part of a path may be created, and only after a Yes.
  options.createSingleFolder = true;
  const fs::path missing = other_ / "new";
  // The order of the cases matters. "new" must still be missing when No is answered, and the last
  // case creates it. For "a/b" a Yes does not help, because its parent "a" does not exist either.
  // An empty firstPrompt means that the message is not checked.
  struct Case {
    std::string typed;
    std::vector<PromptAnswer> answers;
    bool taken;
    std::string firstPrompt;
  } cases[] = {
      {other_.Path().string() + "//x", {}, false, "Invalid Folder"},
      {missing.string(),
       {PromptAnswer::No},
       false,
       missing.string() + "\nThis path does not exist. Do you want to create it?"},
      {(other_ / "a" / "b").string(), {PromptAnswer::Yes}, false, ""},
      {missing.string() + "/", {PromptAnswer::Yes}, true, ""},
  };
  for (const Case& c : cases) {
    prompts_.Clear();
    for (PromptAnswer a : c.answers) prompts_.Queue(a);
    // Each case gets a picker of its own, so no folder taken in one case can carry over to the
    // next.
    suite::CSelectFolderDialog picker({}, nullptr, options);
    EXPECT_EQ(picker.TryFolder(QString::fromStdString(c.typed)), c.taken) << c.typed;
    if (!c.firstPrompt.empty()) {
      EXPECT_EQ(prompts_.Texts().front(), c.firstPrompt);
    }
    if (c.taken) {
      // The path was typed with its trailing slash and comes back with exactly one, so callers can
      // append a file name directly.
      EXPECT_EQ(picker.ChosenFolder(), missing.string() + "/");
    }
  }
  EXPECT_FALSE(fs::exists(other_ / "a"));  // a folder is made only where its parent is
  EXPECT_TRUE(fs::is_directory(missing));
}

TEST_F(BackupDialogs, TheVersion7ListNeedsPbnewAndShowsThePhysiciansPatients) {
  CBackupRestoreDlg dialog(context_, Db(), {});
  dialog.SetVolumeProbe([](const std::string&) { return VolumeKind::Fixed; });
  Click(dialog, "restoreRadio");
  Click(dialog, "restoreVersion7");
  // The folder exists but is still empty. The message names it with a trailing slash although it
  // was typed without one.
  QueueFolder(Folder());
  dialog.OnBrowseRestore();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{NoValidDatabaseMessage(Folder().string() + "/")});
  EXPECT_EQ(dialog.RestoreList()->topLevelItemCount(), 0);

  prompts_.Clear();
  // The same folder is chosen a second time. The list must be read anew on each browse, or the
  // file written in between would go unnoticed.
  WriteVersion7(Folder());
  QueueFolder(Folder());
  dialog.OnBrowseRestore();
  EXPECT_TRUE(prompts_.Texts().empty());
  // The file holds two patients, but 202 belongs to physician 3, so one row remains. Column 3 is
  // the last name.
  ASSERT_EQ(dialog.RestoreList()->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.RestoreList()->topLevelItem(0)->text(3), "Brannock");

  // OK confirms the folder in "Restore Lumetra 7.0 Database"; Yes imports.
  runner_.Queue([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Restore Lumetra 7.0 Database");
    Press(d, "yesButton");
    return d.result();
  });
  Press(dialog, "okButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"1 patient imported."});
  // The imported patient keeps the number he had in the version-7 file.
  EXPECT_EQ(Rows("PBNEW WHERE REG_NO = 201"), 1);
}

TEST_F(BackupDialogs, ABackupTakenAndRestoredThroughTheDialog) {
  {
    CBackupRestoreDlg backup(context_, Db(), {});
    Click(backup, "backupSelected");
    SelectRow(backup.BackupList(), "12");
    // No folder is chosen here, so the backup goes to the default folder from context_.
    Press(backup, "okButton");
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kBackupDone});
    EXPECT_EQ(backup.result(), QDialog::Accepted);
  }
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 1u);
  // The name is changed after the backup, so the database and the backup differ: "Toby" now,
  // "Tobin" in the backup. The last check finds "Tobin" again only if the restore really wrote the
  // record.
  Db().Exec("UPDATE PBNEW SET FNAME = 'Toby' WHERE REG_NO = 12");

  prompts_.Clear();
  CBackupRestoreDlg restore(context_, Db(), {});
  Click(restore, "restoreRadio");
  Click(restore, "restoreSelected");  // the list comes from the default folder's backup
  ASSERT_EQ(restore.RestoreList()->topLevelItemCount(), 1);
  // Opening the list selects nobody, so the first OK only asks for a selection. The dialog stays
  // usable, and the second OK below runs the restore.
  Press(restore, "okButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kSelectPatientsFirst});
  SelectRow(restore.RestoreList(), "12");
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::Yes);  // replace the patient the database holds
  Press(restore, "okButton");
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  // The question gives the count in its box and the records in its scrolled details.
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("The patient database already holds 1 record of this backup."))
      << prompts_.Texts()[0];
  // The details show the record as the database holds it now, "Toby", because that is the one
  // about to be replaced.
  EXPECT_EQ(prompts_.Requests()[0].details, "12 Toby J Castell\n");
  EXPECT_TRUE(prompts_.Texts()[1].starts_with(kRestoreDone)) << prompts_.Texts()[1];
  // Both the question and the end name the copy kept before the restore, as a path of this system.
  const std::size_t copy = prompts_.Texts()[0].find("/BeforeRestore ");
  ASSERT_NE(copy, std::string::npos) << prompts_.Texts()[0];
  EXPECT_EQ(prompts_.Texts()[0].find('\\'), std::string::npos) << prompts_.Texts()[0];
  // The copy's name runs from "/BeforeRestore " up to the next comma. It is cut out of the
  // question and not written here, and the closing message must contain the same piece.
  const std::string name = prompts_.Texts()[0].substr(copy, prompts_.Texts()[0].find(',', copy) - copy);
  EXPECT_NE(prompts_.Texts()[1].find(name), std::string::npos) << prompts_.Texts()[1];
  EXPECT_EQ(Rows("PBNEW WHERE REG_NO = 12 AND FNAME = 'Tobin'"), 1);
}

// A restore of one patient, undone from its safety copy as its message says: the copy offers that patient only,
// and a Restore of All Patients from it (the dialog's first choice) leaves everyone else as he is by then. The
// files the backup lacks are counted in the box and named in its details.
TEST_F(BackupDialogs, AOnePatientRestoreIsUndoneFromItsSafetyCopyAndTheOthersStayAsTheyAre) {
  // A second patient of the same physician, who must come through both the restore and its undoing
  // unchanged.
  AddPatient(15, 1, "Miss", "Pia", "", "Lowry");
  {
    CBackupRestoreDlg backup(context_, Db(), {});
    Click(backup, "backupAll");
    Press(backup, "okButton");
  }
  const fs::path caseRecord = Root() / "Patdata" / "12.cas";
  platform::AtomicWriteFile(caseRecord, std::string_view("today's case"));
  // The case file is written to the patient data after the backup and removed from the backup, so
  // the restore meets a file that only the patient data have. fs::remove just returns false if the
  // backup never had one.
  fs::remove(Folder() / "Patdata" / "12.cas");
  Db().Exec("UPDATE PBNEW SET FNAME = 'Toby' WHERE REG_NO = 12");
  prompts_.Clear();
  {
    CBackupRestoreDlg restore(context_, Db(), {});
    Click(restore, "restoreRadio");
    Click(restore, "restoreSelected");
    SelectRow(restore.RestoreList(), "12");
    prompts_.Queue(PromptAnswer::Yes);
    Press(restore, "okButton");
  }
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  const platform::PromptRequest& done = prompts_.Requests()[1];
  EXPECT_NE(done.text.find("Files the backup lacks, of which the patient data keep their own: 1 file, named in the "
                           "details."),
            std::string::npos)
      << done.text;
  // The message gives only the number of files, and the path stands in the details alone. A long
  // list of files therefore cannot swell the message.
  EXPECT_EQ(done.text.find(caseRecord.string()), std::string::npos) << done.text;
  EXPECT_NE(done.details.find(caseRecord.string()), std::string::npos) << done.details;
  EXPECT_EQ(Rows("PBNEW WHERE REG_NO = 12 AND FNAME = 'Tobin'"), 1);

  // This change is made after the safety copy was taken. If undoing the restore wrote anyone but
  // patient 12, the city would be lost.
  Db().Exec("UPDATE PBNEW SET CITY = 'Changed after' WHERE REG_NO = 15");
  auto st = Db().Prepare("SELECT FOLDER FROM BACKREST WHERE KIND = 'Before Restore'");
  ASSERT_TRUE(st.Step());
  // BACKREST keeps the folder of the safety copy without a trailing slash. Made the default backup
  // folder, the copy can be restored from like an ordinary backup.
  context_.m_strBackupPath = st.ColumnText(0) + "/";
  prompts_.Clear();
  CBackupRestoreDlg undo(context_, Db(), {});
  Click(undo, "restoreRadio");
  Click(undo, "restoreSelected");
  ASSERT_EQ(undo.RestoreList()->topLevelItemCount(), 1);
  EXPECT_EQ(undo.RestoreList()->topLevelItem(0)->text(0), "12");
  // All Patients means all the patients in the backup being read, and the safety copy holds just
  // one.
  Click(undo, "restoreAll");
  prompts_.Queue(PromptAnswer::Yes);
  Press(undo, "okButton");
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  // The question now shows "Tobin", which the first restore brought back, as the record to be
  // replaced. Afterwards the database holds "Toby" again, the name from before that restore.
  EXPECT_NE(prompts_.Requests()[0].details.find("12 Tobin"), std::string::npos) << prompts_.Requests()[0].details;
  EXPECT_TRUE(prompts_.Texts()[1].starts_with(kRestoreDone)) << prompts_.Texts()[1];
  // Empty details mean that no file was lacking this time, unlike in the first restore.
  EXPECT_TRUE(prompts_.Requests()[1].details.empty()) << prompts_.Requests()[1].details;
  EXPECT_EQ(Rows("PBNEW WHERE REG_NO = 12 AND FNAME = 'Toby'"), 1);
  EXPECT_EQ(Rows("PBNEW WHERE REG_NO = 15 AND CITY = 'Changed after'"), 1);
  EXPECT_EQ(platform::ReadFileText(caseRecord), "today's case");
}

// A backup through the dialog shows how far it is, from its first step to its end, over the dialog.
TEST_F(BackupDialogs, ABackupShowsHowFarItIs) {
  CBackupRestoreDlg backup(context_, Db(), {});
  Click(backup, "backupAll");
  // The watch has to exist before OK is pressed, because the whole backup runs inside that press.
  // It looks for the progress display by its object name.
  ProgressWatch watch("backupProgress");
  Press(backup, "okButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kBackupDone});
  // Each entry pairs a text with a value. Two are expected: the start at 0, and the end at 100
  // with the running text behind the dialog's title.
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[0].second, 0);
  EXPECT_EQ(watch.seen[1], std::make_pair(QString("Backup & Restore: ") + kBackupRunning, 100));
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 1u);
}

// A backup that runs out of room, in the copy of a patient's file (the disk fills up midway) or in the copy of the
// database (a file may grow no further): the message says why in words of its own (never the database library's
// "not an error"), the dialog stays open, no backup is left in the folder and nothing is recorded as backed up.
TEST_F(BackupDialogs, ABackupThatRunsOutOfRoomSaysSoAndRecordsNothing) {
  platform::AtomicWriteFile(Root() / "Patdata" / "12.cas", std::string(20000, 'n'));
  // The rows are counted beforehand and compared later, so the test does not rely on the table
  // being empty at the start.
  const int recorded = Rows("BACKREST");
  const struct {
    const char* name;
    bool diskFull;  // else the database's copy may grow no further
    // Only the beginning of the message is compared, so it may go on with further details.
    std::string told;
  } cases[] = {
      {"the disk full", true, kBackupFolderFull + Folder().string()},
      {"a file that may grow no further", false, "The database file could not be read or written (a disk error)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.Clear();
    CBackupRestoreDlg backup(context_, Db(), {});
    Click(backup, "backupAll");
    {
      std::optional<platform::FileSizeLimit> limit;
      // Each file copy now fails as if the disk were full. The fault is set through a free
      // function and would outlast this block, so it is taken away again right after the press,
      // before the next case runs.
      if (c.diskFull) platform::SetCopyWriteFault([](const fs::path&) { return ENOSPC; });
      // 2 * 4096 + 100 is 8292 bytes, so a file may grow past two blocks of 4096 and fails partway
      // through the third. The limit ends with the block, and the checks below run without it.
      if (!c.diskFull) limit.emplace(2 * 4096 + 100);
      Press(backup, "okButton");
      platform::SetCopyWriteFault({});
    }
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    const std::string told = prompts_.Texts()[0];
    EXPECT_TRUE(told.starts_with(c.told)) << told;
    EXPECT_EQ(told.find("not an error"), std::string::npos) << told;
    EXPECT_NE(backup.result(), QDialog::Accepted);
    EXPECT_EQ(Rows("BACKREST"), recorded);
    // An unfinished database must not be left behind, because a later restore would take it for a
    // backup.
    EXPECT_FALSE(fs::exists(BackupDatabasePath(Folder())));
  }
}

TEST_F(BackupDialogs, AMissingBackupDatabaseIsReported) {
  // This folder is never created. The missing backup is reported as soon as the list of patients
  // is asked for, before OK is pressed.
  context_.m_strBackupPath = (other_ / "empty").string() + "/";
  CBackupRestoreDlg dialog(context_, Db(), {});
  Click(dialog, "restoreRadio");
  Click(dialog, "restoreSelected");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{NoBackupDatabaseMessage(context_.m_strBackupPath)});
}

TEST_F(BackupDialogs, AutoBackupKeepsTheFolderAndFrequencyItIsGiven) {
  CAutoBackupDlg dialog(context_, Settings(), {});
  EXPECT_EQ(Child<QLineEdit>(dialog, "folderEdit")->text().toStdString(), context_.m_strBackupPath);
  // Without a frequency, accept() only shows a message. The dialog goes on, and the same object is
  // used for the rest of the test.
  dialog.accept();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kSelectFrequency});
  const fs::path chosen = other_ / "auto";
  fs::create_directories(chosen);
  QueueFolder(chosen);
  Press(dialog, "browseButton");
  EXPECT_EQ(dialog.Folder(), chosen.string() + "/");
  Click(dialog, "weeklyRadio");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Accepting stores the folder in two places: in the settings for later runs, and in context_ so
  // that the running program uses it at once.
  EXPECT_EQ(Setting("AutoBackup", "path"), chosen.string() + "/");
  EXPECT_EQ(Setting("AutoBackup", "frequency"), "Weekly");
  EXPECT_EQ(context_.m_strBackupPath, chosen.string() + "/");
  // A new dialog takes its choice from the settings, which shows that what was written can be read
  // back.
  CAutoBackupDlg again(context_, Settings(), {});
  EXPECT_TRUE(Child<QRadioButton>(again, "weeklyRadio")->isChecked());
}

TEST_F(BackupDialogs, AutoBackupSettingsThatCannotBeWrittenKeepTheDialogOpen) {
  // The settings file turns into a folder once the dialog has read it.
  const fs::path unwritable = other_ / "LumetraD.ini";
  platform::ProfileFile settings(unwritable);
  CAutoBackupDlg dialog(context_, settings, {});
  // With an entry inside, the path is a folder that is not empty, so it can be neither opened for
  // writing nor replaced by a file.
  fs::create_directories(unwritable / "inside");
  Click(dialog, "dailyRadio");
  dialog.accept();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Error Writing to ini file"});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // The context keeps the old folder, so the program and its settings do not drift apart when the
  // write fails.
  EXPECT_EQ(context_.m_strBackupPath, Folder().string() + "/");
}

TEST_F(BackupDialogs, TheVersion7FolderDialogAnswersYesNoOrCancel) {
  for (auto [button, result] :
       {std::pair{"yesButton", CRestoreOldDbDlg::kIdYes}, std::pair{"noButton", CRestoreOldDbDlg::kIdNo},
        std::pair{"cancelButton", CRestoreOldDbDlg::kIdCancel}}) {
    // The path is only handed through: it need not exist, and Folder() returns it unchanged
    // whichever button is pressed.
    CRestoreOldDbDlg dialog("/srv/old/", {});
    Press(dialog, button);
    // Three results are told apart, so the caller can distinguish No from Cancel, which accepted
    // and rejected alone would not allow.
    EXPECT_EQ(dialog.result(), result) << button;
    EXPECT_EQ(dialog.Folder(), "/srv/old/");
  }
}

TEST_F(BackupDialogs, ToolsOpensBothDialogsAndADueBackupIsTakenAtStart) {
  // The settings must be in place before Start(), which takes the due backup. With "Daily" and no
  // backup in the folder yet, one is due.
  Settings().WriteString("AutoBackup", "path", Folder().string() + "/");
  Settings().WriteString("AutoBackup", "frequency", "Daily");
  auto app = Start();
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 1u);  // the automatic backup of the whole database
  // No answers are queued for these two dialogs, and the runner just records that they were
  // opened. The list below is compared as a whole, so it also shows that the backup at the start
  // opened no modal dialog.
  for (int id : {cmd::kBackupRestore, cmd::kAutoBackup}) {
    QAction* action = Command(*app, id);
    ASSERT_TRUE(action && action->isEnabled()) << id;
    action->trigger();
  }
  EXPECT_EQ(runner_.ClassNames(), (std::vector<QString>{"carnelio::CBackupRestoreDlg", "carnelio::CAutoBackupDlg"}));
  app->ExitInstance();
}

}  // namespace
}  // namespace carnelio
