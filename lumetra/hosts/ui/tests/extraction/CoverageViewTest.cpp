// The symptoms covered view over recorded symptoms of the sample remedies, its printout, the case viewer's
// option dialog, and the way in from a repertorisation through "&Conv. Rep To MM". The case viewer's own build of
// the view is tried in that program (bundora/shell/ui/tests/RepTableCommandsTest.cpp).
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <fstream>

#include "controls/MyScroll.h"
#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "lumetra/hosts/ui/tests/extraction/CoverageUiFixture.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace lumetra::covtest {
using namespace suite;
namespace {

const std::vector<std::string> kTwelve = {"Nux-v", "Staph", "Ign",  "Ars", "Sep",  "Acon",
                                          "Bry",   "Bell",  "Calc", "Lyc", "Puls", "Sulph"};

std::vector<std::string> RowTexts(const CRepCmpVw& view) {
  std::vector<std::string> texts;
  for (const ExtractRow& row : view.Coverage().result->Rows()) texts.push_back(row.text);
  return texts;
}

TEST_F(CoverageUiTest, FourRemediesScrollSideways_SixteenSymptomsScrollDown) {
  // An unknown abbreviation would be recorded as -1 without complaint, so the names are checked
  // before they are used.
  for (const std::string& name : kTwelve) ASSERT_GE(Number(name), 0) << name;
  for (int i = 0; i < 16; ++i)
    Record("Symptom " + std::to_string(i), {{"Nux-v", 1}, {"Staph", 2}, {"Ign", 3}, {"Ars", 1}});
  // Holds none of the four compared remedies, so it must be missing from the 16 rows expected
  // below.
  Record("Not covered", {{"Sep", 1}});
  CRepCmpVw* view = Open(ExtractMode::Compare, {"Nux-v", "Staph", "Ign", "Ars"});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Title(), "Compare Materia Medica for  Recorded Symptoms");
  EXPECT_EQ(view->Coverage().result->RowCount(), 16);
  // Three columns are shown for four remedies, which is why the horizontal bar has to be visible.
  EXPECT_EQ(view->Grid().ShownSlots(), 3);
  EXPECT_TRUE(view->HorizontalBar()->isVisibleTo(view));
  EXPECT_TRUE(view->VerticalBar()->isVisibleTo(view));
  // A summary is the number of covered symptoms over the sum of the grades. Ign has grade 3 in 16
  // symptoms, so 16/48.
  EXPECT_EQ(view->Summaries(), (std::vector<std::string>{"16/16", "16/32", "16/48", "16/16"}));
  EXPECT_EQ(view->SelectedText(), "Symptom 0");
  view->setFocus();
  // Fifteen steps take the selection from row 0 to row 15. The first shown row becomes 1, so
  // fifteen rows fit and the last step scrolls by one.
  for (int i = 0; i < 15; ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &down);
  }
  EXPECT_EQ(view->Grid().firstRow, 1);
  EXPECT_EQ(view->SelectedText(), "Symptom 15");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(CoverageUiTest, NothingCoveredSaysSoClosesAndBringsTheDialogBack) {
  Record("Both", {{"Nux-v", 1}, {"Staph", 1}});
  int dialogs = 0;
  // Queued before the view is opened, because the dialog appears later, from the events processed
  // below.
  modal.Queue([&](QDialog& d) {
    ++dialogs;
    EXPECT_NE(qobject_cast<CMatMedOptionDlg*>(&d), nullptr);
    return int(QDialog::Rejected);
  });
  // The one symptom also holds Staph, so nothing sets Nux-v apart. The returned pointer is ignored
  // because the view closes itself.
  Open(ExtractMode::Differentiate, {"Nux-v"});
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No match found"});
  QCoreApplication::processEvents();  // the close, then the dialog
  QCoreApplication::processEvents();
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(CoverageUiTest, TwelveRemediesPrintWithTheirGrades) {
  const std::string longText =
      "Mind - anxiety - night - waking, on - with fear of death and restlessness, "
      "must get up and walk about";
  for (int i = 0; i < 40; ++i) {
    std::vector<std::pair<std::string, int>> remedies;
    // Leaves out every third remedy, shifted by the symptom's number, and varies the grades from 1
    // to 4. Symptom 0 lacks Nux-v, Ars, Bry and Lyc and gives Staph grade 2, so a symptom holds
    // eight of the twelve.
    for (std::size_t r = 0; r < kTwelve.size(); ++r)
      if ((i + int(r)) % 3 != 0) remedies.push_back({kTwelve[r], 1 + (i + int(r)) % 4});
    // Every fifth symptom gets the long text, so the printout has wide rows among short ones, and
    // the levels run from 2 to 4.
    Record(i % 5 == 0 ? longText : "Symptom " + std::to_string(i), remedies, 2 + i % 3);
  }
  CRepCmpVw* view = Open(ExtractMode::Complete, kTwelve);
  ASSERT_NE(view, nullptr);
  // Complete keeps all 40 symptoms although none holds the twelve remedies, and the eight with the
  // same long text stay separate rows.
  EXPECT_EQ(view->Coverage().result->RowCount(), 40);

  platform::TempDir out;
  modal.Queue(platform::PrintToPdf(out.Path() / "covered.pdf"));
  view->OnFilePrint();
  EXPECT_GE(platform::PdfPageCount(out.Path() / "covered.pdf"), 2);
  EXPECT_TRUE(prompter.Texts().empty());

  modal.Queue([](QDialog&) { return int(QDialog::Rejected); });
  view->OnFilePrint();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error during Printer Setup"});
}

TEST_F(CoverageUiTest, CaseViewerDialogReadsFullNamesFromItsFolder) {
  platform::TempDir folder;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the dialog reads it. The lines end in a carriage return and line feed, neither of which may
  // reach the label.
  std::ofstream(folder.Path() / "Fulldrug.txt", std::ios::binary) << "Nux-v*Nux vomica\r\nStaph*Staphysagria\r\n";
  std::vector<std::string> chosen;
  CMatMedOptionDlg dialog({"Nux-v:9:2:", "Staph:4:1:"}, chosen, FullDrugFileNames(folder.Path()), {}, {});
  EXPECT_EQ(dialog.FullNameLabel()->text(), "Nux vomica");
  dialog.FullList()->setCurrentRow(1);
  EXPECT_EQ(dialog.FullNameLabel()->text(), "Staphysagria");
  // With the file gone, the next selection shows that names are read again when the row changes:
  // the lookup fails with a message and the label keeps its former text.
  std::filesystem::remove(folder.Path() / "Fulldrug.txt");
  dialog.FullList()->setCurrentRow(0);
  EXPECT_EQ(dialog.FullNameLabel()->text(), "Staphysagria");  // kept
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error opening file"});
}

TEST_F(CoverageUiTest, FromARepertorisationThroughConvRepToMM) {
  Record("[HAVERELL ] [Mind] ANXIETY night", {{"Nux-v", 3}, {"Staph", 1}, {"Ign", 2}});
  Record("[HAVERELL ] [Mind] ANGER trifles", {{"Nux-v", 2}, {"Staph", 3}});
  Record("[MERVALE ] [Head] PAIN temples", {{"Ign", 1}, {"Staph", 2}});
  Record("[HAVERELL ] [Mind] GRIEF silent", {{"Ign", 3}});
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kRepertorisation));
  CRepView* rep = app->Workspace().Views().FindAs<CRepView>(kRepView);
  ASSERT_NE(rep, nullptr);
  const auto& sorted = rep->Engine().Sorted();
  int nux = -1;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i]->name == "Nux-v") nux = int(i);
  ASSERT_GE(nux, 0);
  rep->SelectRemedy(nux);
  std::unique_ptr<QMenu> menu = rep->BuildRemedyMenu();
  ASSERT_NE(menu, nullptr);
  // The menu entry is found by its command number, so the test doesn't depend on the caption.
  QAction* convert = nullptr;
  for (QAction* a : menu->actions())
    if (a->data().toInt() == remedycmd::kConvertToMatMed) convert = a;
  ASSERT_NE(convert, nullptr);
  EXPECT_TRUE(convert->isEnabled());

  // Runs inside the trigger call below. The cast to a reference throws if another kind of dialog
  // comes up.
  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<CMatMedOptionDlg&>(d);
    EXPECT_EQ(dialog.FullList()->count(), int(sorted.size()));
    EXPECT_EQ(dialog.ChosenList()->count(), 1);
    dialog.SetMode(ExtractMode::Compare);
    // Compare needs more than the one remedy handed over, so OK stays disabled until Staph has
    // been added.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    for (int i = 0; i < dialog.FullList()->count(); ++i)
      if (dialog.FullList()->item(i)->text() == "Staph") dialog.FullList()->setCurrentRow(i);
    dialog.OnAddDrug();
    dialog.OkButton()->click();
    return d.result();
  });
  convert->trigger();
  CRepCmpVw* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host->OptionState().m_SelectedDrugs, (std::vector<std::string>{"Nux-v", "Staph"}));

  ExtractSelection selection;
  selection.remedies = {Number("Nux-v"), Number("Staph")};
  selection.gradeMask = 63;
  // The same selection is computed directly from the recorded symptoms, to check that the way
  // through menu and dialog changes nothing. Just the row texts are compared, so the name lookup
  // may return empty text.
  const CoveredSymptoms expected =
      CoverRecordedSymptoms(ExtractMode::Compare, selection, app->Session().Case().repSymptoms, [](int) { return ""; });
  std::vector<std::string> texts;
  for (const ExtractRow& row : expected.result->Rows()) texts.push_back(row.text);
  EXPECT_EQ(RowTexts(*view), texts);
  EXPECT_EQ(RowTexts(*view),
            (std::vector<std::string>{"[HAVERELL ] [Mind] ANXIETY night", "[HAVERELL ] [Mind] ANGER trifles"}));
  // Two symptoms are covered. Nux-v has grades 3 and 2, giving 2/5, and Staph has 1 and 3, giving
  // 2/4.
  EXPECT_EQ(view->Summaries(), (std::vector<std::string>{"2/5", "2/4"}));

  // Closing the view brings the dialog back with the chosen remedies; its Cancel empties them. Choosing the
  // same remedy again from the repertorisation is refused.
  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<CMatMedOptionDlg&>(d);
    EXPECT_EQ(dialog.ChosenList()->count(), 2);
    dialog.reject();
    return d.result();
  });
  platform::MdiChildFrame::Of(view)->SendCommand(platform::MdiChildFrame::kCloseCommand);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(View(), nullptr);
  EXPECT_TRUE(host->OptionState().m_SelectedDrugs.empty());

  for (int i = 0; i < 2; ++i) modal.Queue([](QDialog&) { return int(QDialog::Rejected); });  // closed, not cancelled
  // The first command puts Nux-v into the emptied selection, and closing without reject keeps it
  // there. The second command then finds it already chosen.
  rep->OnRemedyCommand(remedycmd::kConvertToMatMed);
  rep->OnRemedyCommand(remedycmd::kConvertToMatMed);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Nux-v  this drug already selectd"});
  // The four dialogs are the first conversion, the one brought back by the closed view, and the
  // two commands above. The refused remedy still led to a dialog.
  EXPECT_EQ(modal.Runs(), 4);
}

