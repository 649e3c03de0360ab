/*
 * Checks the dialog that enters the first, default physician and the dialog that asks for or sets
 * a password. The first group types into the fields, presses Save and compares the message boxes,
 * the PHYSIDAT and PHYSIPWD rows, the settings and the context. The second group opens the
 * password dialog in login or set mode, mostly through tables of cases that reset the shared rows
 * and settings on each pass. Two tests make the settings file read-only to see what is kept when
 * the database write succeeds and the settings write does not.
 */
#include <QCheckBox>
#include <QPlainTextEdit>

#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "platform/gui/ModalRunner.h"

using carnelio::CDefaultPhysicianDlg;
using carnelio::CPhysicianPasswordDlg;
using platform::PromptAnswer;

namespace {

// The whole message is compared, id included, so it fits only tests that save physician 7.
const char* kAskPassword =
    "Default Physician with ID : '7' added successfully.\n\nIt is recommended that you secure your data by "
    "setting a password.\nWould you like to 'Set a Password' now?";

}  // namespace

// The dialog is a member, so it is built over an empty database before a test body runs; rows that
// a test adds come later.
class FirstPhysician : public CarnelioTest {
 protected:
  CDefaultPhysicianDlg dialog_{context_, Db(), Settings(), {}};
};

TEST_F(FirstPhysician, AsksForIdFirstAndLastNameInThatOrderAndRefusesATakenId) {
  AddPhysician(7);
  Type(dialog_, "MNAME", "K");
  // Each pass fills one more field and what was typed before stays, so each message names the next
  // thing missing. The id 7 is taken from the start, yet that is said only in the last pass, after
  // both names are there.
  const char* steps[][3] = {
      {"IDDR", "", "Please enter a valid 'Dr. Id'."},
      {"IDDR", "7", "Please enter 'First Name' of Physician."},
      {"FNAME", "Ysolde", "Please enter 'Last Name' of Physician."},
      {"LNAME", "Marrin", "Dr. ID already exists. Please try again"},
  };
  for (auto& [edit, text, message] : steps) {
    Type(dialog_, edit, text);
    prompts_.Clear();
    Press(dialog_, "okButton");
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{message});
    // A QDialog's result starts as Rejected, so this shows that Save did not accept the dialog.
    EXPECT_EQ(dialog_.result(), QDialog::Rejected) << "the dialog stays open";
  }
  EXPECT_EQ(Rows("PHYSIDAT"), 1);
  EXPECT_EQ(Rows("PHYSIPWD"), 0);
  // "NULL" is what a read of a key that was not written gives here, so no default physician was
  // stored.
  EXPECT_EQ(Setting("Physician Info", "IDDR"), "NULL");
}

TEST_F(FirstPhysician, SaveWithNoPasswordStoresThePhysicianAnEmptyPasswordAndTheSettings) {
  EXPECT_FALSE(dialog_.findChild<QPushButton*>("okButton")->isEnabled()) << "Save waits for the first change";
  Type(dialog_, "IDDR", "007");
  EXPECT_EQ(dialog_.findChild<QLineEdit*>("IDDR")->text(), "7") << "leading zeros go when the edit is left";
  Type(dialog_, "FNAME", "Ysolde ");
  // A middle name of blanks counts as none: with the space after "Ysolde" also gone, the full name
  // below is "Dr. Ysolde Marrin" with single spaces.
  Type(dialog_, "MNAME", "   ");
  Type(dialog_, "LNAME", "Marrin");
  dialog_.findChild<QPlainTextEdit*>("ADD1")->setPlainText("3 Quay Row\nHarbourside");
  // Queued before the press, because the question comes up while click() is still running.
  prompts_.Queue(PromptAnswer::No);
  Press(dialog_, "okButton");

  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kAskPassword});
  auto stored = suite::CPhySetDao(Db()).SelectById(7);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->title, "Dr.");
  EXPECT_EQ(stored->add1, "3 Quay Row\nHarbourside");
  // Answering No still leaves a password row with an empty password, without which a login would
  // say that the physician does not exist.
  EXPECT_EQ(suite::CheckPhysicianPassword(Db(), 7, ""), suite::PasswordCheck::Accepted);
  EXPECT_EQ(Setting("Physician Info", "IDDR"), "7");
  EXPECT_EQ(Setting("Physician Info", "Name"), "Dr. Ysolde Marrin");
  // The line break becomes a space in the settings, where a value takes one line, while the
  // context below keeps the address as typed.
  EXPECT_EQ(Setting("Physician Info", "ADDR"), "3 Quay Row Harbourside");
  EXPECT_EQ(Setting("Physician Info", "PROMPTPWD"), "0");
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "NULL") << "the first run leaves [Active Physician] alone";
  EXPECT_EQ(context_.m_strActivePhysicianId, "7");
  EXPECT_EQ(context_.m_strActivePhysicianName, "Dr. Ysolde Marrin");
  EXPECT_EQ(context_.m_szPhysicianAddress, "3 Quay Row\nHarbourside");
  EXPECT_EQ(context_.m_bShowActivePhysician, 1);
  EXPECT_EQ(context_.m_bNewPhysicianEntry, 0);
}

