// The potency and repetition advisor in the main window: the Similimum command, the forms' group logic,
// &Next and &Result, the result dialog and its printout.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "suite/repertorisation/ui/SimSecView.h"
#include "suite/repertorisation/ui/SimilimResultDlg.h"
#include "suite/repertorisation/ui/SimilimView.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Works through the two Similimum forms and their result dialog in the main window, by direct
// clicks as well as by real mouse and key events. OpenFirst() runs the command, Next() leads to
// the second form, and Result() presses the button there and brings back what the dialog showed.
// The dialog runs inside that button press, so its handler must be queued beforehand. The answers
// of both forms meet in the shared Similimum object of the fixture's view factories, which is why
// they survive the closing of a form.
struct ShownResult {
  QString potency, repetition;
  bool lmNote = false;
};

class SimilimumViewsTest : public RepViewFixture {
 protected:
  CSimilimView* OpenFirst() {
    frame->Commands().UpdateAll();
    if (!frame->ExecuteCommand(cmd::kSimilimum)) return nullptr;
    return app->Workspace().Views().FindAs<CSimilimView>(kSimilimView);
  }
  CSimSecView* Next(CSimilimView& first) {
    first.Button(CSimilimView::kNextButton)->click();
    return app->Workspace().Views().FindAs<CSimSecView>(kSimSecView);
  }
  // &Result, with the result dialog read and closed.
  std::optional<ShownResult> Result(CSimSecView& second) {
    // Stays empty when no dialog comes up, so a caller can tell a refused result from one that was
    // shown. The texts are copied inside the handler because the dialog is gone once the click
    // returns.
    std::optional<ShownResult> shown;
    modal.Queue([&](QDialog& d) {
      auto& dlg = dynamic_cast<CSimilimResultDlg&>(d);
      shown = ShownResult{dlg.Static(CSimilimResultDlg::kPotency)->text(),
                          dlg.Static(CSimilimResultDlg::kRepetition)->text(),
                          !dlg.Static(CSimilimResultDlg::kNote)->isHidden()};
      return int(QDialog::Accepted);
    });
    second.Button(CSimSecView::kResultButton)->click();
    return shown;
  }
  static void Click(CSimilimumFormView& view, std::initializer_list<int> ids) {
    for (int id : ids) view.Button(id)->click();
  }

  // Scrolls the button into view, as focus or the scroll bars do; true when all of it is then shown.
  static bool Reachable(QAbstractButton& button) {
    // The button may be nested several levels deep, so the parents are climbed until a scroll area
    // turns up; without one the button counts as not reachable.
    QWidget* w = button.parentWidget();
    while (w && !qobject_cast<QScrollArea*>(w)) w = w->parentWidget();
    auto* scroll = qobject_cast<QScrollArea*>(w);
    if (!scroll) return false;
    scroll->ensureWidgetVisible(&button, 0, 0);
    // Button and viewport have different coordinate systems, so the button's corner is mapped into
    // the viewport before the two rectangles are compared.
    const QRect shown(button.mapTo(scroll->viewport(), QPoint(0, 0)), button.size());
    return scroll->viewport()->rect().contains(shown);
  }
  static void ExpectAllReachable(CSimilimumFormView& view, QSize frameSize) {
    for (QAbstractButton* b : view.findChildren<QAbstractButton*>()) {
      // A button the form itself hides, such as 1135 on the first form, is not offered to the user
      // and need not be reachable.
      if (b->isHidden()) continue;
      EXPECT_TRUE(Reachable(*b)) << b->text().toStdString() << " at " << frameSize.width();
    }
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(SimilimumViewsTest, TheCommandOpensOneFirstViewAndBringsItUpAgain) {
  // Guarded: a view closed and made again may take the old one's address.
  const QPointer<CSimilimView> first = OpenFirst();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->GetDocument()->Title(), "Similimum I");
  EXPECT_TRUE(first->Button(1135)->isHidden());
  CSimSecView* second = Next(*first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetDocument()->Title(), "Similimum II");
  EXPECT_EQ(OpenFirst(), first.data());
  // The kind's own target, as other windows run it, brings the open one up as well.
  ASSERT_TRUE(app->Workspace().Targets().Execute(LumetraWorkspace::ViewTarget(kSimilimView), cmd::kSimilimum));
  EXPECT_EQ(app->Workspace().Views().Find(kSimilimView), first.data());
  // One window for each form: running the command twice more has added none. Going back with
  // Previous must not add or close one either.
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);
  second->Button(CSimSecView::kPreviousButton)->click();
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);
}

