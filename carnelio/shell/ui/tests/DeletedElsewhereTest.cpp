// Two Carnelio windows on one data root: what window B deletes, window A can no longer save to. Each saving form
// of A, run on a patient B deleted, writes no row and no file, says why, keeps what was typed and lets the
// patient go; a patient typed under a physician B deleted is refused and another physician is asked for; a
// deleted patient's number is never given again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "carnelio/clinical/VisitDiagnosis.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/shell/CGenInfoRS.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/records/RecordDeletion.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/ui/PatientFields.h"
#include "platform/db/Schema.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using namespace suite;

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

  // The next More Info. dialog takes an occupation, then window B deletes the patient (`deleteInB`) and the
  // dialog saves; what was typed stays.
  void QueueMoreInfoSave(const std::function<void()>& deleteInB) {
    modal_.Queue([deleteInB](QDialog& dialog) {
      auto* occupation = dialog.findChildren<QLineEdit*>().value(0);
      occupation->setText("Weaver");
      emit occupation->textEdited("Weaver");
      deleteInB();
      EXPECT_FALSE(static_cast<CMoreInfoDlg&>(dialog).OnSave()) << "the deleted patient gets no row";
      EXPECT_EQ(occupation->text(), "Weaver");
      return int(QDialog::Rejected);
    });
  }
  // The same for the next Diagnosis dialog, with a diagnosis typed.
  void QueueDiagnosisSave(const std::function<void()>& deleteInB) {
    modal_.Queue([deleteInB](QDialog& dialog) {
      auto* first = dialog.findChild<QLineEdit*>("diagnosis1");
      first->setText("Coryza");
      deleteInB();
      static_cast<CDiagnosisDlg&>(dialog).OnSave();
      EXPECT_EQ(first->text(), "Coryza");
      EXPECT_NE(dialog.result(), int(QDialog::Accepted));
      return int(QDialog::Rejected);
    });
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
         QueueMoreInfoSave(deleteInB);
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
         QueueDiagnosisSave(deleteInB);
         dialog.DoModal();
       }},
      {"case record", "", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         auto& view = Show<CListCtrlView>(a, view::kCaseRecord);
         deleteInB();
         EXPECT_FALSE(view.SaveCaseRecord());
         EXPECT_FALSE(std::filesystem::exists(suite::CaseRecordPath(Root().string(), "12")));
       }},
      {"media", "MOREINFO", [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         MoreInfoRecord info;
         info.regNo = 12;
         info.image = "x.jpg";
         CMoreInfoRS(Db()).Save(info);
         CMediaFilesDlg dialog(a.Context(), *a.Db(), 12, {});
         dialog.List(CMediaFilesDlg::kImage).setCurrentIndex(0);
         deleteInB();
         prompts_.Queue(platform::PromptAnswer::Yes);  // delete the image from his list
         dialog.OnDelete(CMediaFilesDlg::kImage);
         EXPECT_EQ(dialog.List(CMediaFilesDlg::kImage).count(), 1);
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
    EXPECT_TRUE(Said(kPatientDeletedNothingSaved)) << testing::PrintToString(prompts_.Texts());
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

namespace {

// A form of window A whose save is refused: `setUp` brings A onto it for patient 12, `refuse` types, lets window B
// delete him (`deleteInB`) and saves, as the user would.
struct RefusedForm {
  const char* form;
  std::function<void(CCarnelioApp& a)> setUp;
  std::function<void(CCarnelioApp& a, const std::function<void()>& deleteInB)> refuse;
};

void SelectItem(CCarnelioApp& app, int item) {
  app.MainFrame()->LeftPane().Tree()->setCurrentItem(app.MainFrame()->LeftPane().Item(item));
}

}  // namespace

// After a refusal the program lets the deleted patient go: the empty patient form is shown with the next number,
// no question is asked for his forms, every tree item and Save do what they say (no box comes back in a circle),
// and nothing of him is left in the database or in his folder, the temporaries of a killed save included.
TEST_F(DeletedElsewhere, AfterARefusalTheEmptyPatientFormIsShownAndEveryClickDoesWhatItSays) {
  const std::vector<RefusedForm> forms = {
      {"patient form", [](CCarnelioApp&) {},
       [](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         TypeInto(a, "firstName", "Tobias");
         deleteInB();
         Show<CEditCtrlView>(a, view::kPatientDetails).findChild<QPushButton*>("saveButton")->click();
       }},
      {"more info over the follow-up", [](CCarnelioApp& a) { SelectItem(a, nav::kFollowup); },
       [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         QueueMoreInfoSave(deleteInB);
         SelectItem(a, nav::kMoreInfo);
       }},
      {"follow-up left", [](CCarnelioApp& a) { SelectItem(a, nav::kFollowup); },
       [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         auto& view = Show<CFollowUp>(a, view::kFollowUp);
         view.findChild<QPlainTextEdit*>("complaints")->setPlainText("Better");
         view.findChild<QPlainTextEdit*>("prescription")->setPlainText("Puls");
         deleteInB();
         prompts_.Queue(platform::PromptAnswer::Yes);  // save the visit
         SelectItem(a, nav::kDiagnosisHistory);
       }},
      {"diagnosis over the history", [](CCarnelioApp& a) { SelectItem(a, nav::kDiagnosisHistory); },
       [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         QueueDiagnosisSave(deleteInB);
         SelectItem(a, nav::kDiagnosis);
       }},
      {"first prescription",
       [this](CCarnelioApp&) {  // no visit yet, and the case record's chief complaints to start from
         Db().Exec("DELETE FROM FOLLOW WHERE REG_NO = 12");
         suite::CaseRecord record = suite::DefaultCaseRecord();
         record[0] = "Headache";
         suite::WriteCaseRecordFile(suite::CaseRecordPath(Root(), "12"), record);
       },
       [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         modal_.Queue([deleteInB](QDialog& dialog) {
           dialog.findChild<QPlainTextEdit*>("prescription")->setPlainText("Bell");
           deleteInB();
           dialog.findChild<QPushButton*>("save")->click();
           EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("prescription")->toPlainText(), "Bell");
           return int(QDialog::Rejected);
         });
         SelectItem(a, nav::kFirstPrescription);
       }},
      {"case record left", [](CCarnelioApp& a) { SelectItem(a, nav::kFirstSection); },
       [this](CCarnelioApp& a, const std::function<void()>& deleteInB) {
         QTest::keyClicks(Show<CListCtrlView>(a, view::kCaseRecord).findChild<QPlainTextEdit*>("A"), "Headache");
         deleteInB();
         prompts_.Queue(platform::PromptAnswer::Yes);  // save the case record
         SelectItem(a, nav::kDiagnosisHistory);
       }},
  };
  const std::filesystem::path patdata = Root() / "Patdata";
  for (const RefusedForm& f : forms) {
    SCOPED_TRACE(f.form);
    if (!suite::PatientExists(Db(), 12)) AddPatient(12, 1, "Mr.", "Tobin", "J", "Castell");
    AddVisit(12);
    auto a = Start();
    auto b = Start();
    a->MainFrame()->LeftPane().Controller().OpenPatient("12");
    ASSERT_EQ(a->Context().m_strPatRegNo, "12");
    f.setUp(*a);
    prompts_.Clear();
    f.refuse(*a, [&] {
      // A save of his recorded case and one of his case record were killed halfway.
      for (const char* stray : {".12.rsy.tmpQ7x2", ".12.cas.tmp9Kd3"}) std::ofstream(patdata / stray) << "visit";
      EXPECT_EQ(DeletePatient(*b->Db(), Root(), 12), "");
    });
    // The refusal was said once, and nothing was asked after it.
    const std::vector<std::string> texts = prompts_.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), kPatientDeletedNothingSaved) << testing::PrintToString(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kPatientDeletedNothingSaved), 1);
    // The empty patient form, ready for a new patient under the next number.
    auto& form = Show<CEditCtrlView>(*a, view::kPatientDetails);
    EXPECT_EQ(Selected(*a), nav::kPatientDetails);
    EXPECT_EQ(a->MainFrame()->RightPane().ShownView(), view::kPatientDetails);
    EXPECT_EQ(a->Context().m_strPatRegNo, "");
    EXPECT_EQ(form.Fields().Edit("firstName")->text(), "");
    const std::string next = form.Fields().RegNo();
    EXPECT_NE(next, "12");
    EXPECT_FALSE(form.findChild<QPushButton*>("saveButton")->isEnabled());

    // Every item: one answer at most, and the tree rests on an item that needs no patient.
    for (int item = 1; item <= nav::kItemCount; ++item) {
      SCOPED_TRACE(NavItem(item).text);
      prompts_.Clear();
      SelectItem(*a, item);
      EXPECT_LE(prompts_.Texts().size(), 1u) << testing::PrintToString(prompts_.Texts());
      EXPECT_FALSE(NavItem(Selected(*a)).needsPatient);
    }
    SelectItem(*a, nav::kPatientDetails);
    // Entering him again is a new patient, under the number shown.
    prompts_.Clear();
    TypeInto(*a, "firstName", "Tobin");
    TypeInto(*a, "lastName", "Castell");
    EXPECT_EQ(form.Fields().RegNo(), next);
    form.findChild<QPushButton*>("saveButton")->click();
    EXPECT_EQ(a->Context().m_strPatRegNo, next) << testing::PrintToString(prompts_.Texts());
    EXPECT_FALSE(suite::PatientExists(Db(), 12));

    for (const char* table : {"PBNEW", "MOREINFO", "FOLLOW", "CASEANL", "REPORTS"}) EXPECT_EQ(RowsOf(table, 12), 0);
    for (const auto& entry : std::filesystem::directory_iterator(patdata)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.starts_with("12.") || name.starts_with(".12.")) << name;
    }
    EXPECT_EQ(DeletePatient(Db(), Root(), std::stol(next)), "");
    b->ExitInstance();
    a->ExitInstance();
  }
}

