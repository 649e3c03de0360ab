// The word tools view on the sample data: opening, switching tools, type-ahead, the recorded symptoms and
// their buttons.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <fstream>

#include "lumetra/hosts/ui/LumetraWordTools.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/ui/NewThemes.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "suite/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/QtText.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::wordtools;

namespace {

// Only the top-level rows count, in the order shown, so a comparison with this result also checks
// the sorting. An empty list gives an empty vector.
std::vector<std::string> Lines(const QTreeWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    out.push_back(platform::FromQString(list.topLevelItem(i)->text(0)));
  return out;
}

// Qt keeps the current item apart from the selection, so both are asked. A row that is current but
// no longer selected gives an empty string, just as no current row does.
std::string Current(const QTreeWidget& list) {
  return list.currentItem() && list.currentItem()->isSelected() ? platform::FromQString(list.currentItem()->text(0))
                                                                : std::string();
}

// The view opened in its own frame, as the program opens view kind 16.
class NewThemesView : public ::testing::Test {
 protected:
  // Each call makes a new template and frame in the same area. It replaces docTemplate_ and
  // frame_, while a view opened earlier lives on and its reference can still be used. Whatever the
  // view reads while opening must be set in host_ before the call.
  CNewThemes& Open() {
    docTemplate_ = std::make_unique<platform::DocTemplate>(
        "WordTools", [] { return std::make_unique<platform::MdiDocument>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); },
        [this] { return new CNewThemes(host_); });
    frame_ = docTemplate_->OpenDocumentFile(area_);
    // The cast is unchecked; it holds because the view factory above makes nothing but CNewThemes.
    return *static_cast<CNewThemes*>(frame_->View());
  }
  // Also an unchecked cast, so the id must be that of a push button.
  QPushButton& Button(CNewThemes& view, int id) { return *static_cast<QPushButton*>(view.Control(id)); }

