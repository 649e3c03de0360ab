// The report sheet over a data root of its own: Get Report, page 0's settings, Prescription Print.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <fstream>

#include "carnelio/physicians/ui/CGenInfoPage.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "controls/FormatRichEdit.h"

using carnelio::CReportSheet;

namespace {

// Sets up a physician row, a patient context and one template on disk, then drives a report sheet
// through its own methods and checks its widgets, the stored settings row and the editors it
// opens. The physician row supplies the defaults of page 0, leaving that page or calling
// OnApplyNow stores them, and OnOK merges them with the fields of the page shown into the
// template's tags. A page other than 0 must therefore be active before OnOK can open an editor.
constexpr const char* kPrescription =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}"
    "\\pard <HEADER>[HEADPHYNAME]\\par\\pard <REGNO>Reg. [REGNO]</REGNO></HEADER>\\par"
    "\\pard <REPTITLE>[REPTITLE]</REPTITLE>\\par"
    "\\pard [TITLE] [PATNAME]\\par"
    "\\pard <LINE1>[REM1] [POT1] [REPET1] [DAYS1]</LINE1>\\par"
    "\\pard <LINE2>[REM2] [POT2] [REPET2] [DAYS2]</LINE2>\\par"
    "\\pard <FOOTER><EMAIL>Mail: [EMAIL]</EMAIL></FOOTER>\\par"
    "\\pard [SIGNPHYNAME]\\par}";

// No settings row is added here, so the first sheet of a test starts from defaults built out of
// the physician's row. Of the templates, just presc.tpl is written, which the missing-template
// test relies on.
class ReportSheetTest : public CarnelioTest {
 protected:
  ReportSheetTest() {
    context_.m_szDataRoot = Root().string();
    // Must name the physician added below with iddr 1, since the sheet looks up the name,
    // addresses and settings by this id.
    context_.m_strActivePhysicianId = "1";
    context_.m_strPatRegNo = "7";
    context_.m_strPatTitle = "Mr.";
    context_.m_strPatFirstName = "Tobin";
    context_.m_strPatLastName = "Castell";
    suite::PhysicianRecord p;
    p.iddr = 1;
    p.fname = "Anselm";
    p.mname = "K.";
    p.lname = "Darrow";
    p.qualifct = "BHMS";
    p.add2 = "3 Mill Lane\nNorth";  // as the physician form stores it
    p.add1 = "Flat 2\r\nElm Row\rEast";
    p.city2 = "Harwick";
    p.email = "clinic@darrow.example";
    suite::CPhySetDao(Db()).AddNew(p);
    // The folder has to exist first, because an ofstream does not create directories. The
    // temporary stream closes at the end of its statement, so the template is complete on disk
    // before a test body runs.
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "presc.tpl", std::ios::binary) << kPrescription;
  }
  // An ASSERT macro returns without a value and cannot be used in a function that returns a
  // pointer, so a missing widget is reported by name and null is still returned to the caller.
  template <class T>
  T* Find(QWidget& in, const char* name) {
    T* found = in.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

}  // namespace

TEST_F(ReportSheetTest, DefaultsSavedOnLeavingPageZeroAndGetReportFillsTheTemplate) {
  CReportSheet sheet("Reports", context_, Db(), {});
  EXPECT_EQ(sheet.Pages().count(), 9);
  auto* apply = Find<QPushButton>(sheet, "applyButton");
  auto* ok = Find<QPushButton>(sheet, "okButton");
  EXPECT_TRUE(apply->isEnabled()) << "defaults for a physician without settings";
  EXPECT_FALSE(ok->isEnabled());
  carnelio::CGenInfoPage& page0 = sheet.GenInfoPage();
  EXPECT_EQ(Find<QLineEdit>(page0, "headName")->text(), "Anselm K. Darrow");
  // Line breaks become single spaces, with "\r\n" counting as one: "Flat 2\r\nElm Row\rEast" gives
  // "Flat 2 Elm Row East". The city follows the office address after a comma.
  EXPECT_EQ(Find<QLineEdit>(page0, "offAdd")->text(), "3 Mill Lane North, Harwick");
  EXPECT_EQ(Find<QLineEdit>(page0, "resAdd")->text(), "Flat 2 Elm Row East");
  EXPECT_EQ(Find<QLineEdit>(page0, "title6")->text(), "Patient Report");
  // Differs from the patient's number 7 in the context, so the report text below shows that
  // [REGNO] is filled from page 0.
  Find<QLineEdit>(page0, "regNo")->setText("MH-1234");
  sheet.OnOK();  // on page 0: nothing
  EXPECT_TRUE(sheet.Editors().empty());

  // Leaving page 0 stores its fields without Apply being pressed, which is why the row can be read
  // back at once.
  sheet.SetActivePage(1);
  EXPECT_FALSE(apply->isEnabled());
  const auto row = carnelio::CGenInfoRS(Db()).SelectByPhysician(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->headRegNo, "MH-1234");
  EXPECT_EQ(row->reportTitle, "Patient Report");

  QWidget& presc = *sheet.Pages().widget(1);
  EXPECT_EQ(Find<QComboBox>(presc, "patientTitle")->currentText(), "Mr.");
  EXPECT_EQ(Find<QLineEdit>(presc, "patientName")->text(), "Tobin Castell");
  EXPECT_TRUE(Find<QComboBox>(presc, "medicine1")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(presc, "medicine2")->isEnabled());
  Find<QComboBox>(presc, "medicine1")->setEditText("Pulsatilla");
  Find<QComboBox>(presc, "potency1")->setEditText("30");
  EXPECT_EQ(Find<QComboBox>(presc, "potency1")->itemText(3), "1M");
  sheet.OnOK();
  ASSERT_EQ(sheet.Editors().size(), 1u);
  carnelio::CReportEditorDlg& editor = *sheet.Editors()[0];
  EXPECT_EQ(editor.windowTitle(), "Prescription");
  // Eight template paragraphs give seven lines: the second medicine is empty, so the LINE2
  // paragraph goes with its tags. In LINE1 the spaces between tags stay although repetition and
  // days are empty, hence the two spaces after "Pulsatilla 30".
  EXPECT_EQ(editor.RichEdit().toPlainText(),
            "Anselm K. Darrow\nReg. MH-1234\nPrescription\nMr. Tobin Castell\nPulsatilla 30  \nMail: "
            "clinic@darrow.example\nAnselm K. Darrow");
  EXPECT_EQ(editor.ReportTitle(), "PRESCRIPTION");
  EXPECT_EQ(context_.m_strReportType, "PRESC");
  sheet.OnOK();  // a further editor beside the first
  EXPECT_EQ(sheet.Editors().size(), 2u);
}

