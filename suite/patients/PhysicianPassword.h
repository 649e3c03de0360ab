#pragma once
// Physician passwords, for every program of the suite.
//
// Stored form: PHYSIPWD.PASSWORD holds a salted Argon2id hash string ("$argon2id$..."). NULL and "" both
// mean "no password": such a row accepts only an empty entry. A value that is not a hash is a password kept
// in clear by an older version: it is accepted when the entry equals it, and is replaced by its hash at once.
// A physician may have several rows; an entry that any of them accepts lets the physician in. A physician
// without any PHYSIPWD row cannot log in with a password.
//
// The typed password is compared here, in code; it never becomes part of SQL text.
#include <string>
#include <string_view>

#include "platform/db/Database.h"

namespace suite {

enum class PasswordCheck {
  Accepted,
  Wrong,
  NoPasswordRow,  // the physician has no PHYSIPWD row at all
};

// Checks `typed` (Windows-1252 bytes as entered) against every PHYSIPWD row of the physician.
PasswordCheck CheckPhysicianPassword(platform::db::Database& db, long iddr, std::string_view typed);

// True when the physician has PHYSIPWD rows and every one holds a password (neither NULL nor ""), so that an
// empty entry would not pass.
bool PhysicianHasPassword(platform::db::Database& db, long iddr);

enum class PasswordStore { Added, Replaced };
// Stores a new password for the physician: its hash, or "" when `password` is empty (no password).
// Replaces the value of every row of the physician, so no earlier password stays valid, or adds a row when
// the physician has none.
PasswordStore SetPhysicianPassword(platform::db::Database& db, long iddr, std::string_view password);
// The same with the stored form given: a hash already made, or "".
PasswordStore StorePhysicianPassword(platform::db::Database& db, long iddr, const std::string& stored);

// The Argon2id hash string of a password (a fresh random salt each call).
std::string HashPassword(std::string_view password);
bool IsPasswordHash(std::string_view stored);

}  // namespace suite