  platform::ScriptedPrompter prompter_;
  // Declared before area_, so it is destroyed after it: the views are built on this host and must
  // not outlive it.
  lumetra::testing::FakeWordToolsHost host_;
  QMdiArea area_;
  std::unique_ptr<platform::DocTemplate> docTemplate_;
  // The frame opened last, not owned here; it dangles once the frame has been closed.
  platform::MdiChildFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(NewThemesView, OpensOnThemesWithTheFirstWordShown) {
  CNewThemes& view = Open();
  EXPECT_EQ(host_.registry.Find(CNewThemes::kViewKind), &view);
  EXPECT_EQ(frame_->Document().Title(), "Themes");
  EXPECT_EQ(Lines(view.WordsList()),
            (std::vector<std::string>{"Abandoned, feeling", "Anger and violence", "Fear and anxiety",
                                      "Pain, sensitivity to", "Painful, thoughts", "Pains, wandering"}));
  EXPECT_EQ(Current(view.WordsList()), "Abandoned, feeling");
  EXPECT_EQ(Lines(view.EntryList()),
            (std::vector<std::string>{"Delusion, forsaken", "Sadness, alone when", "Weeping, alone when"}));
  EXPECT_EQ(view.CountText().text(), "Recorded Symptoms : 0");
  EXPECT_FALSE(Button(view, kRepTable).isEnabled());
  EXPECT_FALSE(Button(view, kSymptomList).isEnabled());
  for (int id : {kRecord, kMMSearch}) EXPECT_FALSE(Button(view, id).isEnabled()) << id;
  EXPECT_TRUE(Button(view, kOpenRep).isEnabled());  // the host shows rubrics
  EXPECT_GT(view.ProgressReports(), 0);

  // Marks are removed and the lines sorted; the last word's entry runs to the end of the file.
  view.WordsList().setCurrentItem(view.WordsList().topLevelItem(3));
  EXPECT_EQ(Lines(view.EntryList()),
            (std::vector<std::string>{"Moaning, with pain", "Pain, unbearable", "Sensitive to pain"}));
  view.WordsList().setCurrentItem(view.WordsList().topLevelItem(5));
  EXPECT_EQ(Lines(view.EntryList()), (std::vector<std::string>{"Pain, changing place", "Pain, wandering, shifting"}));
  EXPECT_TRUE(prompter_.Texts().empty());
}

TEST_F(NewThemesView, ListColumnsTakeTheListsWholeWidth) {
  CNewThemes& view = Open();
  area_.resize(1024, 700);
  area_.show();
  frame_->showMaximized();
  // The lists get their final sizes only when the show and resize events have been handled; widths
  // read earlier would not be those of the maximized frame.
  QCoreApplication::processEvents();
  // The one column fills the list, so no line is shortened before the list's edge; no sideways scroll bar.
  for (QTreeWidget* list : {&view.WordsList(), &view.EntryList()}) {
    EXPECT_EQ(list->columnWidth(0), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  }
}

TEST_F(NewThemesView, SwitchingToolsReloadsTheSetOnce) {
  CNewThemes& view = Open();
  Button(view, kSynonyms).click();
  EXPECT_EQ(view.SetName(), "synonyms");
  EXPECT_EQ(frame_->Document().Title(), "Synonyms");
  EXPECT_EQ(Lines(view.WordsList()).front(), "Anger");
  EXPECT_EQ(Lines(view.EntryList()), (std::vector<std::string>{"Fury", "Rage", "Wrath"}));
  // Row 2 is chosen because loading a set selects row 0: were the next click to load the set
  // again, the selection would jump from Pain back to Anger.
  view.WordsList().setCurrentItem(view.WordsList().topLevelItem(2));
  Button(view, kSynonyms).click();  // the active tool: nothing changes
  EXPECT_EQ(Current(view.WordsList()), "Pain");

  Button(view, kWordMean).click();
  EXPECT_EQ(view.Tool(), 1);
  EXPECT_FALSE(view.Control(kComplete)->isEnabled());
  EXPECT_EQ(Lines(view.EntryList()), (std::vector<std::string>{"A hot, sharp upset at being wronged or thwarted.",
                                                               "It may flare up fast and fade as fast."}));

  Button(view, kCrossRef).click();
  EXPECT_TRUE(view.Control(kComplete)->isEnabled());
  EXPECT_EQ(view.SetName(), "xrmind");
  EXPECT_EQ(view.WordsList().headerItem()->text(0), "Words (Mind)");
  EXPECT_EQ(view.EntryList().headerItem()->text(0), "Cross References");
  // Setting the text is enough to run the type-ahead, and the entry list has followed by the time
  // the call returns.
  view.SearchWordEdit().setText("weep");
  // An empty line ends the entry; the lines before it are listed.
  EXPECT_EQ(Lines(view.EntryList()), std::vector<std::string>{"<MIND> Weeping"});
}

TEST_F(NewThemesView, TypeAheadSelectsTheFirstWordThatBeginsSo) {
  CNewThemes& view = Open();
  // Case is ignored and the whole typed text must match the start of a word. "Pain, sensitivity
  // to" in row 3 has a comma where the f is typed, so row 4 is the first match.
  view.SearchWordEdit().setText("pAINf");
  EXPECT_EQ(Current(view.WordsList()), "Painful, thoughts");
  EXPECT_EQ(view.SlotOfRow(view.WordsList().currentIndex().row()), 4u);
  EXPECT_EQ(Lines(view.EntryList()),
            (std::vector<std::string>{"Dwells on past disagreeable occurrences", "Grief, silent"}));
  view.SearchWordEdit().setText("pAINfz");
  EXPECT_EQ(Current(view.WordsList()), "");  // nothing selected, the entry stays
  EXPECT_EQ(Lines(view.EntryList()).size(), 2u);

  // The second search box works on the lines of the entry shown: it passes over "Dwells on" in row
  // 0 and stops at row 1.
  view.SearchEntryEdit().setText("grief");
  EXPECT_EQ(view.SelectedEntryLine(), 1);
  EXPECT_EQ(Current(view.EntryList()), "Grief, silent");
}

TEST_F(NewThemesView, RecordedSymptomsAndTheirButtons) {
  host_.symptoms = {{"[HAVERELL ] [Mind] GRIEF", 7}, {"[HAVERELL ] [Mind] FEAR", 12}};
  CNewThemes& view = Open();
  ASSERT_EQ(view.SymptomsList().count(), 2);
  // The shown number counts from 1 while rows count from 0, so row 1 reads "2."; the 12 in
  // brackets is the second value of the recorded pair.
  EXPECT_EQ(view.SymptomsList().item(1)->text(), "2. [HAVERELL ] [Mind] FEAR (12)");
  EXPECT_EQ(view.CountText().text(), "Recorded Symptoms : 2");
  Button(view, kRepTable).click();
  EXPECT_EQ(host_.repertorisations, 1);

  view.SymptomsList().setCurrentRow(1);
  // Takes a symptom away while the list is open, as a deletion there would. The view has to read
  // the symptoms again afterwards, and its count falls from 2 to 1.
  host_.onSymptomList = [&] { host_.symptoms.pop_back(); };
  view.OnCommand(32784);  // Ctrl+L
  EXPECT_EQ(host_.symptomListRuns, std::vector<int>{1});
  EXPECT_EQ(view.SymptomsList().count(), 1);
  EXPECT_EQ(host_.closedRepViews, 1);

  host_.symptoms.clear();
  // The symptoms were cleared behind the view's back; activation is what makes it read the host
  // again.
  view.OnActivateView();
  EXPECT_FALSE(Button(view, kRepTable).isEnabled());
  // Called directly, because click() does nothing on a disabled button and the message would not
  // be reached.
  view.OnRepTable();
  view.OnSymptomList();
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"No Symptom recorded, Please record symptoms first",
                                                         "Symptoms are not Recorded"}));
  // With no symptom left, a deleted one is enough to enable Symptom List.
  host_.deleted = true;
  view.OnActivateView();
  EXPECT_TRUE(Button(view, kSymptomList).isEnabled());

  view.OnCommand(32836);
  EXPECT_TRUE(view.MagnifierShown());
  frame_->SendCommand(platform::MdiChildFrame::kCloseCommand);
  frame_ = nullptr;
}

