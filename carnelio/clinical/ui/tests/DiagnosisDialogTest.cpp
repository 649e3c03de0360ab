// The diagnosis dialog and the diagnosis history on a database and list of their own: a visit day's row edited
// or added, the list completed, extended and shortened, the history sorted, searched, changed and deleted.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"

namespace carnelio {
using namespace suite;
namespace {

namespace fs = std::filesystem;
using platform::db::DateTime;

// Today's date at a fixed hour, so a stored visit can be compared whole: Today(8) is 08:00:00, and
// a save that put the current time in its place would be noticed.
DateTime Today(int hour = 10) {
  const QDate d = QDate::currentDate();
  return {d.year(), d.month(), d.day(), hour, 0, 0};
}

// Gives each test its own patient database and diagnosis list, with patient 7 as the current one.
// The database is an optional because it can be opened only after the constructor has made the
// folders, and it is declared after the temporary folder so that it closes before the folder is
// removed. Prompts and modal dialogs are scripted, so no test waits for a user.
class Diagnoses : public ::testing::Test {
 protected:
  Diagnoses() {
    fs::create_directories(tmp / "root" / "Patdata");
    fs::create_directories(tmp / "root" / "datfile");
    // A colon ends each name. Asthma stands here twice: the dialog shows it once, yet the file
    // still holds both after the list has been edited.
    platform::AtomicWriteFile(List(), "Asthma:Asthma:Common Cold:Cold:Cough:Fever:");
    db.emplace(platform::db::OpenPatientDatabase(tmp / "root", platform::db::OpenMode::CreateIfMissing));
    context.m_szDataRoot = (tmp / "root").string();
    context.m_strActivePhysicianId = "1";
    context.m_strActivePhysicianName = "Dr. Anselm Darrow";
    context.m_strPatRegNo = "7";
    db->Exec("INSERT INTO PBNEW (REG_NO, IDDR) VALUES (7, 1), (8, 1)");  // the patients the diagnoses belong to
    db->Exec("INSERT INTO PHYSIDAT (IDDR) VALUES (1)");                 // and their physician
    context.m_strPatFirstName = "Lena";
    context.m_strPatLastName = "Fairholm";
  }
  fs::path List() const { return tmp / "root" / "datfile" / "diaglst.dat"; }
  std::vector<DiagnosisRecord> Rows(long regNo = 7) {
    // Queries the database afresh on each call, so it gives what was really stored. Rows come
    // oldest visit first, which the tests rely on when they index them.
    return CDiagSet(*db).Select(regNo, std::nullopt, DiagnosisSort::VisitDate);
  }
  // Runs the dialog; `whileOpen` works it like a user and gives how it ends.
  int Run(const std::function<int(CDiagnosisDlg&)>& whileOpen, const DateTime* locked = nullptr) {
    CDiagnosisDlg dialog(context, *db, nullptr, [this](const DiagnosisValues& v) { previews.push_back(v); });
    if (locked) {
      dialog.SetVisitDate(*locked);
      dialog.SetModify(1);
    }
    // Queued before DoModal, which does not return until the script has ended the dialog; the
    // script's return value is the dialog's result.
    modal.Queue([&](QDialog&) { return whileOpen(dialog); });
    return dialog.DoModal();
  }
  template <typename T>
  static T* Find(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // The edits are numbered from 1 in their object names, so n = 2 finds "diagnosis2".
  static QLineEdit* Edit(QWidget& w, int n) { return Find<QLineEdit>(w, ("diagnosis" + std::to_string(n)).c_str()); }
  // Types into diagnosis edit n (1 to 3) and leaves it.
  static void TypeDiagnosis(CDiagnosisDlg& dialog, int n, const char* text) {
    Edit(dialog, n)->clear();
    QTest::keyClicks(Edit(dialog, n), text);
    // Sending keys does not move the focus, so leaving the edit, which completes or refuses the
    // text, is called directly. The dialog counts edits from 0, hence n - 1.
    dialog.OnDiagnosisLeft(n - 1);
  }
  static void Press(QWidget& w, const char* button) { Find<QPushButton>(w, button)->click(); }
  static QStringList Shown(QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
  }

  platform::TempDir tmp;
  std::optional<platform::db::Database> db;
  CarnelioContext context;
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
  std::vector<DiagnosisValues> previews;
};

TEST_F(Diagnoses, WithoutAPatientTheDialogIsNotShown) {
  context.m_strPatRegNo.clear();
  // The script is queued but not run: the result is 0 and the runner counts no dialog, so the
  // check for a patient comes before the dialog is shown.
  EXPECT_EQ(Run([](CDiagnosisDlg&) { return int(QDialog::Accepted); }), 0);
  EXPECT_EQ(modal.Runs(), 0);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0].rfind("Please Select a Patient to see its Information", 0), 0u);
}

TEST_F(Diagnoses, TodaysRowIsEditedNotDoubled) {
  // A row for today already exists, so the dialog opens on it and its save must update that row
  // instead of adding a second.
  CDiagSet(*db).AddNew({7, 1, Today(8), "Asthma", "Ars", 0}, {1});
  EXPECT_EQ(Run([&](CDiagnosisDlg& d) {
              EXPECT_EQ(Shown(*Find<QListWidget>(d, "diagnosisList")),
                        (QStringList{"Asthma", "Cold", "Common Cold", "Cough", "Fever"}));
              EXPECT_EQ(Edit(d, 1)->text(), "Asthma");
              EXPECT_FALSE(Find<QPushButton>(d, "saveButton")->isEnabled()) << "nothing changed yet";
              TypeDiagnosis(d, 2, "COU");  // three letters in any case complete to the listed name
              EXPECT_EQ(Edit(d, 2)->text(), "Cough");
              // Completes to Asthma, which edit 1 already holds, so the edit is emptied and the
              // first message appears. "Xyz" matches no listed name and is emptied with the
              // second.
              TypeDiagnosis(d, 3, "ast");
              EXPECT_EQ(Edit(d, 3)->text(), "");
              TypeDiagnosis(d, 3, "Xyz");
              EXPECT_EQ(Edit(d, 3)->text(), "");
              // Preview takes the values as they stand in the edits, before anything is saved, and
              // leaves the dialog open for the save that follows.
              Press(d, "previewButton");
              Press(d, "saveButton");
              return d.result();
            }),
            int(QDialog::Accepted));
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Diagnosis already added",
                                      "Diagnosis 'Xyz' does not exist. \nPlease correct the Diagnosis or \nIf you wish "
                                      "to use this diagnosis first add it to the diagnosis list."}));
  const std::vector<DiagnosisRecord> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // The chosen names are joined with " : " and the empty third edit adds nothing, not even a
  // separator.
  EXPECT_EQ(rows[0].diag1, "Asthma : Cough");
  EXPECT_EQ(rows[0].remedy, "");
  // The visit keeps its original time; saving does not move it to the moment of the save.
  EXPECT_EQ(rows[0].vstDate, Today(8));
  ASSERT_EQ(previews.size(), 1u);
  // Index 1 is the second edit, as the values count from 0.
  EXPECT_EQ(previews[0].diagnoses[1], "Cough");
}