TEST_F(CoverageUiTest, QuickRepertorisationHandsItsRemedyOn) {
  Record("[HAVERELL ] [Mind] ANXIETY night", {{"Nux-v", 3}, {"Staph", 1}});
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kQuickRepertory));
  QCoreApplication::sendPostedEvents();
  CQuickRep* quick = app->Workspace().Views().FindAs<CQuickRep>(kQuickRep);
  ASSERT_NE(quick, nullptr);
  ASSERT_EQ(quick->RemedyCount(), 2);
  // A row of -1 means no remedy is selected: the user gets a message and no dialog runs, as the
  // single run counted at the end confirms.
  quick->OnConvRepToMM(-1);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please Select the Drug"});

  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<CMatMedOptionDlg&>(d);
    EXPECT_EQ(dialog.FullList()->count(), 2);
    EXPECT_EQ(dialog.FullList()->item(0)->text(), "Nux-v");
    EXPECT_EQ(dialog.ChosenList()->count(), 1);
    // Returns the code without calling reject on the dialog, so the chosen remedy is still in the
    // option state afterwards.
    return int(QDialog::Rejected);
  });
  quick->OnConvRepToMM(0);
  EXPECT_EQ(modal.Runs(), 1);
  EXPECT_EQ(host->OptionState().m_SelectedDrugs, std::vector<std::string>{"Nux-v"});
}

}  // namespace
}  // namespace lumetra::covtest
