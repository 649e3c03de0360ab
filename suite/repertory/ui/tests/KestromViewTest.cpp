// The book view on the offscreen platform: opening a chapter, its controls, keys and clicks, scroll bars,
// the level fields and type-ahead timer, go-to requests, the levels setting and closing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "BookViewFixture.h"
#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"

namespace suite {
namespace {

using booktest::BookViewFixture;

TEST(KestromView, OpensTheChapterAndRegisters) {
  // With 100 rubrics there are several pages of 24 lines, and the last one begins at 76, so paging
  // and limits can be told apart.
  BookViewFixture f(100);
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  // The view enters itself in the host's registry under its kind, which is how the rest of the
  // program can find it.
  EXPECT_EQ(f.host.Views().Find(CKestromView::kViewKind), view);
  EXPECT_EQ(f.host.opened, std::vector<std::string>{(f.data / "chap.new").string()});
  EXPECT_EQ(view->GetDocument()->Title(), "Haverell->Mind");
  EXPECT_EQ(view->Chapter().bookCode, 4);
  EXPECT_EQ(view->Page().RubricCount(), 100);
  EXPECT_EQ(view->Page().CompSymp(), "[Haverell ] [Mind]RUBRIC 0");
  // The bar's range is the number of rubrics, not the last possible top line, so its value can
  // follow the selected line as well as the page.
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
  // The fixture hands over no commands unless `commands` is set, so there is nothing that could
  // record.
  EXPECT_FALSE(record->isEnabled());
  EXPECT_EQ(view->Button(kMatmedButtonId)->toolTip(), "Open Materia Medica From Haverell");
  EXPECT_EQ(view->Edit(kLevel3SearchId)->toolTip(), "Search 3rd Level Symptoms");
  EXPECT_EQ(view->Edit(kRemedySearchId)->geometry().left(), 824);
}

// A chapter of the materia medica repertory that shares its file name with an installed book's chapter is the
// materia medica repertory's, whatever kind of book was opened before: its title, book code and file number.
TEST(KestromView, AMatMedRepertoryChapterIsNotTheInstalledChapterOfItsName) {
  BookViewFixture f(10);
  // The host would describe this chap.new as Haverell's Mind as well, because it compares just the
  // file name; the folder has to decide before the host's answer is used.
  std::filesystem::create_directories(f.data / "MatSym");
  booktest::WriteChapter(f.data / "MatSym" / "chap", 10);
  // A caption left over from another kind of book, which must not get into the title or the book
  // code.
  f.host.caption = kUserRepertoryCaption;
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open(f.data / "MatSym" / "chap.new");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument()->Title(), "Matmed Repertory - CHAP");
  EXPECT_EQ(view->Chapter().bookCode, kMatMedRepertoryCode);
  EXPECT_EQ(view->Chapter().fileNumber, 501);
  EXPECT_FALSE(view->Chapter().listed);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(KestromView, KeysClicksAndScrollBarsMoveThePage) {
  BookViewFixture f(100);
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_PageDown);
  // One page is 24 lines, so the top goes from 0 to 24 and the bar follows.
  EXPECT_EQ(view->Page().TopIndex(), 24);
  EXPECT_EQ(view->RubricScroll()->value(), 24);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->Page().TopIndex(), 76);
  EXPECT_EQ(view->Page().CurrentLine(), 23);
  // Rubric 99 is already selected, so the key cannot move on and gives the message instead.
  QTest::keyClick(view, Qt::Key_Down);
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
  // While the thumb is dragged the page stays where it is; the position 95 is only kept until the
  // release.
  emit view->RubricScroll()->scrollRequested(QAbstractSlider::SliderMove, 95);
  EXPECT_EQ(view->Page().TopIndex(), 24);
  // The release applies the kept position. 95 lies beyond the last top line, so the page stops at
  // 76 and the bar goes to its end at 100.
  emit view->RubricScroll()->sliderReleased();
  EXPECT_EQ(view->Page().TopIndex(), 76);
  EXPECT_EQ(view->RubricScroll()->value(), 100);

