/*
 * Checks, on the shell that the ShellTest fixture provides, how windows open and close by view
 * kind and how commands reach them. A test first supplies a kind's view through GiveView or
 * SetViewFactory, since a kind without one opens no window, and then opens it with OpenView or a
 * command target. The outcome is read from the count of open windows, from the register behind
 * Views() and from the lists in Windows(). Closing goes through a window's own close command,
 * CloseView for one kind, or CloseAllViews. The last tests follow frame commands to the view that
 * serves them.
 */
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <fstream>

#include "controls/NGenericToolBar.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/StatView.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::testing;

namespace {

// Gives null when no view of the kind is registered. With two windows of one kind open, it gives
// the one opened later.
KindView* Registered(CLumetraApp& app, int kind) { return app.Workspace().Views().FindAs<KindView>(kind); }

// Takes the way of the frame's own close command. The view is already deleted when this returns,
// so callers that look at it afterwards need a QPointer.
void Close(QWidget* view) { platform::MdiChildFrame::Of(view)->SendCommand(platform::MdiChildFrame::kCloseCommand); }

}  // namespace

TEST_F(ShellTest, ViewsOpenByKindThroughTheirTemplate) {
  GiveView(kRepView);
  GiveView(kRepserView);
  app->Workspace().OpenView(kRepserView);
  app->Workspace().OpenView(kRepView);
  // The current template is that of the kind opened last, so the order of the two calls above
  // matters.
  EXPECT_EQ(app->Workspace().m_pCurTemplate, app->Workspace().m_templates.At(kRepView));
  ASSERT_NE(Registered(*app, kRepView), nullptr);
  ASSERT_NE(Registered(*app, kRepserView), nullptr);
  EXPECT_EQ(OpenWindows(), 2);
  EXPECT_EQ(app->Workspace().m_templates.Count(), kViewKindCount);

  // Kinds 0 and 1 open nothing but still hide the Methods palette; kinds without a view yet open nothing.
  for (int kind : {0, 1, int(kCompareView), 21}) {
    // Shown anew on each pass, so that a hidden palette can only come from the OpenView that
    // follows.
    frame->ShowMethodsBar(true);
    app->Workspace().OpenView(kind);
    EXPECT_EQ(OpenWindows(), 2) << kind;
    if (kind != 21) {
      EXPECT_TRUE(frame->MethodsBar().isHidden()) << kind;
    }
  }
  // The loop ends with 21, so this also shows that opening kind 21 leaves the current template
  // alone.
  EXPECT_EQ(app->Workspace().m_pCurTemplate,
            app->Workspace().m_templates.At(kCompareView));  // kind 0 kept the template
}

TEST_F(ShellTest, ClosingTheEarlierOfTwoViewsOfAKindKeepsTheLaterRegistered) {
  GiveView(kRepView);
  app->Workspace().OpenView(kRepView);
  // A QPointer turns null when its view is destroyed, which lets the test see the deletion without
  // touching a dangling pointer.
  QPointer<KindView> earlier = Registered(*app, kRepView);
  app->Workspace().OpenView(kRepView);
  QPointer<KindView> later = Registered(*app, kRepView);
  ASSERT_NE(earlier, later);
  // The earlier view is no longer the registered one, so its closing must not clear the entry that
  // now belongs to the later view.
  Close(earlier);
  EXPECT_TRUE(earlier.isNull());
  EXPECT_EQ(Registered(*app, kRepView), later.data());
  app->Workspace().CloseView(kRepView);
  EXPECT_TRUE(later.isNull());
  EXPECT_EQ(app->Workspace().Views().Find(kRepView), nullptr);
  EXPECT_EQ(OpenWindows(), 0);
}

TEST_F(ShellTest, StatusViewRegistersAndShowsItsSteps) {
  app->Workspace().OpenView(kStatView);
  auto* view = app->Workspace().Views().FindAs<CStatView>(kStatView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument()->Title(), "Status Window");
  EXPECT_EQ(view->GetParentFrame()->windowTitle(), "Status Window");
  EXPECT_TRUE(view->GetParentFrame()->isMaximized());
  view->ShowSteps(40);
  view->ShowSteps(3);  // a smaller count shortens the run: it is the last drawn count from now on
  EXPECT_EQ(view->DrawnSteps(), 3);
  EXPECT_EQ(view->StatusText(), "3 %");
  // Block 0 has no width. From block 1 on, block n spans x = 5n + 1 to 5n + 4: 6 to 9 for the
  // first, 11 to 14 for the second. QRect takes both corners as inclusive, so a block is 4 wide
  // and 10 high, with one free column before the next.
  EXPECT_EQ(CStatView::BlockRect(0).width(), 0);
  EXPECT_EQ(CStatView::BlockRect(1), QRect(QPoint(6, 10), QPoint(9, 19)));
  EXPECT_EQ(CStatView::BlockRect(2), QRect(QPoint(11, 10), QPoint(14, 19)));
  Close(view);
  EXPECT_EQ(app->Workspace().Views().Find(kStatView), nullptr);
}