TEST_F(NewThemesView, MMSearchTakesTheSelectedEntryLine) {
  host_.canSearchMatMed = true;
  CNewThemes& view = Open();
  ASSERT_TRUE(Button(view, kMMSearch).isEnabled());
  Button(view, kMMSearch).click();
  // Opening selects a word but no entry line, so the first click asks for a line and searches
  // nothing; the single search recorded below comes from the second click.
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{CNewThemes::kSelectEntryLine});
  view.EntryList().setCurrentItem(view.EntryList().topLevelItem(1));
  Button(view, kMMSearch).click();
  EXPECT_EQ(host_.matMedSearches, std::vector<std::string>{"Sadness, alone when"});
}

TEST(MMSearchWidening, TakesTheVitalWordsOfTheRelatedWordSet) {
  EXPECT_EQ(VitalRelatedWords(lumetra::testing::SampleRoot(), "fear").words, std::vector<std::string>{"dread"});
  EXPECT_EQ(VitalRelatedWords(lumetra::testing::SampleRoot(), "Pain").words, std::vector<std::string>{"ache"});
  EXPECT_TRUE(VitalRelatedWords(lumetra::testing::SampleRoot(), "quietness").words.empty());
  const MmRelatedWords missing = VitalRelatedWords("/nonexistent-root", "fear");
  // Stops the test here when no error is set, since the next line dereferences it.
  ASSERT_TRUE(missing.error);
  EXPECT_FALSE(missing.error->text.empty());
}

TEST_F(NewThemesView, AMissingSetIsReportedAndAMissingIndexClosesTheView) {
  platform::TempDir empty;
  host_.root = empty.Path();
  CNewThemes& view = Open();
  EXPECT_EQ(view.WordsList().topLevelItemCount(), 0);
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"Error opening SRC file"});
  // Gives a pending close the chance to run; without this the check below would pass even for a
  // view about to go.
  QCoreApplication::processEvents();
  EXPECT_EQ(host_.registry.Find(CNewThemes::kViewKind), &view);  // the view stays

  prompter_.Clear();
  std::filesystem::create_directories(empty / "crosref");
  // The set now exists but its index does not. The temporary stream closes at the end of the
  // statement, so the text is on disk before the view opens.
  std::ofstream(empty / "crosref" / "themes.src") << "Fear        ";
  // The failed view is still alive when Open returns and goes only when events are processed;
  // QPointer turns null then, where a plain reference would dangle.
  QPointer<CNewThemes> second = &Open();
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"Error opening ndx file"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(second.isNull());  // closed; the first view is still the one registered
  EXPECT_EQ(host_.registry.Find(CNewThemes::kViewKind), &view);
}
