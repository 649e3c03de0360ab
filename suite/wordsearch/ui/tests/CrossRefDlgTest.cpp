// The Cross References dialog on the sample data: what the look-up opens, the lists and meanings it shows,
// and Find Symptom with its outcomes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "suite/wordsearch/ui/CrossRefDlg.h"
#include "suite/wordsearch/ui/WordToolDialogs.h"
#include "suite/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

using namespace suite;

namespace {

// Keeps the row order, so comparing the result with a vector checks the order of the lines as well
// as their texts.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(platform::FromQString(list.item(i)->text()));
  return out;
}

// The text must match the whole line, including the leading blank that cross reference lines
// carry. ASSERT_EQ leaves just this helper when the count is wrong, so the calling test carries on
// with the selection it had before.
void SelectLine(QListWidget& list, const std::string& text) {
  auto found = list.findItems(platform::ToQString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list.setCurrentItem(found.front());
}

}  // namespace

TEST(CrossRefDlg, ShowsTheEntriesTheirCrossReferencesAndTheWholeMeaning) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  // The rubric text comes with its book and chapter in brackets, as a rubric line may be handed
  // over; the look-up is still expected to match the one entry "Anxiety". ShowWordTool returns 1
  // when the dialog was opened and 0 when the look-up failed.
  ASSERT_EQ(
      dialogs.ShowWordTool(kCrossReferenceTool, {"[HAVERELL ] [Mind] ANXIETY, about health", host.chapter}, "xrmind"),
      1);
  CCrossRefDlg* dlg = dialogs.CrossRefDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Lines(dlg->EntryList()), std::vector<std::string>{"Anxiety (Mind)"});
  // The lines belong to the selected entry. Their "<...>" prefixes and leading blanks are part of
  // the shown text, and the last line shows that a reference may come without a prefix.
  EXPECT_EQ(
      Lines(dlg->CrossRefList()),
      (std::vector<std::string>{" <MIND> Anxiety, about health", " <MIND> Fear, death, of", " <MIND> Homesickness",
                                " <MERVALE> <MIND> Jealousy", " Quarrelsome with neighbours"}));
  // Nobody has clicked yet, so the first line must be selected by the set-up itself; Find Symptom
  // then has a line to work on at once.
  EXPECT_EQ(dlg->CrossRefList().currentRow(), 0);
  ASSERT_EQ(dlg->MeaningCombo().count(), 1);
  EXPECT_EQ(dlg->MeaningCombo().itemText(0), "Anxiety");
  // The meaning runs over two lines, and the second keeps its leading blank after the line break.
  EXPECT_EQ(dlg->MeaningBox().toPlainText(),
            "An uneasy, tense state of mind over what may happen\n when the outcome is not yet known.");
  EXPECT_TRUE(prompter.Texts().empty());

  // A second look-up shows the same dialog again, set up for the new rubric.
  dlg->hide();
  // Hiding does not destroy the dialog, so the same pointer must come back with its lists and
  // meanings replaced by those of the new rubric.
  EXPECT_EQ(dialogs.ShowWordTool(kCrossReferenceTool, {"GRIEF", host.chapter}, "xrmind"), 1);
  EXPECT_EQ(dialogs.CrossRefDialog(), dlg);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Lines(dlg->EntryList()), std::vector<std::string>{"Grief (Mind)"});
  ASSERT_GT(dlg->MeaningCombo().count(), 0);
  EXPECT_EQ(dlg->MeaningCombo().itemText(0), "Grief");

  // Cancel deletes it; the next look-up makes a new one.
  dlg->reject();
  // The dialog is deleted through a posted event, and no event loop runs in the test, so the event
  // has to be delivered by hand. From here on dlg dangles, which is why the lines below ask
  // dialogs for the pointer again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.CrossRefDialog(), nullptr);
  EXPECT_EQ(dialogs.ShowWordTool(kCrossReferenceTool, {"GRIEF", host.chapter}, "xrmind"), 1);
  EXPECT_EQ(Lines(dialogs.CrossRefDialog()->EntryList()), std::vector<std::string>{"Grief (Mind)"});
}

