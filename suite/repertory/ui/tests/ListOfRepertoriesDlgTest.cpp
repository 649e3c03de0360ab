// The List of Repertories dialog over the sample word index: choosing chapters, the check box, the search and
// what OK and Cancel hand back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "suite/repertory/ui/CListOfRepertoriesDlg.h"
#include "suite/repertory/ui/tests/SampleIndex.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

using namespace suite;

namespace {

QListWidget& List(QDialog& dlg, const char* name) { return *dlg.findChild<QListWidget*>(name); }
QCheckBox& AllBox(QDialog& dlg) { return *dlg.findChild<QCheckBox*>("allChaptersBox"); }

void AddChapter(CListOfRepertoriesDlg& dlg, int row) {
  List(dlg, "chapterList").setCurrentRow(row);
  dlg.OnAdd();
}

// Every chapter position the sample index holds for its first repertory.
std::vector<int> HaverellPositions(CRepSrCls& engine) {
  std::vector<std::string> names;
  std::vector<int> ends;
  engine.GetRepertoryFiles(names, ends);
  return HeldPositions(engine.ChapterTable(), RepertoryChapterRanges(names, ends).front());
}

}  // namespace

TEST(ListOfRepertoriesDlg, OkHandsBackExactlyTheChosenChaptersAndCancelEveryChapterOnEveryRun) {
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  auto engine = sampleindex::Engine();
  const std::vector<int> haverell = HaverellPositions(*engine);
  ASSERT_EQ(haverell.size(), 16u);

  // Run 1: the same chapter twice, OK with nothing chosen first; then Head and Remove of Mind.
  runner.Queue([&](QDialog& d) {
    auto& dlg = dynamic_cast<CListOfRepertoriesDlg&>(d);
    EXPECT_EQ(List(dlg, "repertoryList").count(), 1);
    EXPECT_EQ(List(dlg, "chapterList").count(), 16);
    EXPECT_EQ(List(dlg, "chapterList").item(0)->text(), "Mind");
    dlg.accept();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please Select a Chapter or Click On All Chapters"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    AddChapter(dlg, 0);
    AddChapter(dlg, 0);
    EXPECT_EQ(List(dlg, "chosenList").count(), 1);
    EXPECT_EQ(dlg.Choice().ChosenPositions(), std::vector<int>{haverell[0]});
    AddChapter(dlg, 2);
    List(dlg, "chosenList").setCurrentRow(0);
    dlg.OnRemove();
    EXPECT_EQ(List(dlg, "chosenList").item(0)->text(), "Haverell->Head");
    dlg.accept();
    return dlg.result();
  });
  RepertoryChoiceResult ok = RunListOfRepertories(*engine);
  EXPECT_TRUE(ok.accepted);
  EXPECT_EQ(ok.allChapters, 0);
  EXPECT_EQ(ok.chosenChapters, std::vector<int>{haverell[2]});
  EXPECT_EQ(ok.repertoryNames, std::vector<std::string>{"Haverell"});
  EXPECT_EQ(ok.numbers, std::vector<int>{0});

  // Runs 2 and 3: Cancel after choosing, twice; every chapter once each time.
  for (int run = 0; run < 2; ++run) {
    runner.Queue([&](QDialog& d) {
      auto& dlg = dynamic_cast<CListOfRepertoriesDlg&>(d);
      EXPECT_TRUE(dlg.Choice().Empty());
      AddChapter(dlg, 1);
      dlg.reject();
      return dlg.result();
    });
    RepertoryChoiceResult cancel = RunListOfRepertories(*engine);
    EXPECT_FALSE(cancel.accepted);
    EXPECT_EQ(cancel.allChapters, 1);
    EXPECT_EQ(cancel.chosenChapters, haverell);
  }
}

TEST(ListOfRepertoriesDlg, AllChaptersBoxSearchAndRefusals) {
  platform::ScriptedPrompter prompter;
  auto engine = sampleindex::Engine();
  for (auto& [position, chapter] : engine->ChapterTable()) chapter.Enabled = 1;
  CListOfRepertoriesDlg dlg(*engine);
  for (const auto& [position, chapter] : engine->ChapterTable()) EXPECT_EQ(chapter.Enabled, 0) << position;

  // "Mi" in Chapter mode selects Mind; "Ge" Generalities; in Repertory mode the repertory list is searched.
  auto* search = dlg.findChild<QLineEdit*>("searchEdit");
  search->setText("Ge");
  EXPECT_EQ(List(dlg, "chapterList").currentItem()->text(), "Generalities");
  search->setText("Mi");
  EXPECT_EQ(List(dlg, "chapterList").currentItem()->text(), "Mind");
  auto* mode = dlg.findChild<QComboBox*>("searchInCombo");
  mode->setCurrentIndex(mode->findText("Repertory"));
  EXPECT_TRUE(search->text().isEmpty());
  search->setText("hav");
  EXPECT_EQ(List(dlg, "repertoryList").currentRow(), 0);

  // Nothing chosen: Remove refuses. All chapters, then a single chapter while the box is set.
  dlg.OnRemove();
  AddChapter(dlg, 1);  // Vertigo
  AllBox(dlg).setChecked(true);
  dlg.OnSelectAllChapters(true);
  EXPECT_EQ(List(dlg, "chosenList").item(1)->text(), "Haverell->All Chapters");
  AddChapter(dlg, 0);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please select a Chapter", "All chapters selected"}));

  // The box follows the chosen entry: set and enabled for "All Chapters", disabled for a single chapter.
  List(dlg, "chosenList").setCurrentRow(0);
  EXPECT_FALSE(AllBox(dlg).isEnabled());
  List(dlg, "chosenList").setCurrentRow(1);
  EXPECT_TRUE(AllBox(dlg).isEnabled());
  EXPECT_TRUE(AllBox(dlg).isChecked());
  platform::SaveGalleryShot(dlg, "ListOfRepertoriesDlg");

  // Clearing the box takes "All Chapters" back, and with it only its own positions.
  AllBox(dlg).setChecked(false);
  dlg.OnSelectAllChapters(false);
  ASSERT_EQ(List(dlg, "chosenList").count(), 1);
  EXPECT_EQ(List(dlg, "chosenList").item(0)->text(), "Haverell->Vertigo");
  EXPECT_EQ(dlg.Choice().ChosenPositions().size(), 1u);
  EXPECT_TRUE(AllBox(dlg).isEnabled());
}
