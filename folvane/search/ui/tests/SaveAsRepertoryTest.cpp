// Save As Repertory of Folvane's results view, after an Adv search of the sample's Materia Medica: the sheet
// lists the hits' remedies graded by the drug marks, and Save adds them as a rubric of a chapter under
// Repdata\MatSym, whose four files are replaced together.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <cstdlib>
#include <map>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/search/ui/JournalSearchCommands.h"
#include "folvane/search/ui/SearchJournalsDlg.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/RemedyTable.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/ui/SaveRep.h"
#include "suite/materiamedica/ui/SaveRepSheet.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/materiamedica/ui/SelSymptom.h"
#include "suite/repertory/ChapterReader.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;

class SaveAsRepertoryTest : public FolvaneProgramTest {
 protected:
  // Save As Repertory of the menu, with `handler` for the sheet.
  void SaveAsRepertory(std::function<void(suite::CSaveRepSheet&)> handler) {
    modal.Queue([handler](QDialog& d) {
      auto& sheet = dynamic_cast<suite::CSaveRepSheet&>(d);
      handler(sheet);
      return sheet.result();
    });
    const int runs = modal.Runs();
    EXPECT_TRUE(program.App().MainFrame()->Commands().Execute(cmd::kSaveAsRepertory));
    EXPECT_EQ(modal.Runs(), runs + 1);
  }

  suite::ChapterPaths Chapter(const std::string& name) {
    return suite::ChapterPaths::ForChapter(platform::ResolveDataPath(dir / "root", "Repdata"), "MatSym", name);
  }

  // The remedies of the listed rows (by their topics' remedy numbers) graded from their share of all rows against
  // the default drug marks (up to 0.5, 15, 30, 70 per cent), in order of first appearance.
  std::vector<suite::RemedyEntry> ExpectedEntries(const suite::CSearchFV& view) {
    std::map<std::string, int> hits;
    std::vector<std::string> order;
    for (const suite::SearchResultEntry& row : view.ResultCache())
      if (hits[row.remedy]++ == 0) order.push_back(row.remedy);
    std::vector<suite::RemedyEntry> entries;
    for (const std::string& title : order) {
      const double share = hits[title] * 100.0 / double(view.ResultCache().size());
      const int grade = share <= 0.5 ? 1 : share <= 15 ? 2 : share <= 30 ? 3 : share <= 70 ? 4 : 5;
      int number = -1;
      for (const auto& [topicNumber, topic] : program.App().m_bookIndex.tables.topics)
        if (topic.topic == title) number = topic.number;
      EXPECT_GE(number, 0) << title;
      entries.push_back({grade, number});
    }
    return entries;
  }
};

