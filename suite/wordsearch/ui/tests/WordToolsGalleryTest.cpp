// Screenshots of the Cross References, Similar Words, Synonyms, Themes and Word Meaning dialogs and of the word
// tools view with each tool, on the sample data.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <tuple>

#include "suite/wordsearch/ui/InternalSearchDlg.h"
#include "suite/wordsearch/ui/NewThemes.h"
#include "suite/wordsearch/ui/RepSearchDlg.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "suite/wordsearch/ui/WordMeaningDlg.h"
#include "suite/wordsearch/ui/WordToolDialogs.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "suite/wordsearch/ui/tests/FakeRepSearchHost.h"
#include "suite/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

using namespace suite;

// The dialog exists once ShowWordTool has succeeded; ASSERT keeps the shot from dereferencing a
// null pointer if it has not.
TEST(WordToolsGallery, CrossReferencesDialog) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  ASSERT_EQ(
      dialogs.ShowWordTool(kCrossReferenceTool, {"[HAVERELL ] [Mind] ANXIETY, fear and grief", host.chapter}, "xrmind"),
      1);
  platform::SaveGalleryShot(*dialogs.CrossRefDialog(), "lumetra_cross_references");
}

// Clicks through the tools on a single view, so each picture after the first is taken with the
// earlier tools already used.
TEST(WordToolsGallery, WordToolsViewPerTool) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  // The symptoms must be with the host before OnInitialUpdate, so that the view has them when it
  // first fills.
  host.symptoms = {{"[HAVERELL ] [Mind] GRIEF", 7}, {"[HAVERELL ] [Mind] FEAR", 12}};
  QMdiArea area;
  CNewThemes view(host);
  view.OnInitialUpdate();
  view.LayoutControls(QSize(800, 600));  // the form as designed, whatever the test screen
  // The explicit std::pair in the first entry settles the type of the list; the entries after it
  // can then be written with plain braces.
  for (const auto& [button, name] : {std::pair{wordtools::kThemes, "themes"},
                                     {wordtools::kCrossRef, "cross_ref"},
                                     {wordtools::kWordMean, "word_mean"},
                                     {wordtools::kSynonyms, "synonyms"},
                                     {wordtools::kSimilarWord, "similar_word"}}) {
    // The click fills the view before it returns, so the shot can follow at once without waiting
    // for events.
    static_cast<QPushButton*>(view.Control(button))->click();
    platform::SaveGalleryShot(view, QString("lumetra_word_tools_") + name, 800, 530);
  }
  // A message raised by one of the tools would be caught by the scripted prompter and not appear
  // in any picture, so its list must be empty.
  EXPECT_TRUE(prompter.Texts().empty());
}

// Takes the results view twice, in both orders of its remedy pane, and then the Internal Search
// dialog on an engine of its own.
TEST(WordToolsGallery, RepertorySearchResultsAndInternalSearch) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeRepSearchHost host;
  host.request.kind = RepSearchRequest::Kind::AllRepertories;
  host.request.rubricText = "[HAVERELL ] [Mind] ANXIETY";
  CRepserView view(host, host.request);
  view.OnInitialUpdate();
  // Laying out after the initial update with a fixed size keeps the picture independent of the
  // screen the test runs on.
  view.LayoutControls(QSize(800, 600));
  platform::SaveGalleryShot(view, "lumetra_repertory_search_results", 800, 600);
  // The remedy pane in its other order, by name.
  static_cast<QAbstractButton*>(view.Control(CRepserView::kRemedyRadio))->click();
  platform::SaveGalleryShot(view, "lumetra_repertory_search_results_by_name", 800, 600);

  CRepSrCls engine(suite::testing::SampleRoot(), suite::testing::SampleRecSize());
  // The dialog is only pictured and its query never run, so a widener that knows no word is
  // enough.
  WordWidener widener([](std::string_view) { return false; }, {}, suite::testing::SampleRoot());
  CInternalSearchDlg dialog(engine, widener, engine.ChapterTable().begin()->first);
  // The operator is written as the dialog's own button would write it, "And" with a capital.
  dialog.QueryEdit().setText("anxiety And night");
  platform::SaveGalleryShot(dialog, "lumetra_internal_search");
}

namespace {

// The least the search dialog needs from its launcher. Searches are dropped, so the dialog can be
// typed into and pictured without a results view opening.
class GalleryLauncher : public RepSearchLauncher {
 public:
  std::filesystem::path DataRoot() const override { return suite::testing::SampleRoot(); }
  std::filesystem::path SettingsFile() const override { return suite::testing::SampleRoot() / "none.ini"; }
  void StartSearch(RepSearchRequest) override {}
};

}  // namespace

// One dialog gives two pictures, the second with the same query after the partial box is clicked.
// The dialog takes over the engine but refers to the launcher, which is declared first and so
// outlives it.
TEST(WordToolsGallery, RepertorySearchDialogComposedAndPartial) {
  platform::ScriptedPrompter prompter;
  GalleryLauncher launcher;
  CRepSearchDlg dialog(std::make_unique<CRepSrCls>(suite::testing::SampleRoot(), suite::testing::SampleRecSize()),
                       launcher);
  dialog.show();
  // The keys go to the word box as a user would type them. The And button takes up the first word,
  // and the same box then receives the second, so the picture shows a composed query.
  QTest::keyClicks(&dialog.SearchWordEdit(), "anx");
  static_cast<QAbstractButton*>(dialog.Control(CRepSearchDlg::kAnd))->click();
  QTest::keyClicks(&dialog.SearchWordEdit(), "fea");
  platform::SaveGalleryShot(dialog, "lumetra_repertory_search_composed");
  dialog.show();  // the shot hid it; showing again keeps the query
  static_cast<QAbstractButton*>(dialog.Control(CRepSearchDlg::kPartial))->click();
  platform::SaveGalleryShot(dialog, "lumetra_repertory_search_partial");
}

// The three word tools stay open beside the program and are pictured from outside; the meanings
// dialog is modal and has to be pictured from within its run.
TEST(WordToolsGallery, WordToolDialogsAndWordMeaning) {
  platform::ScriptedPrompter prompter;
  suite::testing::FakeWordToolsHost host;
  WordToolDialogs dialogs(host);
  for (const auto& [mode, set, name] : {std::tuple{kSimilarWordsTool, "symwords", "similar_words"},
                                        {kSynonymsTool, "synonyms", "synonyms"},
                                        {kThemesTool, "themes", "themes"}}) {
    // ASSERT ends the whole test, not just this pass, and the streamed name tells which tool
    // failed.
    ASSERT_EQ(dialogs.ShowWordTool(mode, {"[HAVERELL ] [Mind] FEAR, pain", host.chapter}, set), 1) << name;
    platform::SaveGalleryShot(*dialogs.WordToolDialog(mode), QString("lumetra_word_tool_") + name);
  }
  platform::ScriptedModalRunner runner;
  // ShowWordMeanings does not return until the dialog is done, so the shot is taken in the handler
  // while the dialog still exists.
  runner.Queue([](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_word_meaning");
    return int(QDialog::Accepted);
  });
  // Two senses of "grief" and one entry for "anxiety" make three.
  EXPECT_EQ(ShowWordMeanings(host, "[Mind] GRIEF, anxiety"), 3);
  EXPECT_TRUE(prompter.Texts().empty());
}
