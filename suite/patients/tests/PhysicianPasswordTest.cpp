/*
 * Checks how physicians' passwords are stored, compared and replaced in the password table.
 * SetPhysicianPassword writes a hash, while the fixture's AddStoredPassword puts a value in as
 * given, which is how the tests make clear, empty and null rows. CheckPhysicianPassword tries the
 * entry against the rows of one physician and, when a clear value matches, rewrites that row as a
 * hash, so a check can change the table and the order of calls matters. The fixture gives each
 * test a new database.
 */
#include <gtest/gtest.h>

#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/tests/PatientDbFixture.h"

using namespace suite;

TEST_F(PatientDbTest, StoredPasswordIsAHashAndOnlyTheRightEntryPasses) {
  EXPECT_EQ(SetPhysicianPassword(Db(), 3, "Calc-30"), PasswordStore::Added);
  std::optional<std::string> stored = StoredPassword(3);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(IsPasswordHash(*stored));
  EXPECT_EQ(stored->find("Calc-30"), std::string::npos);
  EXPECT_TRUE(PhysicianHasPassword(Db(), 3));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "Calc-30"), PasswordCheck::Accepted);
  // The comparison is exact: letter case, a trailing blank and a missing character each make the
  // entry wrong.
  for (const char* wrong : {"", "calc-30", "Calc-30 ", "Calc-3"})
    EXPECT_EQ(CheckPhysicianPassword(Db(), 3, wrong), PasswordCheck::Wrong) << wrong;

  EXPECT_EQ(SetPhysicianPassword(Db(), 3, "new"), PasswordStore::Replaced);
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "Calc-30"), PasswordCheck::Wrong);
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, "new"), PasswordCheck::Accepted);
}

TEST_F(PatientDbTest, QuoteLadenPasswordsAreJustWrongPasswords) {
  SetPhysicianPassword(Db(), 1, "Bryonia");
  AddStoredPassword(2, "legacy");
  // Each entry is tried against a hashed row and a clear one, since the two are compared in
  // different ways.
  for (const char* attack : {"' OR '1'='1", "x' OR PASSWORD IS NOT NULL --", "'; DELETE FROM PHYSIPWD; --",
                             "\" OR \"\"=\"", "%", "legacy' --"}) {
    EXPECT_EQ(CheckPhysicianPassword(Db(), 1, attack), PasswordCheck::Wrong) << attack;
    EXPECT_EQ(CheckPhysicianPassword(Db(), 2, attack), PasswordCheck::Wrong) << attack;
  }
  // The clear value is still there: a wrong entry does not convert the row, and the DELETE in one
  // of the entries was taken as plain text.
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

  // This call matches the clear text and replaces it with a hash; the next check of the same entry
  // has to pass against that hash.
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
    // Where no password is set only the empty entry matches, and any text typed is wrong.
    EXPECT_EQ(CheckPhysicianPassword(Db(), id, ""), PasswordCheck::Accepted) << id;
    EXPECT_EQ(CheckPhysicianPassword(Db(), id, "anything"), PasswordCheck::Wrong) << id;
  }
  // No row at all: nothing passes, not even an empty entry.
  EXPECT_FALSE(PhysicianHasPassword(Db(), 3));
  // A missing row has its own result, apart from Wrong, so a caller can tell it from a mistyped
  // password.
  EXPECT_EQ(CheckPhysicianPassword(Db(), 3, ""), PasswordCheck::NoPasswordRow);

  // Setting an empty password clears it.
  SetPhysicianPassword(Db(), 4, "Sepia");
  EXPECT_TRUE(PhysicianHasPassword(Db(), 4));
  SetPhysicianPassword(Db(), 4, "");
  // An empty password is stored as empty text, not as a hash of nothing, and the row stays. That
  // is why the check below gives Accepted and not NoPasswordRow.
  EXPECT_EQ(StoredPassword(4), "");
  EXPECT_FALSE(PhysicianHasPassword(Db(), 4));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 4, ""), PasswordCheck::Accepted);
}

TEST_F(PatientDbTest, AnyRowOfThePhysicianLetsThePhysicianIn) {
  // Physician 4 gets three rows: a hash, a clear value and another hash.
  SetPhysicianPassword(Db(), 4, "Sepia");
  AddStoredPassword(4, "legacy");
  AddStoredPassword(4, HashPassword("Nux-200"));
  AddStoredPassword(6, "Other");  // another physician's row counts only for that physician
  EXPECT_TRUE(PhysicianHasPassword(Db(), 4));
  for (const char* typed : {"Sepia", "legacy", "Nux-200"})
    EXPECT_EQ(CheckPhysicianPassword(Db(), 4, typed), PasswordCheck::Accepted) << typed;
  for (const char* typed : {"", "Other", "sepia"})
    EXPECT_EQ(CheckPhysicianPassword(Db(), 4, typed), PasswordCheck::Wrong) << typed;
  // Checking legacy above converted its row in place, so there are still three rows and the second
  // now holds a hash.
  std::vector<PasswordRow> rows = CPwdDaoSet(Db()).Select(4);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].stored && IsPasswordHash(*rows[1].stored));  // the clear value of the row that matched went

  // A row without a password lets an empty entry in, so there is nothing to ask.
  AddStoredPassword(4, std::nullopt);
  // One row without a password is enough to answer no, though the three others still hold theirs.
  EXPECT_FALSE(PhysicianHasPassword(Db(), 4));
  EXPECT_EQ(CheckPhysicianPassword(Db(), 4, ""), PasswordCheck::Accepted);

  // A new password replaces every row's, so none of the old ones passes any more.
  EXPECT_EQ(SetPhysicianPassword(Db(), 4, "Lach"), PasswordStore::Replaced);
  // The rows are overwritten, not removed: the three from before and the null one make 4. If the
  // null row had been left alone, the empty entry below would still pass.
  EXPECT_EQ(CPwdDaoSet(Db()).Select(4).size(), 4u);
  EXPECT_TRUE(PhysicianHasPassword(Db(), 4));
  for (const char* typed : {"", "Sepia", "legacy", "Nux-200"})
    EXPECT_EQ(CheckPhysicianPassword(Db(), 4, typed), PasswordCheck::Wrong) << typed;
  EXPECT_EQ(CheckPhysicianPassword(Db(), 4, "Lach"), PasswordCheck::Accepted);
  // Physician 6's row is untouched by the replacement for physician 4.
  EXPECT_EQ(CheckPhysicianPassword(Db(), 6, "Other"), PasswordCheck::Accepted);
}