  // The remedy scroll bar shows for rubric 0's 30 remedies (18 cells, range 0..12).
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_TRUE(view->RemedyScroll()->isVisibleTo(view));
  // 30 remedies less the 18 cells that show at once leave 12 positions to scroll.
  EXPECT_EQ(view->RemedyScroll()->maximum(), 12);
  view->RemedyScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Page().RemedyScrollPos(), 10);
  QTest::keyClick(view, Qt::Key_Down);  // rubric 1: 4 remedies
  // 3 + 1 % 7 gives 4 remedies, which fit into the cells, so the bar is hidden again.
  EXPECT_FALSE(view->RemedyScroll()->isVisibleTo(view));
}

TEST(KestromView, TypeAheadResetsAfterOneSecond) {
  BookViewFixture f(100);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QTest::keyClicks(view, "ru");
  // The buffer begins with the level of the rubrics searched and holds the typed letters in upper
  // case, as they stand in "2 RUBRIC 0".
  EXPECT_EQ(view->Page().TypeAheadBuffer(), "2RU");
  EXPECT_TRUE(view->TypeAheadTimer().isActive());
  EXPECT_EQ(view->TypeAheadTimer().interval(), kTypeAheadMs);
  EXPECT_TRUE(view->TypeAheadTimer().isSingleShot());
  // Runs the handler directly, so the test does not wait for the timer. The typed letters go and
  // the level digit stays, ready for the next search.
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
  // A third-level search needs a second-level rubric to look under. Without one the field only
  // gives this message, but the typed letter stays in it.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please search for 2nd level symptom"});
  second->setFocus();
  QTest::keyClicks(second, "rubric3");
  // The search finds "2 RUBRIC 3" from "rubric3", so case, the blank between the words and the
  // level in front do not count.
  EXPECT_EQ(view->Page().SelectedRubric()->text, "2 RUBRIC 3");
  third->setFocus();
  QTest::keyClick(third, Qt::Key_Backspace);  // the "s" typed before
  // Emptying a level's field hands the focus to the field of the level above.
  EXPECT_TRUE(second->hasFocus());
}

TEST(KestromView, GoToShowsTheRubricOnItsPage) {
  BookViewFixture f(100);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  struct Case {
    // The rubric asked for, then the top index and the selected line expected.
    int target, top, line;
  };
  for (Case c : {Case{30, 24, 5}, Case{90, 76, 13}, Case{48, 24, 23}, Case{400, 76, 23}}) {
    view->GoTo(c.target);
    EXPECT_EQ(view->Page().TopIndex(), c.top) << c.target;
    EXPECT_EQ(view->Page().CurrentLine(), c.line) << c.target;
  }
  // 0 is no rubric: the first page is shown and nothing is selected.
  view->GoTo(0);
  EXPECT_EQ(view->Page().TopIndex(), 0);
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
    // The fixture takes an empty argument as no setting, so a key with an empty value has to be
    // written here. The two differ: a missing key shows the levels silently, an empty value hides
    // them and gives a message.
    if (c.setting == "EMPTY")
      platform::ProfileFile(platform::SettingsFilePath()).WriteString("SymptomLevel", "Level", "");
    // Has to be in place before the view is built, because the view reads the setting in its
    // constructor and may prompt there.
    platform::ScriptedPrompter prompter;
    {
      CKestromView view(f.host, QSize(640, 480));
      EXPECT_EQ(view.LevelsHidden(), c.hidden) << c.setting;
      EXPECT_EQ(prompter.Texts(), c.messages) << c.setting;
      // Turns the setting round, so that the value read below must come from this view and not
      // from the one written at the start.
      view.SetLevelsHidden(!c.hidden);
    }
    // Read after the block, when the view is gone and its settings are stored. "TRUE" stands for
    // hidden levels.
    EXPECT_EQ(platform::ProfileFile(platform::SettingsFilePath()).GetString("SymptomLevel", "Level"),
              c.hidden ? "FALSE" : "TRUE");
  }
}

TEST(KestromView, ClosingTellsTheHost) {
  BookViewFixture f(5);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  // Deleting the frame takes the view with it. The view tells the host its path and leaves the
  // registry, so no pointer to it stays behind there.
  delete view->GetParentFrame();
  EXPECT_EQ(f.host.closed, std::vector<std::string>{(f.data / "chap.new").string()});
  EXPECT_EQ(f.host.Views().Find(CKestromView::kViewKind), nullptr);
}

