// Window > Close All, its key F12 and Select Patient close every view, whichever road opened it and however many
// views of a kind are open, and none of them brings back the dialog it came from: the assembled program on the
// sample data root, with every road that opens a view taken twice before each of the three.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPushButton>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "suite/extraction/ui/CompareView.h"
#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/ResultSource.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"

namespace lumetra {
using namespace suite;
namespace {

using platform::testing::Settle;

class CloseAllRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sampletest::StartOnSharedSampleRoot(App(), runner));
    Settle();
  }
  void TearDown() override { App().ExitInstance(); }

  CLumetraApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }
  platform::CommandTargets& Targets() { return App().Workspace().Targets(); }
  int OpenWindows() { return int(Frame().MdiArea()->subWindowList().size()); }

  // Records rubrics from the default chapters' book views, so that every view has what it needs.
  void RecordRubrics() {
    ASSERT_TRUE(App().LoadDefaultChapters());
    App().Workspace().OpenView(kKestromView);
    Settle();
    auto* book = App().Workspace().Views().FindAs<CKestromView>(kKestromView);
    ASSERT_NE(book, nullptr);
    for (int line : {1, 2, 3}) {
      book->SelectLine(line);
      book->RunCommand(kRecordButtonId);
    }
    ASSERT_GT(App().Session().Case().RecordedCount(), 0u);
  }

  // Every road that opens a view, twice: each view kind through its command, the comparison through a book
  // view's Remedy Extract, the symptoms covered through the repertorisation table's Conv. Rep To MM, and the
  // materia medica search results through their search.
  void OpenEveryRoadTwice() {
    RecordRubrics();
    for (int pass = 0; pass < 2; ++pass) {
      for (int kind = kKestromView; kind <= kViewKindCount; ++kind) {
        if (Targets().Has(ViewKindTarget(kind))) Targets().Execute(ViewKindTarget(kind), 0);
        Settle();
      }
      BookSelection selection;
      selection.chapterPath = (App().m_szDataPath / "repdata" / "HAVERELL" / "hvmind.new").string();
      selection.documentTitle = "Haverell->Mind";
      selection.remedy = "Nux-v";
      Targets().Execute(kRemedyExtractTarget, 9941, selection);

      Frame().ExecuteCommand(cmd::kRepertorisation);
      Settle();
      auto* rep = App().Workspace().Views().FindAs<CRepView>(kRepView);
      ASSERT_NE(rep, nullptr);
      RankedRemedySelection ranked;
      for (const RepResult* r : rep->Engine().Sorted()) ranked.ranked.push_back(r->name + ":1:1:");
      ranked.remedy = rep->Engine().Sorted().front()->name;
      runner.Queue([](QDialog& d) {
        auto& dialog = dynamic_cast<CMatMedOptionDlg&>(d);
        dialog.SetMode(ExtractMode::Complete);
        dialog.OkButton()->click();
        return d.result();
      });
      Targets().Execute(kMatMedOptionTarget, 9925, ranked);

      MmSearchRequest search;
      search.query = "fear";
      App().Workspace().OpenView<kSearchFV>(search);
      Settle();
    }
  }

  // Hides the dialogs the roads left up, so that one brought back by a closing view shows.
  static void HideDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(top)) top->hide();
  }
  static std::vector<std::string> ShownDialogs() {
    std::vector<std::string> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(top) && top->isVisible()) shown.push_back(top->metaObject()->className());
    return shown;
  }
  std::vector<std::string> DialogsRunSince(int runs) {
    std::vector<std::string> names;
    for (int i = runs; i < runner.Runs(); ++i) names.push_back(runner.ClassNames()[std::size_t(i)].toStdString());
    return names;
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  LumetraProgram program;
};

TEST_F(CloseAllRoads, EveryViewClosesAndNoDialogComesBack) {
  QAction* closeAll = Frame().Commands().Action(cmd::kCloseAll);
  ASSERT_NE(closeAll, nullptr);
  ASSERT_EQ(closeAll->shortcut(), QKeySequence(Qt::Key_F12));
  const struct {
    const char* name;
    std::function<void()> close;
    std::vector<std::string> dialogsRun;  // what the command itself asks
  } closers[] = {
      {"Window > Close All", [&] { Frame().ExecuteCommand(cmd::kCloseAll); }, {}},
      {"F12", [&] { closeAll->trigger(); }, {}},
      // With a speed case recorded, Select Patient first offers to save it for a new patient (cancelled here).
      {"Select Patient", [&] { Frame().ExecuteCommand(cmd::kSelectPatient); },
       {"suite::CPatientDetailsDlg", "suite::CSelectPatientDlg"}},
  };
  for (const auto& closer : closers) {
    SCOPED_TRACE(closer.name);
    OpenEveryRoadTwice();
    ASSERT_GT(OpenWindows(), kViewKindCount) << "the roads opened views";
    HideDialogs();
    const int runs = runner.Runs();
    closer.close();
    Settle();
    EXPECT_EQ(OpenWindows(), 0);
    EXPECT_TRUE(App().Workspace().Views().Empty());
    EXPECT_EQ(ShownDialogs(), std::vector<std::string>{});
    EXPECT_EQ(DialogsRunSince(runs), closer.dialogsRun);
  }
}

// Opening a kind takes the request type its kind names, and no other.
template <ViewKind kind, class Request>
concept OpensWith = requires(Workspace& workspace, const Request& request) { workspace.OpenView<kind>(request); };
static_assert(OpensWith<kCompareView, CompareResultRequest> && !OpensWith<kCompareView, HtmlPageRequest>);
static_assert(OpensWith<kRepCmpVw, CoverageRequest> && !OpensWith<kRepCmpVw, CompareResultRequest>);
static_assert(OpensWith<kFileDisp, TopicRequest> && !OpensWith<kFileDisp, HtmlPageRequest>);
static_assert(OpensWith<kGrshowView, GraphRequest> && !OpensWith<kGrshowView, AnalysisFlags>);
static_assert(OpensWith<kSearchFV, MmSearchRequest> && !OpensWith<kMyBrowserView, MmSearchRequest>);

// In the program, a kind opened with a request of another type opens nothing, in every build.
TEST_F(CloseAllRoads, ARequestOfAnotherTypeOpensNothing) {
  const int before = OpenWindows();
  EXPECT_THROW(App().Workspace().OpenView(kCompareView, HtmlPageRequest{2, "Book List", {}}), std::logic_error);
  EXPECT_THROW(App().Workspace().OpenView(kRemedyList, TopicRequest{}), std::logic_error);
  EXPECT_EQ(OpenWindows(), before);
}

}  // namespace
}  // namespace lumetra
