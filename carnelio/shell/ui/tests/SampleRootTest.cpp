// Carnelio on a fresh sample root, as a new user meets it: the sample physician logs in, Open Report lists the
// first patient's saved reports and opens them; the report editor shows the prescription template. The screens
// go to the gallery.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/SampleRootFixture.h"
#include "controls/FormatRichEdit.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/RichTextRtf.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

using CarnelioSampleRoot = SampleRootFixture;

// The fixture has already queued the answer to the log-in, so InitInstance must come first and use
// it up; an answer queued afterwards goes to the dialog the test opens. The first half opens a
// stored report through the menu command, the second opens the editor directly on a new
// prescription, with no sheet to fill in the template.
TEST_F(CarnelioSampleRoot, OpenReportOpensTheSampleReportsAndTheEditorShowsTheTemplate) {
  CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  app.Context().m_strPatRegNo = "1";
  // Starts at a count the list cannot have, so the check fails if the dialog never opens.
  int reports = -1;
  QString opened;
  modals_.Queue([&](QDialog& dialog) {
    auto& open = dynamic_cast<COpenReportDlg&>(dialog);
    reports = dialog.findChild<QTreeWidget*>("reportList")->topLevelItemCount();
    platform::SaveGalleryShot(dialog, "carnelio_open_report");
    // The test selects no row itself, so the report opened is the one the dialog settles on. The
    // text is copied at once, while the editor exists.
    open.OnOpenReport();
    if (!open.Editors().empty()) opened = open.Editors()[0]->RichEdit().toPlainText();
    return int(QDialog::Rejected);
  });
  // The context was changed by hand, so the commands' enabled states are brought up to date first:
  // triggering a disabled QAction does nothing.
  app.MainFrame()->Commands().UpdateAll();
  app.MainFrame()->Commands().Action(cmd::kOpenReport)->trigger();
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(opened.contains("Pulsatilla")) << opened.toStdString();

  app.Context().m_strReportType = "PRESC";
  QWidget owner;
  CReportEditorDlg* editor =
      OpenReportEditor(app.Context(), *app.Db(), {}, &owner, "Prescription", 0, CReportEditorDlg::kNewReport);
  ASSERT_NE(editor, nullptr);
  // The tag is still in place because nothing has filled the template.
  EXPECT_TRUE(editor->RichEdit().toPlainText().contains("[REM10]"));
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  platform::SaveGalleryShot(*editor, "carnelio_report_editor", 900, 640);
  app.ExitInstance();
}

// Fills the first line of the prescription page as a user would and follows it into the finished
// document. The patient's title and names are set in the context as well as the number, since the
// document has to show them.
TEST_F(CarnelioSampleRoot, NewReportFillsThePrescriptionTemplate) {
  CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  CarnelioContext& context = app.Context();
  context.m_strPatRegNo = "1";
  context.m_strPatTitle = "Mrs.";
  context.m_strPatFirstName = "Lena";
  context.m_strPatLastName = "Fairholm";
  QString filled;
  int medicines = 0;
  modals_.Queue([&](QDialog& dialog) {
    auto& sheet = dynamic_cast<CReportSheet&>(dialog);
    for (int page = 0; page < sheet.Pages().count(); ++page) {
      sheet.SetActivePage(page);
      platform::SaveGalleryShot(sheet, QString("carnelio_report_sheet_%1").arg(page));
    }
    // The loop above ends on the last page, so the prescription page is made active again before
    // OnOK.
    sheet.SetActivePage(1);
    QWidget& presc = *sheet.Pages().widget(1);
    auto* medicine = presc.findChild<QComboBox*>("medicine1");
    medicines = medicine->count();
    // First medicine, second potency, TDS and 5 days must come out as one line ending in "30",
    // "TDS" and "5" with tabs between, as checked below.
    medicine->setCurrentIndex(0);
    presc.findChild<QComboBox*>("potency1")->setCurrentIndex(1);
    presc.findChild<QLineEdit*>("repetition1")->setText("TDS");
    presc.findChild<QLineEdit*>("days1")->setText("5");
    sheet.OnOK();
    // Without an editor, filled stays empty and the checks after the command fail.
    if (!sheet.Editors().empty()) {
      filled = sheet.Editors()[0]->RichEdit().toPlainText();
      platform::SaveGalleryShot(*sheet.Editors()[0], "carnelio_report_prescription", 900, 640);
    }
    return int(QDialog::Rejected);
  });
  app.MainFrame()->Commands().UpdateAll();
  app.MainFrame()->Commands().Action(cmd::kNewReport)->trigger();
  EXPECT_GT(medicines, 10);
  EXPECT_TRUE(filled.startsWith("Dr. Anselm K. Darrow\nBHMS, MD (Hom.)\nConsulting Homeopath\nReg. No. WM-20417"))
      << filled.toStdString();
  EXPECT_TRUE(filled.contains("Mrs. Lena Fairholm"));
  EXPECT_TRUE(filled.contains("\t30\tTDS\t5"));
  // Tags open with a square bracket, as [REM10] does, so the lines of the prescription left blank
  // must have lost theirs too.
  EXPECT_FALSE(filled.contains("[")) << "every tag filled or removed";
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  app.ExitInstance();
}

