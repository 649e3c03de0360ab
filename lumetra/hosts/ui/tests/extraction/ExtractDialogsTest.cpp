// The Convert Repertory To Materia Medica and Group Symptom dialogs on the sample root, reached as the program
// reaches them: F2 or F3, chapters picked, Open.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "controls/BlinkEdit.h"
#include "lumetra/hosts/ui/tests/extraction/ExtractDialogsFixture.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"

namespace lumetra::cmptest {
using namespace suite;
namespace {

// One dialog is taken through its whole life: opened with three chapters, one deleted, hidden,
// shown again and closed. The steps can't be reordered, since each checks what the one before left
// in the program's chapter lists.
TEST_F(ExtractDialogsTest, PickerOpensTheDialogWithItsChapters) {
  CRepToMatMedDlg* dialog = OpenDialog(false, 3);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Items(*dialog->ChapterList()),
            (std::vector<std::string>{"HAVERELL->Mind", "HAVERELL->Vertigo", "HAVERELL->Head"}));
  // The marks are numbered from kFirstMark, so + 5 is the All box, which is checked when the
  // dialog opens.
  EXPECT_TRUE(dialog->Check(CRepToMatMedDlg::kFirstMark + 5)->isChecked());
  EXPECT_EQ(dialog->SelectedGroup()->title().toStdString(), "Selected Remedy [0]");
  // The number of remedies depends on the sample repertory, so the test asks just that the title
  // doesn't count zero.
  EXPECT_NE(dialog->RemedyGroup()->title().toStdString(), "Remedy List [0]");

  // Deleting the second chapter moves the third up in the program's lists.
  dialog->ChapterList()->setCurrentRow(1);
  // The deletion works on the current row, which is why the row is set first. Titles and paths
  // have to shrink together, here from three to two, or a title would stand beside the path of
  // another chapter.
  dialog->OnDeleteChapter();
  EXPECT_EQ(dialogs->ChapterTitles(), (std::vector<std::string>{"HAVERELL->Mind", "HAVERELL->Head"}));
  EXPECT_EQ(dialogs->ChapterPaths().size(), 2u);
  // Hiding is not closing: ShowDialog(false) brings back the same object, so the pointer stays
  // good and its list must show the two chapters left, not the three picked at first.
  dialog->hide();
  dialogs->ShowDialog(false);
  EXPECT_EQ(Items(*dialog->ChapterList()), (std::vector<std::string>{"HAVERELL->Mind", "HAVERELL->Head"}));

  // Close forgets the dialog and the chapters; the next F2 starts afresh.
  dialog->Button(CRepToMatMedDlg::kClose)->click();
  // The old pointer must not be used from here on, since the program has let go of the dialog. The
  // fresh one lists Mind alone, which proves that Head was not carried over.
  EXPECT_EQ(dialogs->Dialog(false), nullptr);
  EXPECT_TRUE(dialogs->ChapterTitles().empty());
  CRepToMatMedDlg* fresh = OpenDialog(false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Items(*fresh->ChapterList()), std::vector<std::string>{"HAVERELL->Mind"});
}

// The chapter view closes itself after Open: the dialog it leads to stays in front with the focus, so keys typed
// next go to the dialog and not to the main window.
TEST_F(ExtractDialogsTest, TheDialogComesToTheFrontWithTheFocus) {
  // The main window must really be active before the picker opens, otherwise the checks below
  // could pass or fail by chance. Activation comes from the window system some time after the
  // request, hence the wait.
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  for (bool group : {false, true}) {
    CRepToMatMedDlg* dialog = OpenDialog(group);
    ASSERT_NE(dialog, nullptr);
    // Lets the events queued during the opening run first, so that the checks see the settled
    // state and not the moment before the chapter view is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), dialog) << group;
    // Which child holds the focus doesn't matter, so ancestry is tested. With no focus widget at
    // all isAncestorOf gives false and the check fails as it should.
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << group;
    // A widget has no window handle until its native window exists, so the handle is asserted
    // before it is used.
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), frame->windowHandle()) << "kept above the main window";
    // Closes the dialog and makes the main window active again, so that the pass for Group Symptom
    // starts from the same state as the first.
    dialog->Button(CRepToMatMedDlg::kClose)->click();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
}

