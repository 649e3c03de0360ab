// Two Carnelio windows on one data root, each editing the same record: a save never writes back over what the
// other window saved meanwhile unasked. The user is shown what is there now and keeps his, theirs, or (a report)
// his as a new one. A restore is read again by the open forms; a physician deleted in one window is not written
// again by the other.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/PatientFields.h"
#include "platform/base/EditBase.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using namespace suite;
using platform::PromptAnswer;

namespace {

class EditedElsewhere : public CarnelioMainWindow {
 protected:
  EditedElsewhere() {
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "presc.tpl") << "{\\rtf1 Patient: [PATNAME]\\par}";
  }
  // The view as it is, not shown again (showing reads it again).
  template <class View>
  static View& Shown(CCarnelioApp& app, int view) {
    return *dynamic_cast<View*>(app.MainFrame()->RightPane().View(view));
  }
  static CEditCtrlView& Form(CCarnelioApp& app) { return Shown<CEditCtrlView>(app, view::kPatientDetails); }
  static void TypeInto(CCarnelioApp& app, const char* name, const char* text) {
    QLineEdit* edit = Form(app).Fields().Edit(name);
    edit->setText(text);
    emit edit->textEdited(text);
  }
  static QString Field(CCarnelioApp& app, const char* name) { return Form(app).Fields().Edit(name)->text(); }
  static void ShowCaseRecord(CCarnelioApp& app) {
    app.Context().m_strSection = "COMPLAINTS";
    Show<CListCtrlView>(app, view::kCaseRecord);
  }
  static CListCtrlView& CaseRecord(CCarnelioApp& app) { return Shown<CListCtrlView>(app, view::kCaseRecord); }
  static QPlainTextEdit& Complaints(CCarnelioApp& app) { return *CaseRecord(app).findChild<QPlainTextEdit*>("A"); }
  std::string Column(const char* column) {
    auto st = Db().Prepare(std::string("SELECT \"") + column + "\" FROM \"PBNEW\" WHERE \"REG_NO\" = 12");
    return st.Step() ? st.ColumnText(0) : "(no row)";
  }
  // The follow-up view's Modify on the patient's first visit; the dialog runs through modal_.
  static void ModifyFirstVisit(CCarnelioApp& app) {
    auto& view = Show<CFollowUp>(app, view::kFollowUp);
    view.findChild<QTableWidget*>("followUpList")->selectRow(0);
    view.OnModify();
  }
  static void TypeVisitAndSave(QDialog& dialog, const char* complaints) {
    dialog.findChild<QPlainTextEdit*>("complaints")->setPlainText(complaints);
    dialog.findChild<QPushButton*>("save")->click();
  }
  std::string CaseEntry0() { return suite::ReadCaseRecordFile(suite::CaseRecordPath(Root(), "12")).record[0]; }
  bool AskedAboutAChange() const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(platform::kChangedMeanwhile) != std::string::npos) return true;
    return false;
  }
  bool Said(const std::string& text) const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  std::string File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  platform::ScriptedModalRunner modal_;
};

}  // namespace