TEST_F(ShellTest, RepertoryBooksOpenOncePerChapterAndAtMostTwelve) {
  std::filesystem::create_directories(root / "repdata" / "Mervale");
  // Thirteen chapters, C0 to C12, one more than may be open at once.
  for (int i = 0; i < 13; ++i) std::ofstream(root / "repdata" / "Mervale" / ("C" + std::to_string(i) + ".new")) << "x";
  platform::ScriptedPrompter prompter;

  // Without a book view, no chapter opens and none counts as open.
  app->Workspace().SetViewFactory(kKestromView, LumetraWorkspace::ViewFactory{});
  app->Workspace().Windows().m_mapChapterPaths = {"Mervale\\C0.new"};
  app->Workspace().OpenView(kKestromView);
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_TRUE(app->Workspace().Windows().m_arrOpenBookPaths.empty());

  GiveView(kKestromView, false);

  // A chapter outside "repdata" is not opened, however the entry reaches it.
  std::ofstream(root / "outside.new") << "x";
  app->Workspace().Windows().m_mapChapterPaths = {"MERVALE\\c0.new", "Mervale\\C0.new",
                                                  "Mervale\\Nonexistent-chapter-name-long.new",
                                                  "Mervale\\..\\..\\outside.new"};
  app->Workspace().OpenView(kKestromView);
  EXPECT_EQ(OpenWindows(), 1);  // the same chapter, found under another letter case, opens once
  ASSERT_EQ(prompter.Texts().size(), 2u);
  // The name has 41 characters and " File " adds 6, which makes the 47. The next message needs
  // only 25 + 15 = 40 and so keeps its full "File Not Found".
  EXPECT_EQ(prompter.Texts()[0], "Mervale\\Nonexistent-chapter-name-long.new File ");  // cut to 47
  EXPECT_EQ(prompter.Texts()[1], "Mervale\\..\\..\\outside.new File Not Found");
  EXPECT_EQ(app->Workspace().Windows().m_arrOpenBookPaths.size(), 1u);

  prompter.Clear();
  app->Workspace().Windows().m_mapChapterPaths.clear();
  for (int i = 0; i < 13; ++i)
    app->Workspace().Windows().m_mapChapterPaths.push_back("Mervale\\C" + std::to_string(i) + ".new");
  // The chapter list was replaced, but C0's window and its entry among the open paths remain, so
  // C0 counts towards the twelve and is not opened again.
  app->Workspace().OpenView(kKestromView);
  EXPECT_EQ(OpenWindows(), 12);  // C0 was open already; C1..C11 open, C12 is the thirteenth
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Too many windows are Open !!! Can't Open another Window"});
}

TEST_F(ShellTest, CloseAllClosesEveryKindOfWindow) {
  GiveView(kRepView);
  GiveView(kRemedyList);
  GiveView(kKestromView, false);
  GiveView(kCompareView, false);
  GiveView(kFileDisp, false);
  app->Workspace().OpenView(kRepView);
  app->Workspace().OpenView(kRemedyList);
  // Opens a window straight from the kind's template instead of through OpenView. The test
  // therefore enters it in the window lists itself, where closing all must find it.
  auto openUnregistered = [&](int kind) -> QWidget* {
    return app->Workspace().m_templates.At(kind)->OpenDocumentFile(*frame->MdiArea())->View();
  };
  // Starts as true, so that only the handler below, run while the book view is being destroyed,
  // can turn it false.
  bool unlistWhileClosing = true;
  QWidget* book = openUnregistered(kKestromView);
  QObject::connect(book, &QObject::destroyed,
                   [&] { unlistWhileClosing = app->Workspace().Windows().m_bUnlistChapters; });
  app->Workspace().Windows().m_mapBookViews.push_back(book);
  app->Workspace().Windows().m_mapCompareWindows.push_back(openUnregistered(kCompareView));
  app->Workspace().Windows().m_mapTextViews.push_back(openUnregistered(kFileDisp));
  app->Workspace().Windows().m_mapChapterPaths = {"Mervale\\MIND.new"};
  EXPECT_EQ(OpenWindows(), 5);

  EXPECT_TRUE(frame->ExecuteCommand(cmd::kCloseAll));
  QCoreApplication::processEvents();  // comparison windows are closed from the event loop
  EXPECT_EQ(OpenWindows(), 0);
  // Chapters are not unlisted while everything closes, and the flag is back on afterwards. This is
  // why the chapter path survives below.
  EXPECT_FALSE(unlistWhileClosing);
  EXPECT_TRUE(app->Workspace().Windows().m_bUnlistChapters);
  EXPECT_TRUE(app->Workspace().Views().Empty());
  EXPECT_TRUE(app->Workspace().Windows().m_mapBookViews.empty() &&
              app->Workspace().Windows().m_mapCompareWindows.empty() &&
              app->Workspace().Windows().m_mapTextViews.empty());
  EXPECT_EQ(app->Workspace().Windows().m_mapChapterPaths.size(), 1u);  // the chapter lists keep their entries

  app->Workspace().CloseAllViews();  // nothing open: nothing happens
  EXPECT_EQ(OpenWindows(), 0);
}