TEST(KestromView, MissingChapterFilesAreReported) {
  BookViewFixture f(5);
  // One file of the chapter is taken away after the fixture has written them all, so the others
  // are still there when the view opens.
  std::filesystem::remove(f.data / "chap.sec");
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  // The message names the chapter's base path without an extension. The view still opens, with an
  // empty page.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{(f.data / "chap").string() + " Error Opening File"});
  EXPECT_TRUE(view->Page().Page().empty());
}

TEST(KestromView, PopupMenuEntries) {
  auto ids = [](const std::vector<BookMenuEntry>& entries) {
    std::vector<int> out;
    for (const BookMenuEntry& e : entries) out.push_back(e.id);
    return out;
  };
  // These five entries start the rubric menu in each case below; what follows them depends on the
  // book and the rubric.
  const std::vector<int> words{kCrossRefButtonId, kThemesButtonId, kSimilarWordsButtonId, kSynonymsButtonId,
                               kWordMeaningButtonId};
  auto with = [&](std::vector<int> tail) {
    std::vector<int> all = words;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // The menu offers the opposite of the present state: Hide while the levels show, Show while they
  // are hidden.
  EXPECT_EQ(ids(RubricMenuEntries(false, "Haverell->Mind", "x")), with({kHideLevelsId}));
  EXPECT_EQ(ids(RubricMenuEntries(true, "Haverell->Mind", "x")), with({kShowLevelsId}));
  EXPECT_EQ(ids(RubricMenuEntries(false, "Combined Symptom Repertory", "[CO] a")),
            with({kHideLevelsId, kShowReferenceId}));
  // The book alone is not enough for the reference entry; the rubric has to be a combined symptom
  // too, with "[CO]" in its text.
  EXPECT_EQ(ids(RubricMenuEntries(false, "Combined Symptom Repertory", "Sample1 :")), with({kHideLevelsId}));
  EXPECT_EQ(RubricMenuEntries(false, "", "").back().text, std::string("Hide &Levels"));

  // A user repertory: no Confirmation, no Remedy Extract; Drug Relation only with relations.
  EXPECT_EQ(ids(RemedyMenuEntries(false, 21, false)),
            (std::vector<int>{kFullSymptomButtonId, kKeynotesButtonId, kMatmedButtonId, kDrugPropertiesButtonId}));
  EXPECT_EQ(ids(RemedyMenuEntries(true, 4, true)),
            (std::vector<int>{kFullSymptomButtonId, kKeynotesButtonId, kConfirmationButtonId, kMatmedButtonId,
                              kRemedyExtractButtonId, kDrugPropertiesButtonId, kDrugRelationButtonId}));
}

// Keeps what the view asks for. The help calls go to a vector of the test's own, because the view
// takes ownership of this object and the test may have no pointer to it.
class RecordingCommands : public BookCommands {
 public:
  explicit RecordingCommands(std::vector<std::pair<unsigned long, int>>& help) : m_help(help) {}
  bool RecordRubric(const BookRubric& rubric) override {
    recorded.push_back(rubric.compSymp);
    return true;
  }
  void Repertorise() override {}
  bool OpenMateriaMedica(const std::string& book, const std::string& abbreviation) override {
    matMed.push_back(book + ":" + abbreviation);
    // Ostley is the one book that cannot be opened, which lets a test reach the message for a
    // missing remedy.
    return book != "Ostley";
  }
  void Help(unsigned long data, int command) override { m_help.emplace_back(data, command); }
  std::vector<std::string> recorded, matMed;

 private:
  std::vector<std::pair<unsigned long, int>>& m_help;
};

// The topic is that of the kind of book the view opened as, whatever opens after it.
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
    // Set before Open, because the view takes its kind of book from the caption while it opens.
    f.host.caption = c.caption;
    std::vector<std::pair<unsigned long, int>> help;
    // A factory and not an object, as the view becomes the owner of the commands it gets.
    f.commands = [&help] { return std::make_unique<RecordingCommands>(help); };
    CKestromView* view = f.Open();
    ASSERT_NE(view, nullptr);
    // Swaps the caption after opening: a view that asked the host again on F1 would give the topic
    // of the wrong kind of book.
    f.host.caption = c.caption.empty() ? "User Repertory" : "";
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(help, (std::vector<std::pair<unsigned long, int>>{{c.topic, 15}})) << c.caption;
  }
}

