// Every command of the assembled program reaches its target: the program is built as main() builds it, on the
// sample data root, and driven through the states a user makes (start, a patient open, rubrics recorded, a
// repertorisation shown, search results shown). In each state every view kind is opened; the menus, the
// toolbars, the views' commands and buttons and the buttons of every dialog they show are looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>

#include "lumetra/app/LumetraProgram.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/materiamedica/ui/SearchMatMedDlg.h"
#include "suite/materiamedica/ui/tests/OpenMatMedDlgReach.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/StatisticsDlg.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "suite/wordsearch/SymptomFinder.h"
#include "suite/wordsearch/ui/NewThemes.h"
#include "suite/wordsearch/ui/RepSearchDlg.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {
using namespace suite;
namespace {

using platform::testing::Settle;
using platform::testing::ShownDialog;

constexpr const char* kSamplePassword = "sample42";

// Commands and controls that need a state this test cannot make, each with the reason.
const platform::testing::StaysDisabled kNeedsAnotherState = {
    {"command 32782", "Previous Recorded Symptoms: a patient with an earlier visit"},
    // Choices made inside the dialog: a book and a remedy (the open dialog's: OpenMatMedDlgChoiceButtons).
    {"dialog suite::CMatMedOptionDlg button &OK", "a book and a remedy chosen in the dialog"},
    // The comparison view without an extraction: its book, print and record commands need a result.
    {"view suite::CCompareView command 216", "the comparison view needs an extraction"},
    {"view suite::CCompareView command 32779", "the comparison view needs an extraction"},
    {"view suite::CCompareView command 32785", "the comparison view needs an extraction"},
    {"view suite::CMyBrowserView command 32779", "printing a topic view needs a topic shown"},
    // The dialogs of the patient and options menus, and what is chosen or typed in them.
    {"dialog suite::CPatientDetailsDlg button saveButton", "the patient's details typed in the dialog"},
    {"dialog suite::CSymptomForwardingDlg button openButton", "a patient chosen in the dialog"},
    {"dialog suite::CSymptomForwardingDlg button repertoriseButton", "a patient chosen in the dialog"},
    {"dialog lumetra::CAllOptions button 1", "Save of the default chapters: every change is on disk already"},
    // The severities of the Similimum II form follow the choice of Acute.
    {"view suite::CSimSecView button 1077", "follows the choice of Acute"},
    {"view suite::CSimSecView button 1078", "follows the choice of Acute"},
    {"view suite::CSimSecView button 1079", "follows the choice of Acute"},
};

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sampletest::UseSharedSampleRoot();
    platform::ClearDataPathCache();
    runner.Queue([](QDialog& d) {
      d.findChild<QLineEdit*>("passwordEdit")->setText(kSamplePassword);
      d.findChild<QPushButton*>("okButton")->click();
      return d.result();
    });
    ASSERT_TRUE(App().InitInstance());
    // Every later dialog is looked at and cancelled.
    reach.LookAtEveryDialog(runner);
  }
  void TearDown() override { App().ExitInstance(); }

  CLumetraApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }
  platform::CommandTargets& Targets() { return App().Workspace().Targets(); }

  // The menus and toolbars of the frame, the active view's commands and buttons, and the dialogs left open.
  void LookAround() {
    Settle();
    reach.SeeCommands(Frame().Commands());
    // The current window, also when a progress window that came and went took the activation with it.
    lookedAt = nullptr;
    if (QWidget* view = platform::MdiChildFrame::ViewIn(Frame().MdiArea()->currentSubWindow()))
      reach.SeeView(*(lookedAt = view));
    reach.SeeShownDialogs();
  }

  // Opens every view kind the program has, one after another, looking around in each.
  void OpenEachViewKind(const std::string& state) {
    LookAround();
    for (int kind = 1; kind <= kViewKindCount; ++kind) {
      if (!Targets().Has(ViewKindTarget(kind))) continue;
      SCOPED_TRACE(kind);
      QWidget* before = App().Workspace().Views().Find(kind);
      Targets().Execute(ViewKindTarget(kind), 0);
      LookAround();
      // A view the kind opened anew is the one whose commands and buttons were looked at.
      if (QWidget* opened = App().Workspace().Views().Find(kind); opened && opened != before) {
        EXPECT_EQ(lookedAt, opened) << opened->metaObject()->className() << " in state " << state;
      }
    }
  }

  void RecordRubrics() {
    ASSERT_TRUE(App().LoadDefaultChapters());
    App().Workspace().OpenRepertoryBooks();
    Settle();
    auto* book = dynamic_cast<CKestromView*>(App().Workspace().Views().Find(kKestromView));
    ASSERT_NE(book, nullptr);
    for (int line : {1, 2, 3}) {
      book->SelectLine(line);
      book->RunCommand(kRecordButtonId);
    }
    ASSERT_GT(App().Session().Case().RecordedCount(), 0u);
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  LumetraProgram program;
  platform::testing::ReachabilityWalk reach{WithOpenMatMedDlg(kNeedsAnotherState)};
  std::function<void(QDialog&)>& inspect = reach.inspect;  // looks at each later dialog before it is cancelled
  QWidget* lookedAt = nullptr;                             // the view LookAround looked at last
};

