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
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

using CarnelioSampleRoot = SampleRootFixture;

TEST_F(CarnelioSampleRoot, OpenReportOpensTheSampleReportsAndTheEditorShowsTheTemplate) {
  CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  app.Context().m_strPatRegNo = "1";
  int reports = -1;
  QString opened;
  modals_.Queue([&](QDialog& dialog) {
    auto& open = dynamic_cast<COpenReportDlg&>(dialog);
    reports = dialog.findChild<QTreeWidget*>("reportList")->topLevelItemCount();
    platform::SaveGalleryShot(dialog, "carnelio_open_report");
    open.OnOpenReport();
    if (!open.Editors().empty()) opened = open.Editors()[0]->RichEdit().toPlainText();
    return int(QDialog::Rejected);
  });
  app.MainFrame()->Commands().UpdateAll();
  app.MainFrame()->Commands().Action(cmd::kOpenReport)->trigger();
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(opened.contains("Pulsatilla")) << opened.toStdString();

  app.Context().m_strReportType = "PRESC";
  QWidget owner;
  CReportEditorDlg* editor =
      OpenReportEditor(app.Context(), *app.Db(), {}, &owner, "Prescription", 0, CReportEditorDlg::kNewReport);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->RichEdit().toPlainText().contains("[REM10]"));
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  platform::SaveGalleryShot(*editor, "carnelio_report_editor", 900, 640);
  app.ExitInstance();
}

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
    sheet.SetActivePage(1);
    QWidget& presc = *sheet.Pages().widget(1);
    auto* medicine = presc.findChild<QComboBox*>("medicine1");
    medicines = medicine->count();
    medicine->setCurrentIndex(0);
    presc.findChild<QComboBox*>("potency1")->setCurrentIndex(1);
    presc.findChild<QLineEdit*>("repetition1")->setText("TDS");
    presc.findChild<QLineEdit*>("days1")->setText("5");
    sheet.OnOK();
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
  EXPECT_FALSE(filled.contains("[")) << "every tag filled or removed";
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  app.ExitInstance();
}

}  // namespace
}  // namespace carnelio