TEST_F(Diagnoses, APastDayWithoutARowGetsOneOnThatDay) {
  const QDate past = QDate::currentDate().addDays(-10);
  // Today's row makes the dialog open with Asthma in edit 1, so the empty edit seen after the date
  // change proves that the day was looked up again.
  CDiagSet(*db).AddNew({7, 1, Today(8), "Asthma", "", 0}, {1});
  Run([&](CDiagnosisDlg& d) {
    Find<QDateEdit>(d, "visitDate")->setDate(past);
    EXPECT_EQ(Edit(d, 1)->text(), "") << "a day without a row shows no diagnoses";
    // Refused with a message, and the dialog stays open for the steps below.
    Press(d, "saveButton");  // nothing entered
    // The list works for the edit last in use; a name already chosen is refused.
    d.OnDiagnosisFocus(1);
    auto* list = Find<QListWidget>(d, "diagnosisList");
    // Row 4 of the sorted list is Fever, after Asthma, Cold, Common Cold and Cough. It goes to
    // edit 2, whose index 1 was given as the one in use; the second try brings the "already added"
    // message.
    list->setCurrentRow(4);
    d.OnListDoubleClicked();
    list->setCurrentRow(4);
    d.OnListDoubleClicked();
    EXPECT_EQ(Edit(d, 2)->text(), "Fever");
    Press(d, "saveButton");
    return d.result();
  });
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Please enter at least one Diagnosis.", "Diagnosis already added"}));
  const std::vector<DiagnosisRecord> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(QDate(rows[0].vstDate.year, rows[0].vstDate.month, rows[0].vstDate.day), past);
  // Fever was in the second edit with the first one empty; the saved text has no leading
  // separator.
  EXPECT_EQ(rows[0].diag1, "Fever");
  EXPECT_EQ(rows[1].diag1, "Asthma");

  // A day after today goes back to today: today's row is shown and is the one saved.
  Run([&](CDiagnosisDlg& d) {
    Find<QDateEdit>(d, "visitDate")->setDate(QDate::currentDate().addDays(3));
    EXPECT_EQ(Find<QDateEdit>(d, "visitDate")->date(), QDate::currentDate());
    EXPECT_EQ(Edit(d, 1)->text(), "Asthma");
    TypeDiagnosis(d, 2, "com");
    Press(d, "saveButton");
    return d.result();
  });
  // Still two rows: the save after the date fell back to today went into today's row.
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[1].diag1, "Asthma : Common Cold");
}

