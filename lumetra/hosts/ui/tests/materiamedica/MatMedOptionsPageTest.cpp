// The materia medica page of the Options sheet: the range chain, its checks, the file it writes and the book.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "lumetra/hosts/ui/MatMedOptionsPage.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"

namespace lumetra {
namespace {

// Gives each test its own data root with an empty "datfile" folder. No marks file is made, so a
// page built without further setup meets the missing-file case.
class MatMedOptionsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "datfile");
    context.dataRoot = dir.Path();
    context.programProfile = dir.Path() / "Lumetra.INI";
  }
  std::string MarksFile() const { return platform::ReadFileText(DrugMarksPath(dir.Path())); }

  platform::TempDir dir;
  OptionsContext context;
  platform::ScriptedPrompter prompter;
};

TEST_F(MatMedOptionsPageTest, MissingFileIsReportedAndDefaultsSaveTheDefaultLines) {
  CMatMedOptionsPage page(context, nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error opening file !"});
  // The message box carries the full path of the marks file as its caption.
  EXPECT_EQ(prompter.Requests()[0].caption, DrugMarksPath(dir.Path()).string());
  // With no book stored in the profile, the page falls back to this one.
  EXPECT_EQ(page.ChosenBook(), "Haverell");
  page.SetDefaults();
  EXPECT_EQ(page.Edits(), EditsOf(DefaultDrugMarks()));  // later values overwrite the filled ones
  ASSERT_TRUE(page.SaveDrugMarks());
  EXPECT_EQ(MarksFile(), "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");
}

TEST_F(MatMedOptionsPageTest, ChangingAMaximumRewritesTheChainAndBadRangesAreNotSaved) {
  platform::AtomicWriteFile(DrugMarksPath(dir.Path()), "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");
  CMatMedOptionsPage page(context, nullptr);
  page.RangeEdit(0).setText("0.9");
  // Edits holds the eight inner bounds, without the outer 0 and 100. Raising maximum 1 from 0.5 to
  // 0.9 moves minimum 2 to 1, a step of 0.1; the later maxima 15, 30 and 70 become 16, 31 and 71,
  // each followed by a minimum one higher.
  EXPECT_EQ(page.Edits(), (DrugMarkEdits{"0.9", "1", "16", "17", "31", "32", "71", "72"}));
  page.RangeEdit(0).setText("5");
  // From a whole number such as 5 the next minimum is a full 1 higher, not 0.1 as after 0.9.
  EXPECT_EQ(page.RangeEdit(1).text(), "6");

  // Index 2 is maximum 2. Minimum 2 is now 6, so 3 turns the range upside down and the save is
  // refused as a whole, leaving the file as it was.
  page.RangeEdit(2).setText("3");  // not above minimum 2
  EXPECT_FALSE(page.SaveDrugMarks());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Enter Valid Range"});
  EXPECT_EQ(MarksFile(), "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");

  page.OnReset();  // reads the file again and writes it back
  EXPECT_EQ(page.Edits(), EditsOf(DefaultDrugMarks()));
}

TEST_F(MatMedOptionsPageTest, TheStoredBookIsShownAndTheSheetsOkStoresTheChoice) {
  platform::ProfileFile ini(context.programProfile);
  // Stored before the page is built, because the page picks up the book while it is constructed.
  ini.WriteString("Matmed", "Fname", "Yarlow");
  CMatMedOptionsPage page(context, nullptr);
  EXPECT_EQ(page.ChosenBook(), "Yarlow");
  // The radio buttons are found by their number as object name; here 1782 stands for "Yarlow" and
  // 1783 for "Ostley".
  EXPECT_TRUE(page.findChild<QRadioButton*>("1782")->isChecked());
  page.ChooseBook(1783);
  EXPECT_EQ(ini.GetString("Matmed", "Fname"), "Yarlow");  // nothing stored before OK
  page.OnSheetOk();
  EXPECT_EQ(ini.GetString("Matmed", "Fname"), "Ostley");
}

// Needs the whole application rather than a bare context, because the page reaches the sheet
// through the application's m_optionsPages.
class MatMedOptionsSheetTest : public mmtest::MatMedUiTest {};

TEST_F(MatMedOptionsSheetTest, ThePageJoinsTheOptionsSheetThirdAmongItsTabs) {
  OptionsContext context;
  context.dataRoot = app->m_szDataPath;
  context.programProfile = mmtest::SampleDir() / "Lumetra.INI";
  context.morePages = app->m_optionsPages;
  CAllOptions sheet(context);
  ASSERT_EQ(sheet.Pages().count(), 4);
  // Tab indexes count from 0, so 2 is the third of the four tabs.
  EXPECT_EQ(sheet.Pages().tabText(2), "MatMed Options");
  EXPECT_EQ(sheet.PageOf<CMatMedOptionsPage>()->Edits(), EditsOf(DefaultDrugMarks()));  // the sample file
  sheet.Pages().setCurrentIndex(2);
  platform::SaveGalleryShot(sheet, "lumetra_options_matmed", 560, 420);
}

}  // namespace
}  // namespace lumetra
