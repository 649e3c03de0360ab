// The Full Remedy List, the Drug List and the Symptom Covered dialog on the sample data, run as the windows
// run them: through their targets.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <algorithm>
#include <set>

#include "controls/MyScroll.h"
#include "suite/remedies/ui/DrugListDlg.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "lumetra/hosts/ui/tests/remedies/AnalysisDialogsTestSupport.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Runs the remedy dialogs on the case from SampleCase, whose three symptoms give "Ars" grade 3,
// nothing, and grade 2. Each test queues a handler, then opens the dialog through the view or its
// target, and the checks run inside that handler while the dialog is up. The handler must
// therefore be queued first, and the count of runs at the end proves that it was reached. Dialogs
// opened from within a dialog need their own handlers, queued inside the outer one.
class RemedyDialogsTest : public AnalysisFixture {};

TEST_F(RemedyDialogsTest, DrugListScrollsTheRepertorisationToTheRemedyInItsOwnOrder) {
  CRepView* view = SampleCase();
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->RemedyCount(), 13);
  const auto& sorted = view->Engine().Sorted();
  // The position in the engine's sorted result is what the repertorisation's scroll bar counts in,
  // so it is the yardstick for both ways of reaching the remedy.
  int arsPosition = -1;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i]->name == "Ars") arsPosition = int(i);
  ASSERT_GT(arsPosition, 0);
  view->SelectRemedy(0);
  std::unique_ptr<QMenu> menu = view->BuildRemedyMenu();
  ASSERT_NE(menu, nullptr);
  for (QAction* a : menu->actions()) {
    if (a->data().toInt() == remedycmd::kDrugList || a->data().toInt() == remedycmd::kSymptomCovered) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
  }

  platform::ScriptedModalRunner runner;
  RunWith<CDrugListDlg>(runner, [&](CDrugListDlg& dialog) {
    EXPECT_EQ(dialog.Items().size(), int(sorted.size()));
    EXPECT_TRUE(dialog.Items().front().startsWith(QString::fromStdString(sorted[0]->name) + "  "));
    // Setting the text runs the search, which ignores case. The two blanks after "Ars" in the
    // check end the abbreviation, so a longer one would not pass.
    dialog.findChild<QLineEdit*>("search")->setText("ars");
    ASSERT_GE(dialog.SelectedItem(), 0);
    EXPECT_TRUE(dialog.Items()[dialog.SelectedItem()].startsWith("Ars  "));
    EXPECT_EQ(view->Scroll(CRepView::kRemedyScroll).Pos(), arsPosition);

    view->Scroll(CRepView::kRemedyScroll).SetPos(0);
    // Sorted by name, "Ars" stands on a different row than in the result. The signal must carry
    // the position in the result and not the clicked row, or the view would scroll to another
    // remedy.
    dialog.SortBy(DrugListOrder::ByRemedy);
    const int row = int(dialog.Items().indexOf(QRegularExpression("^Ars  .*")));
    ASSERT_GE(row, 0);
    EXPECT_NE(row, arsPosition);
    // The spy has to exist before the click, as it records only signals sent after it is attached.
    QSignalSpy sent(&dialog, &CDrugListDlg::scrollToRemedy);
    dialog.ClickItem(row);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().front().toInt(), arsPosition);
  });
  view->OnRemedyCommand(remedycmd::kDrugList);
  EXPECT_EQ(runner.Runs(), 1);
}

TEST_F(RemedyDialogsTest, SymptomCoveredSplitsTheWorkingSymptomsAndPrints) {
  CRepView* view = SampleCase();
  ASSERT_NE(view, nullptr);
  platform::ScriptedPrompter prompter;
  view->OnFormButton(CRepView::kCoveredButton);  // no remedy selected
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Remedy not selected"});

  platform::TempDir out;
  platform::ScriptedModalRunner runner;
  RunWith<CSymCoveredDlg>(runner, [&](CSymCoveredDlg& dialog) {
    EXPECT_EQ(dialog.Remedy(), "Ars");
    EXPECT_EQ(dialog.FullNameText(), "Arsenicum album");
    // "Ars" is graded in the first and third symptoms and absent from the second, which gives 2
    // covered and 1 not. The second covered entry is the third symptom, with its grade 2 in
    // brackets and the book name shortened.
    EXPECT_EQ(dialog.CoveredTitle(), "Symptoms Covered by Remedy (2)");
    EXPECT_EQ(dialog.NotCoveredTitle(), "Symptoms Not Covered by Remedy (1)");
    EXPECT_EQ(dialog.Split().covered.at(1).text, "[HV] [Head] PAIN <temples> & neck (2)");
    EXPECT_EQ(dialog.Split().notCovered.at(0).text, "[MV] [Mind] FEAR alone, of being");
    // Each row is as tall as its text drawn one pixel below the row's top, descenders included, whatever the
    // symptom's style (plain, bold or italic Arial of 16 pixels).
    dialog.show();
    // The rows get their rectangles once the shown dialog is laid out, so pending events run
    // before they are measured.
    QCoreApplication::processEvents();
    // Takes the greatest font height of the four styles. The 1 added in the comparison is the
    // pixel left free above the text.
    int tallest = 0;
    for (QFont::Weight weight : {QFont::Normal, QFont::DemiBold})
      for (bool italic : {false, true}) {
        QFont drawn("Arial");
        drawn.setPixelSize(16);
        drawn.setWeight(weight);
        drawn.setItalic(italic);
        tallest = std::max(tallest, QFontMetrics(drawn).height());
      }
    for (const char* name : {"coveredList", "notCoveredList"}) {
      auto* list = dialog.findChild<QListWidget*>(name);
      ASSERT_NE(list, nullptr);
      for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(list->visualItemRect(list->item(row)).height(), 1 + tallest) << name << " " << row;
    }
    // Queued from inside the running handler, just before OnPrint opens the print dialog.
    runner.Queue(platform::PrintToPdf(out.Path() / "covered.pdf"));
    dialog.OnPrint();
    EXPECT_EQ(platform::PdfPageCount(out.Path() / "covered.pdf"), 1);
    // Every part of the heading is on the page, and nothing runs past its printable width.
    std::set<std::string> printed;
    for (const platform::PdfWord& w : platform::PdfWords(out.Path() / "covered.pdf")) {
      printed.insert(w.text);
      // A word whose right edge lies beyond the page width would be cut off in print.
      EXPECT_LE(w.xMax, w.pageWidth) << w.text;
    }
    for (const char* part : {"Patient", "Date:", "Selected", "Reg", "No:", "Covered", "Not"})
      EXPECT_TRUE(printed.count(part)) << part << " missing from " << ::testing::PrintToString(printed);
  });
  // No remedy is selected in the view, so the target gets its remedy by name in the selection.
  BookSelection ars;
  ars.remedy = "Ars";
  EXPECT_TRUE(app->Workspace().Targets().Execute(kSymptomCoveredTarget, remedycmd::kSymptomCovered, ars));
  // One run for the dialog and one for its print dialog.
  EXPECT_EQ(runner.Runs(), 2);
}