TEST_F(FirstPhysician, YesSetsThePasswordAndTheStartUpPrompt) {
  platform::ScriptedModalRunner modal;
  // The handler plays the user in the password dialog that Save opens after Yes; its return value
  // stands for what running the dialog would return.
  modal.Queue([](QDialog& password) {
    EXPECT_EQ(password.windowTitle(), "Set Physician Password");
    EXPECT_TRUE(password.findChild<QCheckBox*>("promptCheck")->isEnabled()) << "the only physician";
    EXPECT_TRUE(password.findChild<QCheckBox*>("promptCheck")->isChecked()) << "no PROMPTPWD yet reads as ticked";
    Type(password, "passwordEdit", "quay7");
    Type(password, "retypeEdit", "quay7");
    Press(password, "okButton");
    return password.result();
  });
  Type(dialog_, "IDDR", "7");
  Type(dialog_, "FNAME", "Ysolde");
  Type(dialog_, "MNAME", "K");
  Type(dialog_, "LNAME", "Marrin");
  prompts_.Queue(PromptAnswer::Yes);
  Press(dialog_, "okButton");

  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{kAskPassword, "Password Applied Successfully."}));
  EXPECT_EQ(Setting("Physician Info", "Name"), "Dr. Ysolde K Marrin");
  // The box was ticked on opening and left alone, so 1 is stored, against 0 in the test that
  // answers No.
  EXPECT_EQ(Setting("Physician Info", "PROMPTPWD"), "1");
  EXPECT_EQ(suite::CheckPhysicianPassword(Db(), 7, "quay7"), suite::PasswordCheck::Accepted);
  // What is stored must be a hash and not the typed text, and CheckPhysicianPassword must still
  // accept "quay7" against it.
  EXPECT_TRUE(suite::IsPasswordHash(*suite::CPwdDaoSet(Db()).Select(7).front().stored));
}

TEST_F(FirstPhysician, AFailureStoresNeitherRow) {
  // Without this table the password row cannot be written, so the save must fail as a whole.
  Db().Exec("DROP TABLE PHYSIPWD");
  Type(dialog_, "IDDR", "7");
  Type(dialog_, "FNAME", "Ysolde");
  Type(dialog_, "LNAME", "Marrin");
  Press(dialog_, "okButton");
  // A single message means that the failure was told and the question about setting a password did
  // not follow.
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_EQ(dialog_.result(), QDialog::Rejected) << "the dialog stays open";
  // No physician may stay behind without his password row.
  EXPECT_EQ(Rows("PHYSIDAT"), 0);
  EXPECT_EQ(Setting("Physician Info", "IDDR"), "NULL");
}

