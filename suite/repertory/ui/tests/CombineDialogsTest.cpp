// The combine dialogs over a hand-made remedy table and combined-symptom book: browsing, Combine with its
// name check, Record and Save through the host, Delete, Cancel, and the reference dialog.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/tests/ChapterFixture.h"
#include "suite/repertory/ui/CCombineReferenceDlg.h"
#include "suite/repertory/ui/CCombineSymptomsDlg.h"
#include "suite/repertory/ui/CCombinedNameDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace suite {
namespace {

// Each pair reads as grade, then remedy number: {2, 0} is Acon at grade 2 in the table of
// FakeHost.
std::string Entries(std::initializer_list<RemedyEntry> entries) {
  return EncodeRemedyEntries(std::vector<RemedyEntry>(entries));
}

// One call of FakeHost::Record, kept whole so that a test can compare the text, the encoded
// remedies and the kind.
struct Recorded {
  std::string text, bytes;
  CombinedKind kind;
};

// Acon 0, Calc 1, Nat-m 2; a combined-symptom book holding "2 [CO] Ear: ".
class FakeHost : public CombineHost {
 public:
  // The path cache is cleared first because each host has a temporary folder of its own, and a
  // path remembered from an earlier host would not belong to it.
  FakeHost() {
    platform::ClearDataPathCache();
    // Names stand in cells of ten characters and the cell gives the number: Calc starts at
    // character 10 and is remedy 1, Nat-m at 20 and is remedy 2. Changing the padding would shift
    // the numbers.
    fixture::WriteFile(tmp.Path() / "Datfile" / "DRUG.DAT", "Acon.     Calc      Nat-m     ");
    fixture::WriteFile(tmp.Path() / "Datfile" / "FullDrug.txt",
                       "Acon*Aconitum napellus\r\nCalc*Calcarea carbonica\r\nNat-m*Natrum muriaticum\r\n");
    fixture::ChapterFiles book = fixture::OneRecordChapter();
    // The fixture's own record is dropped and the content rebuilt, so that the book holds just the
    // one symptom the name check has to find.
    book.newFile.clear();
    fixture::Put16(book.newFile, 1);
    // The three bytes are one remedy entry: the digit 1 is the grade, and 33, 34 is the number of
    // Acon, as in the reference lines of the last test.
    book.newFile += fixture::Record(37, 0, 2, 0, 2, 1, fixture::Bytes({'1', 33, 34}), 2, "2 [CO] Ear: ");
    fixture::WriteChapter(tmp.Path() / "repdata" / "Combsym" / "Combsym", book);
    // Built last, once both drug files are in their folder.
    table = std::make_unique<CRemedyTable>(tmp.Path());
  }
  const CRemedyTable& Remedies() const override { return *table; }
  CombineStore Store() const override { return {tmp.Path() / "repdata", tmp.Path() / "LumetraD.ini"}; }
  std::vector<std::string> RecordRefusals(const std::string&, const std::string&) override { return refusals; }
  void Record(const std::string& text, const std::string& bytes, CombinedKind kind) override {
    recorded.push_back({text, bytes, kind});
  }
  void Help(unsigned long) override {}

  platform::TempDir tmp;
  std::unique_ptr<CRemedyTable> table;
  // The answer of RecordRefusals; leaving it empty lets a recording go through.
  std::vector<std::string> refusals;
  std::vector<Recorded> recorded;
};

// Takes the rows in the order they are displayed, so comparing with a vector checks the sorting as
// well as the content.
std::vector<std::string> Column(QTreeWidget* list, int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    texts.push_back(list->topLevelItem(i)->text(column).toStdString());
  return texts;
}

// Names the combined symptom in the name dialog the Combine button runs.
platform::ModalHandler Name(const char* name, CombinedKind kind = CombinedKind::Other) {
  // The handler keeps the bare pointer, so the string must live until the dialog has run. The cast
  // throws if a dialog of another class is run, which stops a test that queued its handlers in the
  // wrong order.
  return [name, kind](QDialog& d) {
    auto& dialog = dynamic_cast<CCombinedNameDlg&>(d);
    dialog.NameEdit()->setText(name);
    dialog.KindButton(kind)->setChecked(true);
    dialog.accept();
    return dialog.result();
  };
}

class CombineDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two rubrics share Acon, at grades 2 and 3, and each has one remedy the other lacks, so a
    // merge shows both the highest grade and the rubric count.
    selection.Add("Mind - fear", Entries({{2, 0}, {1, 2}}));
    selection.Add("Mind - anxiety", Entries({{3, 0}, {2, 1}}));
  }
  FakeHost host;
  CombineSelection selection;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