// Search, Abbreviation and the letter buttons all move the current item of the one remedy list.
// Each step starts from the selection the step before left, and the expected names rest on that
// order.
TEST_F(ExtractDialogsTest, SearchLettersAndFullName) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  QLineEdit* fullName = dialog->Edit(CRepToMatMedDlg::kFullName);
  dialog->Edit(CRepToMatMedDlg::kSearch)->setText("c");
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Cact");
  EXPECT_EQ(fullName->text().toStdString(), "Cactus grandiflorus");
  // The text has eleven characters, so it is passed over and Cact, found by the "c" above, stays
  // current.
  dialog->Edit(CRepToMatMedDlg::kSearch)->setText("nux-vzzzzzz");  // past nine characters nothing counts
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Cact");
  dialog->Edit(CRepToMatMedDlg::kAbbreviation)->setText("nux-v");
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Nux-v");
  dialog->Edit(CRepToMatMedDlg::kAbbreviation)->setText("qq");  // nothing: selection and name stay
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Nux-v");
  EXPECT_EQ(fullName->text().toStdString(), "Nux vomica");
  // An emptied edit is not treated like text without a match: the list goes back to Acon and the
  // full name is cleared, where "qq" left both alone.
  dialog->Edit(CRepToMatMedDlg::kAbbreviation)->clear();
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Acon");
  EXPECT_TRUE(fullName->text().isEmpty());
  // A letter without a remedy differs from typed text without a match: "Q" sends the list back to
  // Acon, while "qq" kept Nux-v. Going to Sabad first makes that return visible.
  dialog->OnLetter('S');
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Sabad");
  dialog->OnLetter('Q');  // no remedy begins with Q
  EXPECT_EQ(dialog->RemedyList()->currentItem()->text().toStdString(), "Acon");
}

TEST_F(ExtractDialogsTest, RemedyInformationOfTheListLastClicked) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  // Drops whatever the opening left selected, so that OnDrugProperty has no remedy to work on and
  // gives its message instead of opening the key notes.
  dialog->RemedyList()->clearSelection();
  dialog->OnDrugProperty();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please select a Remedy."});
  Select(*dialog, {"Nux-v"});
  dialog->OnDrugProperty();
  EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"suite::CKeyNotesDlg"});
  // Materia medica: the sample tables were not loaded here, so the book has no topic for the remedy.
  prompter.Clear();
  // The earlier message was cleared just before, so the list must hold this one alone. With no
  // topic to show, the dialog has to stay on the screen.
  dialog->OnMatmed();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Materia Medica not available in Haverell"});
  EXPECT_TRUE(dialog->isVisible());
}

// The counts are compared with each other and not with fixed numbers, so the test holds for any
// sample list in which some remedies, but not all, are plants.
TEST_F(ExtractDialogsTest, KingdomFiltersNarrowTheListUntilReset) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  const int all = dialog->RemedyList()->count();
  std::string family;
  // Queued before OnPlants, which runs the filter dialog and returns when it is done. The family
  // name is captured by reference because the filter line is compared with it after the handler
  // has finished.
  modal.Queue([&family](QDialog& d) {
    auto& filter = dynamic_cast<CKingdomFilterDlg&>(d);
    filter.FamilyList()->setCurrentRow(0);
    family = filter.FamilyList()->item(0)->text().toStdString();
    filter.accept();
    return filter.result();
  });
  dialog->OnPlants();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  const int plants = dialog->RemedyList()->count();
  EXPECT_GT(plants, 0);
  EXPECT_LT(plants, all);
  // The line is the family name followed by two blanks, and the comparison is exact, so the blanks
  // count.
  EXPECT_EQ(dialog->FilterLine()->text().toStdString(), family + "  ");
  // Filtering by one kingdom locks the other two until Reset, while Plants stays enabled so that
  // the list can be narrowed again, as the second run does.
  EXPECT_TRUE(dialog->Button(CRepToMatMedDlg::kPlants)->isEnabled());
  EXPECT_FALSE(dialog->Button(CRepToMatMedDlg::kAnimals)->isEnabled());
  EXPECT_FALSE(dialog->Button(CRepToMatMedDlg::kMinerals)->isEnabled());
  EXPECT_TRUE(dialog->isVisible());

  // A filter keeping nothing leaves the list as it was.
  modal.Queue([](QDialog& d) {
    auto& filter = dynamic_cast<CKingdomFilterDlg&>(d);
    filter.FamilyList()->setCurrentRow(filter.FamilyList()->count() - 1);
    // The type boxes are numbered from 1 to 12, not from 0.
    for (int type = 1; type <= 12; ++type) filter.TypeBox(type)->setChecked(true);
    filter.accept();
    return filter.result();
  });
  dialog->OnPlants();
  // Whether this combination keeps a remedy depends on the sample data, so the message is checked
  // just when one came. Either way the list can't be longer than the first plant filter left it.
  if (!prompter.Texts().empty()) {
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Selected combination does not have any remedies"});
  }
  EXPECT_LE(dialog->RemedyList()->count(), plants);

  // Reset undoes both filter runs at once: the count goes back to the full list and not to the
  // result of the first filter, and the locked kingdoms are open again.
  dialog->OnReset();
  EXPECT_EQ(dialog->RemedyList()->count(), all);
  EXPECT_TRUE(dialog->FilterLine()->text().isEmpty());
  EXPECT_TRUE(dialog->Button(CRepToMatMedDlg::kMinerals)->isEnabled());
}