// The row is stored while the settings file may only be read: the message says what was kept, and once the file
// can be written the next Save makes him the default, with no "already exists".
TEST_F(FirstPhysician, ARowStoredWhoseSettingsFailedIsMadeTheDefaultByTheNextSave) {
  const std::filesystem::path settings = Settings().Path();
  Settings().WriteString("Physician Info", "PROMPTPWD", "1");
  // From here the settings file can be read but not written, while the database still takes the
  // new row.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
  Type(dialog_, "IDDR", "7");
  Type(dialog_, "FNAME", "Ysolde");
  Type(dialog_, "LNAME", "Marrin");
  Press(dialog_, "okButton");
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_NE(prompts_.Texts()[0].find("'7' was added to the database, but could not be made the default"),
            std::string::npos) << prompts_.Texts()[0];
  EXPECT_NE(prompts_.Texts()[0].find("The setting could not be kept"), std::string::npos) << "the reason";
  EXPECT_EQ(dialog_.result(), QDialog::Rejected) << "the dialog stays open";
  // The row is kept although the settings failed, unlike a failure inside the database, which
  // keeps neither row.
  EXPECT_EQ(Rows("PHYSIDAT"), 1);

  // perm_options::add keeps the read bit; the default option would replace the permissions and
  // leave the file write-only.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::No);
  Press(dialog_, "okButton");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kAskPassword});
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  // Still one row: the second Save goes on from the stored physician and neither adds him again
  // nor refuses his id as taken.
  EXPECT_EQ(Rows("PHYSIDAT"), 1);
  EXPECT_EQ(Setting("Physician Info", "IDDR"), "7");
  EXPECT_EQ(Setting("Physician Info", "Name"), "Dr. Ysolde Marrin");
}

class PasswordDialog : public CarnelioTest {};

// All tries of a case go into the same dialog, so a refusal must leave it open for the next one.
// Physician 2 shows that the empty password and the wrong letter case are both refused before
// "sample42" is taken.
TEST_F(PasswordDialog, LoginAcceptsOnlyTheRightPasswordOfAnExistingRow) {
  AddPhysician(1);
  SetPassword(1, "");
  AddPhysician(2);
  SetPassword(2, "sample42");
  // A physician without a password row gets the same message as one who does not exist, whatever
  // is typed.
  AddPhysician(3);  // no password row at all
  struct Case {
    const char* id;
    std::vector<const char*> tries;  // the last one is the outcome that counts
    std::vector<std::string> messages;
    int result;
  } cases[] = {
      {"1", {""}, {}, QDialog::Accepted},
      {"2",
       {"", "SAMPLE42", "sample42"},
       {"Password incorrect.\nPlease try again", "Password incorrect.\nPlease try again"},
       QDialog::Accepted},
      {"3",
       {"", "x"},
       {"Physician ID : '3' does not exist.\nPlease enter a valid Physician ID.",
        "Physician ID : '3' does not exist.\nPlease enter a valid Physician ID."},
       QDialog::Rejected},
  };
  for (const Case& c : cases) {
    CPhysicianPasswordDlg dialog(context_, Db(), Settings(), c.id, CPhysicianPasswordDlg::kLogin, {});
    EXPECT_EQ(dialog.windowTitle(), "Enter Access Password");
    // isHidden tells an edit that was hidden on purpose, while isVisible would be false for each
    // edit of a dialog not on screen.
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("retypeEdit")->isHidden());
    prompts_.Clear();
    for (const char* typed : c.tries) {
      Type(dialog, "passwordEdit", typed);
      Press(dialog, "okButton");
    }
    EXPECT_EQ(prompts_.Texts(), c.messages) << c.id;
    EXPECT_EQ(dialog.result(), c.result) << c.id;
  }
}