TEST_F(CombineDialogTest, BrowsesThenCombinesToTheHighestGrade) {
  CCombineSymptomsDlg dialog(host, selection);
  EXPECT_EQ(dialog.SelectedLabel()->text(), "Selected Symptoms: 2");
  EXPECT_TRUE(dialog.CombineButton()->isEnabled());
  EXPECT_FALSE(dialog.RecordButton()->isEnabled());
  // The first rubric is current when the dialog opens, and the remedy list follows the current row
  // until the rubrics are combined.
  EXPECT_EQ(Column(dialog.RemedyList(), 0), (std::vector<std::string>{"Acon", "Nat-m"}));
  dialog.RubricList()->setCurrentRow(1);
  EXPECT_EQ(Column(dialog.RemedyList(), 0), (std::vector<std::string>{"Acon", "Calc"}));
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-combine-symptoms")));

  // The handler has to be queued before OnCombine, which runs the name dialog before it returns.
  runner.Queue(Name("Fear and anxiety"));
  dialog.OnCombine();
  ASSERT_TRUE(dialog.IsCombined());
  EXPECT_EQ(dialog.CombinedName(), "[CO] Fear and anxiety: ");
  // Column 1 is the grade and column 2 the number of rubrics. Acon has grades 2 and 3, so it shows
  // 3 and 2; Calc comes from anxiety alone and shows 2 and 1; Nat-m comes from fear alone and
  // shows 1 and 1.
  EXPECT_EQ(Column(dialog.RemedyList(), 0), (std::vector<std::string>{"Acon", "Calc", "Nat-m"}));
  EXPECT_EQ(Column(dialog.RemedyList(), 1), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Column(dialog.RemedyList(), 2), (std::vector<std::string>{"2", "1", "1"}));
  EXPECT_EQ(dialog.TotalLabel()->text(), " Total Remedies : 3");
  // The two rubrics have given way to the one combined symptom.
  EXPECT_EQ(dialog.RubricList()->count(), 1);
  EXPECT_TRUE(dialog.RecordButton()->isEnabled());
  EXPECT_TRUE(dialog.SaveButton()->isEnabled());
  for (QPushButton* off : {dialog.CombineButton(), dialog.AddMoreButton(), dialog.DeleteButton()})
    EXPECT_FALSE(off->isEnabled());
  dialog.SortButton(RemedySort::Remedy)->click();  // re-merges all rubrics, by name
  EXPECT_EQ(Column(dialog.RemedyList(), 0), (std::vector<std::string>{"Acon", "Calc", "Nat-m"}));
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-combine-symptoms-combined")));
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(CombineDialogTest, OneRubricIsNotCombined) {
  // Texts and remedy bytes are parallel vectors, so a rubric has to be taken out of both.
  selection.texts.pop_back();
  selection.remedyBytes.pop_back();
  CCombineSymptomsDlg dialog(host, selection);
  EXPECT_FALSE(dialog.CombineButton()->isEnabled());
  // Called directly, since clicking a disabled button does nothing; the handler has a check of its
  // own and stops before it runs the name dialog.
  dialog.OnCombine();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please select more symptom(s) to combine"}));
  EXPECT_EQ(runner.Runs(), 0);
}

TEST_F(CombineDialogTest, NameDialogRefusesEmptyExistingAndDollarNames) {
  // The dialog knows no book itself and asks this callback whether a name is taken.
  CCombinedNameDlg dialog([this](const std::string& text) {
    return CombinedRecordExists(CombinedChapterPaths(host.Store().repdataRoot), text);
  });
  dialog.accept();
  dialog.NameEdit()->setText("Ear $ nose");  // "$" would split its own reference lines
  dialog.accept();
  // Rejected is also the result a dialog has before it is finished, so this shows that accept()
  // refused both names and left the dialog unfinished.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Differs from the stored name only in case, so the check has to ignore case. A name that is
  // taken is also cleared from the field.
  dialog.NameEdit()->setText("EAR");  // the book holds "2 [CO] Ear: "
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
  dialog.NameEdit()->setText("Nose");
  dialog.KindButton(CombinedKind::Mind)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The colon and space that end a combined symptom's text are not part of the name here;
  // CCombineSymptomsDlg gives the name with them.
  EXPECT_EQ(dialog.CombinedName(), "[CO] Nose");
  EXPECT_EQ(dialog.Kind(), CombinedKind::Mind);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please give a name to Combined Symptom",
                                                        "A Combined Symptom name may not contain \"$\".",
                                                        "Symptom with same name exists in Combined Symptom "
                                                        "Repertory.\nPlease change the Symptom Name."}));
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-combined-name")));
}

