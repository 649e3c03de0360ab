/*
 * Checks how the settings and the physician and password tables together decide what happens at
 * log-in: use a physician, ask for a password, let one be chosen, or start the records program.
 * Each database test begins with empty tables from the fixture and compares the decision's action,
 * and where it matters the id, name and refusal. A stored password outweighs a setting that asks
 * for no prompt. The last test covers reading ids and building list names, without a database.
 */
#include <gtest/gtest.h>

#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/tests/PatientDbFixture.h"

using namespace suite;

namespace {

// The braces fill PhysicianSettings by position, so this order must follow its fields. Callers
// that leave out the last two arguments describe settings with no active physician.
PhysicianSettings Settings(std::string promptPwd, std::string activeIddr = "0", std::string activeName = "LUMETRA") {
  return {"Dr. Hana Ito", "1", std::move(promptPwd), std::move(activeIddr), std::move(activeName)};
}

}  // namespace

TEST_F(PatientDbTest, NoPhysicianEnteredYetStartsTheRecordsProgram) {
  PhysicianSettings s = Settings("1");
  s.configuredName = "LUMETRA";
  EXPECT_EQ(DecidePhysicianLogin(s, Db()).action, LoginAction::StartCarnelio);
  // Beside a physician of the table the marker names no one: a physician is chosen, with his password.
  AddPhysician(1, "Hana", "", "Ito");
  // The settings are unchanged from the first decision; the added row alone turns the outcome.
  const LoginDecision decision = DecidePhysicianLogin(s, Db());
  EXPECT_EQ(decision.action, LoginAction::ChoosePhysician);
  EXPECT_EQ(decision.refusal, kSettingsNameNoPhysician);
}

TEST_F(PatientDbTest, LoginFollowsTheSettingsButAlwaysAsksForAPassword) {
  AddPhysician(1, "Hana", "", "Ito");
  AddStoredPassword(1, "");
  struct Case {
    const char* what;
    PhysicianSettings settings;
    bool secondPhysician;
    bool passwords;  // physicians 1 and 2 have passwords
    LoginAction action;
    const char* iddr;
    const char* name;
  } cases[] = {
      {"active is the configured one", Settings("1", "1", "Dr. Hana Ito"), false, false, LoginAction::UsePhysician, "1",
       "Dr. Hana Ito"},
      {"... with a password", Settings("0", "1", "Dr. Hana Ito"), false, true, LoginAction::AskPassword, "1",
       "Dr. Hana Ito"},
      {"another active physician", Settings("1", "2", "Dr. Lev Adler"), true, false, LoginAction::UsePhysician, "2",
       "Dr. Lev Adler"},
      {"... with a password", Settings("0", "2", "Dr. Lev Adler"), true, true, LoginAction::AskPassword, "2",
       "Dr. Lev Adler"},
      {"one physician, no prompt", Settings("0"), false, false, LoginAction::UsePhysician, "1", "Dr. Hana Ito"},
      {"one physician, prompt", Settings("1"), false, false, LoginAction::AskPassword, "1", "Dr. Hana Ito"},
      {"one physician, no prompt but a password", Settings("0"), false, true, LoginAction::AskPassword, "1",
       "Dr. Hana Ito"},
      {"one physician, unknown prompt value", Settings("NULL"), false, false, LoginAction::UsePhysician, "1",
       "Dr. Hana Ito"},
      {"several physicians", Settings("0"), true, false, LoginAction::ChoosePhysician, "", ""},
  };
  // The prompt setting counts only when no physician is active: prompt 1 asks the sole physician
  // for a password even if none is stored, while an active one without a password goes straight
  // in. Several physicians with none active give a choice, with id and name left empty.
  for (const Case& c : cases) {
    // Physician 2 must go from both tables, or the cases for one physician would find two. The
    // loop below writes a password row for 2 even when no such physician was added.
    Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2; DELETE FROM PHYSIPWD WHERE IDDR = 2");
    if (c.secondPhysician) {
      AddPhysician(2, "Lev", "", "Adler");
      AddStoredPassword(2, std::nullopt);
    }
    // Setting both ids in each case also clears the password a former case left on physician 1.
    for (long id : {1L, 2L}) SetPhysicianPassword(Db(), id, c.passwords ? "Lyc" : "");
    LoginDecision d = DecidePhysicianLogin(c.settings, Db());
    EXPECT_EQ(d.action, c.action) << c.what;
    EXPECT_EQ(d.iddr, c.iddr) << c.what;
    EXPECT_EQ(d.name, c.name) << c.what;
  }
}

// With no physician in the table the configured one names no one: the patient records program enters one.
TEST_F(PatientDbTest, EmptyPhysicianTableRefusesTheConfiguredPhysician) {
  LoginDecision d = DecidePhysicianLogin(Settings("1"), Db());
  EXPECT_EQ(d.action, LoginAction::StartCarnelio);
  EXPECT_EQ(d.iddr, "");
  EXPECT_EQ(d.refusal, UnknownPhysicianMessage("1", false));
}

TEST(PhysicianLogin, IdsAndNames) {
  EXPECT_EQ(ParsePhysicianId("42"), 42);
  EXPECT_EQ(ParsePhysicianId(" 7 "), 7);
  // The whole text must be a decimal number, blanks around it aside; 4x is refused, not read as 4.
  for (const char* bad : {"", "NULL", "3 OR 1=1", "4x", "0x10", " "})
    EXPECT_EQ(ParsePhysicianId(bad), std::nullopt) << bad;
  // An empty middle name keeps both of its blanks here, so the name has two spaces.
  EXPECT_EQ(PhysicianListName("Lev", "", "Adler"), "Lev  Adler");
  EXPECT_EQ(PhysicianListName("Hana", "M", "Ito"), "Hana M Ito");
}
