// Two Carnelio windows on one data root: what window B deletes, window A can no longer save to. Each saving form
// of A, run on a patient B deleted, writes no row and no file, says why, keeps what was typed and lets the
// patient go; a patient typed under a physician B deleted is refused and another physician is asked for; a
// deleted patient's number is never given again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/shell/RecordDeletion.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/PatientFields.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;

namespace {

class DeletedElsewhere : public CarnelioMainWindow {
 protected:
  DeletedElsewhere() {
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "presc.tpl") << "{\\rtf1 Patient: [PATNAME]\\par}";
  }
  static void TypeInto(CCarnelioApp& app, const char* name, const char* text) {
    QLineEdit* edit = Show<CEditCtrlView>(app, view::kPatientDetails).Fields().Edit(name);
    edit->setText(text);
    emit edit->textEdited(text);
  }
  int RowsOf(const char* table, long regNo) {
    auto st = Db().Prepare(std::string("SELECT count(*) FROM \"") + table + "\" WHERE \"REG_NO\" = ?1");
    st.BindInt(1, regNo);
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  }
  bool Said(const char* text) const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  platform::ScriptedModalRunner modal_;
};

struct SavingForm {
  const char* form;
  const char* table;  // the table it writes, or empty
  // Types into the form, deletes the patient through window B (`deleteInB`), saves, and checks that what was
  // typed is still there.
  std::function<void(CCarnelioApp& a, const std::function<void()>& deleteInB)> run;
};

}  // namespace

TEST_F(DeletedElsewhere, EverySavingFormRefusesAPatientDeletedInAnotherWindow) {
  const std::vector<SavingForm> forms = {
      {"more info", "MOREINFO", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         modal_.Queue([&](QDialog& dialog) {
           auto* occupation = dialog.findChildren<QLineEdit*>().value(0);
           occupation->setText("Weaver");
           emit occupation->textEdited("Weaver");
           deleteInB();
           static_cast<CMoreInfoDlg&>(dialog).OnSave();
           EXPECT_EQ(occupation->text(), "Weaver");
           return int(QDialog::Rejected);
         });
         RunMoreInfoDialog(a);
       }},
      {"follow-up", "FOLLOW", [](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         auto& view = Show<CFollowUp>(a, view::kFollowUp);
         view.findChild<QPlainTextEdit*>("complaints")->setPlainText("Better");
         view.findChild<QPlainTextEdit*>("prescription")->setPlainText("Puls");
         deleteInB();
         EXPECT_FALSE(view.OnSave());
         EXPECT_EQ(view.findChild<QPlainTextEdit*>("complaints")->toPlainText(), "Better");
       }},
      {"diagnosis", "CASEANL", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         CDiagnosisDlg dialog(a.Context(), *a.Db(), {}, {});
         modal_.Queue([&](QDialog&) {
           auto* first = dialog.findChild<QLineEdit*>("diagnosis1");
           first->setText("Coryza");
           deleteInB();
           dialog.OnSave();
           EXPECT_EQ(first->text(), "Coryza");
           EXPECT_NE(dialog.result(), int(QDialog::Accepted));
           return int(QDialog::Rejected);
         });
         dialog.DoModal();
       }},
      {"case record", "", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         auto& view = Show<CListCtrlView>(a, view::kCaseRecord);
         deleteInB();
         EXPECT_FALSE(view.SaveCaseRecord());
         EXPECT_FALSE(std::filesystem::exists(suite::CaseRecordPath(Root().string(), "12")));
       }},
      {"new report", "REPORTS", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         a.Context().m_strReportType = "PRESC";
         QWidget owner;
         CReportEditorDlg* editor =
             OpenReportEditor(a.Context(), *a.Db(), {}, &owner, "Prescription", 0, CReportEditorDlg::kNewReport);
         ASSERT_NE(editor, nullptr);
         editor->RichEdit().insertPlainText("Rest well");
         deleteInB();
         editor->OnSave();
         EXPECT_TRUE(editor->RichEdit().toPlainText().contains("Rest well"));
         EXPECT_FALSE(std::filesystem::exists(ReportFile(Root(), 1)));
       }},
      {"saved report", "", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         const long id = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 first}");
         QWidget owner;
         CReportEditorDlg* editor =
             OpenReportEditor(a.Context(), *a.Db(), {}, &owner, "Prescription", id, CReportEditorDlg::kSavedReport);
         ASSERT_NE(editor, nullptr);
         editor->RichEdit().insertPlainText("changed ");
         // Another window deletes the patient with his report: the report is not written back.
         deleteInB();
         editor->OnSave();
         EXPECT_FALSE(std::filesystem::exists(ReportFile(Root(), id)));
       }},
  };
  for (const SavingForm& f : forms) {
    SCOPED_TRACE(f.form);
    if (!suite::PatientExists(Db(), 12)) AddPatient(12, 1, "Mr.", "Tobin", "J", "Castell");
    auto a = Start();
    auto b = Start();
    OpenPatient12(*a);
    prompts_.Clear();
    f.run(*a, [&] { EXPECT_EQ(DeletePatient(*b->Db(), Root(), 12), ""); });
    if (*f.table) {
      EXPECT_EQ(RowsOf(f.table, 12), 0);
    }
    EXPECT_TRUE(Said(suite::kPatientDeletedElsewhere)) << testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(a->Context().m_strPatRegNo, "") << "the deleted patient is current no more";
    b->ExitInstance();
    a->ExitInstance();
  }
}

