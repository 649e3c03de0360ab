// Save as Repertory over the sample root: the drug levels page, the Add Symptoms page and the saved rubric.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "suite/materiamedica/ui/SaveRep.h"
#include "suite/materiamedica/ui/SaveRepSheet.h"
#include "suite/materiamedica/ui/SelSymptom.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ChapterReader.h"
#include "platform/gui/Gallery.h"

namespace lumetra {
using namespace suite;
namespace {

// Runs the Save as Repertory sheet over 20 made-up hits, from the table of drug levels through the
// symptom wording to the rubric written into the Mind chapter. The first OK moves to the Add
// Symptoms page and the second one saves, so most tests call OnOK twice. Saving appends to the
// real chapter files of the test root; the fixture therefore reads four of them before each test
// and writes them back afterwards. Counting the rubrics before and after shows whether something
// was written.
class SaveRepSheetTest : public mmtest::MatMedUiTest {
 protected:
  void SetUp() override {
    MatMedUiTest::SetUp();
    // The base SetUp has to run first, because the chapter's paths are built from the
    // application's data path.
    paths = ChapterPaths::ForChapter(app->m_szDataPath / "repdata", "MatSym", "Mind");
    for (const auto& file : {paths.newFile, paths.ndxFile, paths.symFile, paths.secFile})
      saved.push_back(platform::ReadFileText(file));
  }
  void TearDown() override {
    // The order must be the same as in SetUp, since file and saved content are matched by index
    // alone.
    const std::filesystem::path files[] = {paths.newFile, paths.ndxFile, paths.symFile, paths.secFile};
    // Bounded by what was read, so a SetUp that stopped early does not overwrite a file with
    // content it has not got.
    for (std::size_t i = 0; i < saved.size(); ++i) platform::AtomicWriteFile(files[i], saved[i]);
    MatMedUiTest::TearDown();
  }
  // 20 hits: 3 of Acon, 4 of Bell, 13 of Sulph.
  static SearchResultsToSave Results() {
    SearchResultsToSave results{{}, "fear Ln death"};
    // Each hit is one entry in the list, so a name is repeated as often as it was found; the sheet
    // counts the repeats.
    for (auto [name, count] : {std::pair{"Acon", 3}, {"Bell", 4}, {"Sulph", 13}})
      for (int i = 0; i < count; ++i) results.hitRemedies.push_back(name);
    return results;
  }
  static std::vector<std::string> Column(QTreeWidget& list, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out.push_back(list.topLevelItem(i)->text(column).toStdString());
    return out;
  }

