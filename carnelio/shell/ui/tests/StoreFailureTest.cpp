// Every form of Carnelio that saves or loads, through the running program, with the patient database read-only,
// held by another program's write, unreadable (a table gone), and with a settings file that cannot be written:
// each says why, keeps what was typed, and the program goes on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CGenInfoPage.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/ui/PatientFields.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/BinaryIO.h"
#include "platform/db/Transaction.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

// Each value needs its own branch in NameOf, CauseOf and Impose. A failure that changes a file or
// holds a lock also needs its undoing in the loop of the first test, or it would spill over into
// the next case.
enum class Failure { ReadOnly, Busy, TableGone, DamagedPage, SettingsUnwritable };

// Used only for the trace that tells which run of a case went wrong.
const char* NameOf(Failure f) {
  switch (f) {
    case Failure::ReadOnly: return "read-only";
    case Failure::Busy: return "held by another program";
    case Failure::TableGone: return "table gone";
    case Failure::DamagedPage: return "damaged page";
    case Failure::SettingsUnwritable: return "settings unwritable";
  }
  return "";
}

// What the user reads first for each failure.
const char* CauseOf(Failure f) {
  // The test looks for these words anywhere in the first error, so a form may put its own words
  // around them.
  switch (f) {
    case Failure::ReadOnly: return "The database file cannot be written.";
    case Failure::Busy: return "The database is in use by another program. Please try again.";
    case Failure::TableGone: return "The database reported an error.";
    case Failure::DamagedPage: return "The database file is damaged or is not a database.";
    case Failure::SettingsUnwritable: return "The setting could not be kept: the settings file cannot be written.";
  }
  return "";
}

// Works with two connections to one database: app.Db() is the program's own, while the fixture's
// Db() plays the other program, which holds locks and renames tables from outside.
class StoreFailures : public CarnelioMainWindow {
 protected:
  // Gives patient 12 a visit and one diagnosis. The case that fails to delete from the diagnosis
  // history counts on finding exactly one top-level item afterwards.
  StoreFailures() {
    AddVisit(12);
    suite::CDiagSet(Db()).AddNew({12, 1, platform::db::DateTime::Date(2024, 1, 9), "Coryza", "Nux-v", 0}, {1});
  }


  // Brings the failure about; `table` is the one a load reads.
  void Impose(Failure failure, CCarnelioApp& app, const char* table) {
    switch (failure) {
      case Failure::ReadOnly: app.Db()->Exec("PRAGMA query_only = 1"); break;
      case Failure::Busy:
        sqlite3_busy_timeout(app.Db()->Handle(), 50);  // the program's own wait would only make the test slow
        // The transaction stays open in the member after Impose returns, so the form's save runs
        // into it; the test ends it with holder_.reset().
        holder_.emplace(Db());
        break;
      case Failure::TableGone:
        // The rows survive under the new name, so renaming the table back restores everything.
        // Until then a query that names the table fails.
        Db().Exec(std::string("ALTER TABLE \"") + table + "\" RENAME TO \"GONE\"");
        break;
      case Failure::DamagedPage: DamagePage(table); break;
      case Failure::SettingsUnwritable:  // its lock cannot be taken
        // A directory in place of the lock file cannot be opened for writing. The old file has to
        // go first, because no directory can be made where a file of that name stands.
        std::filesystem::remove(SettingsLock());
        std::filesystem::create_directory(SettingsLock());
        break;
    }
  }

  // Spelled out here and not derived from Settings().Path(): if the settings file or its lock gets
  // another name or folder, this must follow, or the failure is no longer brought about.
  std::filesystem::path SettingsLock() const { return Root().parent_path() / "cfg" / "LumetraD.ini.lock"; }