TEST_F(SimilimumViewsTest, GroupLogicOfTheSecondForm) {
  CSimilimView* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  CSimSecView* second = Next(*first);
  ASSERT_NE(second, nullptr);
  for (int severity : {1077, 1078, 1079}) EXPECT_FALSE(second->Button(severity)->isEnabled());
  // The severities were disabled a moment ago, and a click on a disabled button does nothing. That
  // 1079 ends up checked shows that choosing stage 1041 enabled them.
  Click(*second, {1041, 1079});
  EXPECT_TRUE(second->Button(1041)->isChecked());
  EXPECT_TRUE(second->Button(1079)->isChecked()) << "stage and severity are groups of their own";

  // Ticking 1086 last clears and disables 1082 to 1085, including the two just ticked. 1072 lies
  // outside that set and keeps its tick.
  Click(*second, {1082, 1084, 1072, 1086});
  for (int other : {1082, 1083, 1084, 1085}) {
    EXPECT_FALSE(second->Button(other)->isChecked()) << other;
    EXPECT_FALSE(second->Button(other)->isEnabled()) << other;
  }
  EXPECT_TRUE(second->Button(1072)->isChecked()) << "the other column keeps its boxes";
  // A second click unticks 1086 and gives the four boxes back for use, still cleared, so they add
  // nothing to the result below.
  Click(*second, {1086});
  for (int other : {1082, 1083, 1084, 1085}) EXPECT_TRUE(second->Button(other)->isEnabled()) << other;

  const auto shown = Result(*second);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->potency, "  High (>200) Potency ");
  EXPECT_TRUE(shown->lmNote) << "chronic and severe raises the high tally to 100";
  EXPECT_EQ(repertorisation->Similimum().Answers().disease.severityText, "Chronic And Severe");
}

TEST_F(SimilimumViewsTest, ResultEvaluatesTheAnswersOfBothForms) {
  CSimilimView* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  CSimSecView* second = Next(*first);
  ASSERT_NE(second, nullptr);
  second->Button(CSimSecView::kResultButton)->click();
  // With nothing chosen the evaluation is refused by a message, and the result dialog never runs.
  EXPECT_EQ(modal.Runs(), 0);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please Select Options for Similimum Result"}));

  // Adult, average mental state and physical status: medium and infrequent, the same on a second press.
  Click(*first, {1004, 1013, 1021});
  // The first form was answered after the second one had been opened, so Next is pressed again
  // before the result is asked for.
  first->Button(CSimilimView::kNextButton)->click();
  for (int run = 0; run < 2; ++run) {
    const auto shown = Result(*second);
    ASSERT_TRUE(shown) << run;
    EXPECT_EQ(shown->potency, "  Medium (30-200) Potency") << run;
    EXPECT_EQ(shown->repetition, "Infrequent Repetition") << run;
    EXPECT_FALSE(shown->lmNote);
  }
  // Checked after two presses: the tallies start over at each evaluation. Had they piled up, two
  // equal runs would have given an even number, not 5.
  EXPECT_EQ(repertorisation->Similimum().Answers().total.medium, 5);

  // The answers outlive Similimum I.
  app->Workspace().CloseView(kSimilimView);
  ASSERT_EQ(app->Workspace().Views().Find(kSimilimView), nullptr);
  Click(*second, {1124});  // palliation
  const auto shown = Result(*second);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->repetition, "Frequent Till Response");
  // Adding palliation brings this tally to 6, and the advice on repetition changes from infrequent
  // to frequent till response.
  EXPECT_EQ(repertorisation->Similimum().Answers().total.tillResponse, 6);
}