  ChapterPaths paths;
  std::vector<std::string> saved;
  platform::ScriptedPrompter prompter;
};

using V = std::vector<std::string>;

TEST_F(SaveRepSheetTest, LevelsFollowTheDrugMarksAndTheListCanBeEdited) {
  CSaveRepSheet sheet(*host, Results());
  CSaveRep& page = sheet.DrugLevels();
  EXPECT_EQ(Column(page.List(), 0), (V{"Acon", "Bell", "Sulph"}));
  // Column 4 is the share of all 20 hits: 3 of 20 is 15.00, 4 is 20.00 and 13 is 65.00. Column 2
  // is the level that follows from it, here 2, 3 and 4.
  EXPECT_EQ(Column(page.List(), 2), (V{"2", "3", "4"}));
  EXPECT_EQ(Column(page.List(), 4), (V{"15.00", "20.00", "65.00"}));
  EXPECT_EQ(page.List().headerItem()->text(0), "Drug (3)");

  page.AddDrug().setCurrentText("Bell");
  page.OnAdd();
  EXPECT_EQ(prompter.Texts(), V{"Drug is Already Selected"});
  // A new drug goes to the end of the list with the level picked by hand; the list is not sorted
  // again.
  page.AddDrug().setCurrentText("Ars");
  page.AddLevel().setCurrentText("4");
  page.OnAdd();
  EXPECT_EQ(Column(page.List(), 0), (V{"Acon", "Bell", "Sulph", "Ars"}));
  EXPECT_EQ(page.Rows().back().level, 4);

  // Choosing the drug comes first, as OnEdit applies the new level to the drug being edited.
  page.OnEditDrug("Acon");
  page.EditLevel().setCurrentText("1");
  page.OnEdit();
  EXPECT_EQ(page.Rows()[0].level, 1);

  // Deleting asks for confirmation, so the Yes must be waiting.
  prompter.Queue(platform::PromptAnswer::Yes);
  page.OnSelectDrug("Bell");
  page.OnDelete();
  EXPECT_EQ(Column(page.List(), 0), (V{"Acon", "Sulph", "Ars"}));
  // The rows are built again from the hits, so the deleted Bell returns and the added Ars is gone.
  page.FillLevels();  // Reset: the hits again
  EXPECT_EQ(Column(page.List(), 0), (V{"Acon", "Bell", "Sulph"}));
}

TEST_F(SaveRepSheetTest, FirstOkOpensAddSymptomsThenSaveAppendsTheRubricOnce) {
  CSaveRepSheet sheet(*host, Results());
  sheet.show();
  sheet.OnOK();
  EXPECT_EQ(sheet.Pages().currentIndex(), 1);
  EXPECT_EQ(sheet.OkButton().text(), "Save");
  CSelSymptom& symptom = sheet.AddSymptoms();
  EXPECT_EQ(symptom.Chapter(), "Mind");
  // The proposed wording is made from the query: the operator in "fear Ln death" gives way to a
  // colon.
  EXPECT_EQ(symptom.Wording().toPlainText(), "fear: death");
  EXPECT_EQ(symptom.FullName(), "[MM] [Mind] fear: death");
  symptom.Wording().setPlainText("fear: death:");
  EXPECT_EQ(symptom.FullName(), "[MM] [Mind] fear: death:");  // one colon at the end

  // Taken before the second OK, as the first one has written nothing yet.
  const std::size_t before = ChapterReader(paths).ReadAllInOrder().size();
  sheet.OnOK();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(prompter.Texts(), V{"Search results successfully saved as Matmed Repertory"});
  const auto rubrics = ChapterReader(paths).ReadAllInOrder();
  ASSERT_EQ(rubrics.size(), before + 1);
  EXPECT_EQ(rubrics.back().text, "2 [MM] [Mind] fear: death:");
  // Three drugs give nine entries, which is the sum of their levels: 2 + 3 + 4.
  EXPECT_EQ(rubrics.back().remedies.size(), 9u);

  prompter.Clear();
  // The wording is left as proposed, without the last colon, but the full name adds it and so
  // equals the saved one. The sheet stays on the symptom page for another name.
  CSaveRepSheet again(*host, Results());
  again.OnOK();
  again.OnOK();
  EXPECT_EQ(prompter.Texts(), V{"Symptom with Same name exists\nChange the Symptom Name"});
  EXPECT_EQ(again.Pages().currentIndex(), 1);
  EXPECT_EQ(ChapterReader(paths).ReadAllInOrder().size(), before + 1);
}

// A row that names no remedy of the remedy table (a topic title) would lose its remedy: the save is refused and
// the row shown; without a remedy table nothing can be saved either. Nothing is written in either case.
TEST_F(SaveRepSheetTest, ASaveWithARowNamingNoRemedyIsRefused) {
  SearchResultsToSave results = Results();
  // Adds a fourth row under a topic title, which is no abbreviation in the remedy table.
  results.hitRemedies.push_back("Aconitum napellus ");
  const std::size_t before = ChapterReader(paths).ReadAllInOrder().size();
  CSaveRepSheet sheet(*host, results);
  sheet.OnOK();
  sheet.OnOK();
  EXPECT_EQ(prompter.Texts(), V{"Drug 'Aconitum napellus ' is not in the remedy table\nDelete it from the List"});
  // The refusal leads back to the levels page with the offending row current, ready to be deleted.
  EXPECT_EQ(sheet.Pages().currentIndex(), 0);
  EXPECT_EQ(sheet.DrugLevels().List().currentItem()->text(0), "Aconitum napellus ");
  EXPECT_NE(sheet.result(), QDialog::Accepted);

  prompter.Clear();
  // With the table gone, even the valid rows of the plain results cannot be saved.
  app->Tables().m_pRemedyTable.reset();
  CSaveRepSheet without(*host, Results());
  without.OnOK();
  without.OnOK();
  EXPECT_EQ(prompter.Texts(), V{"Error opening file DRUG.DAT"});
  EXPECT_EQ(ChapterReader(paths).ReadAllInOrder().size(), before);
}

TEST_F(SaveRepSheetTest, AnotherChapterChangesOnlyTheBracketAndGallery) {
  CSaveRepSheet sheet(*host, Results());
  platform::SaveGalleryShot(sheet, "lumetra_save_as_repertory_levels", 560, 420);
  sheet.Pages().setCurrentIndex(1);  // by its tab, OK becomes Save just the same
  EXPECT_EQ(sheet.OkButton().text(), "Save");
  CSelSymptom& symptom = sheet.AddSymptoms();
  // Picking another chapter replaces the bracket and leaves the wording alone. OK is not pressed
  // here, so no rubric is written.
  symptom.Chapters().setCurrentIndex(symptom.Chapters().findText("SLEEP"));
  EXPECT_EQ(symptom.FullName(), "[MM] [SLEEP] fear: death:");
  platform::SaveGalleryShot(sheet, "lumetra_save_as_repertory_symptom", 560, 420);
}

}  // namespace
}  // namespace lumetra