TEST_F(PasswordDialog, SettingAPasswordWritesThePromptOnlyForTheOnlyDefaultPhysician) {
  Settings().WriteString("Physician Info", "IDDR", "1");
  AddPhysician(1);
  // With one physician and a stored password the box is enabled and its tick is written as 1. With
  // a second physician the box is disabled: changing a password leaves the setting alone, while a
  // first password for the default physician writes 0. Physician 2 is not the default, so even his
  // first password leaves it alone.
  struct Case {
    const char* id;
    bool secondPhysician;
    bool hasRow;
    bool boxEnabled;
    const char* message;
    const char* promptPwd;  // after the dialog, with the box ticked
  } cases[] = {
      {"1", false, true, true, "Password Applied Successfully.", "1"},
      {"1", true, true, false, "Password Applied Successfully.", "keep"},
      {"1", true, false, false, "Password Added Successfully.", "0"},
      {"2", true, false, false, "Password Added Successfully.", "keep"},  // not the default physician
  };
  for (const Case& c : cases) {
    // Each pass starts without password rows and without physician 2, so the cases do not depend
    // on their order.
    Db().Exec("DELETE FROM PHYSIPWD");
    Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2");
    if (c.secondPhysician) AddPhysician(2, "Pellam", "Oster");
    if (c.hasRow) SetPassword(std::atol(c.id), "old");
    // "keep" is neither 0 nor 1, so finding it afterwards proves that the dialog wrote nothing.
    Settings().WriteString("Physician Info", "PROMPTPWD", "keep");
    context_.SetPhysicianFormMode(true);
    CPhysicianPasswordDlg dialog(context_, Db(), Settings(), c.id, CPhysicianPasswordDlg::kSetPassword, {});
    auto* box = dialog.findChild<QCheckBox*>("promptCheck");
    EXPECT_EQ(box->isEnabled(), c.boxEnabled) << c.id << c.secondPhysician;
    // setChecked also works on a disabled box, so the last three cases show that such a tick is
    // not stored as 1.
    box->setChecked(true);
    prompts_.Clear();
    Type(dialog, "passwordEdit", "new");
    // Differs from "new" only in the case of one letter, which is enough to be refused.
    Type(dialog, "retypeEdit", "neW");
    Press(dialog, "okButton");
    Type(dialog, "retypeEdit", "new");
    Press(dialog, "okButton");
    EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{"Retyped Password incorrect.\nPlease try again", c.message}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Setting("Physician Info", "PROMPTPWD"), c.promptPwd) << c.id << c.secondPhysician << c.hasRow;
    EXPECT_EQ(suite::CheckPhysicianPassword(Db(), std::atol(c.id), "new"), suite::PasswordCheck::Accepted);
  }
}

TEST_F(PasswordDialog, CancelOfANewPasswordOnlyWhenTheFormShowsTheActivePhysician) {
  AddPhysician(1);
  for (int showActive : {0, 1}) {
    context_.SetPhysicianFormMode(showActive == 1);
    CPhysicianPasswordDlg dialog(context_, Db(), Settings(), "1", CPhysicianPasswordDlg::kSetPassword, {});
    // Rejected is also a dialog's starting result, so -1 is set first to tell a reject that was
    // ignored from one that went through.
    dialog.setResult(-1);
    EXPECT_EQ(dialog.findChild<QPushButton*>("cancelButton")->isEnabled(), showActive == 1);
    // Called directly because Escape reaches reject() without the Cancel button, so disabling the
    // button would not be enough.
    dialog.reject();
    EXPECT_EQ(dialog.result(), showActive == 1 ? QDialog::Rejected : -1);
  }
}

// The password is stored while the settings file may only be read: a setting that would not change is not
// written, and one that would is said with what was kept; the dialog's work is done either way.
TEST_F(PasswordDialog, APasswordStoredWhoseSettingCannotBeKeptSaysWhatWasKept) {
  Settings().WriteString("Physician Info", "IDDR", "1");
  AddPhysician(1);
  const std::filesystem::path settings = Settings().Path();
  // The ticked box asks for 1. Starting from 1 nothing has to change, so the read-only file does
  // not matter; starting from 0 the write is tried and fails.
  for (const char* before : {"1", "0"}) {
    SCOPED_TRACE(before);
    // An existing password makes the message say Applied and not Added.
    SetPassword(1, "old");
    Settings().WriteString("Physician Info", "PROMPTPWD", before);
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
    context_.SetPhysicianFormMode(true);
    CPhysicianPasswordDlg dialog(context_, Db(), Settings(), "1", CPhysicianPasswordDlg::kSetPassword, {});
    dialog.findChild<QCheckBox*>("promptCheck")->setChecked(true);
    prompts_.Clear();
    Type(dialog, "passwordEdit", "new");
    Type(dialog, "retypeEdit", "new");
    Press(dialog, "okButton");
    // Made writable again before the checks, because the next pass has to write its own starting
    // value.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    if (std::string(before) == "1") {
      EXPECT_EQ(prompts_.Texts()[0], "Password Applied Successfully.");
    } else {
      EXPECT_TRUE(prompts_.Texts()[0].starts_with("Password Applied Successfully.\n\nWhether to ask for the "
                                                  "password at the start could not be kept:\nThe setting could not"))
          << prompts_.Texts()[0];
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The setting is as it was in both passes, while the new password below is stored in both.
    EXPECT_EQ(Setting("Physician Info", "PROMPTPWD"), before);
    EXPECT_EQ(suite::CheckPhysicianPassword(Db(), 1, "new"), suite::PasswordCheck::Accepted);
  }
}
