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
#include "platform/db/Transaction.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

enum class Failure { ReadOnly, Busy, TableGone, SettingsUnwritable };

const char* NameOf(Failure f) {
  switch (f) {
    case Failure::ReadOnly: return "read-only";
    case Failure::Busy: return "held by another program";
    case Failure::TableGone: return "table gone";
    case Failure::SettingsUnwritable: return "settings unwritable";
  }
  return "";
}

// What the user reads first for each failure.
const char* CauseOf(Failure f) {
  switch (f) {
    case Failure::ReadOnly: return "The database file cannot be written.";
    case Failure::Busy: return "The database is in use by another program. Please try again.";
    case Failure::TableGone: return "The database reported an error.";
    case Failure::SettingsUnwritable: return "cannot lock";
  }
  return "";
}

class StoreFailures : public CarnelioMainWindow {
 protected:
  StoreFailures() {
    suite::FollowUpVisit visit;
    visit.regNo = 12;
    visit.visitDate = platform::db::DateTime::Date(2024, 1, 9);
    visit.comp = "Cough";
    visit.prescn = "Nux-v";
    suite::CFollowRec(Db()).AddNew(visit);
    suite::CDiagSet(Db()).AddNew({12, 1, platform::db::DateTime::Date(2024, 1, 9), "Coryza", "Nux-v", 0});
  }

  void OpenPatient12(CCarnelioApp& app) {
    CarnelioContext& c = app.Context();
    c.m_strPatRegNo = "12";
    c.m_strPatTitle = "Mr.";
    c.m_strPatFirstName = "Tobin";
    c.m_strPatLastName = "Castell";
    c.m_bPatientOpen = 1;
    c.m_bPatientUnsaved = 0;
  }
  template <class View>
  static View& Show(CCarnelioApp& app, int view) {
    app.MainFrame()->RightPane().SwitchView(view);
    return *dynamic_cast<View*>(app.MainFrame()->RightPane().View(view));
  }

  // Brings the failure about; `table` is the one a load reads.
  void Impose(Failure failure, CCarnelioApp& app, const char* table) {
    switch (failure) {
      case Failure::ReadOnly: app.Db()->Exec("PRAGMA query_only = 1"); break;
      case Failure::Busy:
        sqlite3_busy_timeout(app.Db()->Handle(), 50);  // the program's own wait would only make the test slow
        holder_.emplace(Db());
        break;
      case Failure::TableGone:
        Db().Exec(std::string("ALTER TABLE \"") + table + "\" RENAME TO \"GONE\"");
        break;
      case Failure::SettingsUnwritable:  // its lock cannot be taken
        std::filesystem::remove(SettingsLock());
        std::filesystem::create_directory(SettingsLock());
        break;
    }
  }

  std::filesystem::path SettingsLock() const { return Root().parent_path() / "cfg" / "LumetraD.ini.lock"; }

  Failure current_ = Failure::ReadOnly;
  std::optional<platform::db::Transaction> holder_;  // another program's write in progress
  platform::ScriptedModalRunner modal_;
};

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
  const std::vector<StoreCase> cases = {
      {"patient form: save", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& form = Show<CEditCtrlView>(app, view::kPatientDetails);
         QLineEdit* first = form.Fields().Edit("firstName");
         first->setText("Tobias");
         emit first->textEdited("Tobias");
         Impose(current_, app, "");
         EXPECT_FALSE(form.SaveChanges());
         EXPECT_EQ(first->text(), "Tobias");
         EXPECT_TRUE(form.IsModified());
       }},
      {"follow-up: save", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& view = Show<CFollowUp>(app, view::kFollowUp);
         view.findChild<QPlainTextEdit*>("complaints")->setPlainText("Better");
         view.findChild<QPlainTextEdit*>("prescription")->setPlainText("Puls");
         Impose(current_, app, "");
         EXPECT_FALSE(view.OnSave());
         EXPECT_EQ(view.findChild<QPlainTextEdit*>("complaints")->toPlainText(), "Better");
         EXPECT_EQ(view.findChild<QTableWidget*>("followUpList")->rowCount(), 2);
       }},
      {"follow-up: delete", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         auto& view = Show<CFollowUp>(app, view::kFollowUp);
         view.SelectRow(0);
         Impose(current_, app, "");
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
      {"diagnosis history: load", {F::TableGone}, "CASEANL", [this](CCarnelioApp& app) {
         Impose(current_, app, "CASEANL");
         Show<CDiagHistView>(app, view::kDiagnosisHistory);
       }},
      {"follow-up preview", {F::TableGone}, "FOLLOW", [this](CCarnelioApp& app) {
         Impose(current_, app, "FOLLOW");
         CPreviewDlg preview(7, app.Context(), *app.Db(), {});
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
         EXPECT_TRUE(form.Fields().Edit("IDDR")->text().isEmpty());
       }},
      {"report sheet: Apply", {F::ReadOnly, F::Busy}, "", [this](CCarnelioApp& app) {
         CReportSheet sheet("Reports", app.Context(), *app.Db(), {});
         sheet.GenInfoPage().findChild<QLineEdit*>("title0")->setText("Rx");
         Impose(current_, app, "");
         sheet.OnApplyNow();
         EXPECT_TRUE(sheet.findChild<QPushButton*>("applyButton")->isEnabled());
         EXPECT_EQ(sheet.GenInfoPage().findChild<QLineEdit*>("title0")->text(), "Rx");
       }},
      {"report sheet: load", {F::TableGone}, "REPGENINFO", [this](CCarnelioApp& app) {
         Impose(current_, app, "REPGENINFO");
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
      auto app = Start();
      OpenPatient12(*app);
      current_ = failure;
      prompts_.Clear();
      c.run(*app);
      // The first error said is the cause.
      std::vector<platform::PromptRequest> errors;
      for (const platform::PromptRequest& r : prompts_.Requests())
        if (r.icon == PromptIcon::Error) errors.push_back(r);
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].text.find(CauseOf(failure)), std::string::npos) << errors[0].text;
      if (failure != Failure::SettingsUnwritable) {
        EXPECT_FALSE(errors[0].details.empty());
      }
      holder_.reset();
      if (failure == Failure::TableGone) Db().Exec(std::string("ALTER TABLE \"GONE\" RENAME TO \"") + c.table + "\"");
      if (failure == Failure::SettingsUnwritable)
        std::filesystem::remove(SettingsLock());
      app->ExitInstance();
    }
  }
}