TEST_F(DeletedElsewhere, ANewPatientUnderAPhysicianDeletedInAnotherWindowIsRefused) {
  auto a = Start();  // works as physician 1
  auto b = Start();
  Show<CEditCtrlView>(*a, view::kPatientDetails);
  TypeInto(*a, "firstName", "Ada");
  TypeInto(*a, "lastName", "Quill");
  EXPECT_EQ(DeletePhysician(*b->Db(), Root(), 1), "");
  bool asked = false;
  modal_.Queue([&](QDialog&) {
    asked = true;  // Select Physician
    return int(QDialog::Rejected);
  });
  auto& form = Show<CEditCtrlView>(*a, view::kPatientDetails);
  EXPECT_FALSE(form.SaveChanges());
  EXPECT_TRUE(Said(suite::kPhysicianDeletedElsewhere)) << testing::PrintToString(prompts_.Texts());
  EXPECT_TRUE(asked) << "another physician is asked for";
  EXPECT_EQ(form.Fields().Edit("firstName")->text(), "Ada");
  auto st = Db().Prepare("SELECT count(*) FROM \"PBNEW\" WHERE \"IDDR\" = 1");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnInt(0), 0);
  EXPECT_EQ(a->Context().m_strActivePhysicianId, "");
  b->ExitInstance();
  a->ExitInstance();
}

TEST_F(DeletedElsewhere, ADeletedPatientsNumberIsNeverGivenAgain) {
  auto a = Start();
  auto b = Start();
  // B deletes the highest patient after leaving a visit for him; A's new patient takes the next number.
  suite::FollowUpVisit visit;
  visit.regNo = 14;
  visit.comp = "Cough";
  suite::CFollowRec(*b->Db()).AddNew(visit);
  EXPECT_EQ(DeletePatient(*b->Db(), Root(), 14), "");
  auto& form = Show<CEditCtrlView>(*a, view::kPatientDetails);
  form.OnNewPatient();
  TypeInto(*a, "firstName", "Ada");
  TypeInto(*a, "lastName", "Quill");
  EXPECT_TRUE(form.SaveChanges()) << testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(a->Context().m_strPatRegNo, "15");
  EXPECT_EQ(RowsOf("FOLLOW", 15), 0);
  b->ExitInstance();
  a->ExitInstance();
}