  // Writes over the first page of `table` in the database file, as a disk fault would; RepairPage puts it back.
  void DamagePage(const char* table) {
    // Moves everything from the write-ahead log into the main file and empties the log. Otherwise
    // a newer copy of the page could be read from the log and the damage would go unnoticed.
    Db().Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    auto root = Db().Prepare(std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'");
    auto size = Db().Prepare("PRAGMA page_size");
    ASSERT_TRUE(root.Step() && size.Step());
    const long pageSize = long(size.ColumnInt(0));
    // SQLite numbers pages from 1, hence the minus one: root page 5 with pages of 4096 bytes
    // starts at byte 16384. The string is sized to a full page so that the read below can fill it.
    damaged_ = {(long(root.ColumnInt(0)) - 1) * pageSize, std::string(std::size_t(pageSize), '\0')};
    // Opening for both reading and writing keeps the content; opening for writing alone would
    // empty the file.
    std::fstream file(Db().Path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(damaged_.first);
    file.read(damaged_.second.data(), pageSize);
    // Reading has moved the position to the end of the page, and a file stream needs a seek
    // between reading and writing anyway.
    file.seekp(damaged_.first);
    file << std::string(std::size_t(pageSize), '\x5a');
  }
  // Needs a DamagePage before it. It puts back the old bytes as they were, so nothing may have
  // written to that page in between.
  void RepairPage() {
    std::fstream file(Db().Path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(damaged_.first);
    file << damaged_.second;
  }

  // The cases are built once and run for several failures, so each reads the failure from here
  // when it runs; the loop must set it before calling run.
  Failure current_ = Failure::ReadOnly;
  std::pair<long, std::string> damaged_;  // where the page damaged lies, and what it held
  std::optional<platform::db::Transaction> holder_;  // another program's write in progress
  platform::ScriptedModalRunner modal_;
};

// The table name is used twice: run passes it to Impose, and the loop takes it from here to rename
// the table back. The two must agree. Saves leave it empty.
struct StoreCase {
  const char* form;
  std::vector<Failure> failures;
  const char* table;  // read by a load
  // Runs the form up to the save or load that fails; checks afterwards that what was typed is kept.
  std::function<void(CCarnelioApp&)> run;
};

}  // namespace

TEST_F(StoreFailures, EachFormSaysWhyKeepsItsDataAndTheProgramGoesOn) {
  using F = Failure;
  // In the save and delete cases the form is opened first and the failure imposed after, so that
  // only the write fails. In the load cases the failure comes first, because showing or
  // constructing the form already reads.
  const std::vector<StoreCase> cases = {
      {"patient form: save", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& form = Show<CEditCtrlView>(app, view::kPatientDetails);
         QLineEdit* first = form.Fields().Edit("firstName");
         first->setText("Tobias");
         // setText does not send textEdited, so the signal is sent by hand; it stands for the
         // user's typing.
         emit first->textEdited("Tobias");
         Impose(current_, app, "");
         EXPECT_FALSE(form.SaveChanges());
         EXPECT_EQ(first->text(), "Tobias");
         // The form must still count as changed, so that the save can be tried again.
         EXPECT_TRUE(form.IsModified());
       }},
      {"follow-up: save", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& view = Show<CFollowUp>(app, view::kFollowUp);
         view.findChild<QPlainTextEdit*>("complaints")->setPlainText("Better");
         view.findChild<QPlainTextEdit*>("prescription")->setPlainText("Puls");
         Impose(current_, app, "");
         EXPECT_FALSE(view.OnSave());
         EXPECT_EQ(view.findChild<QPlainTextEdit*>("complaints")->toPlainText(), "Better");
         // The count stays at 2: a visit that was not stored must not appear in the list.
         EXPECT_EQ(view.findChild<QTableWidget*>("followUpList")->rowCount(), 2);
       }},
      {"follow-up: delete", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& view = Show<CFollowUp>(app, view::kFollowUp);
         view.SelectRow(0);
         Impose(current_, app, "");
         // Answers the question before the deletion, so that the database refuses it and not the
         // user. The row must then still be there.
         prompts_.Queue(PromptAnswer::Yes);
         view.OnDelete();
         EXPECT_EQ(view.findChild<QTableWidget*>("followUpList")->rowCount(), 2);
       }},
      {"follow-up: load", {F::TableGone}, "FOLLOW", [this](CCarnelioApp& app) {
         Impose(current_, app, "FOLLOW");
         Show<CFollowUp>(app, view::kFollowUp);
       }},
      {"diagnosis history: delete", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& view = Show<CDiagHistView>(app, view::kDiagnosisHistory);
         Impose(current_, app, "");
         prompts_.Queue(PromptAnswer::Yes);
         view.OnDelete();
         EXPECT_EQ(view.findChild<QTreeWidget*>()->topLevelItemCount(), 1);
       }},
      {"diagnosis history: load", {F::TableGone, F::DamagedPage}, "CASEANL", [this](CCarnelioApp& app) {
         // The same load fails in two ways: with the table gone the query finds no such table,
         // with the page damaged it finds the table but cannot read it.
         Impose(current_, app, "CASEANL");
         Show<CDiagHistView>(app, view::kDiagnosisHistory);
       }},
      {"diagnosis: load", {F::TableGone, F::DamagedPage}, "CASEANL", [this](CCarnelioApp& app) {
         platform::AtomicWriteFile(Root() / "datfile" / "diaglst.dat", std::string_view("Coryza:"));
         Impose(current_, app, "CASEANL");
         // Taken just before the selection changes, so that dialogs run earlier do not count.
         const int runs = modal_.Runs();
         app.MainFrame()->LeftPane().Tree()->setCurrentItem(Item(app, nav::kDiagnosis));
         EXPECT_EQ(modal_.Runs(), runs) << "a visit that cannot be read is not offered for a save";
         EXPECT_EQ(Selected(app), nav::kPatientDetails);
       }},
      {"follow-up preview", {F::TableGone}, "FOLLOW", [this](CCarnelioApp& app) {
         Impose(current_, app, "FOLLOW");
         CPreviewDlg preview(7, app.Context(), *app.Db(), {});
         // Run must come back as rejected by itself when there is nothing it can show.
         EXPECT_EQ(preview.Run(), int(QDialog::Rejected));
       }},
      {"physician form: save", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& form = Show<CPhysicianView>(app, view::kPhysician);
         QLineEdit* last = form.Fields().Edit("LNAME");
         last->setText("Darrow-Vale");
         emit last->textEdited("Darrow-Vale");
         Impose(current_, app, "");
         EXPECT_FALSE(form.SaveChanges());
         EXPECT_EQ(last->text(), "Darrow-Vale");
         EXPECT_TRUE(form.IsModified());
       }},
      {"physician form: load", {F::TableGone}, "PHYSIDAT", [this](CCarnelioApp& app) {
         Impose(current_, app, "PHYSIDAT");
         auto& form = Show<CPhysicianView>(app, view::kPhysician);
         // The form still opens, but empty.
         EXPECT_TRUE(form.Fields().Edit("IDDR")->text().isEmpty());
       }},
      {"report sheet: Apply", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         CReportSheet sheet("Reports", app.Context(), *app.Db(), {});
         sheet.GenInfoPage().findChild<QLineEdit*>("title0")->setText("Rx");
         Impose(current_, app, "");
         sheet.OnApplyNow();
         // Apply stays enabled because the title has not been stored yet.
         EXPECT_TRUE(sheet.findChild<QPushButton*>("applyButton")->isEnabled());
         EXPECT_EQ(sheet.GenInfoPage().findChild<QLineEdit*>("title0")->text(), "Rx");
       }},
      {"report sheet: load", {F::TableGone}, "REPGENINFO", [this](CCarnelioApp& app) {
         Impose(current_, app, "REPGENINFO");
         // Constructing the sheet is the whole case: the load happens there, and the loop below
         // checks what was said. The cases for the open report dialog, the resume sheet and the
         // physician list work the same way.
         CReportSheet sheet("Reports", app.Context(), *app.Db(), {});
       }},
      {"open report", {F::TableGone}, "PBNEW", [this](CCarnelioApp& app) {
         Impose(current_, app, "PBNEW");
         COpenReportDlg dialog(app.Context(), *app.Db(), {});
       }},
      {"resume sheet", {F::TableGone}, "PHYSIDAT", [this](CCarnelioApp& app) {
         Impose(current_, app, "PHYSIDAT");
         CResumeSheet sheet(CResumeSheet::kCaption, app.Context(), *app.Db(), {});
       }},
      {"select physician: list", {F::TableGone}, "PHYSIDAT", [this](CCarnelioApp& app) {
         Impose(current_, app, "PHYSIDAT");
         CChoosePhysicianDlg dialog(app.Context(), *app.Db(), app.Settings(), {}, {});
       }},
      {"select physician: open", {F::SettingsUnwritable}, "", [this](CCarnelioApp& app) {
         CChoosePhysicianDlg dialog(app.Context(), *app.Db(), app.Settings(), {}, {});
         dialog.Panel().SelectRow(0);
         // Accepts the password dialog without typing anything, so that MakeActive gets as far as
         // writing the settings.
         modal_.Queue([](QDialog&) { return int(QDialog::Accepted); });  // the password
         Impose(current_, app, "");
         dialog.MakeActive();
         EXPECT_EQ(app.Context().m_strActivePhysicianId, "1") << "the physician before stays active";
         EXPECT_NE(dialog.result(), int(QDialog::Accepted));
       }},
  };
  for (const StoreCase& c : cases) {
    for (Failure failure : c.failures) {
      SCOPED_TRACE(std::string(c.form) + ", " + NameOf(failure));
      // A new program for each failure, so that no form, connection setting or open transaction of
      // the run before is carried over.
      auto app = Start();
      OpenPatient12(*app);
      current_ = failure;
      // Drops what the start and the opening of the patient may have said, so that the first error
      // found belongs to the case.
      prompts_.Clear();
      c.run(*app);
      // The first error said is the cause.
      std::vector<platform::PromptRequest> errors;
      // Questions such as the one before a deletion are prompts too, so only those with the error
      // icon are kept.
      for (const platform::PromptRequest& r : prompts_.Requests())
        if (r.icon == PromptIcon::Error) errors.push_back(r);
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].text.find(CauseOf(failure)), std::string::npos) << errors[0].text;
      EXPECT_FALSE(errors[0].details.empty());
      // Everything is undone before ExitInstance, because leaving writes to the settings as well.
      // The lock goes first, since the renaming below is itself a write; without a transaction the
      // reset does nothing.
      holder_.reset();
      if (failure == Failure::TableGone) Db().Exec(std::string("ALTER TABLE \"GONE\" RENAME TO \"") + c.table + "\"");
      if (failure == Failure::DamagedPage) RepairPage();
      if (failure == Failure::SettingsUnwritable)
        std::filesystem::remove(SettingsLock());
      app->ExitInstance();
    }
  }
}