TEST_F(CombineDialogTest, RecordAndSaveGoThroughTheHostAndTheBook) {
  struct Case {
    bool save;
    platform::PromptAnswer answer;  // to "save also" after Record, "record also" after Save
    bool recorded, stored;
  };
  // Record answered with No only records, Record answered with Yes records and stores, and Save
  // answered with No only stores.
  for (const Case& c :
       {Case{false, platform::PromptAnswer::No, true, false}, Case{false, platform::PromptAnswer::Yes, true, true},
        Case{true, platform::PromptAnswer::No, false, true}}) {
    SCOPED_TRACE(std::to_string(c.save) + " " + std::to_string(int(c.answer)));
    // A copy for each case, because finishing the dialog empties the selection it was given and
    // the next case needs both rubrics again.
    CombineSelection chosen = selection;
    host.recorded.clear();
    prompter.Clear();
    // The book is shared by all cases, so each one needs a name that has not been stored yet: the
    // first is "Combined 0" followed by the number of its answer.
    const std::string name = "Combined " + std::to_string(c.save) + std::to_string(int(c.answer));
    CCombineSymptomsDlg dialog(host, chosen);
    runner.Queue(Name(name.c_str(), CombinedKind::General));
    dialog.OnCombine();
    prompter.Queue(c.answer);
    c.save ? dialog.OnSave() : dialog.OnRecord();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(chosen.Count(), 0u);
    ASSERT_EQ(host.recorded.size(), c.recorded ? 1u : 0u);
    if (c.recorded) {
      EXPECT_EQ(host.recorded[0].text, "[CO] " + name + ": ");
      // The merged list in remedy order, with the highest grade of each remedy: Acon 3, Calc 2,
      // Nat-m 1.
      EXPECT_EQ(host.recorded[0].bytes, Entries({{3, 0}, {2, 1}, {1, 2}}));
      EXPECT_EQ(host.recorded[0].kind, CombinedKind::General);
    }
    // Makes the lookup below find the book's files afresh instead of through paths remembered from
    // before the save.
    platform::ClearDataPathCache();
    // The book keeps a symptom with its level in front, so "2 " goes before the text the host was
    // given.
    EXPECT_EQ(CombinedRecordExists(CombinedChapterPaths(host.Store().repdataRoot), "2 [CO] " + name + ": "), c.stored);
    // Without storing, the last text is the question that was answered, so the list is not empty
    // and back() can be used in each case.
    EXPECT_EQ(prompter.Texts().back() == "Selected symptoms successfully combined", c.stored);
  }
}

TEST_F(CombineDialogTest, RefusedRecordingKeepsTheDialogOpen) {
  host.refusals = {"Symptom Already recorded"};
  CCombineSymptomsDlg dialog(host, selection);
  runner.Queue(Name("Fear"));
  dialog.OnCombine();
  // Both ways ask the host first. Each shows the refusal once and ends there, so nothing is
  // recorded and the selection stays as it was.
  dialog.OnRecord();
  dialog.OnSave();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Symptom Already recorded", "Symptom Already recorded"}));
  EXPECT_TRUE(host.recorded.empty());
  EXPECT_EQ(selection.Count(), 2u);
}