TEST_F(ReachabilityTest, EveryCommandHasItsTargetAndIsEnabledInSomeState) {
  OpenEachViewKind("start");

  App().Session().OpenPatient(App().Session().Patient(), {});
  OpenEachViewKind("patient open");

  RecordRubrics();
  OpenEachViewKind("rubrics recorded");
  // The same rubrics as a speed case (Save Speed Case), then the patient's again.
  App().Session().ForgetPatient();
  OpenEachViewKind("speed case recorded");
  App().Session().OpenPatient(App().Session().Patient(), {});
  // The dialogs and views the menus open over a case with rubrics recorded.
  for (int id : {cmd::kNewPatient, cmd::kSelectPatient, cmd::kSelectPhysician, cmd::kSymptomForwarding,
                 cmd::kSymptomList, cmd::kOptions, cmd::kMatMedRepertory, cmd::kGroupSymptoms, cmd::kRemedyList,
                 cmd::kRemedyEditor, cmd::kSimilimum}) {
    SCOPED_TRACE(id);
    Frame().ExecuteCommand(id);
    LookAround();
  }

  App().Workspace().CloseAllViews();
  App().OnRepertorisation();
  OpenEachViewKind("repertorisation shown");

  App().Workspace().CloseAllViews();
  Targets().Execute(kAllRepertoriesSearchTarget, 0, SymptomSelection("anxiety", 0));
  OpenEachViewKind("search results shown");

  // The dialogs the menus open without a view of their own.
  for (int id : {cmd::kSearchRepertory, cmd::kOpenMateriaMedica, cmd::kSearchMateriaMedica, cmd::kFavoriteRemedies}) {
    Frame().ExecuteCommand(id);
    LookAround();
  }

  // The rows of a materia medica search, as its results view lists them.
  App().Workspace().CloseAllViews();
  ASSERT_TRUE(Frame().ExecuteCommand(cmd::kSearchRepertory));
  Settle();
  CRepSearchDlg* search = ShownDialog<CRepSearchDlg>();
  ASSERT_NE(search, nullptr);
  search->QueryEdit().setText("Anxiety And Fear");
  static_cast<QAbstractButton*>(search->Control(CRepSearchDlg::kMatmed))->click();
  auto* results = dynamic_cast<CSearchFV*>(App().Workspace().Views().Find(kSearchFV));
  ASSERT_NE(results, nullptr);
  for (int i = 0; i < 500 && results->WorkerRunning(); ++i) {
    QThread::msleep(10);
    Settle();
  }
  LookAround();

  // Every key is registered, every command and button handled, and nothing stays disabled in every state.
  reach.ExpectEverythingReached(Targets());
}

// Every view kind of the assembled program has its view, and with it its target: the walk above passes over a
// kind without one, as a host left out of the list of view kinds would leave it.
TEST(AssembledProgram, EveryViewKindHasItsView) {
  LumetraProgram program;
  for (int kind = 1; kind <= kViewKindCount; ++kind)
    EXPECT_TRUE(program.App().Workspace().Targets().Has(ViewKindTarget(kind))) << kind;
}

