// Two Carnelio windows on one data root and a report open in one of them: what the other deletes and numbers,
// driven through Open Report, the report sheet and the editor as a user does, and checked on REPORTS and the
// report files.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "suite/patients/PatientHold.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;

namespace {

class ReportsElsewhere : public CarnelioMainWindow {
 protected:
  ReportsElsewhere() {
    AddPatient(15, 1, "Mrs.", "Ada", "", "Quill");
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "presc.tpl") << "{\\rtf1 Prescription for [PATNAME]\\par}";
    for (const char* text : {"first", "second", "certificate"})
      SaveNewReport(Db(), Root(), {12, 0, platform::db::DateTime::Date(2024, 3, 5), "FITNESS", ""},
                    std::string("{\\rtf1 ") + text + "\\par}");
  }
  static void MakeCurrent(CCarnelioApp& app, const char* regNo) {
    app.Context().m_strPatRegNo = regNo;
    SetPatientOpen(app.Context(), true);
  }
  static QTreeWidget& Reports(QDialog& dialog) { return *dialog.findChild<QTreeWidget*>("reportList"); }
  // Selects the listed report `id` in Open Report.
  static void SelectReport(QDialog& dialog, long id) {
    QTreeWidget& reports = Reports(dialog);
    const QList<QTreeWidgetItem*> found = reports.findItems(QString::number(id), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << id;
    reports.setCurrentItem(found[0]);
  }
  std::optional<ReportRecord> Row(long id) { return CRepInfoRS(Db()).SelectById(id); }
  std::string File(long id) {
    std::ifstream in(ReportFile(Root(), id), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Said(const char* text) const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  platform::ScriptedModalRunner modal_;
};

}  // namespace

// Window A has patient 12's report 3 open; window B deletes it and saves patient 15's new prescription. B's report
// takes a number never given before, and A's save touches neither: A is told the report was deleted, keeps its
// patient, and saves the text as a new report of patient 12.
TEST_F(ReportsElsewhere, AReportDeletedInAnotherWindowIsNotWrittenIntoAnotherPatientsReport) {
  auto a = Start();
  auto b = Start();
  MakeCurrent(*a, "12");
  MakeCurrent(*b, "12");
  long bNumber = 0;
  modal_.Queue([&](QDialog& dialog) {  // A's Open Report
    auto& open = static_cast<COpenReportDlg&>(dialog);
    SelectReport(open, 3);
    open.OnOpenReport();
    CReportEditorDlg& editor = *open.Editors().at(0);
    editor.RichEdit().insertPlainText("Private note. ");

    modal_.Queue([&](QDialog& bDialog) {  // B's Open Report deletes report 3
      SelectReport(bDialog, 3);
      static_cast<COpenReportDlg&>(bDialog).OnDeleteReport();
      return int(QDialog::Rejected);
    });
    Command(*b, cmd::kOpenReport)->trigger();
    MakeCurrent(*b, "15");
    modal_.Queue([&](QDialog& sheetDialog) {  // B's report sheet: a new prescription, saved
      auto& sheet = static_cast<CReportSheet&>(sheetDialog);
      sheet.SetActivePage(1);
      sheet.OnOK();
      sheet.Editors().at(0)->OnSave();
      bNumber = sheet.Editors().at(0)->ReportId();
      return int(QDialog::Rejected);
    });
    Command(*b, cmd::kNewReport)->trigger();
    EXPECT_EQ(bNumber, 4) << "3 was given before";

    prompts_.Clear();
    editor.OnSave();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kReportDeletedElsewhere});
    EXPECT_EQ(File(4).find("Private"), std::string::npos) << "B's report is B's";
    EXPECT_EQ(Row(4)->regNo, 15);
    EXPECT_FALSE(Row(3));
    EXPECT_FALSE(std::filesystem::exists(ReportFile(Root(), 3)));
    EXPECT_EQ(a->Context().m_strPatRegNo, "12");
    EXPECT_FALSE(Reports(open).findItems("3", Qt::MatchExactly, 0).size()) << "the deleted report is listed no more";

    editor.OnSave();  // now a new report of the same patient
    EXPECT_EQ(editor.ReportId(), 5);
    EXPECT_EQ(Row(5)->regNo, 12);
    EXPECT_EQ(Row(5)->rptType, "FITNESS");
    EXPECT_NE(File(5).find("Private note."), std::string::npos);
    EXPECT_NE(File(5).find("certificate"), std::string::npos);
    prompts_.Clear();
    editor.RichEdit().insertPlainText("More. ");
    editor.OnSave();  // and it is saved again as itself
    EXPECT_TRUE(prompts_.Texts().empty()) << testing::PrintToString(prompts_.Texts());
    EXPECT_NE(File(5).find("Private note. More. "), std::string::npos);
    return int(QDialog::Rejected);
  });
  Command(*a, cmd::kOpenReport)->trigger();
  EXPECT_EQ(modal_.Runs(), 3);
  b->ExitInstance();
  a->ExitInstance();
}

// In one window: Open Report opens report 2, deletes it in the same dialog, and the editor's Save says the report
// was deleted; the patient stays current, so New Report and Open Report stay at hand.
TEST_F(ReportsElsewhere, AReportDeletedInTheSameDialogIsSaidAndItsPatientStays) {
  auto a = Start();
  OpenPatient12(*a);
  modal_.Queue([&](QDialog& dialog) {
    auto& open = static_cast<COpenReportDlg&>(dialog);
    SelectReport(open, 2);
    open.OnOpenReport();
    CReportEditorDlg& editor = *open.Editors().at(0);
    editor.RichEdit().insertPlainText("Kept ");
    SelectReport(open, 2);
    open.OnDeleteReport();
    prompts_.Clear();
    editor.OnSave();
    EXPECT_TRUE(Said(kReportDeletedElsewhere)) << testing::PrintToString(prompts_.Texts());
    EXPECT_FALSE(Said(kPatientDeletedNothingSaved));
    EXPECT_TRUE(editor.CanSave());
    EXPECT_EQ(CRepInfoRS(Db()).Select(12).size(), 2u);
    // Closing now asks about a new report; Yes saves it.
    prompts_.Clear();
    prompts_.Queue(platform::PromptAnswer::Yes);
    editor.OnCancel();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Do you want to save the new report.?"});
    EXPECT_EQ(editor.ReportId(), 4);
    EXPECT_NE(File(4).find("Kept second"), std::string::npos);
    return int(QDialog::Rejected);
  });
  Command(*a, cmd::kOpenReport)->trigger();
  EXPECT_EQ(a->Context().m_strPatRegNo, "12");
  EXPECT_TRUE(Command(*a, cmd::kNewReport)->isEnabled());
  EXPECT_TRUE(Command(*a, cmd::kOpenReport)->isEnabled());
  a->ExitInstance();
}