// The hits' remedies become the rubric's, graded by the drug marks, in an empty chapter and a filled one; the
// second save of a name is refused and leaves the chapter as it was. No setting is written.
TEST_F(SaveAsRepertoryTest, TheHitsBecomeARubricOfTheChosenChapter) {
  suite::CSearchFV* view = AdvSearch("fear");
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->HitCount(), 0);
  ASSERT_EQ(int(view->ResultCache().size()), view->HitCount());
  EXPECT_TRUE(view->SaveButton().isEnabled());
  const std::vector<suite::RemedyEntry> expected = ExpectedEntries(*view);
  const std::string settings = platform::ReadFileText(dir / "LumetraD.ini");

  struct Case {
    const char* chapter;
    std::size_t rubricsBefore;
  };
  for (const Case& c : {Case{"Generalities", 0}, Case{"Mind", 2}}) {
    const suite::ChapterPaths paths = Chapter(c.chapter);
    ASSERT_EQ(suite::ChapterReader(paths).ReadAllInOrder().size(), c.rubricsBefore) << c.chapter;
    prompter.Clear();
    SaveAsRepertory([&](suite::CSaveRepSheet& sheet) {
      EXPECT_EQ(sheet.DrugLevels().Rows().size(), expected.size());
      sheet.OnOK();
      suite::CSelSymptom& symptom = sheet.AddSymptoms();
      EXPECT_EQ(symptom.Wording().toPlainText(), "Fear");  // the query as the search dialog made it
      symptom.Chapters().setCurrentIndex(symptom.Chapters().findText(c.chapter));
      sheet.OnOK();
    });
    EXPECT_EQ(prompter.Texts(), V{"File has been updated"}) << c.chapter;
    const std::vector<suite::RubricRecord> rubrics = suite::ChapterReader(paths).ReadAllInOrder();
    ASSERT_EQ(rubrics.size(), c.rubricsBefore + 1) << c.chapter;
    EXPECT_EQ(rubrics.back().level, 2);
    EXPECT_EQ(rubrics.back().text, std::string("2 [MM] [") + c.chapter + "] Fear:");
    EXPECT_EQ(rubrics.back().Entries(), expected) << c.chapter;
    // Every file of the chapter holds the new rubric: a key each in ".sym", a main-rubric entry each in ".sec".
    EXPECT_EQ(platform::ReadFileText(paths.symFile).size(), rubrics.size() * suite::kSymKeySize);
    EXPECT_EQ(platform::ReadFileText(paths.secFile).size(), rubrics.size() * suite::kSecEntrySize);
  }
  EXPECT_EQ(platform::ReadFileText(dir / "LumetraD.ini"), settings);

  const suite::ChapterPaths mind = Chapter("Mind");
  const std::string before = platform::ReadFileText(mind.newFile);
  prompter.Clear();
  SaveAsRepertory([&](suite::CSaveRepSheet& sheet) {
    sheet.OnOK();
    sheet.OnOK();
    EXPECT_EQ(sheet.Pages().currentIndex(), 1);  // back to the name
    sheet.reject();
  });
  EXPECT_EQ(prompter.Texts(), V{"Symptom with Same name exists\nChange the Symptom Name"});
  EXPECT_EQ(platform::ReadFileText(mind.newFile), before);

  // A symptom name emptied saves nothing and says so; the sheet stays at the name.
  prompter.Clear();
  SaveAsRepertory([&](suite::CSaveRepSheet& sheet) {
    sheet.OnOK();
    sheet.AddSymptoms().Wording().clear();
    sheet.OnOK();
    EXPECT_EQ(sheet.Pages().currentIndex(), 1);
    sheet.reject();
  });
  EXPECT_EQ(prompter.Texts(), V{"The Symptom has no name: nothing was saved.\nEnter the Symptom Name"});
  EXPECT_EQ(platform::ReadFileText(mind.newFile), before);
}

// Folvane's forms: its operators become ": " in the proposed name ("Pr" stays), its Reset button is 1215, and a
// missing chapter list is reported under its own name. Gallery: both pages.
TEST_F(SaveAsRepertoryTest, TheSheetTakesFolvanesForms) {
  suite::CSearchFV* view = AdvSearch("fear");
  ASSERT_NE(view, nullptr);
  SaveAsRepertory([&](suite::CSaveRepSheet& sheet) {
    EXPECT_NE(sheet.DrugLevels().findChild<QPushButton*>("1215"), nullptr);
    EXPECT_EQ(sheet.DrugLevels().AddDrug().count(), program.App().m_tables.m_pRemedyData->Drugs().DrugCount());
    platform::SaveGalleryShot(sheet, "folvane_save_as_repertory_levels", 560, 420);
    sheet.OnOK();
    EXPECT_EQ(sheet.OkButton().text(), "Save");
    platform::SaveGalleryShot(sheet, "folvane_save_as_repertory_symptom", 560, 420);
    sheet.reject();
  });
  EXPECT_EQ(prompter.Texts(), V{});

  struct Case {
    const char* query;
    const char* wording;
  };
  for (const Case& c : {Case{"fear Or anxiety", "fear: anxiety"}, Case{"a Ln b Wd2 c Wd4 d Wd6 e", "a: b: c: d: e"},
                        Case{"a Adj b Art c", "a: b: c"}, Case{"a Pr b St c Rem d And e", "a Pr b St c Rem d And e"}}) {
    suite::CSaveRepSheet sheet(*program.App().MatMedHost(), suite::SearchResultsToSave{{}, c.query});
    sheet.OnOK();
    EXPECT_EQ(sheet.AddSymptoms().Wording().toPlainText().toStdString(), c.wording) << c.query;
  }

  std::filesystem::remove(platform::ResolveDataPath(dir / "root", "repdata\\CompFile.txt"));
  suite::CSaveRepSheet sheet(*program.App().MatMedHost(), suite::SearchResultsToSave{{}, "fear"});
  sheet.OnOK();
  EXPECT_EQ(prompter.Texts(), V{"Unable to open file : CompFile.txt"});
}

}  // namespace
}  // namespace folvane