TEST_F(CombineDialogTest, DeleteAndCancelEmptyTheSelection) {
  {
    CCombineSymptomsDlg dialog(host, selection);
    prompter.Queue(platform::PromptAnswer::Yes);
    // The dialog works on the caller's selection and not on a copy, so the deleted rubric is gone
    // from `selection` at once.
    dialog.OnDelete();  // the first rubric
    EXPECT_EQ(selection.texts, (std::vector<std::string>{"Mind - anxiety"}));
    EXPECT_EQ(dialog.SelectedLabel()->text(), "Selected Symptoms: 1");
    EXPECT_FALSE(dialog.CombineButton()->isEnabled());
    prompter.Queue(platform::PromptAnswer::Yes);
    dialog.OnDelete();  // the last one closes the dialog
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.Texts().front(), "Do you want to Delete Mind - fear from Selected Symptoms list?");
  }
  selection.Add("Mind - fear", Entries({{1, 0}}));
  CCombineSymptomsDlg dialog(host, selection);
  // Cancelling empties the caller's selection too, although nothing was combined.
  dialog.reject();
  EXPECT_EQ(selection.Count(), 0u);
}

TEST(CombineReferenceDialog, ShowsTheRubricsOfOneCombinedSymptom) {
  FakeHost host;
  platform::ScriptedPrompter prompter;
  const std::string dollar = "3$!";  // grade 3, a "$" code byte
  fixture::WriteFile(host.tmp.Path() / "repdata" / "Combsym" / "Reference.txt",
                     "2 [CO] Fear: $Mind - fear$2!\"1!#\r\n2 [CO] Other: $Mind - other$1!\"\r\n"
                     "2 [CO] Fear: $Mind - fright$" +
                         dollar + "2!\"\r\n");
  platform::ClearDataPathCache();
  // Asked for without the level and with two spaces after the colon, and still found as "2 [CO]
  // Fear: ".
  CCombineReferenceDlg dialog("[CO] Fear:  ", host.Store().repdataRoot, *host.table);
  ASSERT_EQ(dialog.RubricList()->count(), 2);
  EXPECT_EQ(dialog.SymptomsLabel()->text(), "Symptoms (2)");
  EXPECT_EQ(dialog.RemediesLabel()->text(), "Remedies (2)");
  // The entry starts with grade 2, and the two characters after it give remedy 0, Acon.
  EXPECT_EQ(dialog.RemedyList()->item(0)->text(), "2: Acon");
  EXPECT_EQ(dialog.FullName()->toPlainText(), "Aconitum napellus");
  EXPECT_EQ(dialog.FullName()->palette().color(QPalette::Text), QColor(0, 0, 255));
  dialog.SearchEdit()->setText("ca");
  // QLineEdit sends textEdited only for a user's typing and not for setText, so the test sends it
  // itself. The search then moves to Calc, the first name starting with "ca".
  emit dialog.SearchEdit()->textEdited("ca");
  EXPECT_EQ(dialog.RemedyList()->currentRow(), 1);
  EXPECT_EQ(dialog.FullName()->toPlainText(), "Calcarea carbonica");

  dialog.RubricList()->setCurrentRow(1);  // its remedy bytes hold "$"
  EXPECT_EQ(dialog.RemediesLabel()->text(), "Remedies (2)");
  EXPECT_EQ(dialog.RemedyList()->item(0)->text().toStdString(), "3: ");  // a number the table does not have
  EXPECT_EQ(dialog.RemedyList()->item(1)->text(), "2: Acon");
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-combine-reference")));

  std::filesystem::remove(host.tmp.Path() / "repdata" / "Combsym" / "Reference.txt");
  // The path found for the first dialog must be forgotten, so that the second one looks for the
  // file and finds it missing.
  platform::ClearDataPathCache();
  CCombineReferenceDlg missing("[CO] Fear:", host.Store().repdataRoot, *host.table);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Error Opening Reference.txt file !"}));
  // The dialog is still built when the file is missing; it just has no rubrics.
  EXPECT_EQ(missing.RubricList()->count(), 0);
}

}  // namespace
}  // namespace suite
