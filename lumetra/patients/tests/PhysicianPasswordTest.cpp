/*
 * Tests setting and checking physician passwords against the rows stored in the fixture's
 * database. SetPhysicianPassword writes hashed entries, while AddStoredPassword puts a value
 * straight into a row, which is how clear, null and empty passwords get there. StoredPassword
 * reads the row back, so the tests see both the answer to a check and what the check did to the
 * row.
 */
#include <gtest/gtest.h>

#include "lumetra/patients/PhysicianPassword.h"
#include "lumetra/patients/tests/PatientDbFixture.h"

using namespace lumetra;

TEST_F(PatientDbTest, StoredPasswordIsAHashAndOnlyTheRightEntryPasses) {
  EXPECT_EQ(SetPhysicianPassword(Db(), 3, "Calc-30"), PasswordStore::Added);
  std::optional<std::string> stored = StoredPassword(3);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(IsPasswordHash(*stored));
  EXPECT_EQ(stored->find("Calc-30"), std::string::npos);
  EXPECT_TRUE(PhysicianHasPassword(Db(), 3));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "Calc-30"), PasswordCheck::Accepted);
  // The entries differ from the password by being empty, by case, by a trailing space and by a
  // missing last character.
  for (const char* wrong : {"", "calc-30", "Calc-30 ", "Calc-3"})
    EXPECT_EQ(CheckPhysicianPassword(Db(), 3, wrong), PasswordCheck::Wrong) << wrong;

  // A second call for the same physician reports Replaced, and the former password stops working
  // at once.
  EXPECT_EQ(SetPhysicianPassword(Db(), 3, "new"), PasswordStore::Replaced);
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "Calc-30"), PasswordCheck::Wrong);
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "new"), PasswordCheck::Accepted);
}

TEST_F(PatientDbTest, QuoteLadenPasswordsAreJustWrongPasswords) {
  SetPhysicianPassword(Db(), 1, "Bryonia");
  // Physician 1 has a hashed password and physician 2 a clear one, so each entry is tried against
  // both kinds of row. The last entry begins with the real clear password.
  AddStoredPassword(2, "legacy");
  for (const char* attack : {"' OR '1'='1", "x' OR PASSWORD IS NOT NULL --", "'; DELETE FROM PHYSIPWD; --",
                             "\" OR \"\"=\"", "%", "legacy' --"}) {
    EXPECT_EQ(CheckPhysicianPassword(Db(), 1, attack), PasswordCheck::Wrong) << attack;
    EXPECT_EQ(CheckPhysicianPassword(Db(), 2, attack), PasswordCheck::Wrong) << attack;
  }
  // The row is still there and still in the clear: wrong entries neither delete nor convert it.
  EXPECT_EQ(StoredPassword(2), "legacy");
  EXPECT_TRUE(PhysicianHasPassword(Db(), 1));

  // Quotes are ordinary characters of a password.
  SetPhysicianPassword(Db(), 4, "O'Hara \"7\"");
  EXPECT_EQ(CheckPhysicianPassword(Db(), 4, "O'Hara \"7\""), PasswordCheck::Accepted);
}

TEST_F(PatientDbTest, LegacyClearPasswordLogsInOnceThenIsStoredHashed) {
  AddStoredPassword(5, "arnica");
  EXPECT_EQ(CheckPhysicianPassword(Db(), 5, "Arnica"), PasswordCheck::Wrong);
  EXPECT_EQ(StoredPassword(5), "arnica");  // a wrong entry changes nothing

  // The first accepted entry replaces the clear text with its hash; the same password must then
  // pass against the hash.
  EXPECT_EQ(CheckPhysicianPassword(Db(), 5, "arnica"), PasswordCheck::Accepted);
  std::optional<std::string> stored = StoredPassword(5);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(IsPasswordHash(*stored));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 5, "arnica"), PasswordCheck::Accepted);
  EXPECT_EQ(CheckPhysicianPassword(Db(), 5, *stored), PasswordCheck::Wrong);  // the hash is not a password
}

TEST_F(PatientDbTest, NullAndEmptyBothMeanNoPassword) {
  AddStoredPassword(1, std::nullopt);
  AddStoredPassword(2, "");
  for (long id : {1L, 2L}) {
    EXPECT_FALSE(PhysicianHasPassword(Db(), id));
    // A row without a password accepts just the empty entry.
    EXPECT_EQ(CheckPhysicianPassword(Db(), id, ""), PasswordCheck::Accepted) << id;
    EXPECT_EQ(CheckPhysicianPassword(Db(), id, "anything"), PasswordCheck::Wrong) << id;
  }
  // No row at all: nothing passes, not even an empty entry.
  EXPECT_FALSE(PhysicianHasPassword(Db(), 3));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, ""), PasswordCheck::NoPasswordRow);

  // Setting an empty password clears it; only the physician's first row counts.
  SetPhysicianPassword(Db(), 4, "Sepia");
  // This adds a second, empty row for physician 4; the earlier row with a password still decides.
  AddStoredPassword(4, "");
  EXPECT_TRUE(PhysicianHasPassword(Db(), 4));
  SetPhysicianPassword(Db(), 4, "");
  // Clearing stores an empty text, not the hash of one, so the row again means "no password".
  EXPECT_EQ(StoredPassword(4), "");
  EXPECT_EQ(CheckPhysicianPassword(Db(), 4, ""), PasswordCheck::Accepted);
}