// The repertorisation view's symptom popup hands the symptom to the word search and the word tools, and its
// remedy popup's books open the remedy's topic, through the program's own targets.
TEST_F(ReachabilityTest, RepertorisationPopupsReachTheirWindows) {
  RecordRubrics();
  App().OnRepertorisation();
  Settle();
  auto* view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
  ASSERT_NE(view, nullptr);
  view->SelectSymptom(0);
  std::unique_ptr<QMenu> menu = view->BuildSymptomMenu();
  ASSERT_NE(menu, nullptr);
  std::map<QString, bool> enabled;
  for (QAction* a : menu->actions()) enabled[a->text()] = a->isEnabled();
  for (const char* entry : {"All &Repertories", "&Cross Reference", "&Synonyms", "&Themes"})
    EXPECT_TRUE(enabled[entry]) << entry;
  view->OnSymptomCommand(207);  // All Repertories
  Settle();
  EXPECT_NE(App().Workspace().Views().Find(kRepserView), nullptr);

  App().OnRepertorisation();
  Settle();
  view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
  ASSERT_NE(view, nullptr);
  view->SelectRemedy(0);
  prompter.Clear();
  const auto before =
      App().Workspace().Windows().m_mapHtmlViews.size() + App().Workspace().Windows().m_mapTextViews.size();
  view->OnRemedyCommand(216);  // Open Materia Medica, Haverell
  Settle();
  const auto after =
      App().Workspace().Windows().m_mapHtmlViews.size() + App().Workspace().Windows().m_mapTextViews.size();
  // Either the topic opened or the book has none for this remedy.
  EXPECT_TRUE(after > before ||
              prompter.Texts() == std::vector<std::string>{"Materia Medica not available in Haverell"});
}

// The remedy popup of the repertorisation view and the Repertory Search dialog of the assembled program, whose
// entries and buttons reach their windows.
TEST_F(ReachabilityTest, GalleryOfTheRemedyPopupAndTheRepertorySearchDialog) {
  RecordRubrics();
  App().OnRepertorisation();
  Settle();
  auto* view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
  ASSERT_NE(view, nullptr);
  view->SelectRemedy(0);
  std::unique_ptr<QMenu> menu = view->BuildRemedyMenu();
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator()) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
  }
  platform::SaveGalleryShot(*menu, "lumetra_program_remedy_menu");

  ASSERT_TRUE(Frame().ExecuteCommand(cmd::kSearchRepertory));
  Settle();
  CRepSearchDlg* search = ShownDialog<CRepSearchDlg>();
  ASSERT_NE(search, nullptr);
  platform::SaveGalleryShot(*search, "lumetra_program_repertory_search");
}

// The Repertory Search dialog's Statistics, Books, Options and Matmed open their windows in the program.
TEST_F(ReachabilityTest, RepertorySearchDialogButtonsOpenTheirWindows) {
  ASSERT_TRUE(Frame().ExecuteCommand(cmd::kSearchRepertory));
  Settle();
  CRepSearchDlg* dialog = ShownDialog<CRepSearchDlg>();
  ASSERT_NE(dialog, nullptr);
  const auto click = [&](int id) { static_cast<QAbstractButton*>(dialog->Control(id))->click(); };
  dialog->QueryEdit().setText("Anxiety And Fear");

  const int before = runner.Runs();
  inspect = [](QDialog& d) {
    if (auto* stats = dynamic_cast<CStatisticsDlg*>(&d)) {
      EXPECT_EQ(stats->Mode(), 0);
      EXPECT_GT(stats->List().rowCount(), 0);
    }
  };
  for (int id : {CRepSearchDlg::kStatistics, CRepSearchDlg::kBooks, CRepSearchDlg::kOptions}) click(id);
  inspect = nullptr;
  const std::vector<QString> opened(runner.ClassNames().begin() + before, runner.ClassNames().end());
  EXPECT_EQ(opened, (std::vector<QString>{"suite::CStatisticsDlg", "suite::CListOfRepertoriesDlg",
                                          "suite::CMoreSearchOptionsDlg"}));

  // Matmed turns the query into a materia medica search and opens its results view.
  click(CRepSearchDlg::kMatmed);
  Settle();
  EXPECT_FALSE(dialog->isVisible());
  auto* results = dynamic_cast<CSearchFV*>(App().Workspace().Views().Find(kSearchFV));
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->Request().run, MmSearchRun::RepertoryQuery);
  EXPECT_EQ(results->Request().query, "Anxiety* Ln Fear*");
  EXPECT_EQ(results->Request().operators, std::vector<std::string>{"Ln"});
}

