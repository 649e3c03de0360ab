/*
 * Drives the login dialogs without a user. Tests queue handlers in the ScriptedModalRunner, and
 * each modal run takes the next one, so they must be queued in the order the dialogs open, nested
 * ones included. The ScriptedPrompter collects the messages that would be shown. Handlers reach
 * widgets by object name, and the results are checked in the dialog, the settings file and the
 * database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/tests/PatientDbFixture.h"
#include "suite/patients/ui/CSelectPasswordDlg.h"
#include "suite/patients/ui/CSelectPhysicianDlg.h"
#include "suite/patients/ui/PhysicianLoginRunner.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

using namespace suite;
using platform::ScriptedModalRunner;
using platform::ScriptedPrompter;

namespace {

const char* kWrongPassword = "Password Incorrect... Enter Valid Password";

// The name must be that of a push button in the dialog: findChild returns null for any other, and
// the click would go through it.
void Click(QDialog& d, const char* button) { d.findChild<QPushButton*>(button)->click(); }

// A handler that types a password and presses OK once.
platform::ModalHandler TypePassword(QString text) {
  // The text is captured by value because the handler runs long after this function has returned.
  return [text](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText(text);
    Click(d, "okButton");
    return d.result();
  };
}

// A handler that types each password in turn, then cancels unless one was accepted.
platform::ModalHandler TypePasswords(QStringList texts) {
  return [texts](QDialog& d) {
    for (const QString& t : texts) {
      d.findChild<QLineEdit*>("passwordEdit")->setText(t);
      Click(d, "okButton");
      // The first accepted password ends the handler, so the texts after it are not typed.
      if (d.result() == QDialog::Accepted) return d.result();
    }
    d.reject();
    return d.result();
  };
}

}  // namespace

// Google Test builds a new fixture object for each test, so queued handlers and collected messages
// do not carry over. The settings file lies under the base fixture's Root(), which is usable by
// the time this constructor runs.
class LoginDialogsTest : public PatientDbTest {
 protected:
  LoginDialogsTest() : settings_(Root() / "LumetraD.ini") {}
  platform::ProfileFile settings_;
  ScriptedModalRunner runner_;
  ScriptedPrompter prompter_;
};

TEST_F(LoginDialogsTest, PasswordDialogShowsTheIdAndAcceptsOnlyTheRightPassword) {
  SetPhysicianPassword(Db(), 7, "Graph-6");
  CSelectPasswordDlg dlg(Db(), "7");
  EXPECT_EQ(dlg.windowTitle(), "Select Password");
  EXPECT_EQ(dlg.findChild<QLineEdit*>("idEdit")->text(), "7");
  EXPECT_TRUE(dlg.findChild<QLineEdit*>("idEdit")->isReadOnly());
  auto* edit = dlg.findChild<QLineEdit*>("passwordEdit");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

  // The three entries differ from the password in letter case, hold SQL quotes that must be
  // compared as plain text, and are empty.
  for (const char* wrong : {"graph-6", "' OR ''='", ""}) {
    edit->setText(wrong);
    Click(dlg, "okButton");
    EXPECT_NE(dlg.result(), QDialog::Accepted) << wrong;
    EXPECT_EQ(edit->selectedText(), QString(wrong));  // the entry is selected for typing again
  }
  // One message for each wrong entry, three in all.
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>(3, kWrongPassword)));
  // The same dialog still takes the right password after three failures.
  edit->setText("Graph-6");
  Click(dlg, "okButton");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(LoginDialogsTest, SinglePhysicianWithoutPasswordIsSelectedWithoutAsking) {
  AddPhysician(3, "Hana", "", "Ito");
  AddStoredPassword(3, "");
  runner_.Queue([](QDialog& d) {
    auto* list = d.findChild<QTableWidget*>("physicianList");
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), "3");
    EXPECT_EQ(list->item(0, 3)->text(), "Ito");
    list->selectRow(0);
    Click(d, "selectButton");
    return d.result();
  });
  CSelectPhysicianDlg dlg(Db(), settings_, "3");
  EXPECT_EQ(platform::RunModal(dlg), QDialog::Accepted);
  // The one run is the Select Physician dialog itself; a password dialog would have made it two.
  EXPECT_EQ(runner_.Runs(), 1);  // no password dialog
  EXPECT_EQ(dlg.SelectedIddr(), "3");
  // The empty middle name still gets its separator, hence two spaces between the names.
  EXPECT_EQ(dlg.SelectedName(), "Hana  Ito");
  // The dialog was opened with "3" as the active physician, so choosing 3 is no change.
  EXPECT_FALSE(dlg.PhysicianChanged());
  EXPECT_EQ(settings_.GetString("Active Physician", "IDDR"), "3");
  EXPECT_EQ(settings_.GetString("Active Physician", "Name"), "Hana  Ito");
}

TEST_F(LoginDialogsTest, SeveralPhysiciansAskForTheChosenOnesPassword) {
  AddPhysician(1, "Hana", "", "Ito");
  AddPhysician(2, "Lev", "R", "Adler");
  SetPhysicianPassword(Db(), 1, "");
  AddStoredPassword(2, "ignatia");  // an older file's clear password
  settings_.WriteString("Active Physician", "IDDR", "1");

  CSelectPhysicianDlg dlg(Db(), settings_, "1");
  // Three dialog runs are scripted: this handler for the list, and one for each password dialog
  // that its second Select and its double click open. The first Select has no row and gives only a
  // message.
  runner_.Queue([this](QDialog& d) {
    Click(d, "selectButton");  // nothing selected yet
    auto* list = d.findChild<QTableWidget*>("physicianList");
    list->selectRow(1);
    Click(d, "selectButton");
    EXPECT_NE(d.result(), QDialog::Accepted);  // password cancelled: still open, nothing changed
    EXPECT_EQ(settings_.GetString("Active Physician", "IDDR"), "1");
    emit list->cellDoubleClicked(1, 2);  // a double click selects like the button
    return d.result();
  });
  // Dialogs run in this order: Select Physician, then the two password dialogs it opens.
  runner_.Queue(TypePasswords({"Ignatia", "x' OR 'a'='a"}));  // wrong twice, then cancelled
  runner_.Queue(TypePassword("ignatia"));
  EXPECT_EQ(platform::RunModal(dlg), QDialog::Accepted);
  // The first message comes from Select without a row, the other two from the wrong passwords.
  // Cancelling and the right password add none.
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"Select the Physician", kWrongPassword, kWrongPassword}));
  EXPECT_EQ(dlg.SelectedIddr(), "2");
  EXPECT_EQ(dlg.SelectedName(), "Lev R Adler");
  EXPECT_TRUE(dlg.PhysicianChanged());
  EXPECT_EQ(settings_.GetString("Active Physician", "IDDR"), "2");
  // The password was stored as clear text; after the successful login a hash stands in its place.
  EXPECT_TRUE(IsPasswordHash(*StoredPassword(2)));
}

TEST_F(LoginDialogsTest, StartUpLoginRunsTheDialogTheDecisionNames) {
  AddPhysician(1, "Hana", "", "Ito");
  SetPhysicianPassword(Db(), 1, "Puls");
  PhysicianSettings values{"Dr. Hana Ito", "1", "0", "1", "Dr. Hana Ito"};

  // The settings name physician 1 as active, so the login asks only for the password; rejecting
  // that dialog must end as Cancelled.
  runner_.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  EXPECT_EQ(RunPhysicianLogin(values, Db(), settings_).result, LoginResult::Cancelled);

  runner_.Queue(TypePassword("Puls"));
  LoginOutcome ok = RunPhysicianLogin(values, Db(), settings_);
  EXPECT_EQ(ok.result, LoginResult::Proceed);
  EXPECT_EQ(ok.iddr, "1");
  // On this path the name is the one in the settings, with its "Dr."; a physician chosen from the
  // list further down is named from the table, "Hana  Ito".
  EXPECT_EQ(ok.name, "Dr. Hana Ito");
  EXPECT_EQ(runner_.ClassNames().back(), "suite::CSelectPasswordDlg");

  AddPhysician(2, "Lev", "", "Adler");
  // These active values name no physician of the table, so the login turns to the list. Selecting
  // row 0 there opens a password dialog, which takes the next queued handler.
  values.activeIddr = "0";
  values.activeName = "LUMETRA";
  runner_.Queue([](QDialog& d) {
    auto* list = d.findChild<QTableWidget*>("physicianList");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key at once, so the help call is recorded before the row is selected.
    QApplication::sendEvent(list, &f1);  // the list leaves F1 to the dialog
    list->selectRow(0);
    Click(d, "selectButton");
    return d.result();
  });
  runner_.Queue(TypePassword("Puls"));
  std::vector<std::pair<unsigned long, int>> help;
  LoginOutcome chosen = RunPhysicianLogin(
      values, Db(), settings_, nullptr, [&help](unsigned long data, int command) { help.emplace_back(data, command); });
  EXPECT_EQ(chosen.result, LoginResult::Proceed);
  EXPECT_EQ(chosen.name, "Hana  Ito");
  // One key press must give exactly one help call, not one from the list and another from the
  // dialog.
  EXPECT_EQ(help, (std::vector<std::pair<unsigned long, int>>{{211, 15}}));
  // One cancelled password dialog, one accepted, then the list and its password dialog: 1 + 1 + 2
  // = 4.
  EXPECT_EQ(runner_.Runs(), 4);

  // The no-physician-yet marker beside physicians of the table names no one: Select Physician (cancelled here), not
  // the patient records program's first-physician form. With none in the table it starts that program.
  values.configuredName = "LUMETRA";
  // No handler is queued for this run; it is still counted, and it ends as not accepted.
  EXPECT_EQ(RunPhysicianLogin(values, Db(), settings_).result, LoginResult::Cancelled);
  EXPECT_EQ(runner_.Runs(), 5);
  EXPECT_EQ(runner_.ClassNames().back(), "suite::CSelectPhysicianDlg");
  Db().Exec("DELETE FROM PHYSIDAT; DELETE FROM PHYSIPWD");
  EXPECT_EQ(RunPhysicianLogin(values, Db(), settings_).result, LoginResult::StartCarnelio);
  // The count stays at 5: with no physician in the table the outcome is reached without a dialog.
  EXPECT_EQ(runner_.Runs(), 5);
}

TEST_F(LoginDialogsTest, UnreadableDatabaseIsReportedAndTheDialogStaysOpen) {
  // Without its table the stored password cannot be read, so OK meets a database error instead of
  // a wrong password.
  Db().Exec("DROP TABLE PHYSIPWD");
  CSelectPasswordDlg dlg(Db(), "1");
  dlg.findChild<QLineEdit*>("passwordEdit")->setText("x");
  Click(dlg, "okButton");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // ASSERT ends the test here if there is no message, because the next lines read element 0.
  ASSERT_EQ(prompter_.Requests().size(), 1u);
  EXPECT_EQ(prompter_.Requests()[0].icon, platform::PromptIcon::Error);
  EXPECT_NE(prompter_.Texts()[0].find("database"), std::string::npos);
}

// The list shows "2 Lev Adler"; another window deletes him and gives 2 to "Gus Other" (no password). Select, before
// the password or after it, says Lev was deleted and chooses no one: Gus is not taken under Lev's row.
TEST_F(LoginDialogsTest, AStaleRowIsNotChosenForWhoeverHoldsItsNumberNow) {
  // Run while the list is already on screen, so row 1 still shows Lev although number 2 now
  // belongs to Gus.
  auto giveTwoAgain = [this] {
    Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2; DELETE FROM PHYSIPWD WHERE IDDR = 2");
    AddPhysician(2, "Gus", "", "Other");
    SetPhysicianPassword(Db(), 2, "");
  };
  for (const bool afterPassword : {false, true}) {
    SCOPED_TRACE(afterPassword ? "after the password" : "before the password");
    // Both passes share one database, settings file and prompter, so each starts by restoring all
    // three.
    Db().Exec("DELETE FROM PHYSIDAT; DELETE FROM PHYSIPWD");
    AddPhysician(1, "Hana", "", "Ito");
    AddPhysician(2, "Lev", "R", "Adler");
    SetPhysicianPassword(Db(), 1, "");
    // Lev and Gus both have an empty password, so the empty entry fits either of them and only the
    // stale row can stop the choice.
    SetPhysicianPassword(Db(), 2, "");
    settings_.WriteString("Active Physician", "IDDR", "1");
    prompter_.Clear();
    CSelectPhysicianDlg dlg(Db(), settings_, "1");
    // Capturing by reference is possible because RunModal below runs the handler within the same
    // pass of the loop.
    runner_.Queue([&](QDialog& d) {
      d.findChild<QTableWidget*>("physicianList")->selectRow(1);
      if (!afterPassword) giveTwoAgain();
      Click(d, "selectButton");
      return d.result();
    });
    if (afterPassword)
      runner_.Queue([&](QDialog& d) {  // the password dialog
        d.findChild<QLineEdit*>("passwordEdit")->setText("");
        // The number changes hands after the password dialog opened for Lev and before OK, so a
        // check made only when Select is pressed would miss it.
        giveTwoAgain();
        Click(d, "okButton");
        return d.result();
      });
    EXPECT_NE(platform::RunModal(dlg), QDialog::Accepted);
    // The only message is the one about the missing row; none about a wrong password may appear.
    EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{kPhysicianRowGone});
    EXPECT_EQ(settings_.GetString("Active Physician", "IDDR"), "1");
    EXPECT_TRUE(dlg.SelectedIddr().empty());
  }
}
