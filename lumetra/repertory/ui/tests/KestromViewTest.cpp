// The book view on the offscreen platform: opening a chapter, its controls, keys and clicks, scroll bars,
// the level fields and type-ahead timer, go-to requests, the levels setting and closing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BookViewFixture.h"
#include "controls/MyScroll.h"
#include "lumetra/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"

namespace lumetra {
namespace {

using booktest::BookViewFixture;

// The prompter is made before Open() so that it catches any message shown while the chapter loads;
// the empty list checked below means there was none.
TEST(KestromView, OpensTheChapterAndRegisters) {
  BookViewFixture f(100);
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(f.host.Views().Find(CKestromView::kViewKind), view);
  EXPECT_EQ(f.host.opened, std::vector<std::string>{(f.data / "chap.new").string()});
  EXPECT_EQ(view->GetDocument()->Title(), "Haverell->Mind");
  EXPECT_EQ(view->Chapter().bookCode, 4);
  EXPECT_EQ(view->Page().RubricCount(), 100);
  EXPECT_EQ(view->Page().CompSymp(), "[Haverell ] [Mind]RUBRIC 0");
  // The range runs to the rubric count, 100, not to the start of the last page; the page step is
  // the 24 lines shown at once.
  EXPECT_EQ(view->RubricScroll()->maximum(), 100);
  EXPECT_EQ(view->RubricScroll()->Page(), 24);
  EXPECT_TRUE(prompter.Texts().empty());
  // Controls on the 1024 x 768 design scale, with their captions and tips; the commands come later.
  QPushButton* record = view->Button(kRecordButtonId);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->text(), "Record");
  EXPECT_EQ(record->toolTip(), "Record Symptom");
  EXPECT_EQ(record->geometry().left(), 464);
  EXPECT_EQ(record->geometry().top(), 512);
  EXPECT_FALSE(record->isEnabled());
  EXPECT_EQ(view->Button(kMatmedButtonId)->toolTip(), "Open Materia Medica from Haverell");
  EXPECT_EQ(view->Edit(kLevel3SearchId)->toolTip(), "Search 3rd Level Symptoms");
  EXPECT_EQ(view->Edit(kRemedySearchId)->geometry().left(), 824);
}

// The steps build on one another: each starts from the page and line that the one before it left.
TEST(KestromView, KeysClicksAndScrollBarsMoveThePage) {
  BookViewFixture f(100);
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_PageDown);
  EXPECT_EQ(view->Page().TopIndex(), 24);
  EXPECT_EQ(view->RubricScroll()->value(), 24);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->Page().TopIndex(), 76);
  EXPECT_EQ(view->Page().CurrentLine(), 23);
  QTest::keyClick(view, Qt::Key_Down);
  // Comparing the whole list also proves that Page Down and End showed no message; only the step
  // past rubric 99 does.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"This is last symptom in the Chapter"});
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(view->Page().TopIndex(), 0);

  // A click on line 14 (the right column's third line) selects it.
  const QRect cell = view->CellRect(f.host.lineCells[14]);
  QTest::mouseClick(view, Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(view->Page().CurrentLine(), 14);
  EXPECT_EQ(view->RubricScroll()->value(), 14);
  EXPECT_EQ(view->Page().SelectedRubric()->index, 14);

  // The rubric scroll bar: a page step down, then a thumb drag that ends beyond the last page.
  view->RubricScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Page().TopIndex(), 24);
  // The signal is emitted by hand to act as a drag in progress. The page stays at 24 while the
  // thumb moves and changes on release, where 95 is cut back to 76, the start of the last page.
  emit view->RubricScroll()->scrollRequested(QAbstractSlider::SliderMove, 95);
  EXPECT_EQ(view->Page().TopIndex(), 24);
  emit view->RubricScroll()->sliderReleased();
  EXPECT_EQ(view->Page().TopIndex(), 76);
  EXPECT_EQ(view->RubricScroll()->value(), 100);

  // The remedy scroll bar shows for rubric 0's 30 remedies (18 cells, range 0..12).
  QTest::keyClick(view, Qt::Key_Home);
  // isVisibleTo() asks whether the bar would show if the view were shown, so the check does not
  // depend on the window being visible.
  EXPECT_TRUE(view->RemedyScroll()->isVisibleTo(view));
  EXPECT_EQ(view->RemedyScroll()->maximum(), 12);
  view->RemedyScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Page().RemedyScrollPos(), 10);
  QTest::keyClick(view, Qt::Key_Down);  // rubric 1: 4 remedies
  // The 4 remedies fit in the 18 cells, so there is nothing to scroll and the bar is hidden.
  EXPECT_FALSE(view->RemedyScroll()->isVisibleTo(view));
}