TEST_F(RemedyDialogsTest, FullRemedyListFromTheSymptomMenu) {
  CRepView* view = SampleCase();
  ASSERT_NE(view, nullptr);
  // The symptom is looked up by its text, so the test does not depend on the order of the working
  // set.
  int headache = -1;
  for (int i = 0; i < view->SymptomCount(); ++i)
    if (view->Engine().WorkingSet().Symptom(i)->text.find("PAIN") != std::string::npos) headache = i;
  view->SelectSymptom(headache);
  std::unique_ptr<QMenu> menu = view->BuildSymptomMenu();
  bool enabled = false;
  for (QAction* a : menu->actions())
    if (a->text() == "&Full Symptom") enabled = a->isEnabled();
  EXPECT_TRUE(enabled);

  platform::TempDir out;
  platform::ScriptedModalRunner runner;
  RunWith<CFullRemedyListDlg>(runner, [&](CFullRemedyListDlg& dialog) {
    // Remedies 1 to 20 without the three "Ars" ones leave 17, and "Ars" itself is then added,
    // which gives 18.
    EXPECT_EQ(dialog.CountLine(), "Remedies (18)");
    ASSERT_EQ(dialog.Items().size(), 18);
    EXPECT_TRUE(dialog.Items().contains("2: Ars"));
    const std::string first = dialog.CurrentRemedy();
    EXPECT_EQ(dialog.RemedyLineColour(), FullRemedyMarkColour(dialog.CurrentMark()));
    dialog.Search("ar");
    // An item reads "2: Ars", so the abbreviation starts at character 3, after the grade, the
    // colon and a blank.
    EXPECT_EQ(dialog.Items()[dialog.findChild<QListWidget*>("remedyList")->currentRow()].mid(3, 2), "Ar");
    const std::string found = dialog.CurrentRemedy();
    dialog.Search("zzz");  // nothing begins so: the last found stays
    EXPECT_EQ(dialog.CurrentRemedy(), found);
    dialog.SortBy(FullRemedyOrder::ByRemedy);
    // Sorting makes the first row current instead of following the remedy found before.
    EXPECT_EQ(dialog.CurrentRemedy(), dialog.Items().front().mid(3).toStdString());
    EXPECT_NE(dialog.CurrentRemedy(), first);
    EXPECT_FALSE(dialog.ButtonEnabled(1776));  // no keynotes dialog in this program yet

    ASSERT_TRUE(dialog.WritePrintPage());
    const std::string page = platform::ReadFileText(dialog.PrintPagePath());
    // The print page is HTML, so the angle brackets and the ampersand of the symptom must be
    // escaped. The saved text file below keeps them as they are.
    EXPECT_NE(page.find("PAIN &lt;temples&gt; &amp; neck"), std::string::npos);
    // The preview's Print button opens the print dialog at once, so that dialog's handler is
    // queued before the click.
    runner.Queue([&](QDialog& preview) {
      runner.Queue(platform::PrintToPdf(out.Path() / "list.pdf"));
      for (QPushButton* b : preview.findChildren<QPushButton*>())
        if (b->text() == "&Print") b->click();
      return int(QDialog::Accepted);
    });
    dialog.OnPrint();
    EXPECT_GE(platform::PdfPageCount(out.Path() / "list.pdf"), 1);

    platform::ScriptedPrompter prompter;
    EXPECT_TRUE(dialog.SaveTo(out.Path() / "list.txt"));
    const std::string text = platform::ReadFileText(out.Path() / "list.txt");
    EXPECT_EQ(text.substr(0, text.find('\n')), "[HAVERELL ] [Head] PAIN <temples> & neck");
    EXPECT_NE(text.find("\nTotal Drugs\t:18\n\n"), std::string::npos);
    EXPECT_NE(text.find("\n2 Ars       :Arsenicum album\n"), std::string::npos);
    // The folder does not exist and is not created: the save returns false and prompts. As the
    // prompter was in place before the first save, the single text also shows that the good save
    // reported nothing.
    EXPECT_FALSE(dialog.SaveTo(out.Path() / "missing" / "list.txt"));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error Creating File"});
  });
  view->OnSymptomCommand(repcmd::kFullSymptom);
  EXPECT_EQ(runner.Runs(), 3);  // the list, its print preview and the print dialog
}

}  // namespace
}  // namespace lumetra::testing