// Full Remedy List's Picture shows the remedy's picture page, and Keynotes of a remedy without keynotes offers
// the materia medica instead: the list closes once the dialog opens on the remedy.
TEST_F(ReachabilityTest, FullRemedyListShowsPicturesAndOffersTheMateriaMedica) {
  std::vector<RemedyEntry> entries;
  for (int number = 1; number <= 60; ++number) entries.push_back({1, number});
  BookSelection rubric = SymptomSelection("anxiety", 0);
  rubric.remedyBytes = EncodeRemedyEntries(entries);
  LumetraTables& tables = App().Tables();
  bool sawPicture = false, askedForMatMed = false;
  int before = 0;
  inspect = [&](QDialog& d) {
    auto* list = dynamic_cast<CFullRemedyListDlg*>(&d);
    if (!list) return;
    for (int row = 0; row < int(list->Items().size()); ++row) {
      list->SelectItem(row);
      std::string remedy = list->CurrentRemedy();
      const bool picture = tables.HasRemedyPicture(remedy);
      EXPECT_EQ(list->ButtonEnabled(1775), picture) << remedy;
      if (picture && !sawPicture) {
        sawPicture = true;
        before = runner.Runs();
        list->OnRemedyButton(1775);
        ASSERT_EQ(runner.Runs(), before + 1);
        EXPECT_EQ(runner.ClassNames().back(), "suite::CKeyNotesDlg");
      }
      if (!tables.HasKeynotes(remedy) && !askedForMatMed) {
        askedForMatMed = true;
        prompter.Clear();
        prompter.Queue(platform::PromptAnswer::Yes);  // open the materia medica
        prompter.Queue(platform::PromptAnswer::No);   // no topic: do not extract from the mind chapter
        list->OnRemedyButton(2099);
        ASSERT_FALSE(prompter.Texts().empty());
        EXPECT_EQ(prompter.Texts().front(), kNoKeynotesQuestion);
        const COpenMatMedDlg* open = ShownDialog<COpenMatMedDlg>();
        // The list gives way exactly when the dialog opened on the remedy.
        EXPECT_EQ(list->result() == QDialog::Accepted, open != nullptr) << remedy;
        return;
      }
    }
  };
  Targets().Execute(kFullRemedyListTarget, 0, rubric);
  inspect = nullptr;
  EXPECT_TRUE(sawPicture);
  EXPECT_TRUE(askedForMatMed);
}

// The word tools view's Open Rep. finds the selected entry line as a rubric and takes a book view to it.
TEST_F(ReachabilityTest, WordToolsOpenRepShowsTheEntryLineInTheBook) {
  RecordRubrics();
  Targets().Execute(ViewKindTarget(kNewThemes), 0);
  Settle();
  auto* tools = dynamic_cast<CNewThemes*>(App().Workspace().Views().Find(kNewThemes));
  ASSERT_NE(tools, nullptr);
  auto* openRep = static_cast<QAbstractButton*>(tools->Control(wordtools::kOpenRep));
  ASSERT_TRUE(openRep->isEnabled());
  // The first entry line of the first words that the books hold as a rubric.
  bool shown = false;
  for (int word = 0; word < tools->WordsList().topLevelItemCount() && word < 20 && !shown; ++word) {
    tools->WordsList().setCurrentItem(tools->WordsList().topLevelItem(word));
    for (int line = 0; line < tools->EntryList().topLevelItemCount() && !shown; ++line) {
      tools->EntryList().setCurrentItem(tools->EntryList().topLevelItem(line));
      prompter.Clear();
      openRep->click();
      shown = prompter.Texts().empty();
      if (!shown) {
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kCrossRefNotFound});
      }
    }
  }
  ASSERT_TRUE(shown);
  auto* book = dynamic_cast<CKestromView*>(App().Workspace().Views().Find(kKestromView));
  ASSERT_NE(book, nullptr);
  EXPECT_NE(book->Page().SelectedRubric(), nullptr);
}