TEST(KestromView, SearchButtonsHandTheRubricToTheirTargets) {
  BookViewFixture f(10);
  std::vector<std::pair<int, BookSelection>> runs;
  // Declared after the fixture, so both registrations are gone before the host's targets are.
  platform::TargetRegistration all, internal;
  auto keep = [&](int id, const BookSelection& selection) { runs.emplace_back(id, selection); };
  all.Register(f.host.targets, kAllRepertoriesSearchTarget, keep);
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Button(kSearchButtonId)->isEnabled());  // no target yet
  // This target was registered before the view opened, so its button is enabled from the start.
  ASSERT_TRUE(view->Button(kAllRepertoriesButtonId)->isEnabled());
  view->Button(kAllRepertoriesButtonId)->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, kAllRepertoriesButtonId);
  EXPECT_EQ(runs[0].second.rubricText, "[Haverell ] [Mind]RUBRIC 0");
  // The file number comes from the host's description of the chapter.
  EXPECT_EQ(runs[0].second.fileNumber, 7);
  internal.Register(f.host.targets, kInternalSearchTarget, keep);
  // The target was registered after the view opened and no button states were updated since, yet
  // the menu command reaches it: it looks for the target when it runs.
  EXPECT_TRUE(view->RunMenuCommand(kSearchButtonId));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].first, kSearchButtonId);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// What the targets were run with.
struct TargetCall {
  std::string target;
  int id;
  // Left empty for targets that are not given a selection.
  BookSelection selection;
};

// Notes the calls of targets of three kinds, with one Register for each kind of argument. The
// handlers hold `this`, so a recorder must stay where it is while its targets are registered.
class TargetRecorder {
 public:
  void Register(platform::CommandTargets& targets, platform::TargetKey<BookSelection> key) {
    Make().Register(targets, key, [this, key](int id, const BookSelection& s) { calls.push_back({key.name, id, s}); });
  }
  void Register(platform::CommandTargets& targets, platform::TargetKey<int> key) {
    Make().Register(targets, key, [this, key](int id, const int&) { calls.push_back({key.name, id, {}}); });
  }
  void Register(platform::CommandTargets& targets, platform::TargetKey<void> key) {
    Make().Register(targets, key, [this, key](int id) { calls.push_back({key.name, id, {}}); });
  }
  std::vector<TargetCall> calls;

 private:
  // Each registration has its own allocation, so its address stays the same when the vector grows.
  platform::TargetRegistration& Make() {
    return *m_registrations.emplace_back(std::make_unique<platform::TargetRegistration>());
  }
  // Declared after `calls` and so destroyed before it.
  std::vector<std::unique_ptr<platform::TargetRegistration>> m_registrations;
};

