// The Similar Words, Synonyms, Themes and Word Meaning dialogs on the sample data: what they list for a
// rubric, a dialog shown again for another rubric, the meanings, and Find Symptom.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "suite/wordsearch/ui/WordMeaningDlg.h"
#include "suite/wordsearch/ui/WordToolDialogs.h"
#include "suite/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

using namespace suite;

namespace {

// Takes the rows in the order shown, with their leading blanks and asterisks, so the tests compare
// exactly what the user sees.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(platform::FromQString(list.item(i)->text()));
  return out;
}

std::string Text(const QTextEdit& box) { return platform::FromQString(box.toPlainText()); }

// Follows one dialog through its first showing, a change of word, the meanings panel and a second
// showing with another rubric.
TEST(WordToolDlg, SimilarWordsListTheRubricWordsTheirLinesAndMeanings) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  // ASSERT guards the rest of the test, which works through the dialog that this call creates.
  ASSERT_EQ(dialogs.ShowWordTool(kSimilarWordsTool, {"[HAVERELL ] [Mind] FEAR, pain", host.chapter}, "symwords"), 1);
  CWordToolDlg* dlg = dialogs.WordToolDialog(kSimilarWordsTool);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->windowTitle(), "Similar Words");
  // The bracketed book and chapter give no words. "FEAR, pain" splits at the comma, and both words
  // come out with a capital first letter and the rest small.
  EXPECT_EQ(dlg->Words(), (std::vector<std::string>{"Fear", "Pain"}));
  // The first word's list is there without any selection, and its first row is current.
  EXPECT_EQ(Lines(dlg->ResultList()), (std::vector<std::string>{"dread", "fright", "terror", "panic**"}));
  EXPECT_EQ(dlg->ResultList().currentRow(), 0);
  // Words are counted from 0, so this is Pain. Its lines replace those of Fear instead of joining
  // them.
  dlg->SelectWord(1);
  EXPECT_EQ(Lines(dlg->ResultList()), (std::vector<std::string>{"ache", "soreness", "hurt*", "twinge**"}));

  QComboBox& headwords = dlg->Meanings().HeadwordBox();
  ASSERT_EQ(headwords.count(), 2);
  // The meaning of the first headword shows before anything is chosen; from then on the box
  // follows the combo's index.
  EXPECT_EQ(Text(dlg->Meanings().MeaningBox()), "The alarm felt when harm seems close at hand,");
  headwords.setCurrentIndex(1);
  EXPECT_EQ(Text(dlg->Meanings().MeaningBox()), "A hurting sensation in the body, from injury or disease.");
  EXPECT_EQ(dlg->Meanings().MeaningBox().palette().color(QPalette::Base), QColor(243, 243, 243));

  // Shown again for another rubric, the same dialog lists that rubric's words.
  dlg->hide();
  // Hiding does not destroy the dialog, so the second call must come back to the same object. The
  // references taken above, such as headwords, stay usable for that reason.
  ASSERT_EQ(dialogs.ShowWordTool(kSimilarWordsTool, {"GRIEF", host.chapter}, "symwords"), 1);
  EXPECT_EQ(dialogs.WordToolDialog(kSimilarWordsTool), dlg);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->Words(), std::vector<std::string>{"Grief"});
  EXPECT_EQ(Lines(dlg->ResultList()).front(), "sorrow");
  EXPECT_EQ(headwords.count(), 2);  // the two senses of "grief"
  EXPECT_TRUE(prompter.Texts().empty());
}

// Checks that dropping a word from the list does not shift the entries of the words after it.
TEST(WordToolDlg, SynonymsSkipARepeatedWordAndKeepEachRowsOwnEntry) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  ASSERT_EQ(dialogs.ShowWordTool(kSynonymsTool, {"painful pain anger", host.chapter}, "synonyms"), 1);
  CWordToolDlg* dlg = dialogs.WordToolDialog(kSynonymsTool);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Words(), (std::vector<std::string>{"Painful", "Anger"}));  // "Pain" begins "Painful"
  // Row 1 is Anger, although "anger" was the third word of the rubric. An index that still counted
  // the dropped "pain" would list the wrong synonyms here.
  dlg->SelectWord(1);
  EXPECT_EQ(Lines(dlg->ResultList()), (std::vector<std::string>{" Rage", " Wrath", " Fury"}));
  EXPECT_TRUE(prompter.Texts().empty());
}