// The messages pile up in the prompter and are compared once, in order. Clear and Clear All on the
// empty list give the first two, the second Nux-v the third, the double click on the remedy still
// current the fourth, and Clear with no row selected the last.
TEST_F(ExtractDialogsTest, SelectingRemediesAndItsMessages) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  dialog->OnClear();
  dialog->OnClearAll();
  Select(*dialog, {"Nux-v", "Staph", "Nux-v"});
  dialog->OnDblclkRemedyList();
  dialog->SelectedList()->clearSelection();
  dialog->OnClear();
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"No Remedies in Selected Remedy List", "No Remedies in Selected Remedy List",
                                      "Nux-v is already in Selected Remedy", "This drug is already selected",
                                      "Select the Remedy to Delete"}));
  // The refused duplicates must leave no trace: four attempts to add end in two entries, and the
  // count in the title agrees.
  EXPECT_EQ(Items(*dialog->SelectedList()), (std::vector<std::string>{"Nux-v", "Staph"}));
  EXPECT_EQ(dialog->SelectedGroup()->title().toStdString(), "Selected Remedy [2]");
  // Clear takes out the current row alone. Row 1 is Staph, so Nux-v is left for Clear All.
  dialog->SelectedList()->setCurrentRow(1);
  dialog->OnClear();
  EXPECT_EQ(Items(*dialog->SelectedList()), std::vector<std::string>{"Nux-v"});
  dialog->OnClearAll();
  EXPECT_EQ(dialog->SelectedList()->count(), 0);

  // Marks: "5" unchecks All; unchecking it checks All again.
  QCheckBox* five = dialog->Check(CRepToMatMedDlg::kFirstMark + 4);
  five->click();
  EXPECT_FALSE(dialog->Check(CRepToMatMedDlg::kFirstMark + 5)->isChecked());
  five->click();
  EXPECT_TRUE(dialog->Check(CRepToMatMedDlg::kFirstMark + 5)->isChecked());

  // Compare needs two selected remedies.
  prompter.Clear();
  // Clear All left Selected Remedy empty, so the click is refused: the message comes and the box
  // must be unchecked again, or a later Convert would start with a mode that can't run.
  dialog->Check(CRepToMatMedDlg::kCompare)->click();
  EXPECT_FALSE(dialog->Check(CRepToMatMedDlg::kCompare)->isChecked());
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"Please select minimum two remedies for Compare Materia Medica"});
}

// A Convert without a mode is refused first. The second run has one chapter and two modes, so it
// opens 1 x 2 = 2 views, Complete before Compare.
TEST_F(ExtractDialogsTest, ConvertOpensAComparisonViewPerChapterAndMode) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  dialog->OnConvert();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please select options for Materia Medica"});
  ConvertCompleteAndCompare(*dialog);
  EXPECT_FALSE(dialog->isVisible());
  std::vector<CCompareView*> views = Views();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->Result()->Mode(), ExtractMode::Complete);
  EXPECT_EQ(views[1]->Result()->Mode(), ExtractMode::Compare);
  // 3 is binary 11, so the two lowest grade bits are set.
  EXPECT_EQ(views[0]->Result()->Selection().gradeMask, 3u);
  EXPECT_EQ(views[0]->Result()->SlotRemedyNames(), (std::vector<std::string>{"Nux-v", "Staph"}));
  EXPECT_EQ(views[1]->RemedyNames(), (std::vector<std::string>{"Nux-v", "Staph"}));
  // A view opened from this dialog carries -1, whereas one run from the saved lists carries 1 for
  // Convert and 2 for Group Symptom.
  EXPECT_EQ(views[1]->Origin().m_nExtractOrigin, -1);

  // Closing the last view by the command shows the dialog again.
  for (CCompareView* view : views)
    platform::MdiChildFrame::Of(view)->SendCommand(platform::MdiChildFrame::kCloseCommand);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
}

