// The More Search Options dialog: choosing words of two classes over two query words, OK and Remove All.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <map>

#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "platform/base/Prompt.h"

namespace suite {
namespace {

using Words = std::vector<std::string>;

std::optional<Words> Symwords(const std::string& word) {
  static const std::map<std::string, Words> entries = {{"fever", {"!pyrexia", "~heat", "chill"}},
                                                       {"chill", {"~heat", "cold"}}};
  auto found = entries.find(word);
  if (found == entries.end()) return std::nullopt;
  return found->second;
}

TEST(MoreSearchOptionsDlg, WordsOfTwoClassesOverTwoQueryWords) {
  platform::ScriptedPrompter prompter;
  CMoreSearchOptionsDlg dialog("Fever Ln Chill", Symwords, {});
  ASSERT_EQ(dialog.QueryWords()->count(), 2);
  ASSERT_EQ(dialog.RelatedList()->count(), 1);  // the Vital words of "fever"
  dialog.OnAdd();
  EXPECT_EQ(prompter.Texts(), Words{"Please select word to Add"});
  dialog.ClassButton(kMoreEssential)->setChecked(true);
  dialog.Finder()->setText("he");
  EXPECT_EQ(dialog.RelatedList()->currentRow(), 0);
  dialog.OnAdd();
  dialog.OnAdd();
  EXPECT_EQ(prompter.Texts().back(), "heat  already added in Selected Words List");
  dialog.QueryWords()->setCurrentIndex(1);
  dialog.ClassButton(kMoreRest)->setChecked(true);
  dialog.OnAddAll();
  EXPECT_EQ(dialog.SelectedList(kMoreRest)->count(), 1);
  EXPECT_EQ(dialog.SelectedTitle(kMoreEssential), "Essential Word(1)");
  // The finder of the selected lists searches the one named beside it; choosing another list clears it.
  dialog.SelectedFinderIn()->setCurrentIndex(kMoreRest);
  dialog.SelectedFinder()->setText("co");
  EXPECT_EQ(dialog.SelectedList(kMoreRest)->currentRow(), 0);
  dialog.SelectedFinderIn()->setCurrentIndex(kMoreVital);
  EXPECT_TRUE(dialog.SelectedFinder()->text().isEmpty());
  dialog.accept();
  EXPECT_EQ(dialog.Alternatives(), (std::vector<Words>{{"fever", "heat"}, {"chill", "heat", "cold"}}));

  dialog.SetActiveList(kMoreEssential);
  dialog.OnRemoveAll();
  EXPECT_EQ(dialog.SelectedList(kMoreEssential)->count(), 0);
  EXPECT_EQ(dialog.SelectedTitle(kMoreEssential), "Essential Word(0)");
}

}  // namespace
}  // namespace suite
