// The Select Words dialog: the listed words, the seven-word limit, the remedy controls and its OK and Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "suite/materiamedica/ui/SelectWordsDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

std::vector<std::string> Listed(const CSelectWordsDlg& dialog) {
  std::vector<std::string> words;
  for (int i = 0; i < dialog.WordList().count(); ++i)
    words.push_back(platform::FromQString(dialog.WordList().item(i)->text()));
  return words;
}

TEST(SelectWordsDlg, ListsTheWordsAndPreselectsASingleOne) {
  CSelectWordsDlg dialog("Fear of death (at night) alone", {"Acon", "Ars"}, "Acon", {});
  // "of" and the bracketed "(at night)" are not listed, which leaves three words in the order of
  // the text.
  EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"Fear", "death", "alone"}));
  // With more than one word on offer, none is selected in advance.
  EXPECT_TRUE(dialog.WordList().selectedItems().isEmpty());
  EXPECT_TRUE(dialog.LineButton().isChecked());
  EXPECT_TRUE(dialog.ForSelectedButton().isChecked());
  EXPECT_FALSE(dialog.ShowResultsGroup().isHidden());
  EXPECT_EQ(dialog.windowTitle(), "Select Words To Search In MatMed");

  // One word is chosen at once; without remedy names the remedy controls are hidden and nothing restricts.
  CSelectWordsDlg single("Fear (at night) fear", {}, "Acon", {});
  // The second "fear" differs only in case and is not listed again, so a single word remains and
  // is selected at once.
  EXPECT_EQ(Listed(single), std::vector<std::string>{"Fear"});
  EXPECT_TRUE(single.WordList().item(0)->isSelected());
  EXPECT_TRUE(single.ShowResultsGroup().isHidden());
  EXPECT_TRUE(single.RemedyLabel().isHidden());
  // Even with "for all" ticked, the empty list of names gives a result without remedies.
  single.ForAllButton().setChecked(true);
  single.accept();
  ASSERT_TRUE(single.Result());
  EXPECT_EQ(single.Result()->symptomWords, "Fear:");
  EXPECT_TRUE(single.Result()->remedyNames.empty());
}

TEST(SelectWordsDlg, AnEighthWordIsRefused) {
  platform::ScriptedPrompter prompter;
  CSelectWordsDlg dialog("one two three four five six seven eight nine", {}, "", {});
  for (int i = 0; i < 8; ++i) {
    // The Select flag adds the row to the selection without clearing the others, as a user's
    // further clicks would. Rows 0 to 6 are accepted; row 7, "eight", is the one turned down.
    dialog.WordList().setCurrentRow(i, QItemSelectionModel::Select);
  }
  EXPECT_EQ(dialog.WordList().selectedItems().size(), kMmMaxChosenWords);
  EXPECT_FALSE(dialog.WordList().item(7)->isSelected());
  // Comparing the whole list also proves that the first seven selections raised no message.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kMmTooManyWords});
}

TEST(SelectWordsDlg, OkNeedsAWordAndCancelLeavesNoResult) {
  platform::ScriptedPrompter prompter;
  CSelectWordsDlg dialog("Fear of death", {"Acon"}, "Acon", {});
  dialog.accept();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kMmNoWordChosen});
  // Rejected is also the code a QDialog starts with, so this shows that accept() returned without
  // closing the dialog as accepted.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.Result());

  // Row 1 is "death", since "of" is not listed.
  dialog.WordList().item(1)->setSelected(true);
  dialog.ParaButton().setChecked(true);
  dialog.reject();
  EXPECT_FALSE(dialog.Result());

  // reject() leaves the selection and the buttons as they were, so OK on the same object now
  // succeeds: the paragraph button gives "Pr", and with an empty source of related words the
  // chosen word yields just "death*".
  dialog.accept();
  ASSERT_TRUE(dialog.Result());
  EXPECT_EQ(dialog.Result()->searchType, "Pr");
  EXPECT_EQ(dialog.Result()->words, std::vector<std::string>{"death*"});
  EXPECT_EQ(dialog.Result()->remedyNames, std::vector<std::string>{"Acon"});
}

}  // namespace
}  // namespace suite