TEST_F(ShellTest, CloseAllCopesWithAViewThatClosesAnotherAsItGoes) {
  // The repertorisation takes the quick repertorisation with it when it closes.
  struct ClosingView : KindView {
    explicit ClosingView(LumetraWorkspace& ws) : KindView(ws, kRepView), workspace(ws) {}
    // Closes a second view in the middle of closing all, so the views still to be closed change
    // under the running loop. A loop that held on to a list taken beforehand would meet a view
    // already deleted.
    ~ClosingView() override { workspace.CloseView(kQuickRep); }
    LumetraWorkspace& workspace;
  };
  LumetraWorkspace& ws = app->Workspace();
  ws.SetViewFactory(kRepView, [&ws] { return new ClosingView(ws); });
  GiveView(kQuickRep);
  app->Workspace().OpenView(kRepView);
  app->Workspace().OpenView(kQuickRep);
  ASSERT_EQ(OpenWindows(), 2);
  app->Workspace().CloseAllViews();
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_TRUE(app->Workspace().Views().Empty());
}

TEST_F(ShellTest, RubricSelectionViewReplacesTheResultViews) {
  for (int kind : {kRepView, kQuickRep, kRepserView, kRepListView}) GiveView(kind);
  for (int kind : {kRepView, kQuickRep, kRepserView}) app->Workspace().OpenView(kind);
  app->Workspace().OpenView(kRepListView);
  // Lets closings that were put off to the event loop finish before the windows are counted: three
  // result views were open, and one window is left.
  QCoreApplication::processEvents();
  EXPECT_NE(Registered(*app, kRepListView), nullptr);
  EXPECT_EQ(OpenWindows(), 1);
  EXPECT_TRUE(app->Workspace().ReturnsOnClose());
}

TEST_F(ShellTest, MethodsCommandsReachTheOpenRepertorisationOnly) {
  EXPECT_FALSE(frame->ExecuteCommand(61227));  // no repertorisation open: the command is disabled
  GiveView(kRepView);
  app->Workspace().OpenView(kRepView);
  EXPECT_TRUE(frame->ExecuteCommand(61222));
  EXPECT_TRUE(frame->ExecuteCommand(61239));
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kMethodNormal));  // no control of the frame sends it
  // The view notes the commands that reach it, in order. The two refused ones, 61227 and
  // kMethodNormal, left no trace.
  EXPECT_EQ(Registered(*app, kRepView)->methods, (std::vector<int>{61222, 61239}));
}

TEST_F(ShellTest, TheActiveViewsCommandTableJoinsTheFrameWhileItIsActive) {
  struct CopyingView : KindView, platform::CommandSource {
    // The count lives in the test and is held by reference, so it can be read whichever view is
    // active.
    CopyingView(LumetraWorkspace& ws, int& copies) : KindView(ws, kCompareView), copies(copies) {}
    std::vector<platform::ViewCommand> Commands() override {
      return {{cmd::kCopy, [this] { ++copies; }, {}}};
    }
    int& copies;
  };
  int copies = 0;
  LumetraWorkspace& ws = app->Workspace();
  ws.SetViewFactory(kCompareView, [&ws, &copies] { return new CopyingView(ws, copies); });
  GiveView(kRepView);
  frame->show();
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kCopy)) << "no view serves Copy yet";

  ws.OpenView(kCompareView);
  QWidget* copying = ws.Views().Find(kCompareView);
  ASSERT_NE(copying, nullptr);
  // Activates the window explicitly, because the frame takes its Copy command from the active
  // view, not from a view that is merely open.
  frame->MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(copying));
  EXPECT_TRUE(frame->Commands().Action(cmd::kCopy)->isEnabled());
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kCopy));

  ws.OpenView(kRepView);  // another view becomes active: its table has no Copy
  frame->MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(ws.Views().Find(kRepView)));
  EXPECT_FALSE(frame->Commands().Action(cmd::kCopy)->isEnabled());
  EXPECT_FALSE(frame->ExecuteCommand(cmd::kCopy));
  // One copy in all: the refused commands before and after ran nothing.
  EXPECT_EQ(copies, 1);
}

TEST_F(ShellTest, AViewKindIsACommandTargetOnceItHasAView) {
  platform::CommandTargets& targets = app->Workspace().Targets();
  // The status view is a target without GiveView, whereas kGrshowView becomes one only after it is
  // given a view. Executing the target then opens and registers that view, as OpenView would.
  EXPECT_TRUE(targets.Has(LumetraWorkspace::ViewTarget(kStatView)));
  EXPECT_FALSE(targets.Has(LumetraWorkspace::ViewTarget(kGrshowView))) << "graphs are built later";
  GiveView(kGrshowView);
  ASSERT_TRUE(targets.Execute(LumetraWorkspace::ViewTarget(kGrshowView), 0));
  EXPECT_NE(app->Workspace().Views().Find(kGrshowView), nullptr);
}