TEST(CrossRefDlg, LookUpFailuresAreToldAndOpenNothing) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  EXPECT_EQ(dialogs.ShowWordTool(kCrossReferenceTool, {"joyous serenity", host.chapter}, "xrmind"), 0);
  EXPECT_EQ(dialogs.ShowWordTool(kThemesTool, {"joyous serenity", host.chapter}, "themes"), 0);
  // Widening a search fails without a message. That is why four failed look-ups leave three
  // requests below, and why the third of them belongs to the unknown set.
  EXPECT_EQ(dialogs.ShowWordTool(kSearchWidening, {"joyous serenity", host.chapter}, "symwords"), 0);
  EXPECT_EQ(dialogs.ShowWordTool(kCrossReferenceTool, {"grief", host.chapter}, "nosuchset"), 0);
  EXPECT_EQ(dialogs.CrossRefDialog(), nullptr);
  ASSERT_EQ(prompter.Requests().size(), 3u);
  EXPECT_EQ(prompter.Requests()[0].text, "Cross reference for this Symptom not available.");
  EXPECT_EQ(prompter.Requests()[1].text, "Theme for this Symptom not available.");
  EXPECT_EQ(prompter.Requests()[2].text, "Error opening File");
  // The message text is general; the caption is what names the file that could not be opened,
  // built from the set name and ".src".
  EXPECT_NE(prompter.Requests()[2].caption.find("nosuchset.src"), std::string::npos);
}

TEST(CrossRefDlg, AnEmptyCrossReferenceLineEndsTheList) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  dialogs.ShowWordTool(kCrossReferenceTool, {"weeping", host.chapter}, "xrmind");
  // What was read before the empty line stays in the list, and the dialog opens in spite of the
  // message.
  EXPECT_EQ(Lines(dialogs.CrossRefDialog()->CrossRefList()), std::vector<std::string>{" <MIND> Weeping"});
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Cross reference not found"});
}

TEST(CrossRefDlg, FindSymptomShowsTheRubricOrSaysWhyNot) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  // Two words of the rubric each match an entry, giving Grief in row 0 and Anxiety in row 1. The
  // row numbers used below rely on that order.
  dialogs.ShowWordTool(kCrossReferenceTool, {"grief anxiety", host.chapter}, "xrmind");
  CCrossRefDlg& dlg = *dialogs.CrossRefDialog();
  ASSERT_EQ(dlg.EntryList().count(), 2);
  // Changing the entry refills the cross reference list at once, so this must come before
  // SelectLine; the wanted line belongs to Anxiety and not to Grief.
  dlg.EntryList().setCurrentRow(1);  // Anxiety (Mind)
  SelectLine(dlg.CrossRefList(), " Quarrelsome with neighbours");
  dlg.FindButton().click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Cross Reference Symptom not found"});
  EXPECT_TRUE(host.shownRubrics.empty());  // no go-to is left behind
  EXPECT_TRUE(dlg.isVisible());

  SelectLine(dlg.CrossRefList(), " <MIND> Homesickness");
  // A double click takes the same path as the button: the rubric is shown and the dialog hides.
  // The search started from the Haverell chapter, yet the expected hit lies in the complete one,
  // so Find Symptom is not confined to the chapter of the request.
  emit dlg.CrossRefList().itemDoubleClicked(dlg.CrossRefList().currentItem());
  ASSERT_EQ(host.shownRubrics.size(), 1u);
  EXPECT_EQ(host.shownRubrics[0].chapterPath, "COMPLETE\\cmind.new");
  EXPECT_EQ(host.shownRubrics[0].rubric, 5);  // "2 HOMESICKNESS:", fifth of the complete Mind chapter
  EXPECT_FALSE(dlg.isVisible());

  // The successful search hid the dialog without deleting it, so the reference is still valid and
  // the dialog can be shown again.
  dlg.show();
  dlg.EntryList().setCurrentRow(0);  // Grief (Mind)
  SelectLine(dlg.CrossRefList(), " <MIND> Grief");
  // Enter must run Find Symptom too. This time the rubric is found in the chapter the request
  // named.
  dlg.accept();
  ASSERT_EQ(host.shownRubrics.size(), 2u);
  EXPECT_EQ(host.shownRubrics[1].chapterPath, "HAVERELL\\hvmind.new");
  EXPECT_EQ(host.shownRubrics[1].rubric, 30);  // "2 GRIEF:" of the Haverell Mind chapter
}

TEST(CrossRefDlg, FindSymptomWaitsForABookView) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  // Makes CanShowRubric answer false, as in a program that has no book view to offer yet.
  host.canAct = false;
  WordToolDialogs dialogs(host);
  dialogs.ShowWordTool(kCrossReferenceTool, {"grief", host.chapter}, "xrmind");
  CCrossRefDlg& dlg = *dialogs.CrossRefDialog();
  EXPECT_FALSE(dlg.FindButton().isEnabled());
  // Called directly because a disabled button ignores clicks; the method itself has to refuse as
  // well. The fake host logs ShowRubric whatever canAct says, so a call that slipped through would
  // be seen.
  dlg.FindSymptom();
  EXPECT_TRUE(host.shownRubrics.empty());
}