// Window A saves a new city; window B, which read the patient before, saves a mobile number. B is asked, shown
// A's city, and what B's user answers is what is stored.
TEST_F(EditedElsewhere, APatientFormAsksBeforeWritingOverAnotherWindowsSave) {
  struct Case {
    PromptAnswer answer;
    bool saved;
    const char* city;    // in the database afterwards
    const char* mobile;  // in the database afterwards
    QString bShows;      // B's city field afterwards
  };
  const Case cases[] = {{PromptAnswer::Cancel, false, "Lisbon", "", ""},
                        {PromptAnswer::Yes, true, "", "555", ""},
                        {PromptAnswer::No, false, "Lisbon", "", "Lisbon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    Db().Exec("UPDATE PBNEW SET CITY = '', MOBILE = '' WHERE REG_NO = 12");
    auto a = Start();
    auto b = Start();
    OpenPatient12(*a);
    OpenPatient12(*b);
    Show<CEditCtrlView>(*a, view::kPatientDetails);
    Show<CEditCtrlView>(*b, view::kPatientDetails);
    TypeInto(*a, "city", "Lisbon");
    EXPECT_TRUE(Form(*a).SaveChanges());
    TypeInto(*b, "mobile", "555");
    prompts_.Clear();
    prompts_.Queue(c.answer);
    EXPECT_EQ(Form(*b).SaveChanges(), c.saved);
    EXPECT_TRUE(AskedAboutAChange()) << testing::PrintToString(prompts_.Texts());
    EXPECT_TRUE(Said("City: Lisbon")) << "what is there now is shown";
    EXPECT_EQ(Column("CITY"), c.city);
    EXPECT_EQ(Column("MOBILE"), c.mobile);
    EXPECT_EQ(Field(*b, "city"), c.bShows);
    if (c.answer == PromptAnswer::Cancel) {
      EXPECT_EQ(Field(*b, "mobile"), "555") << "what was typed stays";
    }
    // Unchanged since (unless B let A's change stand unanswered), B's next save writes without a question.
    if (c.answer != PromptAnswer::Cancel) {
      prompts_.Clear();
      TypeInto(*b, "fax", "77");
      EXPECT_TRUE(Form(*b).SaveChanges());
      EXPECT_FALSE(AskedAboutAChange());
    }
    b->ExitInstance();
    a->ExitInstance();
  }
}

// A case record page the other window saved meanwhile: asked; Keep theirs shows theirs.
// A patient whose AGE holds text, or whose first-visit date is not a date, opens with the value named and shown
// empty; a Save mends the row.
TEST_F(EditedElsewhere, APatientWithADamagedAgeOrFirstVisitDateOpensAndASaveMendsIt) {
  for (const char* damage : {"AGE = 'sixty'", "FSTVSDATE = '31-31-2024'"}) {
    SCOPED_TRACE(damage);
    Db().Exec(std::string("UPDATE PBNEW SET ") + damage + " WHERE REG_NO = 12");
    auto a = Start();
    OpenPatient12(*a);
    prompts_.Clear();
    Show<CEditCtrlView>(*a, view::kPatientDetails);
    EXPECT_TRUE(Said(CEditCtrlView::kDamagedValue)) << testing::PrintToString(prompts_.Texts());
    EXPECT_TRUE(Said("PBNEW row 12")) << testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(Field(*a, "firstName"), "Tobin");
    TypeInto(*a, "city", "Lisbon");
    prompts_.Clear();
    EXPECT_TRUE(Form(*a).SaveChanges()) << testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(Column("CITY"), "Lisbon");
    std::vector<std::string> damaged;
    EXPECT_TRUE(CNewDAOPatientSet(Db()).SelectFirst(PatientFilter::ByRegNo(12), {}, &damaged));
    EXPECT_TRUE(damaged.empty()) << damaged.front();
    a->ExitInstance();
  }
}

TEST_F(EditedElsewhere, ACaseRecordPageAsksBeforeWritingOverAnotherWindowsSave) {
  auto a = Start();
  auto b = Start();
  OpenPatient12(*a);
  OpenPatient12(*b);
  ShowCaseRecord(*a);
  ShowCaseRecord(*b);
  Complaints(*a).setPlainText("Headache");
  Complaints(*b).setPlainText("Cough");
  EXPECT_TRUE(CaseRecord(*a).SaveCaseRecord());
  prompts_.Queue(PromptAnswer::No);  // keep theirs
  EXPECT_FALSE(CaseRecord(*b).SaveCaseRecord());
  EXPECT_TRUE(Said("Headache")) << testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(CaseEntry0(), "Headache");
  EXPECT_EQ(Complaints(*b).toPlainText(), "Headache");
  EXPECT_FALSE(CaseRecord(*b).IsModified());
  b->ExitInstance();
  a->ExitInstance();
}

// A restore in window A: the patient form open in A and the case record page open in window B show what the
// restore brought back, and their next saves keep it.
TEST_F(EditedElsewhere, ARestoreIsReadAgainByTheOpenFormAndPage) {
  platform::TempDir backups;
  auto a = Start();
  auto b = Start();
  OpenPatient12(*a);
  OpenPatient12(*b);
  a->Context().m_strBackupPath = backups.Path().string() + "/";
  Show<CEditCtrlView>(*a, view::kPatientDetails);
  ShowCaseRecord(*b);
  TypeInto(*a, "city", "Castleton");
  ASSERT_TRUE(Form(*a).SaveChanges());
  Complaints(*b).setPlainText("Backed up");
  ASSERT_TRUE(CaseRecord(*b).SaveCaseRecord());
  TakeBackup(Db(), Root(), backups.Path(), {BackupScope::SelectedPatients, 1, {12}});

  TypeInto(*a, "city", "PRE-RESTORE");
  ASSERT_TRUE(Form(*a).SaveChanges());
  Complaints(*b).setPlainText("Before the restore");
  ASSERT_TRUE(CaseRecord(*b).SaveCaseRecord());

  {
    CBackupRestoreDlg restore(a->Context(), *a->Db(), {});
    restore.findChild<QRadioButton*>("restoreRadio")->click();
    restore.findChild<QRadioButton*>("restoreSelected")->click();
    ASSERT_EQ(restore.RestoreList()->topLevelItemCount(), 1);
    restore.RestoreList()->topLevelItem(0)->setSelected(true);
    prompts_.Queue(PromptAnswer::Yes);  // replace him
    Press(restore, "okButton");
  }
  ASSERT_EQ(Column("CITY"), "Castleton");
  ASSERT_EQ(CaseEntry0(), "Backed up");
  EXPECT_EQ(Form(*a).Fields().Edit("city")->text(), "Castleton") << "the form shown was read again";
  EXPECT_EQ(Complaints(*b).toPlainText(), "Backed up");

  prompts_.Clear();
  TypeInto(*a, "fax", "4711");
  EXPECT_TRUE(Form(*a).SaveChanges());
  Complaints(*b).setPlainText("Backed up, better");
  EXPECT_TRUE(CaseRecord(*b).SaveCaseRecord());
  EXPECT_FALSE(AskedAboutAChange());
  EXPECT_EQ(Column("CITY"), "Castleton");
  EXPECT_EQ(Column("FAX"), "4711");
  EXPECT_EQ(CaseEntry0(), "Backed up, better");
  b->ExitInstance();
  a->ExitInstance();
}

// Both windows modify one follow-up visit; B's dialog was open before A saved.
TEST_F(EditedElsewhere, AFollowUpModifyAsksBeforeWritingOverAnotherWindowsSave) {
  AddVisit(12);
  auto a = Start();
  auto b = Start();
  OpenPatient12(*a);
  OpenPatient12(*b);
  modal_.Queue([&](QDialog& bDialog) {
    modal_.Queue([&](QDialog& aDialog) {
      TypeVisitAndSave(aDialog, "Cough, added by A");
      return aDialog.result();
    });
    ModifyFirstVisit(*a);
    prompts_.Clear();
    TypeVisitAndSave(bDialog, "Cough, B");  // the default answer: save nothing now
    EXPECT_TRUE(AskedAboutAChange());
    EXPECT_TRUE(Said("Complaints: Cough, added by A")) << testing::PrintToString(prompts_.Texts());
    EXPECT_NE(bDialog.result(), int(QDialog::Accepted));
    return int(QDialog::Rejected);
  });
  ModifyFirstVisit(*b);
  EXPECT_EQ(suite::CFollowRec(Db()).Select(12).at(0).comp, "Cough, added by A");
  b->ExitInstance();
  a->ExitInstance();
}

// A saves the visit twice from one Modify dialog: the second save starts from what the first wrote and asks
// nothing. B then changes the visit; A's third save asks about B's change and, by default, writes nothing.
TEST_F(EditedElsewhere, AFollowUpModifySavedTwiceAsksOnlyAboutAnotherWindowsChange) {
  AddVisit(12);
  auto a = Start();
  auto b = Start();
  OpenPatient12(*a);
  OpenPatient12(*b);
  modal_.Queue([&](QDialog& aDialog) {
    prompts_.Clear();
    TypeVisitAndSave(aDialog, "Cough, first");
    TypeVisitAndSave(aDialog, "Cough, second");
    EXPECT_FALSE(AskedAboutAChange()) << testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(suite::CFollowRec(Db()).Select(12).at(0).comp, "Cough, second");

    modal_.Queue([&](QDialog& bDialog) {
      TypeVisitAndSave(bDialog, "Cough, B");
      return bDialog.result();
    });
    ModifyFirstVisit(*b);
    EXPECT_FALSE(AskedAboutAChange());
    TypeVisitAndSave(aDialog, "Cough, third");  // the default answer: save nothing now
    EXPECT_TRUE(AskedAboutAChange());
    EXPECT_TRUE(Said("Complaints: Cough, B")) << testing::PrintToString(prompts_.Texts());
    return int(QDialog::Rejected);
  });
  ModifyFirstVisit(*a);
  const std::vector<suite::FollowUpVisit> visits = suite::CFollowRec(Db()).Select(12);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].comp, "Cough, B");
  b->ExitInstance();
  a->ExitInstance();
}