// Window > Close All closes the comparison views as the program's own doing: the dialog stays away.
TEST_F(ExtractDialogsTest, CloseAllLeavesTheConvertDialogClosed) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  ConvertCompleteAndCompare(*dialog);
  ASSERT_EQ(Views().size(), 2u);
  ASSERT_FALSE(dialog->isVisible());
  // Brings the command states up to date first, so that Close All runs against the two views now
  // open.
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kCloseAll));
  // Lets queued events run before the checks, so that a dialog shown with a delay would be caught
  // as well.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Views().empty());
  // The windows and the count kept in Runs() are two separate records, and both have to reach
  // zero.
  EXPECT_EQ(host->Runs().m_nCompareViews, 0);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ExtractDialogsTest, SingleRemedyModesAndSingleDrug) {
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  Select(*dialog, {"Nux-v", "Ars", "Staph"});
  dialog->Check(CRepToMatMedDlg::kCreate)->setChecked(true);
  // Three remedies in the list are not enough for Create, which needs one row chosen. Without it
  // Convert gives its message and opens nothing; with row 1 the view has the single slot "Ars".
  dialog->SelectedList()->clearSelection();
  dialog->OnConvert();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please choose one remedy from Selected Remedy"});
  dialog->SelectedList()->setCurrentRow(1);
  dialog->OnConvert();
  std::vector<CCompareView*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->Result()->Mode(), ExtractMode::Create);
  EXPECT_EQ(views[0]->Result()->SlotRemedyNames(), std::vector<std::string>{"Ars"});

  // Single Drug runs mode 7 alone, whatever Selected Remedy holds.
  dialogs->ShowDialog(false);
  dialog->Button(CRepToMatMedDlg::kSingleDrug)->click();
  views = Views();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1]->Result()->Mode(), ExtractMode::SingleRemedyRubrics);
  EXPECT_GT(views[1]->Result()->RowCount(), 0);
}

// Both dialogs are the same class. The object name, the missing Single Drug button and the Group
// With edit set this one apart, and it opens with no remedy selected and no full name.
TEST_F(ExtractDialogsTest, GroupSymptomsByAMinimumOfRemedies) {
  CRepToMatMedDlg* dialog = OpenDialog(true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName().toStdString(), "CGroupSymptomDlg");
  EXPECT_TRUE(dialog->RemedyList()->selectedItems().isEmpty());
  EXPECT_TRUE(dialog->Edit(CRepToMatMedDlg::kFullName)->text().isEmpty());
  EXPECT_EQ(dialog->Control(CRepToMatMedDlg::kSingleDrug), nullptr);
  QLineEdit* groupWith = dialog->Edit(CRepToMatMedDlg::kGroupWith);
  EXPECT_EQ(groupWith->text().toStdString(), "0");
  // Nothing is selected yet, so this gives the first of the five messages compared below.
  dialog->OnConvert();
  Select(*dialog, {"Nux-v", "Staph", "Ign"});
  // The minimum follows the number of selected remedies, from 0 to 3 here.
  EXPECT_EQ(groupWith->text().toStdString(), "3");
  EXPECT_EQ(groupWith->selectedText().toStdString(), "3") << "typing replaces the minimum";
  // Goes through the Add button's path with a remedy that is already selected. Its message ends in
  // "Selected Remedy List", unlike the one in the Convert dialog.
  dialog->Edit(CRepToMatMedDlg::kAbbreviation)->setText("Ign");
  dialog->OnAdd();
  const std::string limits = "In Group With option minimum 1 and maximum 3 Remedies can be selected";
  // With three remedies selected the minimum may be 1 to 3. "4" lies above, "0" below and the
  // empty text is no number; all three get the same message and open no view.
  for (const char* typed : {"4", "0", ""}) {
    groupWith->setText(typed);
    dialog->OnConvert();
  }
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Please Add minimum two Remedies from Remedy List to Selected Remedy",
                                      "Ign is already in Selected Remedy List", limits, limits, limits}));
  EXPECT_TRUE(Views().empty());

  // 2 lies inside 1 to 3, so this run goes through. No mode box was checked: a grouped extract has
  // the mode Compare all the same.
  groupWith->setText("2");
  dialog->OnConvert();
  std::vector<CCompareView*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  const CRepExtractor& result = *views[0]->Result();
  EXPECT_TRUE(result.IsGrouped());
  EXPECT_EQ(result.Selection().groupMinimum, 2);
  EXPECT_EQ(result.Mode(), ExtractMode::Compare);
  EXPECT_TRUE(views[0]->Origin().m_bGroupSymptoms);
}

}  // namespace
}  // namespace lumetra::cmptest