// Window B deletes A's physician and gives his number to a new physician: A's window still works as the row it
// logged in as, so its new patient goes to no one, and another physician is asked for.
TEST_F(DeletedElsewhere, ANewPatientUnderAPhysicianDeletedAndHisNumberGivenAgainIsRefused) {
  auto a = Start();  // works as physician 1
  auto b = Start();
  auto& form = Show<CEditCtrlView>(*a, view::kPatientDetails);
  form.OnNewPatient();
  TypeInto(*a, "firstName", "Ulf");
  TypeInto(*a, "lastName", "Brand");
  EXPECT_EQ(DeletePhysician(*b->Db(), Root(), 1), "");
  AddPhysician(1, "Xeno", "Later");
  bool asked = false;
  modal_.Queue([&](QDialog&) {
    asked = true;  // Select Physician
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(form.SaveChanges());
  EXPECT_TRUE(Said(suite::kPhysicianDeletedElsewhere)) << testing::PrintToString(prompts_.Texts());
  EXPECT_TRUE(asked) << "another physician is asked for";
  EXPECT_EQ(form.Fields().Edit("firstName")->text(), "Ulf");
  EXPECT_TRUE(CNewDAOPatientSet(Db()).Select(PatientFilter::ByPhysician(1)).empty()) << "nothing added for Xeno";
  b->ExitInstance();
  a->ExitInstance();
}

// Every store that writes a row naming a physician, run for a window whose physician another window deleted and
// whose number it gave to a new physician (who has a patient of his own): each is refused, and nothing is written.
TEST_F(DeletedElsewhere, EveryStoreNamingAPhysicianRefusesHisRowDeletedAndHisNumberGivenAgain) {
  auto a = Start();
  platform::db::Database& db = *a->Db();
  const PhysicianHold held{1, PhysicianStamp(db, 1)};
  PatientRecord tobin = *CNewDAOPatientSet(db).SelectFirst(PatientFilter::ByRegNo(12));
  ASSERT_EQ(DeletePhysician(db, Root(), 1), "");
  AddPhysician(1, "Xeno", "Later");
  PatientRecord ulf;
  ulf.fname = "Ulf";
  const long xenosPatient = CNewDAOPatientSet(Db()).AddNewWithNextRegNo(ulf, {1, PhysicianStamp(Db(), 1)});
  PhysicianRecord renamed;
  renamed.iddr = 1;
  renamed.fname = "Stale";

  const struct {
    const char* store;
    const char* table;
    std::function<void()> write;
  } stores[] = {
      {"a new patient", "PBNEW", [&] { CNewDAOPatientSet(db).AddNewWithNextRegNo(tobin, held); }},
      {"a patient's details", "PBNEW",
       [&] { WriteForPatient(db, tobin.regNo, [&] { CNewDAOPatientSet(db).Update(tobin); }); }},
      {"a visit's diagnosis", "CASEANL",
       [&] {
         WriteForPatient(db, xenosPatient, [&] {
           CDiagSet rows(db);
           SaveVisitDiagnosis(rows, xenosPatient, held, platform::db::DateTime::Date(2024, 1, 9), "Coryza");
         });
       }},
      {"a diagnosis row", "CASEANL",
       [&] { CDiagSet(db).AddNew({xenosPatient, 1, platform::db::DateTime::Date(2024, 1, 9), "Coryza", "", 0}, held); }},
      {"the physician's details", "PHYSIDAT",
       [&] { WriteForPhysician(db, held, [&] { CPhySetDao(db).Update(1, renamed); }); }},
      {"his password", "PHYSIPWD",
       [&] {
         WriteForPhysician(db, held,
                           [&] { ADD_FAILURE() << "written: " << int(SetPhysicianPassword(db, 1, "stale")); });
       }},
      {"his report settings", "REPGENINFO", [&] { CGenInfoRS(db).Save(ReportSettings{}, held); }},
  };
  auto rowsNamingOne = [&](const char* table) {  // every column of the rows of IDDR 1, as text
    std::string columns = "''";
    for (const platform::db::ColumnDef& c : platform::db::SuiteTable(table).columns)
      columns += " || '|' || quote(\"" + c.name + "\")";
    auto st = Db().Prepare("SELECT " + columns + " FROM \"" + std::string(table) + "\" WHERE \"IDDR\" = 1");
    std::string rows;
    while (st.Step()) rows += st.ColumnText(0) + "\n";
    return rows;
  };
  for (const auto& s : stores) {
    SCOPED_TRACE(s.store);
    const std::string before = rowsNamingOne(s.table);
    bool refused = false;
    try {
      s.write();
    } catch (const PhysicianGone&) {
      refused = true;
    } catch (const PatientGone&) {  // his patients went with him
      refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(rowsNamingOne(s.table), before) << "nothing written";
  }
  EXPECT_EQ(CPhySetDao(Db()).SelectById(1)->fname, "Xeno");
  a->ExitInstance();
}