// One report in two windows: A saves first; B is asked and keeps his text as a new report. In one window, a
// second Open of the report brings its editor forward.
TEST_F(EditedElsewhere, AReportSavedInTwoWindowsAsksAndCanBecomeANewReport) {
  const long id = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 first\\par}");
  auto a = Start();
  auto b = Start();
  QWidget ownerA, ownerB;
  CReportEditorDlg* ea = OpenReportEditor(a->Context(), *a->Db(), {}, &ownerA, "Prescription", id,
                                          CReportEditorDlg::kSavedReport);
  CReportEditorDlg* eb = OpenReportEditor(b->Context(), *b->Db(), {}, &ownerB, "Prescription", id,
                                          CReportEditorDlg::kSavedReport);
  ASSERT_TRUE(ea && eb);
  ea->RichEdit().insertPlainText("A's line ");
  ea->OnSave();
  const std::string aSaved = File(ReportFile(Root(), id));
  eb->RichEdit().insertPlainText("B's line ");
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::No);   // not over theirs...
  prompts_.Queue(PromptAnswer::Yes);  // ...but as a new report
  eb->OnSave();
  EXPECT_TRUE(Said("A's line")) << testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(File(ReportFile(Root(), id)), aSaved);
  ASSERT_NE(eb->ReportId(), id);
  EXPECT_NE(File(ReportFile(Root(), eb->ReportId())).find("B's line"), std::string::npos);
  EXPECT_FALSE(eb->IsModified());

  std::vector<CReportEditorDlg*> editors{ea};
  EXPECT_EQ(BringForwardEditorOf(editors, id), ea);
  EXPECT_EQ(BringForwardEditorOf(editors, eb->ReportId()), nullptr);
  b->ExitInstance();
  a->ExitInstance();
}

