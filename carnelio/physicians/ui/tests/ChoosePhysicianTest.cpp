/*
 * Drives the dialog that lists the physicians other than the active one, from sorting and
 * searching to Open and Delete. The fixture stores four physicians and builds the dialog over
 * them, and the tests act through its buttons or methods. Password dialogs are answered by
 * handlers queued on a ScriptedModalRunner, and message boxes by answers queued on prompts_, so
 * both must be queued before the press that opens them. Results are then checked in the list, the
 * context, the settings, the tables and the files on disk.
 */
#include <QTreeView>
#include <algorithm>
#include <fstream>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CurrentPatient.h"
#include "controls/ListCtrlEx.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/records/RecordDeletion.h"
#include "platform/gui/ModalRunner.h"

using carnelio::CChoosePhysicianDlg;
using platform::PromptAnswer;

namespace {

// Answers the password dialog with each password in turn, then cancels it.
std::function<int(QDialog&)> Passwords(std::vector<QString> tries) {
  // The list is captured by value because the handler runs later, when the password dialog opens,
  // and by then the argument is gone.
  return [tries](QDialog& password) {
    for (const QString& typed : tries) {
      Type(password, "passwordEdit", typed);
      Press(password, "okButton");
      if (password.result() == QDialog::Accepted) return int(QDialog::Accepted);
    }
    return int(QDialog::Rejected);
  };
}

}  // namespace

// Physician 1 is the active one and 2 the default one, so the two roles can be told apart. Only 3
// has a password that is not empty, and the two-digit id 12 shows whether ids sort as numbers.
class ChoosePhysician : public CarnelioTest {
 protected:
  ChoosePhysician() {
    AddPhysician(1, "Anselm", "Darrow");
    AddPhysician(2, "Pellam", "Oster");
    suite::PhysicianRecord r;
    r.iddr = 3;
    r.fname = "Ysolde";
    r.mname = "K";
    r.lname = "Marrin";
    suite::CPhySetDao(Db()).AddNew(r);
    AddPhysician(12, "Orla", "ostrow");
    for (long id : {1L, 2L, 12L}) SetPassword(id, "");
    SetPassword(3, "sample42");
    context_.m_strActivePhysicianId = "1";
    context_.m_szDataRoot = Root().string();
    context_.m_strPatRegNo = "5";
    // A patient is left open so that a change of physician has something to clear.
    carnelio::SetPatientOpen(context_, true);
    Settings().WriteString("Physician Info", "IDDR", "2");
    // Built after the rows and settings above, because its list is already filled when the tests
    // first read it.
    dialog_ = std::make_unique<CChoosePhysicianDlg>(context_, Db(), Settings(), nullptr, [this] { ++changes_; });
  }

  std::vector<std::string> Column(CChoosePhysicianDlg& dialog, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < dialog.Panel().RowCount(); ++row)
      cells.push_back(dialog.Panel().Text(row, column).toStdString());
    return cells;
  }

  int changes_ = 0;
  std::unique_ptr<CChoosePhysicianDlg> dialog_;
};

using Cells = std::vector<std::string>;

TEST_F(ChoosePhysician, ListsTheOtherPhysiciansNarrowsAndSorts) {
  // Physician 1 is missing because he is active, and 12 comes after 3, where a sort by text would
  // put it first.
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"2", "3", "12"}));
  // Each sort button alternates, starting ascending; the rows are read again.
  Press(*dialog_, "sortLastNameButton");
  EXPECT_EQ(Column(*dialog_, 3), (Cells{"Marrin", "Oster", "ostrow"}));
  Press(*dialog_, "sortLastNameButton");
  EXPECT_EQ(Column(*dialog_, 3), (Cells{"ostrow", "Oster", "Marrin"}));
  // Searching narrows in any letter case and never brings rows back.
  Type(*dialog_, "searchLastNameEdit", "o");
  // Both Oster and ostrow match while Marrin drops out, and the descending order of the last sort
  // is kept.
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"12", "2"}));
  Type(*dialog_, "searchLastNameEdit", "OSTR");
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"12"}));
  // "O" would match Oster as well, but the search works on the rows still listed, so 2 stays away
  // until Show All.
  Type(*dialog_, "searchLastNameEdit", "O");
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"12"}));
  Press(*dialog_, "showAllButton");
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"2", "3", "12"}));
  // Show All has left the ids ascending, so this press turns them round to 12, 3, 2.
  Press(*dialog_, "sortIdButton");
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"12", "3", "2"}));
}