// The word tools view's Record finds the selected entry line as a rubric, in the complete repertory or first in
// the chapter at hand, and records that rubric as its book view would; the same rubric again is refused.
TEST_F(ReachabilityTest, WordToolsRecordFilesTheRubricOfTheEntryLine) {
  // The chapter at hand is the one the word tools last served: here the Themes of a Haverell Mind rubric.
  BookSelection rubric = SymptomSelection("Fear", 0);
  rubric.chapterPath = (App().m_szDataPath / "repdata" / "Haverell" / "hvmind").string();
  Targets().Execute(kThemesTarget, 0, rubric);
  Targets().Execute(ViewKindTarget(kNewThemes), 0);
  Settle();
  auto* tools = dynamic_cast<CNewThemes*>(App().Workspace().Views().Find(kNewThemes));
  ASSERT_NE(tools, nullptr);
  const auto button = [tools](int id) { return static_cast<QAbstractButton*>(tools->Control(id)); };
  ASSERT_TRUE(button(wordtools::kRecord)->isEnabled());
  tools->SearchWordEdit().setText("Fear");
  tools->SearchEntryEdit().setText("Fear, death");
  ASSERT_EQ(tools->EntryList().currentItem()->text(0), "Fear, death, of");

  const RecordedCase& rc = App().Session().Case();
  const std::size_t before = rc.RecordedCount();
  // Record, Enter and a double click on the line all record it.
  const std::function<void()> record = [&] { button(wordtools::kRecord)->click(); };
  const std::function<void()> enter = [&] { QTest::keyClick(&tools->EntryList(), Qt::Key_Return); };
  const std::function<void()> doubleClick = [&] {
    emit tools->EntryList().itemDoubleClicked(tools->EntryList().currentItem(), 0);
  };
  struct Case {
    int from;
    const std::function<void()>& how;
    const char* recorded;
    std::vector<std::string> refusals;
  } cases[] = {{wordtools::kComplete, record, "[COMPLETE ] [Mind]FEAR:death, of:", {}},
               {wordtools::kComplete, enter, "[COMPLETE ] [Mind]FEAR:death, of:", {"This Symptom is already recorded"}},
               {wordtools::kAll, doubleClick, "[HAVERELL ] [Mind]FEAR:death, of:", {}}};
  for (const Case& c : cases) {
    button(c.from)->click();
    prompter.Clear();
    c.how();
    EXPECT_EQ(prompter.Texts(), c.refusals) << c.recorded;
    ASSERT_GT(rc.RecordedCount(), before);
    EXPECT_EQ(rc.recorded.back()->text, c.recorded);
  }
  EXPECT_EQ(rc.RecordedCount(), before + 2);
  EXPECT_EQ(tools->CountText().text(), QString("Recorded Symptoms : %1").arg(before + 2));
}

// The Search Materia Medica dialog's kingdom filters reach the program's filter dialogs: at the start Plant,
// Animal, Mineral and More Filters are all offered.
TEST_F(ReachabilityTest, SearchMateriaMedicaOffersEveryKingdomFilter) {
  ASSERT_TRUE(Frame().ExecuteCommand(cmd::kSearchMateriaMedica));
  Settle();
  CSearchMatMedDlg* dialog = ShownDialog<CSearchMatMedDlg>();
  ASSERT_NE(dialog, nullptr);
  for (QAction* filter : dialog->FilterMenu()->actions())
    EXPECT_TRUE(filter->isEnabled()) << filter->text().toStdString();
}

}  // namespace
}  // namespace lumetra