TEST(KestromView, EachCommandIsEnabledByItsTargetAndHandsTheSelectionOver) {
  BookViewFixture f(30);
  platform::ScriptedPrompter prompter;
  std::vector<std::pair<unsigned long, int>> help;
  CKestromView* view = nullptr;
  {
    // The template is needed only for opening; the view lives on in the area after the block.
    platform::DocTemplate t(
        "Lumetra", [] { return std::make_unique<platform::MdiDocument>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); },
        [&] { return new CKestromView(f.host, std::make_unique<RecordingCommands>(help), QSize(1024, 768)); });
    view = dynamic_cast<CKestromView*>(t.OpenDocumentFile(f.area, (f.data / "chap.new").string())->View());
  }
  ASSERT_NE(view, nullptr);
  // Rubric 3 has 3 + 3 % 7 = 6 remedies, so there is a remedy in cell 1 for the commands that need
  // one.
  view->SelectLine(3);
  view->FocusRemedy(1);

  struct Case {
    int id;
    platform::TargetKey<BookSelection> target;
    bool remedy;  // hands the selected remedy over
  };
  // Keynotes, Drug Properties and Drug Relation share one target, which can tell them apart only
  // by the command id it is given.
  const std::vector<Case> cases{{kCombineButtonId, kCombineSymptomsTarget, false},
                                {kSearchButtonId, kInternalSearchTarget, false},
                                {kAllRepertoriesButtonId, kAllRepertoriesSearchTarget, false},
                                {kFullSymptomButtonId, kFullRemedyListTarget, false},
                                {kKeynotesButtonId, kKeyNotesTarget, true},
                                {kDrugPropertiesButtonId, kKeyNotesTarget, true},
                                {kDrugRelationButtonId, kKeyNotesTarget, true},
                                {kRemedyExtractButtonId, kRemedyExtractTarget, true},
                                {kConfirmationButtonId, kMatMedConfirmationTarget, true},
                                {kCrossRefButtonId, kCrossReferencesTarget, false},
                                {kThemesButtonId, kThemesTarget, false},
                                {kSimilarWordsButtonId, kSimilarWordsTarget, false},
                                {kSynonymsButtonId, kSynonymsTarget, false},
                                {kWordMeaningButtonId, kWordMeaningTarget, false}};
  // Nothing is registered yet, so this first round shows that each button is off without its
  // target.
  view->UpdateCommandStates();
  for (const Case& c : cases) EXPECT_FALSE(view->Button(c.id)->isEnabled()) << c.id;
  EXPECT_FALSE(view->Button(kSymptomListButtonId)->isEnabled());
  // Commands without a button follow the same rule: with no target they return false and do
  // nothing.
  EXPECT_FALSE(view->RunCommand(kQuickSearchCommandId));
  EXPECT_FALSE(view->RunCommand(kShowReferenceId));

  TargetRecorder recorder;
  for (const Case& c : cases) recorder.Register(f.host.targets, c.target);
  recorder.Register(f.host.targets, kSymptomListTarget);
  // Quick Search opens a view of another kind, so it depends on the target for that kind of view.
  recorder.Register(f.host.targets, ViewKindTarget(kNewFindSym));
  // Registering alone does not change the buttons; the view has to look at the targets again.
  view->UpdateCommandStates();
  for (const Case& c : cases) {
    ASSERT_TRUE(view->Button(c.id)->isEnabled()) << c.id;
    recorder.calls.clear();
    view->Button(c.id)->click();
    // The keynotes target was registered three times above, yet one click may reach only one
    // handler.
    ASSERT_EQ(recorder.calls.size(), 1u) << c.id;
    const TargetCall& call = recorder.calls[0];
    EXPECT_EQ(call.target, c.target.name);
    EXPECT_EQ(call.id, c.id);
    EXPECT_EQ(call.selection.rubricText, view->Page().CompSymp()) << c.id;
    EXPECT_EQ(call.selection.documentTitle, "Haverell->Mind");
    EXPECT_EQ(call.selection.bookCode, 4);
    EXPECT_EQ(call.selection.fileNumber, 7);
    EXPECT_EQ(call.selection.rubricIndex, 3);
    // The whole remedy list of the rubric goes along, still encoded, so the receiver need not read
    // the chapter.
    EXPECT_EQ(call.selection.remedyBytes, view->Page().SelectedRubric()->remedies);
  }
  ASSERT_TRUE(view->Button(kSymptomListButtonId)->isEnabled());
  recorder.calls.clear();
  view->Button(kSymptomListButtonId)->click();
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].target, kSymptomListTarget.name);
  // The popup entries follow the same rules.
  std::unique_ptr<QMenu> menu = view->BuildMenu(view->RemedyMenu());
  for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled()) << a->data().toInt();

  // Quick Search remembers this chapter for the finder and opens it.
  recorder.calls.clear();
  EXPECT_TRUE(view->RunCommand(kQuickSearchCommandId));
  EXPECT_EQ(f.host.lastQuickSearch, "Haverell->Mind");
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].target, kViewKindTargets.name);
  EXPECT_TRUE(prompter.Texts().empty());

  // Help opens the book view's topic, which is also its context-help topic; Magnify shows and hides the lens.
  EXPECT_TRUE(view->RunCommand(kHelpCommandId));
  EXPECT_EQ(help, (std::vector<std::pair<unsigned long, int>>{{kBookViewHelpData, 1}}));
  EXPECT_EQ(view->property("helpTopic").toULongLong(), kBookViewHelpData);
  EXPECT_TRUE(view->RunCommand(kMagnifyCommandId));
  EXPECT_TRUE(view->Magnifier()->isVisible());
  // The same command again takes the lens away.
  view->RunCommand(kMagnifyCommandId);
  EXPECT_FALSE(view->Magnifier()->isVisible());
}

