/*
 * Starts the whole program in-process against prepared settings and a patient database, and checks
 * whether it comes up, what it says, which dialogs it opens and what it leaves in the settings. A
 * test writes settings and physicians first, then queues the dialog handlers and calls
 * InitInstance, because the log-in dialogs run inside that call. What a dialog shows is checked by
 * its handler while it is open; the context, the prompts and the main window are checked once the
 * start has returned. ExitInstance ends each run and may write to the settings again, so what the
 * log-in stored there is read before it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/ProgressWatch.h"
#include "controls/PleaseWaitDlg.h"
#include "controls/TextProgressCtrl.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ProgramStartupCheck.h"

namespace {

constexpr const char* kMissing = "(missing)";

// Finds the splash by its object name among the top-level widgets, so it also works from inside a
// dialog handler, while InitInstance has not returned yet. A splash that exists but is hidden does
// not count.
bool SplashShowing() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "CSplashDlg" && w->isVisible()) return true;
  return false;
}

// Reads in binary mode so that two readings can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class CarnelioStartup : public CarnelioTest {
 protected:
  // A value equal to kMissing is skipped, not erased: a key left by an earlier call keeps its old
  // value. A test that loops over cases therefore deletes such a key first.
  void WritePhysicianInfo(const char* iddr, const char* name, const char* promptPwd) {
    for (auto [key, value] : {std::pair{"IDDR", iddr}, {"Name", name}, {"PROMPTPWD", promptPwd}})
      if (std::string(value) != kMissing) Settings().WriteString("Physician Info", key, value);
  }
};

// Each row is one start. The stored password counts before PROMPTPWD: physician 1 has one and is
// asked even with PROMPTPWD 0 or missing, while physician 2, whose password is empty, is asked
// only with PROMPTPWD 1. The first row, number 0 beside a physician's name, ends the start with
// neither a dialog nor a message.
TEST_F(CarnelioStartup, FollowsThePhysicianSettingsAndAsksWhoeverHasAPassword) {
  AddPhysician(1);
  SetPassword(1, "sample42");
  AddPhysician(2, "Pellam", "Oster");
  SetPassword(2, "");
  struct Case {
    const char* iddr;
    const char* name;
    const char* promptPwd;
    const char* dialog;  // the dialog start-up opens, "" for none
    bool passes;         // the dialog's handler gives the right answer (or the dialog is cancelled)
    bool starts;
  } cases[] = {
      {"0", "Dr. Anselm Darrow", "1", "", false, false},
      {"2", "Dr. Pellam Oster", "1", "carnelio::CPhysicianPasswordDlg", true, true},
      {"1", "Dr. Anselm Darrow", "1", "carnelio::CPhysicianPasswordDlg", false, false},
      {"1", "Dr. Anselm Darrow", "0", "carnelio::CPhysicianPasswordDlg", true, true},  // a password is always asked
      {"1", "Dr. Anselm Darrow", kMissing, "carnelio::CPhysicianPasswordDlg", true, true},
      {"2", "Dr. Pellam Oster", "0", "", false, true},
      {"2", "Dr. Pellam Oster", kMissing, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.iddr) + " " + c.name + " " + c.promptPwd);
    // All three keys go, because the row before may have written one that this row leaves out.
    // Otherwise the rows with PROMPTPWD missing would still find the 0 of the row above them.
    Settings().DeleteKey("Physician Info", "IDDR");
    Settings().DeleteKey("Physician Info", "Name");
    Settings().DeleteKey("Physician Info", "PROMPTPWD");
    WritePhysicianInfo(c.iddr, c.name, c.promptPwd);
    platform::ScriptedModalRunner modal;
    // Queued for every row, even where no dialog is expected; there the handler stays unused and
    // ClassNames must be empty.
    modal.Queue([&c](QDialog& dialog) {
      EXPECT_TRUE(SplashShowing());
      if (!c.passes) return int(QDialog::Rejected);
      EXPECT_EQ(dialog.findChild<QLineEdit*>("idEdit")->text(), c.iddr) << "the IDDR physician is asked";
      // For physician 2 the empty password is the right answer, so OK on an empty field has to
      // pass.
      Type(dialog, "passwordEdit", std::string(c.iddr) == "1" ? "sample42" : "");
      Press(dialog, "okButton");
      // Hands back the dialog's own verdict after OK, so a password that the dialog refused would
      // not count as passed.
      return dialog.result();
    });
    prompts_.Clear();
    carnelio::CCarnelioApp app;
    EXPECT_EQ(app.InitInstance(), c.starts);
    EXPECT_EQ(modal.ClassNames(),
              std::string(c.dialog).empty() ? std::vector<QString>{} : std::vector<QString>{c.dialog});
    EXPECT_TRUE(prompts_.Texts().empty());
    // Checked for refused starts too: the splash must not outlive InitInstance on either path.
    EXPECT_FALSE(SplashShowing());
    if (c.starts) {
      EXPECT_TRUE(app.MainFrame()->isVisible());
      EXPECT_EQ(app.Context().m_strActivePhysicianId, c.iddr);
      EXPECT_EQ(app.Context().m_strActivePhysicianName, c.name);
      EXPECT_EQ(app.Context().m_strBackupPath, "C:\\Patdata\\");
    }
    // Called after a refused start as well, so leaving has to work for a program that never got
    // past the log-in.
    app.ExitInstance();
  }
}

// The settings are a hint, never a credential: a physician number that names no physician of the table exactly
// (empty or missing included) is told and another physician is chosen, who gives his password. Until he has, there
// is no main window, so no command (restore, import, backup, lists, reports) can be reached; a cancelled choice
// ends the program. The settings' no-physician-yet marker beside a physician of the table names no one either: no
// first-physician form, whose physician would become the practice's default. With no physician left, one is entered.
TEST_F(CarnelioStartup, APhysicianNumberThatNamesNoOneIsRefused) {
  AddPhysician(1);
  SetPassword(1, "sample42");
  AddPhysician(2, "Pellam", "Oster");
  SetPassword(2, "");
  // Removing physician 2 from both tables gives the "deleted" row a number that was valid once. Of
  // the two, only physician 1 is left to choose.
  Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2; DELETE FROM PHYSIPWD WHERE IDDR = 2");  // deleted meanwhile
  struct Case {
    const char* what;
    const char* iddr;
    // Rows without a name of their own use this one, so their number decides the outcome. The two
    // marker rows set LUMETRA instead, and then even the valid number 1 is refused.
    const char* name = "Dr. Pellam Oster";
  } cases[] = {{"empty", ""},        {"missing", kMissing},         {"unparsable", "1.0"}, {"unknown", "7"},
               {"deleted", "2"},     {"marker", "0", "LUMETRA"},   {"marker and a physician", "1", "LUMETRA"}};
  for (const Case& c : cases) {
    for (bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (cancel ? " cancelled" : ""));
      // IDDR is the only value that can be kMissing here; the other two are overwritten in each
      // round. Without the deletion the "missing" row would find whatever number the round before
      // left.
      Settings().DeleteKey("Physician Info", "IDDR");
      WritePhysicianInfo(c.iddr, c.name, "0");
      // Declared before the runner because both handlers hold a reference to it and look at its
      // main window while InitInstance is still running.
      carnelio::CCarnelioApp app;
      platform::ScriptedModalRunner modal;
      modal.Queue([&app, cancel](QDialog& choose) {
        EXPECT_EQ(app.MainFrame(), nullptr) << "a command is within reach before the log-in";
        if (cancel) return int(QDialog::Rejected);
        // The cast is unchecked and relies on the chooser being the first dialog to open;
        // ClassNames confirms that order only afterwards.
        static_cast<carnelio::CChoosePhysicianDlg&>(choose).Panel().SelectRow(0);
        Press(choose, "openButton");
        return choose.result();
      });
      // In the cancelled round this second handler stays unused, and the class list must then hold
      // the chooser alone.
      modal.Queue([&app](QDialog& password) {
        EXPECT_EQ(app.MainFrame(), nullptr) << "a command is within reach before the password";
        EXPECT_EQ(password.findChild<QLineEdit*>("idEdit")->text(), "1");
        Type(password, "passwordEdit", "sample42");
        Press(password, "okButton");
        return password.result();
      });
      prompts_.Clear();
      // A missing number is reported like an empty one, so the text of kMissing must not get into
      // the expected message.
      const std::string shown = std::string(c.iddr) == kMissing ? "" : c.iddr;
      ASSERT_EQ(app.InitInstance(), !cancel);
      const bool marker = std::string(c.name) == "LUMETRA";  // names no physician, whatever the number
      // Exactly one message is expected. For "unknown" it is UnknownPhysicianMessage("7", true);
      // the flag is true here, where a physician can still be chosen, and false in the last part,
      // where the table is empty.
      EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{marker ? suite::kSettingsNameNoPhysician
                                                                  : suite::UnknownPhysicianMessage(shown, true)});
      if (cancel) {
        EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"carnelio::CChoosePhysicianDlg"});
        EXPECT_EQ(app.MainFrame(), nullptr);
      } else {
        EXPECT_EQ(modal.ClassNames(),
                  (std::vector<QString>{"carnelio::CChoosePhysicianDlg", "carnelio::CPhysicianPasswordDlg"}));
        EXPECT_EQ(app.Context().m_strActivePhysicianId, "1");
        EXPECT_EQ(app.Context().m_strActivePhysicianName, "Dr. Anselm Darrow");
        // Read before ExitInstance, because leaving sets this entry back to 0.
        EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");
      }
      app.ExitInstance();
    }
  }

  // With both tables empty nobody can be chosen, so a number that names no one leads to the form
  // for a first physician instead of the chooser.
  Db().Exec("DELETE FROM PHYSIDAT; DELETE FROM PHYSIPWD");
  WritePhysicianInfo("1", "Dr. Anselm Darrow", "0");
  platform::ScriptedModalRunner modal;  // the first physician dialog, cancelled
  prompts_.Clear();
  carnelio::CCarnelioApp app;
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{suite::UnknownPhysicianMessage("1", false)});
  EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"carnelio::CDefaultPhysicianDlg"});
  app.ExitInstance();
}

TEST_F(CarnelioStartup, EndsAtAMissingOrUnreadableDatabaseWritingNothing) {
  WritePhysicianInfo("2", "Dr. Pellam Oster", "0");
  const char* databases[] = {"missing", "damaged"};
  for (const char* database : databases) {
    SCOPED_TRACE(database);
    std::filesystem::path file = platform::db::PatientDatabasePath(Root());
    std::filesystem::remove(file);
    // SQLite keeps recent commits in this side file. It belongs to the database just removed, so
    // it has to go too; removing a file that is not there is no error.
    std::filesystem::remove(file.string() + "-wal");
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the program starts.
    if (std::string(database) == "damaged") std::ofstream(file) << "not a database, only some text";
    // Taken before the start and compared after ExitInstance, so that a write by either of them
    // shows up.
    std::string before = FileText(Settings().Path());
    prompts_.Clear();
    carnelio::CCarnelioApp app;
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance();
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    EXPECT_TRUE(prompts_.Texts()[0].ends_with("Path To Database Incorrect. Cannot Proceed."));
    EXPECT_EQ(FileText(Settings().Path()), before);
  }
}

TEST_F(CarnelioStartup, TheFirstPhysicianBecomesActiveAndTheExitForgetsWhoWasActive) {
  WritePhysicianInfo("0", "LUMETRA", kMissing);
  // A left-over number: the start must put 7 into the context in its place, and the exit must
  // overwrite it in the settings.
  Settings().WriteString("Active Physician", "IDDR", "5");
  Settings().WriteString("AutoBackup", "path", "/srv/backup");
  platform::ScriptedModalRunner modal;
  modal.Queue([](QDialog& first) {
    Type(first, "IDDR", "7");
    Type(first, "FNAME", "Ysolde");
    Type(first, "LNAME", "Marrin");
    Press(first, "okButton");
    return first.result();
  });
  prompts_.Queue(platform::PromptAnswer::No);
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Context().m_strActivePhysicianId, "7");
  EXPECT_EQ(app.Context().m_strActivePhysicianName, "Dr. Ysolde Marrin");
  EXPECT_EQ(app.Context().m_strBackupPath, "/srv/backup");
  EXPECT_EQ(app.ExitInstance(), 0);
  // The exit writes the same pair, 0 and LUMETRA, that stood for no physician in the settings at
  // the top of this test.
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "0");
  EXPECT_EQ(Setting("Active Physician", "Name"), "LUMETRA");
}

TEST_F(CarnelioStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  // Settings and physician must be in place before the check runs the program. PROMPTPWD 0 and no
  // password set here keep the log-in dialog away.
  WritePhysicianInfo("2", "Dr. Pellam Oster", "0");
  AddPhysician(2, "Pellam", "Oster");
  platform::ExpectStartsAndEnds<carnelio::CCarnelioApp>("Carnelio");
}

TEST_F(CarnelioStartup, HelpAboutRollsCarneliosOwnCredits) {
  WritePhysicianInfo("2", "Dr. Pellam Oster", "0");
  AddPhysician(2, "Pellam", "Oster");
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  // Made after the start, so that ClassNames lists only what the menu command opens.
  platform::ScriptedModalRunner modal;
  QString title;
  modal.Queue([&title](QDialog& about) {
    title = about.windowTitle();
    return int(QDialog::Accepted);
  });
  QAction* action = app.MainFrame()->findChild<QAction*>("aboutAction");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "&About Carnelio...");
  action->trigger();
  EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"controls::CAboutDlg"});
  EXPECT_EQ(title, "About Carnelio");
  app.ExitInstance();
}

// Reports through the menu's real commands, with a current patient (the menu asks for one).
TEST_F(CarnelioStartup, ReportCommandsOpenTheirDialogs) {
  WritePhysicianInfo("2", "Dr. Pellam Oster", "0");
  AddPhysician(2, "Pellam", "Oster");
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  // The number goes straight into the context, without a patient being opened. UpdateAll then has
  // the commands look at it, which the isEnabled check below depends on.
  app.Context().m_strPatRegNo = "4";
  app.MainFrame()->Commands().UpdateAll();
  platform::ScriptedModalRunner modal;
  std::vector<int> counts;
  // Builds a handler that notes the number of tabs, the number of rows in the named tree, or both,
  // depending on what the dialog has. The three dialogs leave 0, 9 and 2, one number each, and 9
  // against 2 tells apart the two sheets, which share a class.
  const auto count = [&counts](const char* list) {
    return [&counts, list](QDialog& dialog) {
      if (auto* pages = dialog.findChild<QTabWidget*>("pages")) counts.push_back(pages->count());
      if (auto* rows = dialog.findChild<QTreeView*>(list)) counts.push_back(rows->model()->rowCount());
      return int(QDialog::Rejected);
    };
  };
  modal.Queue(count("patientList"));
  modal.Queue(count(""));
  modal.Queue(count(""));
  // The order of the commands must match the order of the handlers queued above, since the first
  // one looks for the patient list.
  for (int id : {carnelio::cmd::kOpenReport, carnelio::cmd::kNewReport, carnelio::cmd::kPrescriptionPrint}) {
    QAction* action = app.MainFrame()->Commands().Action(id);
    ASSERT_NE(action, nullptr) << id;
    EXPECT_TRUE(action->isEnabled()) << id;
    action->trigger();
  }
  EXPECT_EQ(modal.ClassNames(),
            (std::vector<QString>{"carnelio::COpenReportDlg", "carnelio::CReportSheet", "carnelio::CReportSheet"}));
  EXPECT_EQ(counts, (std::vector<int>{0, 9, 2}));  // no patients of this physician; nine pages; two pages
  app.ExitInstance();
}

// A start with an automatic backup due shows a window over the splash that tells how far the backup is.
TEST_F(CarnelioStartup, TheAutomaticBackupShowsHowFarItIs) {
  WritePhysicianInfo("1", "Dr. Anselm Darrow", "0");
  AddPhysician(1);
  const std::filesystem::path folder = Root().parent_path() / "backup";
  std::filesystem::create_directories(folder);
  Settings().WriteString("AutoBackup", "path", folder.string() + "/");
  Settings().WriteString("AutoBackup", "frequency", "Daily");
  // Has to exist before InitInstance, because the backup begins and ends inside that call.
  carnelio::ProgressWatch watch("autoBackupProgress");
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[0].second, 0);
  EXPECT_EQ(watch.seen[1].second, 100);
  EXPECT_EQ(watch.seen[1].first, "Auto Backup: Taking the Auto Backup   Please Wait...");
  EXPECT_TRUE(std::filesystem::exists(suite::BackupDatabasePath(folder)));
  EXPECT_TRUE(prompts_.Texts().empty());
  app.ExitInstance();
}

// A start clears the pages that a killed run left in the data root; a page that a running program shows stays.
TEST_F(CarnelioStartup, AStartClearsThePagesAKilledRunLeft) {
  WritePhysicianInfo("2", "Dr. Pellam Oster", "0");
  AddPhysician(2, "Pellam", "Oster");
  const std::filesystem::path metmad = Root() / "MetMad";
  std::filesystem::create_directories(metmad);
  // A plain file that no object in this test holds on to, so the start treats it as left over. The
  // page written next comes with an object that stays in scope past the start, and that page must
  // survive.
  platform::AtomicWriteFile(metmad / "template.html", std::string_view("<html>Castell</html>"), 0600);
  const platform::GeneratedPageFile shown = platform::WriteGeneratedPage(metmad / "SendPriew.html", "<html>x</html>");
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_FALSE(std::filesystem::exists(metmad / "template.html"));
  EXPECT_TRUE(std::filesystem::exists(metmad / "SendPriew.html"));
  app.ExitInstance();
}