// Open Report in A lists a report B deletes: opening it says so and drops it from the list; a second Open of a
// report being edited brings its editor forward instead of a second one.
TEST_F(EditedElsewhere, OpenReportSaysAReportWasDeletedAndBringsAnOpenOneForward) {
  const long kept = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 kept\\par}");
  const long doomed = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 doomed\\par}");
  auto a = Start();
  OpenPatient12(*a);
  COpenReportDlg open(a->Context(), *a->Db(), {});
  auto& reports = *open.findChild<QTreeWidget*>("reportList");
  auto select = [&](long id) {
    const auto found = reports.findItems(QString::number(id), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << id;
    reports.setCurrentItem(found[0]);
  };
  select(kept);
  open.OnOpenReport();
  select(kept);
  open.OnOpenReport();
  EXPECT_EQ(open.Editors().size(), 1u) << "the report being edited is brought forward";

  ASSERT_TRUE(DeleteReport(Db(), Root(), 12, doomed));
  prompts_.Clear();
  select(doomed);
  open.OnOpenReport();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kReportGoneOnOpen});
  EXPECT_TRUE(reports.findItems(QString::number(doomed), Qt::MatchExactly, 0).isEmpty());
  EXPECT_EQ(open.Editors().size(), 1u);
  a->ExitInstance();
}