TEST(KestromView, CommandsCheckTheSelectionBeforeTheyHandItOver) {
  BookViewFixture f(5);
  {
    ChapterWriter w;
    w.Add(2, "2 EMPTY", "");
    w.Add(2, "2 FULL", booktest::Remedies(3));
    w.WriteFiles(ChapterPaths::FromBase(f.data / "chap"));
  }
  platform::ScriptedPrompter prompter;
  CKestromView* view = f.Open();
  ASSERT_NE(view, nullptr);
  TargetRecorder recorder;
  // With the targets in place, a command that does not get through was stopped by its own check
  // and not by a missing target.
  for (platform::TargetKey<BookSelection> key : {kFullRemedyListTarget, kCombineSymptomsTarget, kKeyNotesTarget})
    recorder.Register(f.host.targets, key);
  recorder.Register(f.host.targets, kSymptomListTarget);

  // Line 0 has no remedies, so no remedy under the remedy cell either.
  struct Case {
    int line;
    int id;
    std::string message;  // empty: handed over
  };
  f.host.keynotes = false;
  for (const Case& c : std::vector<Case>{{0, kFullSymptomButtonId, "No Remedy for selected symptom"},
                                         {0, kCombineButtonId, "This symptom does not have any remedy"},
                                         {0, kDrugPropertiesButtonId, "Please select a Remedy"},
                                         {1, kFullSymptomButtonId, ""},
                                         {1, kKeynotesButtonId, "Keynotes for Selected Drug not Available"},
                                         {1, kDrugPropertiesButtonId, ""}}) {
    view->SelectLine(c.line);
    prompter.Clear();
    recorder.calls.clear();
    // True means that the command was dealt with, even when a message kept it from its target.
    EXPECT_TRUE(view->RunCommand(c.id));
    EXPECT_EQ(prompter.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.id << " line " << c.line;
    EXPECT_EQ(recorder.calls.size(), c.message.empty() ? 1u : 0u) << c.id;
  }

  // Symptom List: nothing recorded or deleted; then the list changes the count, which closes the
  // repertorisation views, and once it does not.
  prompter.Clear();
  // Recorded and deleted are both 0 now, so there is no list to show.
  f.host.recorded = 0;
  view->RunCommand(kSymptomListButtonId);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Symptoms are not Recorded"});
  // One deleted symptom is enough for the list to open, even with none recorded.
  f.host.deleted = 1;
  platform::TargetRegistration deleting;
  // Takes the place of the recorder's handler and acts like a user who restores a symptom in the
  // list: the count goes from 0 to 1.
  deleting.Register(f.host.targets, kSymptomListTarget, [&](int, const int&) { f.host.recorded = 1; });
  view->RunCommand(kSymptomListButtonId);
  EXPECT_EQ(f.host.repViewsClosed, 1);
  // The handler sets the count to 1 again. It was 1 before, so nothing has changed and the
  // repertorisation views are left alone.
  view->RunCommand(kSymptomListButtonId);
  EXPECT_EQ(f.host.repViewsClosed, 1);
}

TEST(KestromView, ChoosingAMateriaMedicaBookWritesItAndOpensTheRemedy) {
  BookViewFixture f(5);
  platform::ScriptedPrompter prompter;
  std::vector<std::pair<unsigned long, int>> help;
  auto commands = std::make_unique<RecordingCommands>(help);
  // Taken before the view becomes the owner, so the test can still read the calls; valid as long
  // as the view lives.
  RecordingCommands& recording = *commands;
  CKestromView* view = nullptr;
  {
    // The factory moves `commands` away, so this template can give them to one view only.
    platform::DocTemplate t(
        "Lumetra", [] { return std::make_unique<platform::MdiDocument>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); },
        [&] { return new CKestromView(f.host, std::move(commands), QSize(1024, 768)); });
    view = dynamic_cast<CKestromView*>(t.OpenDocumentFile(f.area, (f.data / "chap.new").string())->View());
  }
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Control(kSelectMatmedButtonId)->isEnabled());
  EXPECT_EQ(view->MatMedBook(), "Haverell");
  view->FocusRemedy(0);
  // A copy, so the comparison below does not depend on the page after the commands have run.
  const std::string remedy = view->Page().SelectedRemedy()->abbreviation;

  // Choosing a book does three things in one command: it changes the view's book, stores the
  // choice and opens the selected remedy in that book.
  EXPECT_TRUE(view->RunCommand(218));
  EXPECT_EQ(view->MatMedBook(), "Yarlow");
  // Read while the view is still open, so the choice is stored at once and not when the view
  // closes.
  EXPECT_EQ(platform::ProfileFile(f.config / "Lumetra.INI").GetString("Matmed", "Fname", "NULL", 100), "Yarlow");
  EXPECT_EQ(view->Button(kMatmedButtonId)->toolTip(), "Open Materia Medica From Yarlow");
  EXPECT_EQ(recording.matMed, std::vector<std::string>{"Yarlow:" + remedy});
  EXPECT_TRUE(prompter.Texts().empty());

  // A book without the remedy says so, naming the book.
  view->RunCommand(kOstleyBookId);
  // The commands returned false for Ostley, and the view turned that into the message.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Materia Medica not available in Ostley"});
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