// A settings file whose lock cannot be taken, or that the user made read-only: Quick Rep says that the
// setting could not be kept (the start writes nothing when nothing was handed over), with the system's words behind Details; Quick Rep hands nothing over and the tree goes
// back, so that a second click tries again. A read-only file is left as it is.
TEST_F(StoreFailures, ASettingsFileThatCannotBeWrittenIsToldAtStartAndByQuickRep) {
  for (const char* why : {"cannot be written", "may only be read"}) {
    SCOPED_TRACE(why);
    const bool readOnly = std::string(why) == "may only be read";
    const std::string before = platform::ReadFileText(Settings().Path());
    if (readOnly) {
      // Replaces all permissions, so the owner may read and nobody may write.
      std::filesystem::permissions(Settings().Path(), std::filesystem::perms::owner_read);
    } else {  // no lock file can be opened there
      std::filesystem::remove(SettingsLock());
      std::filesystem::create_directory(SettingsLock());
    }
    const std::string said = std::string("The setting could not be kept: the settings file ") + why + ".";
    // Looks at the first prompt only, so the prompts must be cleared before the step under test.
    // rfind with position 0 asks whether the text begins with the expected words; more may follow.
    auto expectTold = [&] {
      ASSERT_FALSE(prompts_.Requests().empty());
      const platform::PromptRequest& r = prompts_.Requests().front();
      EXPECT_EQ(r.text.rfind(said, 0), 0u) << r.text;
      EXPECT_EQ(r.icon, PromptIcon::Error);
      EXPECT_FALSE(r.details.empty());
    };
    prompts_.Clear();
    auto app = Start();  // nothing handed over: the start needs no write, and says nothing
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
    OpenPatient12(*app);
    app->MainFrame()->show();
    // The second click is a change of selection only if the first one put the tree back to the
    // patient details, so both rounds must give the same message.
    for (int click = 1; click <= 2; ++click) {
      SCOPED_TRACE(click);
      prompts_.Clear();
      ClickItem(*app, nav::kQuickRep);
      expectTold();
      EXPECT_TRUE(launched_.empty());
      EXPECT_EQ(Selected(*app), nav::kPatientDetails);
      // Qt keeps the current item and the selected items apart, so both are checked; the tree must
      // not go on marking Quick Rep.
      EXPECT_EQ(app->MainFrame()->LeftPane().Tree()->selectedItems(),
                QList<QTreeWidgetItem*>{Item(*app, nav::kPatientDetails)});
    }
    // Cleared so that the message found next comes from the exit, which tries to write the
    // settings too.
    prompts_.Clear();
    app->ExitInstance();
    expectTold();
    EXPECT_EQ(platform::ReadFileText(Settings().Path()), before);
    if (readOnly) {
      EXPECT_EQ(std::filesystem::status(Settings().Path()).permissions(), std::filesystem::perms::owner_read);
    }
    // Undoes either round: a missing lock is no error, and adding write permission to a writable
    // file changes nothing. If the directory stayed, the read-only round would fail at the lock
    // instead of at the file.
    std::filesystem::remove_all(SettingsLock());
    std::filesystem::permissions(Settings().Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}
