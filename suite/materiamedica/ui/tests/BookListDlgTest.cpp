// The book list dialog driven as a user would: OK with chosen topics, Cancel taking every topic, Escape.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "suite/materiamedica/ui/BookListDlg.h"
#include "platform/base/Prompt.h"

namespace suite {
namespace {

std::map<int, MatMedTopic> Topics() {
  const char* titles[] = {"Aconitum", "Belladonna", "Calcarea", "Apis", "Bryonia"};
  std::map<int, MatMedTopic> topics;
  for (int i = 0; i < 5; ++i) topics[i + 1] = MatMedTopic{i < 3 ? "Haverell" : "Mervale", titles[i], 0, false, i};
  return topics;
}

const std::vector<MatMedBookName> kBooks = {{"Haverell", 3}, {"Mervale", 5}};

TEST(BookListDlg, OkCancelAndEscape) {
  platform::ScriptedPrompter prompter;
  // The three dialogs share this map and write their marks into it, so each block starts with what
  // the one before left behind.
  std::map<int, MatMedTopic> topics = Topics();
  {
    CBookListDlg dialog(kBooks, topics, {});
    EXPECT_EQ(dialog.TopicList()->count(), 3);
    // "bell" matches Belladonna, the second of the three Haverell topics, hence row 1.
    dialog.SearchEdit()->setText("bell");
    EXPECT_EQ(dialog.TopicList()->currentRow(), 1);
    dialog.SearchEdit()->clear();  // an empty edit looks for "A"
    EXPECT_EQ(dialog.TopicList()->currentRow(), 0);
    // Nothing is chosen yet, so OK only prompts and the same dialog can go on being used.
    dialog.OnAccept();
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please Select a Topic"}));
    // Clearing the search put the current row back to 0, so this chooses Aconitum, key 1 of the
    // map.
    dialog.OnChoose();
    dialog.BookList()->setCurrentRow(1);
    EXPECT_EQ(dialog.TopicList()->item(0)->text(), "Apis");
    dialog.SelectAllBox()->setChecked(true);
    EXPECT_EQ(dialog.ChosenList()->count(), 2);
    // Row 0 holds Aconitum and row 1 the entry for the whole of Mervale. Removing the latter must
    // also untick the box.
    dialog.ChosenList()->setCurrentRow(1);
    dialog.OnRemove();  // the Mervale "All Topics" entry
    EXPECT_FALSE(dialog.SelectAllBox()->isChecked());
    dialog.OnAccept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Result().allTopics);
    // Both book names are still expected here. What was chosen shows in the marks: key 1
    // (Aconitum) is set, key 4 (Apis, the first Mervale topic) is not.
    EXPECT_EQ(dialog.Result().names, (std::vector<std::string>{"Haverell", "Mervale"}));
    EXPECT_TRUE(topics.at(1).chosen);
    EXPECT_FALSE(topics.at(4).chosen);
  }
  {
    CBookListDlg dialog(kBooks, topics, {});
    EXPECT_FALSE(topics.at(1).chosen);  // a new dialog starts without marks
    // Takes all five topics and closes with Accepted, with no choice made beforehand.
    dialog.OnAllTopics();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Result().allTopics);
    for (const auto& [n, t] : topics) EXPECT_TRUE(t.chosen) << n;
  }
  {
    CBookListDlg dialog(kBooks, topics, {});
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

}  // namespace
}  // namespace suite