// Typed letters gather in capitals behind a fixed "2", the way the rubric texts begin ("2 RUBRIC
// 3"); the timer cuts the buffer back to that "2".
TEST(KestromView, TypeAheadResetsAfterOneSecond) {
  BookViewFixture f(100);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QTest::keyClicks(view, "ru");
  EXPECT_EQ(view->Page().TypeAheadBuffer(), "2RU");
  EXPECT_TRUE(view->TypeAheadTimer().isActive());
  EXPECT_EQ(view->TypeAheadTimer().interval(), kTypeAheadMs);
  EXPECT_TRUE(view->TypeAheadTimer().isSingleShot());
  // Calling the slot directly saves waiting a second. It has to stop the timer itself here, as a
  // single-shot timer stops on its own only when it fires.
  view->OnTypeAheadTimer();
  EXPECT_EQ(view->Page().TypeAheadBuffer(), "2");
  EXPECT_FALSE(view->TypeAheadTimer().isActive());
}

TEST(KestromView, LevelFieldsSearchAndHandTheFocusBack) {
  BookViewFixture f(100);
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  QLineEdit* second = view->Edit(kLevel2SearchId);
  QLineEdit* third = view->Edit(kLevel3SearchId);
  third->setFocus();
  QTest::keyClicks(third, "s");
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please search for 2nd level symptom"});
  second->setFocus();
  // The typed text needs neither the capitals, the space nor the leading "2" of the rubric it
  // finds.
  QTest::keyClicks(second, "rubric3");
  EXPECT_EQ(view->Page().SelectedRubric()->text, "2 RUBRIC 3");
  third->setFocus();
  // The field holds one character, so a single Backspace empties it, and that sends the focus back
  // to the second level.
  QTest::keyClick(third, Qt::Key_Backspace);  // the "s" typed before
  EXPECT_TRUE(second->hasFocus());
}

// A request waits in the host's goTo fields until the view paints, which moves the page and clears
// the request, so a later paint does not serve it again. repaint() paints at once, where update()
// would only queue the event.
TEST(KestromView, GoToRequestIsServedAtTheNextPaint) {
  BookViewFixture f(100);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  struct Case {
    int target, top, line;
  };
  for (Case c : {Case{30, 24, 5}, Case{90, 76, 13}, Case{48, 24, 23}, Case{400, 76, 23}}) {
    f.host.goTo.m_bGoToRequest2 = true;
    f.host.goTo.m_nGoToRubric = c.target;
    view->repaint();
    EXPECT_FALSE(f.host.goTo.Pending());
    EXPECT_EQ(view->Page().TopIndex(), c.top) << c.target;
    EXPECT_EQ(view->Page().CurrentLine(), c.line) << c.target;
  }
  f.host.goTo = {true, false, 0, true};
  view->repaint();
  EXPECT_FALSE(f.host.goTo.m_bGoToFromStart);
  // This request ends with no rubric selected, so SelectedRubric() can return null and callers
  // have to check it.
  EXPECT_EQ(view->Page().SelectedRubric(), nullptr);
}

TEST(KestromView, LevelSettingIsReadAndWritten) {
  struct Case {
    std::string setting;
    bool hidden;
    std::vector<std::string> messages;
  };
  for (const Case& c : std::vector<Case>{{"", false, {}},
                                         {"TRUE", true, {}},
                                         {"FALSE", false, {}},
                                         {"EMPTY", true, {"Error in reading from INI file"}}}) {
    BookViewFixture f(5, c.setting == "EMPTY" ? "" : c.setting);
    // A key that exists with an empty value is a case of its own: it brings a message and hides
    // the levels, while the "" case shows them without one. The key is written before the view is
    // built, as the state is checked right after construction.
    if (c.setting == "EMPTY")
      platform::ProfileFile(platform::SettingsFilePath()).WriteString("SymptomLevel", "Level", "");
    platform::ScriptedPrompter prompter;
    {
      // The inner block destroys the view before the file is read back, so the check holds whether
      // the setting is written at once or on destruction.
      CKestromView view(f.host, QSize(640, 480));
      EXPECT_EQ(view.LevelsHidden(), c.hidden) << c.setting;
      EXPECT_EQ(prompter.Texts(), c.messages) << c.setting;
      view.SetLevelsHidden(!c.hidden);
    }
    EXPECT_EQ(platform::ProfileFile(platform::SettingsFilePath()).GetString("SymptomLevel", "Level"),
              c.hidden ? "FALSE" : "TRUE");
  }
}

TEST(KestromView, ClosingTellsTheHost) {
  BookViewFixture f(5);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  // The frame takes the view with it, so the view pointer must not be used after this; the checks
  // go through the host alone.
  delete view->GetParentFrame();
  EXPECT_EQ(f.host.closed, std::vector<std::string>{(f.data / "chap.new").string()});
  EXPECT_EQ(f.host.Views().Find(CKestromView::kViewKind), nullptr);
}

TEST(KestromView, MissingChapterFilesAreReported) {
  BookViewFixture f(5);
  // The file is removed after the fixture is set up and before Open(). The view still opens, with
  // an empty page, and the message names the chapter path without an extension.
  std::filesystem::remove(f.data / "chap.sec");
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{(f.data / "chap").string() + " Error Opening File"});
  EXPECT_TRUE(view->Page().Page().empty());
}