TEST_F(SimilimumViewsTest, EveryControlReachableAtAnyWindowSize) {
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768), QSize(640, 480)}) {
    frame->resize(size);
    // From the second size on this brings up the forms already open, so the later rounds test
    // views that are resized and not newly built ones.
    CSimilimView* first = OpenFirst();
    ASSERT_NE(first, nullptr);
    QCoreApplication::processEvents();
    ExpectAllReachable(*first, size);
    CSimSecView* second = Next(*first);
    ASSERT_NE(second, nullptr);
    QCoreApplication::processEvents();
    ExpectAllReachable(*second, size);
  }
}

TEST_F(SimilimumViewsTest, AdviceByMouseAndByKeyboardAt1024x768) {
  frame->resize(1024, 768);
  frame->activateWindow();
  // Keyboard focus and shortcuts work only in an active window, so the test waits for the
  // activation instead of assuming it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  CSimilimView* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  QCoreApplication::processEvents();
  for (int id : {1004, 1013, 1021}) {
    // Scrolls the button into view first, because a simulated click is aimed at its centre, which
    // has to be on show as it would be for a user.
    ASSERT_TRUE(Reachable(*first->Button(id)));
    QTest::mouseClick(first->Button(id), Qt::LeftButton);
  }
  ASSERT_TRUE(Reachable(*first->Button(CSimilimView::kNextButton)));
  QTest::mouseClick(first->Button(CSimilimView::kNextButton), Qt::LeftButton);
  auto* second = app->Workspace().Views().FindAs<CSimSecView>(kSimSecView);
  ASSERT_NE(second, nullptr);
  QCoreApplication::processEvents();

  int shown = 0;
  const auto readResult = [&](QDialog& d) {
    EXPECT_EQ(dynamic_cast<CSimilimResultDlg&>(d).Static(CSimilimResultDlg::kPotency)->text(),
              "  Medium (30-200) Potency");
    ++shown;
    return int(QDialog::Accepted);
  };
  modal.Queue(readResult);
  ASSERT_TRUE(Reachable(*second->Button(CSimSecView::kResultButton)));
  QTest::mouseClick(second->Button(CSimSecView::kResultButton), Qt::LeftButton);
  // Alt+R from a control of the form presses Result, not the main menu's "&Repertory".
  second->Button(1124)->setFocus();
  // The button was given focus without being clicked, so the answers are unchanged and the second
  // reading expects the same potency as the first.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  modal.Queue(readResult);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  // Two readings, one from the mouse click and one from Alt+R; had the key opened a menu instead,
  // the count would have stayed at 1.
  EXPECT_EQ(shown, 2);
  // Alt+P goes back to the first form, not to the "&Patient" menu.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(platform::MdiChildFrame::ViewIn(frame->MdiArea()->activeSubWindow()), first);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(SimilimumViewsTest, PrintsTwoPages) {
  SimilimumAnswers answers;
  answers.patient.SetAgeGroup(3);
  answers.disease.SetMazeOfSymptoms(1);
  // An empty optional means the evaluation went through. The answers are filled in directly here,
  // so no form has to be open.
  ASSERT_EQ(EvaluateSimilimum(answers), std::nullopt);
  ASSERT_EQ(answers.total.high, kSimilimumLmHigh);
  platform::TempDir dir;
  const auto pdf = dir.Path() / "similimum.pdf";
  // The handlers are nested: the first runs in the result dialog and calls OnPrint(), which opens
  // the print dialog and so takes the second handler. Both must be queued in this order before the
  // result is shown.
  modal.Queue([](QDialog& d) {
    dynamic_cast<CSimilimResultDlg&>(d).OnPrint();
    return int(QDialog::Accepted);
  });
  modal.Queue(platform::PrintToPdf(pdf));
  ShowSimilimumResult(answers, frame.get());
  EXPECT_EQ(platform::PdfPageCount(pdf), 2);
  EXPECT_TRUE(prompter.Texts().empty());
}

}  // namespace
}  // namespace lumetra::testing