TEST_F(ChoosePhysician, MakeActiveNeedsThePasswordAndClearsTheCurrentPatient) {
  platform::ScriptedModalRunner modal;
  dialog_->Panel().SelectRow(1);  // 3, Ysolde K Marrin
  // One wrong try and then Cancel: the active physician and the patient number must stay as they
  // were.
  modal.Queue(Passwords({"wrong"}));
  dialog_->MakeActive();
  EXPECT_EQ(context_.m_strActivePhysicianId, "1");
  EXPECT_EQ(context_.m_strPatRegNo, "5");
  EXPECT_NE(dialog_->result(), QDialog::Accepted);

  modal.Queue(Passwords({"sample42"}));
  dialog_->MakeActive();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(context_.m_strActivePhysicianId, "3");
  EXPECT_EQ(context_.m_strActivePhysicianName, "Dr. Ysolde K Marrin");
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "3");
  EXPECT_EQ(Setting("Active Physician", "Name"), "Dr. Ysolde K Marrin");
  // The open patient is cleared along with the switch, so the new physician does not start with
  // the registration number 5 of the previous one.
  EXPECT_EQ(context_.m_strPatRegNo, "");
  EXPECT_EQ(context_.m_bPatientOpen, 0);
  EXPECT_EQ(context_.m_bPatientUnsaved, 1);
  EXPECT_EQ(context_.m_bShowActivePhysician, 1);
  // One call in all, which shows that the refused attempt above reported no change.
  EXPECT_EQ(changes_, 1);
}

TEST_F(ChoosePhysician, DeleteRefusesTheDefaultAndTakesThePhysicianWithHisPatients) {
  // Two patients belong to 12 and one to 3, so a delete that takes too many or too few shows in
  // the PBNEW count.
  for (auto [regNo, iddr] : {std::pair{40L, 12L}, {41L, 12L}, {50L, 3L}}) {
    suite::PatientRecord patient;
    patient.regNo = regNo;
    patient.iddr = iddr;
    suite::CNewDAOPatientSet(Db()).AddNew(patient);
  }
  std::filesystem::create_directories(Root() / "Patdata" / "Reports");
  // One file is named after patient 40 and the other after physician 12, so the delete has to
  // clear both kinds.
  std::ofstream(Root() / "Patdata" / "40.cas") << "case";
  std::ofstream(Root() / "Patdata" / "Reports" / "12.res") << "resume";
  platform::ScriptedModalRunner modal;
  suite::PatientListPanel& panel = dialog_->Panel();
  const auto select = [&panel](int row) { panel.SelectRow(row); };

  select(0);  // 2, the default physician
  // The empty password is the right one for 2, so only his being the default stands in the way of
  // the delete.
  modal.Queue(Passwords({""}));
  Press(*dialog_, "deleteButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kDefaultPhysicianKept});

  select(2);  // 12: a wrong password and Cancel, then No, leave him
  modal.Queue(Passwords({"x"}));
  prompts_.Clear();
  Press(*dialog_, "deleteButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Password incorrect.\nPlease try again"});
  modal.Queue(Passwords({""}));
  prompts_.Queue(PromptAnswer::No);
  Press(*dialog_, "deleteButton");
  EXPECT_EQ(Rows("PBNEW"), 3);

  modal.Queue(Passwords({""}));
  prompts_.Queue(PromptAnswer::Yes);
  // Drops the texts of the refused round, so the comparison below sees only what this press asks.
  prompts_.Clear();
  Press(*dialog_, "deleteButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Do you want to delete Physician with ID '12' ?\n\nPlease "
                                                       "note that once deleted the data connot be recovered"});
  EXPECT_EQ(Column(*dialog_, 0), (Cells{"2", "3"}));
  // Row 2 was selected and is gone, so the selection moves up to row 1, the last of the two that
  // remain.
  EXPECT_EQ(panel.List()->currentIndex().row(), 1) << "the new last row";
  // Three patients less the two of physician 12 leave number 50, who belongs to 3.
  EXPECT_EQ(Rows("PBNEW"), 1);
  EXPECT_EQ(Rows("PHYSIDAT"), 3);
  EXPECT_FALSE(std::filesystem::exists(Root() / "Patdata" / "40.cas"));
  EXPECT_FALSE(std::filesystem::exists(Root() / "Patdata" / "Reports" / "12.res"));
  EXPECT_EQ(context_.m_strActivePhysicianId, "1");
}