TEST_F(Diagnoses, TheListIsExtendedAndShortened) {
  const std::string before = platform::ReadFileText(List());
  Run([&](CDiagnosisDlg& d) {
    // The inner script is queued from within the outer one, just before the button that opens the
    // inner dialog. Pressing the button returns only when that dialog has ended.
    modal.Queue([&](QDialog& add) {
      EXPECT_EQ(add.windowTitle(), "Add Diagnosis");
      // The list file ends each name with a colon, so this name would be read back as two.
      Find<QLineEdit>(add, "newDiagnosisEdit")->setText("Hay: Fever");
      Press(add, "saveButton");
      EXPECT_EQ(Find<QLineEdit>(add, "newDiagnosisEdit")->text(), "Hay: Fever") << "nothing typed is lost";
      Find<QLineEdit>(add, "newDiagnosisEdit")->setText("Hay Fever");
      Press(add, "saveButton");
      return add.result();
    });
    Press(d, "addDiagButton");
    modal.Queue([&](QDialog& add) {
      // Differs from the listed Cough in case alone and is still refused as a duplicate.
      Find<QLineEdit>(add, "newDiagnosisEdit")->setText("cough");
      Press(add, "saveButton");
      return add.result();
    });
    Press(d, "addDiagButton");
    auto* list = Find<QListWidget>(d, "diagnosisList");
    EXPECT_TRUE(Shown(*list).contains("Hay Fever"));
    list->setCurrentRow(int(Shown(*list).indexOf("Cold")));
    // The answer has to be waiting before the button is pressed, because the question is asked
    // during the press.
    prompts.Queue(platform::PromptAnswer::Yes);
    Press(d, "removeButton");
    EXPECT_EQ(Shown(*list), (QStringList{"Asthma", "Common Cold", "Cough", "Fever", "Hay Fever"}));
    // Row -1 clears the current item, so Remove has nothing to work on and shows a message instead
    // of asking.
    list->setCurrentRow(-1);
    Press(d, "removeButton");
    return int(QDialog::Rejected);
  });
  // List changes reach the file even though the dialog ends as rejected; cancelling holds back the
  // visit's row, not the list. Both Asthma entries are still there.
  EXPECT_EQ(platform::ReadFileText(List()), "Asthma:Asthma:Common Cold:Cough:Fever:Hay Fever:");
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{
                                 "A diagnosis name cannot contain ':'.", "Diagnosis already in list",
                                 "Are you sure you want to delete diagnosis 'Cold'", "Please select item to delete."}));
  EXPECT_TRUE(Rows().empty()) << "Cancel saves nothing";
}