// The editor of a new report whose patient another window deleted: a save is refused once, and closing it asks
// nothing more.
TEST_F(EditedElsewhere, TheReportEditorOfADeletedPatientClosesWithoutAsking) {
  auto a = Start();
  OpenPatient12(*a);
  a->Context().m_strReportType = "PRESC";
  QWidget owner;
  CReportEditorDlg* editor =
      OpenReportEditor(a->Context(), *a->Db(), {}, &owner, "Prescription", 0, CReportEditorDlg::kNewReport);
  ASSERT_NE(editor, nullptr);
  editor->RichEdit().insertPlainText("Rest well");
  EXPECT_EQ(DeletePatient(Db(), Root(), 12), "");
  prompts_.Clear();
  editor->OnCancel();
  EXPECT_TRUE(prompts_.Texts().empty()) << testing::PrintToString(prompts_.Texts());
  EXPECT_FALSE(editor->isVisible());
  a->ExitInstance();
}

// Physician 3 is open in window A (his details, his resume); window B deletes him. A's saves write nothing, say
// so, and A lets him go.
TEST_F(EditedElsewhere, APhysicianDeletedInAnotherWindowIsNotWrittenAgain) {
  const std::filesystem::path resume = ResumePath(Root(), "3");
  for (const char* form : {"details", "resume"}) {
    SCOPED_TRACE(form);
    if (!suite::PhysicianExists(Db(), 3)) AddPhysician(3, "Ysolde", "Marrin");
    auto a = Start();
    a->Context().m_strActivePhysicianId = "3";
    a->Context().m_strActivePhysicianName = "Dr. Ysolde Marrin";
    prompts_.Clear();
    if (std::string(form) == "details") {
      auto& view = Show<CPhysicianView>(*a, view::kPhysician);
      QLineEdit* city = view.Fields().Edit("CITY");
      city->setText("Harwick");
      emit city->textEdited("Harwick");
      EXPECT_EQ(DeletePhysician(Db(), Root(), 3), "");
      EXPECT_FALSE(view.ValidateAndSave());
      EXPECT_EQ(city->text(), "Harwick") << "what was typed stays";
    } else {
      CResumeSheet sheet(CResumeSheet::kCaption, a->Context(), *a->Db(), {});
      EXPECT_EQ(DeletePhysician(Db(), Root(), 3), "");
      sheet.SaveResume();
      EXPECT_FALSE(std::filesystem::exists(resume)) << "no resume for a physician who is gone";
    }
    EXPECT_FALSE(suite::PhysicianExists(Db(), 3));
    // The form keeps what was typed; the resume sheet closes, and says that nothing was kept.
    EXPECT_TRUE(Said(std::string(form) == "details" ? suite::kPhysicianDeletedNothingSaved
                                                    : suite::kPhysicianDeletedNothingKept))
        << testing::PrintToString(prompts_.Texts());
    EXPECT_EQ(a->Context().m_strActivePhysicianId, "") << "he is let go";
    a->ExitInstance();
  }
}

// Physician Details in two windows: the later save is asked about the earlier.
TEST_F(EditedElsewhere, PhysicianDetailsAskBeforeWritingOverAnotherWindowsSave) {
  auto a = Start();
  auto b = Start();
  auto type = [](CCarnelioApp& app, const char* column, const char* text) {
    QLineEdit* edit = Shown<CPhysicianView>(app, view::kPhysician).Fields().Edit(column);
    edit->setText(text);
    emit edit->textEdited(text);
  };
  Show<CPhysicianView>(*a, view::kPhysician);
  Show<CPhysicianView>(*b, view::kPhysician);
  type(*a, "CITY", "Harwick");
  EXPECT_TRUE(Shown<CPhysicianView>(*a, view::kPhysician).ValidateAndSave());
  type(*b, "MOBILE", "123");
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::No);  // keep theirs
  EXPECT_FALSE(Shown<CPhysicianView>(*b, view::kPhysician).ValidateAndSave());
  EXPECT_TRUE(Said("City: Harwick")) << testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->city, "Harwick");
  EXPECT_EQ(Shown<CPhysicianView>(*b, view::kPhysician).Fields().Edit("CITY")->text(), "Harwick");
  b->ExitInstance();
  a->ExitInstance();
}