TEST_F(ChoosePhysician, OnlyTheActivePhysicianLeavesNothingToOpenOrDelete) {
  // The rows are deleted behind the fixture's dialog, whose list was filled earlier, so the test
  // builds a dialog of its own below.
  for (const char* id : {"2", "3", "12"}) Db().Exec(std::string("DELETE FROM PHYSIDAT WHERE IDDR = ") + id);
  CChoosePhysicianDlg dialog{context_, Db(), Settings(), {}, {}};
  EXPECT_EQ(dialog.Panel().RowCount(), 0);
  Press(dialog, "openButton");
  Press(dialog, "deleteButton");
  EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{carnelio::kNoPhysiciansListed, carnelio::kNoPhysiciansListed}));
}

// A lists "12 Orla ostrow"; window B deletes her and gives 12 to "Hal Twelve" with patient Hana (60). Open and
// Delete of A's row act on Orla's row: they say she was deleted, take her off the list and leave Hal, his
// password and his patient alone, whether B acted before the press or after A's password dialog took her password.
TEST_F(ChoosePhysician, AStaleRowActsOnThePhysicianItListedNotOnWhoeverHoldsHisNumberNow) {
  // Plays window B: the delete runs on a second connection to the same database, and then number
  // 12 goes to Hal with one patient. The ASSERT inside leaves only this lambda, not the whole
  // test.
  auto renumber = [this] {
    platform::db::Database windowB = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
    ASSERT_EQ(suite::DeletePhysician(windowB, Root(), 12), "");
    AddPhysician(12, "Hal", "Twelve");
    SetPassword(12, "");
    suite::PatientRecord hana;
    hana.regNo = 60;
    hana.iddr = 12;
    hana.fname = "Hana";
    suite::CNewDAOPatientSet(Db()).AddNew(hana);
  };
  // PBNEW is emptied at the start of each pass, so a count of 1 means that Hana alone is there and
  // was not deleted with Orla.
  auto halStays = [this] {
    auto st = Db().Prepare("SELECT FNAME FROM PHYSIDAT WHERE IDDR = 12");
    return st.Step() && st.ColumnText(0) == "Hal" && Rows("PBNEW") == 1;
  };
  // Both commands run with the change before the press and with it after the password, so a check
  // made only once, at the start, would fail two of the four cases.
  const struct {
    const char* command;
    void (CChoosePhysicianDlg::*press)();
    bool duringPassword;
  } cases[] = {{"Delete", &CChoosePhysicianDlg::OnDelete, false},
               {"Delete", &CChoosePhysicianDlg::OnDelete, true},
               {"Open", &CChoosePhysicianDlg::MakeActive, false},
               {"Open", &CChoosePhysicianDlg::MakeActive, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.duringPassword ? ", B acts after the password" : ", B acts first"));
    Db().Exec("DELETE FROM PBNEW");
    // Orla is still there from the fixture in the first pass, while later passes find 12 free
    // after the clean-up at the end of the loop.
    if (!suite::PhysicianExists(Db(), 12)) AddPhysician(12, "Orla", "ostrow");
    SetPassword(12, "");
    // The dialog is rebuilt in each pass so that its list holds Orla's row before renumber gives
    // her number away.
    dialog_ = std::make_unique<CChoosePhysicianDlg>(context_, Db(), Settings(), nullptr, [this] { ++changes_; });
    dialog_->Panel().SelectRow(dialog_->Panel().RowOfKey(12));
    if (!c.duringPassword) renumber();
    platform::ScriptedModalRunner modal;
    modal.Queue([&](QDialog& password) {
      // The password is checked against Orla's row first; only then may the number change hands,
      // or it would be Hal's password that was tested.
      const int given = Passwords({""})(password);
      if (c.duringPassword) renumber();  // after her password was taken
      return given;
    });
    prompts_.Clear();
    prompts_.Queue(PromptAnswer::Yes);  // Delete: "Do you want to delete Physician with ID '12' ?"
    ((*dialog_).*c.press)();
    // Counted and not compared as a whole list, because Delete may also have put its question
    // before the message.
    EXPECT_TRUE(std::ranges::count(prompts_.Texts(), std::string(suite::kPhysicianRowGone)) == 1)
        << ::testing::PrintToString(prompts_.Texts());
    EXPECT_TRUE(halStays());
    EXPECT_EQ(dialog_->Panel().RowOfKey(12), -1) << "her row is taken off the list";
    EXPECT_EQ(context_.m_strActivePhysicianId, "1");
    EXPECT_NE(dialog_->result(), QDialog::Accepted);
    // Hal is removed so that the next pass can give 12 back to Orla.
    ASSERT_EQ(suite::DeletePhysician(Db(), Root(), 12), "");
  }
}