TEST_F(Diagnoses, TheHistorySortsSearchesChangesAndDeletes) {
  CDiagSet rows(*db);
  rows.AddNew({7, 1, DateTime{2024, 1, 5, 9, 0, 0}, "Fever", "", 0}, {1});
  rows.AddNew({7, 1, DateTime{2024, 2, 9, 9, 0, 0}, "Asthma : Cough", "", 0}, {1});
  rows.AddNew({7, 1, DateTime{2024, 3, 1, 9, 0, 0}, "Common Cold", "", 0}, {1});
  // Another patient with a visit on the same day as one of patient 7's. It must not appear in the
  // view, and must still be there after the delete below.
  rows.AddNew({8, 1, DateTime{2024, 2, 9, 9, 0, 0}, "Eczema", "", 0}, {1});
  int historyPreviews = 0;
  CDiagHistView view(context, *db, nullptr, nullptr, [&] { ++historyPreviews; });
  view.resize(800, 600);
  view.show();
  auto* list = Find<QTreeWidget>(view, "historyList");
  auto column = [&](int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
    return out;
  };
  auto selected = [&] { return list->currentItem() ? list->currentItem()->text(0) : QString(); };
  // The view opens with the latest visit first and that row selected.
  EXPECT_EQ(column(0), (QStringList{"01-03-2024", "09-02-2024", "05-01-2024"}));
  EXPECT_EQ(selected(), "01-03-2024");
  // The first press of Visit Date sorts latest first, the next oldest first.
  Press(view, "visitDateButton");
  EXPECT_EQ(column(0), (QStringList{"01-03-2024", "09-02-2024", "05-01-2024"}));
  Press(view, "visitDateButton");
  EXPECT_EQ(column(0), (QStringList{"05-01-2024", "09-02-2024", "01-03-2024"}));
  // The diagnosis button begins with ascending order and turns it round on the next press, where
  // the date button begins with the latest.
  Press(view, "diagnosisButton");
  EXPECT_EQ(column(1), (QStringList{"Asthma : Cough", "Common Cold", "Fever"}));
  Press(view, "diagnosisButton");
  EXPECT_EQ(column(1), (QStringList{"Fever", "Common Cold", "Asthma : Cough"}));

  // The search ignores case and looks inside the text: "OUG" is found in "Asthma : Cough", the
  // visit of 9 February.
  QTest::keyClicks(Find<QLineEdit>(view, "searchEdit"), "OUG");
  EXPECT_EQ(selected(), "09-02-2024");
  // Selects the Fever visit, which the modify step below then works on.
  Find<QDateEdit>(view, "searchDate")->setDate(QDate(2024, 1, 5));
  EXPECT_EQ(selected(), "05-01-2024");
  Find<QDateEdit>(view, "searchDate")->setDate(QDate(2024, 1, 6));
  EXPECT_EQ(selected(), "05-01-2024") << "a day without a row leaves the selection";

  // Modify: the dialog opens on the visit with its date locked; the saved text replaces the cell.
  modal.Queue([&](QDialog& dialog) {
    EXPECT_FALSE(Find<QDateEdit>(dialog, "visitDate")->isEnabled());
    EXPECT_EQ(Find<QDateEdit>(dialog, "visitDate")->date(), QDate(2024, 1, 5));
    EXPECT_EQ(Edit(dialog, 1)->text(), "Fever");
    // The view creates this dialog itself and the runner hands it over as a plain QDialog, so the
    // cast is needed to reach the diagnosis edits.
    TypeDiagnosis(static_cast<CDiagnosisDlg&>(dialog), 2, "ast");
    Press(dialog, "saveButton");
    return dialog.result();
  });
  view.OnModify();
  EXPECT_EQ(list->currentItem()->text(1), "Fever : Asthma");
  // Index 0 is the visit of 5 January, the oldest, whatever order the view shows.
  EXPECT_EQ(Rows()[0].diag1, "Fever : Asthma");
  EXPECT_EQ(Rows().size(), 3u);

  // Delete asks, then takes exactly that row; the row after it is chosen.
  list->setCurrentItem(list->topLevelItem(1));
  // The list is still in descending order of diagnosis, so item 1 is Common Cold of 1 March, the
  // date the question names. Answering No first shows that nothing goes without consent.
  prompts.Queue(platform::PromptAnswer::No);
  Press(view, "deleteButton");
  EXPECT_EQ(Rows().size(), 3u);
  prompts.Queue(platform::PromptAnswer::Yes);
  Press(view, "deleteButton");
  EXPECT_EQ(prompts.Texts().back(), "Are you sure you want to delete the Diagnosis dated '01 - Mar - 2024'");
  EXPECT_EQ(column(1), (QStringList{"Fever : Asthma", "Asthma : Cough"}));
  EXPECT_EQ(selected(), "09-02-2024");
  EXPECT_EQ(Rows().size(), 2u);
  // Patient 8's visit, on the same day as a remaining one, is untouched.
  EXPECT_EQ(Rows(8).size(), 1u);
  Press(view, "previewButton");
  EXPECT_EQ(historyPreviews, 1);

  // No current patient: an empty list whose commands wait.
  context.m_strPatRegNo.clear();
  // Clearing the number alone does not change the list; the view reads the context again when it
  // is shown.
  view.hide();
  view.show();
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_FALSE(Find<QPushButton>(view, "modifyButton")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(view, "previewButton")->isEnabled());
}

}  // namespace
}  // namespace carnelio