TEST(KestromView, FontsFollowTheDesignScale) {
  struct Case {
    int pixels, width, height, expected;
  };
  // The smaller of width / 1024 and height / 768 scales the size, and the fraction is cut off. For
  // 800 x 600 that is 15 * 0.78125 = 11.7, giving 11; for 1280 x 1024 it is 15 * 1.25 = 18.75,
  // giving 18; for 1920 x 1080 it is 15 * 1.40625 = 21.09, giving 21.
  for (const Case& c : std::vector<Case>{{15, 1024, 768, 15},
                                         {16, 640, 480, 10},
                                         {15, 800, 600, 11},
                                         {15, 1280, 1024, 18},  // the width limits
                                         {15, 1920, 1080, 21},  // the height limits
                                         {15, 160, 120, 6}})    // never below 6
    EXPECT_EQ(BookFontPixels(c.pixels, {c.width, c.height}), c.expected) << c.width << "x" << c.height;

  // On the smallest design scale the captions keep to their cells.
  BookViewFixture f(5);
  CKestromView view(f.host, QSize(640, 480));
  // Measures the captions in the font each button really has, so a longer caption or a new button
  // is checked without being listed here.
  for (QPushButton* b : view.findChildren<QPushButton*>())
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
  // Each label may be as wide as the gap to what follows it. "2nd Level Search" has 100 - 5 = 95
  // design units, which is about 59 pixels on a screen 640 wide.
  const QFontMetrics label(view.LabelFont());
  // Label, its left and the left of what follows it, in design units.
  for (const auto& [text, left, next] : std::vector<std::tuple<QString, int, int>>{
           {"2nd Level Search", 5, 100}, {"4th Level Search", 195, 290}, {" Total No. of Drugs: ", 310, 405}})
    EXPECT_LE(label.horizontalAdvance(text), view.Scale().ScaleX(next) - view.Scale().ScaleX(left))
        << text.toStdString();
  // The search fields type in the labels' face and size; the book menu button beside Matmed shows its mark.
  for (int id : {kLevel2SearchId, kLevel3SearchId, kLevel4SearchId, kRemedySearchId})
    EXPECT_EQ(view.Edit(id)->font(), view.LabelFont()) << id;
  // The cast is not checked at run time, so the control with this id has to stay a CImageButton.
  EXPECT_TRUE(static_cast<controls::CImageButton*>(view.Control(kSelectMatmedButtonId))->HasIcon());
}

}  // namespace
}  // namespace suite