// Covers the two ways this dialog leaves the screen: finding a symptom hides it and keeps the
// object, while Escape destroys it.
TEST(WordToolDlg, ThemesFindTheSymptomAndEscapeClosesForGood) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  ASSERT_EQ(dialogs.ShowWordTool(kThemesTool, {"[HAVERELL ] [Mind] FEAR", host.chapter}, "themes"), 1);
  // A QPointer becomes null when its object is deleted, which lets the test look at it after
  // Escape; a plain pointer would dangle.
  QPointer<CWordToolDlg> dlg = dialogs.WordToolDialog(kThemesTool);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->windowTitle(), "Themes");
  EXPECT_EQ(Lines(dlg->ResultList()),
            (std::vector<std::string>{" Fear, death, of", " Fear, alone, of being", " Anxiety, future, about"}));
  // No row was picked by the test, so the search uses the one current from the start. The host
  // receives the chapter path of the rubric found.
  dlg->FindSymptom();
  ASSERT_EQ(host.shownRubrics.size(), 1u);
  EXPECT_EQ(host.shownRubrics[0].chapterPath, "HAVERELL\\hvmind.new");
  EXPECT_FALSE(dlg->isVisible());  // found: the dialog hides
  EXPECT_TRUE(prompter.Texts().empty());

  // Finding the symptom hid the dialog, so it is shown again for Escape to have an open window to
  // close.
  dialogs.ShowWordTool(kThemesTool, {"[HAVERELL ] [Mind] FEAR", host.chapter}, "themes");
  QTest::keyClick(dlg.data(), Qt::Key_Escape);
  // Deferred deletion waits for an event loop, and the test runs none. Sending the posted delete
  // events by hand lets the deletion happen before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());
  ASSERT_EQ(dialogs.ShowWordTool(kThemesTool, {"ANGER", host.chapter}, "themes"), 1);
  ASSERT_NE(dialogs.WordToolDialog(kThemesTool), nullptr);  // made anew
  // The list holds titles of themes, not words of the rubric: "ANGER" brings up "Anger and
  // violence".
  EXPECT_EQ(dialogs.WordToolDialog(kThemesTool)->Words(), std::vector<std::string>{"Anger and violence"});
}

// The dialog is modal, so its content is read by a handler that runs inside ShowWordMeanings. The
// return value is the number of headwords found.
TEST(WordMeaningDlg, ShowsTheFoundHeadwordsAndTheirMeanings) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  platform::ScriptedModalRunner runner;
  std::vector<std::string> shown;
  auto record = [&](QDialog& d) {
    // A cast to a reference throws if some other dialog comes up, so the test fails instead of
    // reading the wrong object.
    auto& panel = dynamic_cast<CWordMeaningDlg&>(d).Panel();
    for (int i = 0; i < panel.HeadwordBox().count(); ++i) {
      // The meaning box shows one headword at a time, so each must be made current before its text
      // is read.
      panel.HeadwordBox().setCurrentIndex(i);
      shown.push_back(platform::FromQString(panel.HeadwordBox().itemText(i)) + ": " + Text(panel.MeaningBox()));
    }
    return int(QDialog::Accepted);
  };
  runner.Queue(record);
  // Three headwords from two words: Grief has two senses, and Weeping is listed even though its
  // meaning is empty.
  EXPECT_EQ(ShowWordMeanings(host, "[Mind] GRIEF, weeping"), 3);
  runner.Queue(record);
  EXPECT_EQ(ShowWordMeanings(host, "irritability"), 1);
  // The vector is not cleared between the runs, so it holds the three entries of the first
  // followed by the one of the second.
  EXPECT_EQ(shown, (std::vector<std::string>{"Grief: Heavy sadness felt after losing someone or something dear.",
                                             "Grief (archaic): Hardship or mischief that comes upon a person.",
                                             "Weeping: ", "Irritability: A readiness to be put out by small things."}));
  EXPECT_EQ(ShowWordMeanings(host, "joyful"), 0);  // nothing found: no dialog
  // No handler was queued for "joyful", and the count of runs stays at two, so that call opened
  // nothing.
  EXPECT_EQ(runner.Runs(), 2);
  EXPECT_TRUE(prompter.Texts().empty());
}

}  // namespace