TEST_F(ReportSheetTest, ApplySavesASettingsRowAndItIsLoadedNextTime) {
  {
    // This sheet is destroyed before the next one is built, so what the second shows can come only
    // from the stored row.
    CReportSheet sheet("Reports", context_, Db(), {});
    Find<QCheckBox>(sheet.GenInfoPage(), "footer")->click();
    Find<QLineEdit>(sheet.GenInfoPage(), "title0")->setText("Rx");
    sheet.OnApplyNow();
    EXPECT_FALSE(Find<QPushButton>(sheet, "applyButton")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(sheet.GenInfoPage(), "email")->isEnabled()) << "fields follow their group box";
  }
  CReportSheet again("Reports", context_, Db(), {});
  EXPECT_FALSE(Find<QPushButton>(again, "applyButton")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(again.GenInfoPage(), "footer")->isChecked());
  // TitleOf counts from 1 while the box names count from 0, so TitleOf(1) reads title0.
  EXPECT_EQ(again.GenInfoPage().TitleOf(1), "Rx");
}

TEST_F(ReportSheetTest, PrescriptionPrintHasTwoPagesAndOnlyItsTitle) {
  CReportSheet sheet("Reports", context_, Db(), {}, true);
  EXPECT_EQ(sheet.Pages().count(), 2);
  EXPECT_TRUE(Find<QLineEdit>(sheet.GenInfoPage(), "title0")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(sheet.GenInfoPage(), "title1")->isEnabled());
  sheet.SetActivePage(1);
  // No medicine has been entered, and an editor opens all the same.
  sheet.OnOK();
  EXPECT_EQ(sheet.Editors().size(), 1u);
}

// Every report title box shows its default title whole ("Sickness Certificate" is the longest).
TEST_F(ReportSheetTest, TheTitleBoxesShowTheirWholeTitles) {
  CReportSheet sheet("Reports", context_, Db(), {});
  // The layout gives the boxes their real widths when the sheet is shown; before that, width()
  // would not be the size a user sees.
  sheet.show();
  for (int i = 0; i < 8; ++i) {
    auto* box = Find<QLineEdit>(sheet.GenInfoPage(), QString("title%1").arg(i).toLatin1().constData());
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // The room for text is the box width less the frame on both sides and four more pixels.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 2 * frame - 4)
        << box->text().toStdString();
  }
}

TEST_F(ReportSheetTest, AMissingTemplateIsNamedAndOpensNoEditor) {
  CReportSheet sheet("Reports", context_, Db(), {});
  sheet.SetActivePage(2);
  Find<QLineEdit>(*sheet.Pages().widget(2), "consultation")->setText("150");
  // Leaves only what OnOK says to be counted below.
  prompts_.Clear();
  sheet.OnOK();
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_NE(prompts_.Texts()[0].find("bill.tpl"), std::string::npos) << prompts_.Texts()[0];
  EXPECT_TRUE(sheet.Editors().empty());
  // The failed report leaves the page as it was filled in, so nothing has to be typed again.
  EXPECT_EQ(Find<QLineEdit>(*sheet.Pages().widget(2), "consultation")->text(), "150");
}