// The paragraph whose text is `text`; fails the test when there is none.
const platform::RtfParagraph& Paragraph(const platform::RtfDocument& doc, const std::string& text) {
  // A paragraph is split into runs where its format changes, so the runs are joined before
  // comparing. The match is exact, tabs included, and the first one wins. The result refers into
  // doc, which must outlive it.
  for (const platform::RtfParagraph& p : doc.paragraphs) {
    std::string whole;
    for (const platform::RtfRun& run : p.runs) whole += run.text;
    if (whole == text) return p;
  }
  // ASSERT macros need a function returning void, so the failure is recorded and an empty static
  // paragraph returned; the caller's other checks can then go on.
  ADD_FAILURE() << "no paragraph " << text;
  static const platform::RtfParagraph none;
  return none;
}
// Looks at the last run, because a line such as "\tResident Physician" starts with a tab that may
// carry another format. A paragraph without runs counts as not bold.
bool Bold(const platform::RtfParagraph& p) { return !p.runs.empty() && p.runs.back().format.bold; }

// Opens the resume sheet from its menu command with no patient chosen, presses OK, and compares
// the document both as plain text and as paragraphs with their formats.
TEST_F(CarnelioSampleRoot, ResumeCommandOpensTheSheetAndGetResumeFillsTheSampleTemplate) {
  CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  QString caption, text;
  // Starts as true, so the check fails if the sheet never opens.
  bool applyEnabled = true;
  platform::RtfDocument doc;
  modals_.Queue([&](QDialog& dialog) {
    auto& sheet = dynamic_cast<CResumeSheet&>(dialog);
    caption = sheet.windowTitle();
    applyEnabled = sheet.IsApplyEnabled();
    for (int page = 0; page < sheet.Pages().count(); ++page) {
      sheet.Pages().setCurrentIndex(page);
      platform::SaveGalleryShot(sheet, QString("carnelio_resume_page_%1").arg(page + 1));
    }
    sheet.OnOK();
    if (CReportEditorDlg* editor = sheet.Editor()) {
      text = editor->RichEdit().toPlainText();
      // Plain text loses bold, bullets and tab stops, so the document is also converted to a
      // structure of its own that the checks can use after the sheet has closed.
      doc = platform::ToRtfDocument(*editor->RichEdit().document());
      platform::SaveGalleryShot(*editor, "carnelio_resume_document", 900, 900);
    }
    return int(QDialog::Rejected);
  });
  app.MainFrame()->Commands().UpdateAll();
  QAction* resume = app.MainFrame()->Commands().Action(cmd::kPhysicianResume);
  // Triggering a disabled action would do nothing and leave every later check failing without a
  // clear cause.
  ASSERT_TRUE(resume->isEnabled());
  resume->trigger();
  EXPECT_EQ(caption, "Physician's Resume");
  EXPECT_FALSE(applyEnabled) << "the sample resume file was read";
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});

  // The addresses line by line, the empty hospital address and numbers left out with their lines.
  EXPECT_TRUE(
      text.startsWith("Anselm K. Darrow\nBHMS, MD (Hom.)\n\nClinic\nDarrow Clinic\n3 Mill Lane\nHarwick\n\n"
                      "Residence\n12 Linden Walk\nHarwick HW4 2LP\nWestmark\n\nTelephone\n"
                      "Residence:\t0455 118 204\nClinic:\t0455 210 330\nMobile:\t07700 900 417\n"
                      "E-mail:\tclinic@darrow.example\n\nPROFESSIONAL EXPERIENCE\n\n"))
      << text.toStdString();
  EXPECT_TRUE(Bold(Paragraph(doc, "Anselm K. Darrow")));
  EXPECT_TRUE(Bold(Paragraph(doc, "PROFESSIONAL EXPERIENCE")));
  // A post: when, where and place on tab stops, the title bold, the achievements bulleted.
  const platform::RtfParagraph& post = Paragraph(doc, "\t1998-2009\tHarwick Homoeo Hosp\tHarwick");
  // RTF measures in twips, 1440 to the inch: the stops are at 1, 2.5 and 4.5 inches, one for each
  // of the three tabs in the line.
  EXPECT_EQ(post.tabs, (std::vector<int>{1440, 3600, 6480}));
  EXPECT_FALSE(post.bullet);
  EXPECT_FALSE(Bold(post));
  const platform::RtfParagraph& title = Paragraph(doc, "\tResident Physician");
  EXPECT_EQ(title.tabs, std::vector<int>{1440});
  EXPECT_TRUE(Bold(title));
  const platform::RtfParagraph& line = Paragraph(doc, "Trained six house physicians");
  EXPECT_TRUE(line.bullet);
  EXPECT_EQ(line.leftIndent, 1800);
  // A hanging indent: the first line starts at 1800 - 360 = 1440, level with the first tab stop of
  // the post above, and further lines at 1800.
  EXPECT_EQ(line.firstIndent, -360);
  EXPECT_FALSE(Bold(line));
  // A seminar: date and place, then its title as a bold bullet.
  EXPECT_EQ(Paragraph(doc, "\t14/05/2015\tOxley").tabs, (std::vector<int>{1440, 4680}));
  const platform::RtfParagraph& seminar = Paragraph(doc, "Chronic disease in practice");
  EXPECT_TRUE(seminar.bullet);
  EXPECT_TRUE(Bold(seminar));
  EXPECT_TRUE(Paragraph(doc, "Certificate course, module 20").bullet) << "a full list of 20";
  // Together with the check for module 20, this shows that no entry of the full list is dropped or
  // doubled.
  EXPECT_EQ(text.count("Certificate course, module"), 20);
  EXPECT_TRUE(text.contains("Westmark Homoeopathic Society\nHarwick Medical Circle"));
  // Empty lists and the references, whose box is cleared, are left out; no tag is left.
  for (const char* gone :
       {"Hospital", "Pager", "PRESENTATIONS", "AWARDS", "INTERESTS", "REFERENCES", "Lindqvist", "[", "<"})
    EXPECT_FALSE(text.contains(gone)) << gone;
  app.ExitInstance();
}

}  // namespace
}  // namespace carnelio
