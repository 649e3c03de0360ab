// Screenshots of the Cross References, Similar Words, Synonyms, Themes and Word Meaning dialogs and of the word
// tools view with each tool, on the sample data.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <tuple>

#include "lumetra/wordsearch/ui/NewThemes.h"
#include "lumetra/wordsearch/ui/WordMeaningDlg.h"
#include "lumetra/wordsearch/ui/WordToolDialogs.h"
#include "lumetra/wordsearch/ui/WordToolsLayout.h"
#include "lumetra/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;

TEST(WordToolsGallery, CrossReferencesDialog) {
  platform::ScriptedPrompter prompter;
  lumetra::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  // The assertion has to be a fatal one: the next line dereferences the dialog pointer, and a
  // lookup that gives 0 returns before it creates a dialog.
  ASSERT_EQ(dialogs.ShowWordTool(kCrossReferenceTool, "[HAVERELL ] [Mind] ANXIETY, fear and grief", "xrmind"), 1);
  platform::SaveGalleryShot(*dialogs.CrossRefDialog(), "lumetra_cross_references");
}

TEST(WordToolsGallery, WordToolsViewPerTool) {
  platform::ScriptedPrompter prompter;
  lumetra::testing::FakeWordToolsHost host;
  host.symptoms = {{"[HAVERELL ] [Mind] GRIEF", 7}, {"[HAVERELL ] [Mind] FEAR", 12}};
  QMdiArea area;
  // One view serves all five tools, so each screenshot also shows that the view switches properly
  // from the tool clicked before it.
  CNewThemes view(host);
  view.OnInitialUpdate();
  view.LayoutControls(QSize(800, 600));  // the form as designed, whatever the test screen
  // The first element spells out std::pair to fix the element type of the list; the bare braces
  // after it are converted to that type.
  for (const auto& [button, name] : {std::pair{wordtools::kThemes, "themes"},
                                     {wordtools::kCrossRef, "cross_ref"},
                                     {wordtools::kWordMean, "word_mean"},
                                     {wordtools::kSynonyms, "synonyms"},
                                     {wordtools::kSimilarWord, "similar_word"}}) {
    static_cast<QPushButton*>(view.Control(button))->click();
    platform::SaveGalleryShot(view, QString("lumetra_word_tools_") + name, 800, 530);
  }
  // A lookup that failed or found nothing could raise a prompt without stopping the loop, so the
  // prompts are checked once at the end.
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(WordToolsGallery, WordToolDialogsAndWordMeaning) {
  platform::ScriptedPrompter prompter;
  lumetra::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  for (const auto& [mode, set, name] : {std::tuple{kSimilarWordsTool, "symwords", "similar_words"},
                                        {kSynonymsTool, "synonyms", "synonyms"},
                                        {kThemesTool, "themes", "themes"}}) {
    // The mode and the set name must belong together, since the mode picks the dialog and the set
    // name picks the dictionary. The name is added to the message to show which round of the loop
    // failed.
    ASSERT_EQ(dialogs.ShowWordTool(mode, "[HAVERELL ] [Mind] FEAR, pain", set), 1) << name;
    platform::SaveGalleryShot(*dialogs.WordToolDialog(mode), QString("lumetra_word_tool_") + name);
  }
  platform::ScriptedModalRunner runner;
  // Has to be queued before ShowWordMeanings is called, because the dialog is modal and the test
  // gets no control while it is open. The function takes the screenshot and then answers Accepted
  // in place of a user.
  runner.Queue([](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_word_meaning");
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(ShowWordMeanings(host, "[Mind] GRIEF, anxiety"), 3);
  EXPECT_TRUE(prompter.Texts().empty());
}