TEST(KestromView, PopupMenuEntries) {
  auto ids = [](const std::vector<BookMenuEntry>& entries) {
    std::vector<int> out;
    for (const BookMenuEntry& e : entries) out.push_back(e.id);
    return out;
  };
  const std::vector<int> words{kCrossRefButtonId, kThemesButtonId, kSimilarWordsButtonId, kSynonymsButtonId,
                               kWordMeaningButtonId};
  // The five word entries lead each rubric menu, so a case lists only what follows them. Whole
  // vectors are compared, which checks the order too.
  auto with = [&](std::vector<int> tail) {
    std::vector<int> all = words;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  EXPECT_EQ(ids(RubricMenuEntries(false, "Haverell->Mind", "x")), with({kHideLevelsId}));
  EXPECT_EQ(ids(RubricMenuEntries(true, "Haverell->Mind", "x")), with({kShowLevelsId}));
  EXPECT_EQ(ids(RubricMenuEntries(false, "Combined Symptom Repertory", "[CO] a")),
            with({kHideLevelsId, kShowReferenceId}));
  // Same book as above, but the symptom has no leading bracketed part like "[CO]", so the
  // reference entry is left out.
  EXPECT_EQ(ids(RubricMenuEntries(false, "Combined Symptom Repertory", "Sample1 :")), with({kHideLevelsId}));
  EXPECT_EQ(RubricMenuEntries(false, "", "").back().text, std::string("Hide &Levels"));

  // A user repertory: no Confirmation, no Remedy Extract; Drug Relation only with relations.
  EXPECT_EQ(ids(RemedyMenuEntries(false, 21, false)),
            (std::vector<int>{kFullSymptomButtonId, kKeynotesButtonId, kMatmedButtonId, kDrugPropertiesButtonId}));
  EXPECT_EQ(ids(RemedyMenuEntries(true, 4, true)),
            (std::vector<int>{kFullSymptomButtonId, kKeynotesButtonId, kConfirmationButtonId, kMatmedButtonId,
                              kRemedyExtractButtonId, kDrugPropertiesButtonId, kDrugRelationButtonId}));
}

// Records calls instead of acting on them. Help calls go to a vector owned by the test, because
// the view takes this object over through a unique_ptr and the test keeps no pointer to it.
class RecordingCommands : public BookCommands {
 public:
  explicit RecordingCommands(std::vector<std::pair<unsigned long, int>>& help) : m_help(help) {}
  bool RecordRubric(const BookRubric& rubric) override {
    recorded.push_back(rubric.compSymp);
    return true;
  }
  void Repertorise() override {}
  void Help(unsigned long data, int command) override { m_help.emplace_back(data, command); }
  std::vector<std::string> recorded;

 private:
  std::vector<std::pair<unsigned long, int>>& m_help;
};

// The help topic follows the book's caption, and an empty caption gets topic 10. The command is 15
// in each case.
TEST(KestromView, F1AsksForTheTopicOfTheBook) {
  struct Case {
    std::string caption;
    unsigned long topic;
  };
  for (const Case& c : std::vector<Case>{{"Cured Symptom Repertory", 47},
                                         {"Matmed Repertory", 48},
                                         {"Combined Symptom Repertory", 49},
                                         {"User Repertory", 50},
                                         {"", 10}}) {
    BookViewFixture f(5);
    f.host.caption = c.caption;
    // Declared before the view, and so destroyed after it, because the view's commands hold a
    // reference to this vector.
    std::vector<std::pair<unsigned long, int>> help;
    CKestromView view(f.host, std::make_unique<RecordingCommands>(help), QSize(640, 480));
    QTest::keyClick(&view, Qt::Key_F1);
    EXPECT_EQ(help, (std::vector<std::pair<unsigned long, int>>{{c.topic, 15}})) << c.caption;
  }
}

TEST(KestromView, SearchButtonsHandTheRubricToTheirTargets) {
  BookViewFixture f(10);
  std::vector<std::pair<int, BookSelection>> runs;
  platform::TargetRegistration all, internal;
  // The cast throws when the argument is not a BookSelection, so a wrong type fails the test. The
  // lambda refers to runs, which is declared before both registrations and so outlives them.
  auto keep = [&](int id, const std::any& argument) { runs.emplace_back(id, std::any_cast<BookSelection>(argument)); };
  // Registering before Open() lets the view find this target and enable its button, while the
  // button without a target stays off.
  all.RegisterWithArgument(f.host.targets, kAllRepertoriesSearchTarget, keep);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Button(kSearchButtonId)->isEnabled());  // no target yet
  ASSERT_TRUE(view->Button(kAllRepertoriesButtonId)->isEnabled());
  view->Button(kAllRepertoriesButtonId)->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, kAllRepertoriesButtonId);
  EXPECT_EQ(runs[0].second.rubricText, "[Haverell ] [Mind]RUBRIC 0");
  EXPECT_EQ(runs[0].second.fileNumber, 7);
  internal.RegisterWithArgument(f.host.targets, kInternalSearchTarget, keep);
  // Called directly, as click() does nothing on a disabled button and this one was disabled when
  // the view opened.
  view->RunRubricTarget(kInternalSearchTarget, kSearchButtonId);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].first, kSearchButtonId);
}

}  // namespace
}  // namespace lumetra
