/*
 * Checks a typed password against the physician's stored rows and writes new stored values. A
 * check tries the rows in turn and ends at the first that accepts; each is treated as blank, hash
 * or clear text, in that order. Setting a password hashes it first, then updates the existing rows
 * or adds one.
 */
#include "suite/patients/PhysicianPassword.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "suite/patients/CPwdDaoSet.h"

namespace suite {
namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";

void InitSodium() {
  // Runs once per process; sodium_init gives 1 when already initialized, hence >= 0. A failure is
  // remembered, and every later call throws.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("The password library could not be started.");
}

bool IsBlank(const std::optional<std::string>& stored) { return !stored || stored->empty(); }

bool VerifyHash(const std::string& hash, std::string_view typed) {
  InitSodium();
  return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

bool EqualsClear(const std::string& stored, std::string_view typed) {
  // Sizes are compared first because sodium_memcmp reads the same number of bytes from both sides.
  return stored.size() == typed.size() && sodium_memcmp(stored.data(), typed.data(), typed.size()) == 0;
}

}  // namespace

bool IsPasswordHash(std::string_view stored) { return stored.substr(0, kHashPrefix.size()) == kHashPrefix; }

std::string HashPassword(std::string_view password) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("Not enough memory to protect the password.");
  // The string carries its own salt and cost limits, so verifying needs nothing else stored.
  return out;
}

PasswordCheck CheckPhysicianPassword(platform::db::Database& db, long iddr, std::string_view typed) {
  CPwdDaoSet set(db);
  const std::vector<PasswordRow> rows = set.Select(iddr);
  if (rows.empty()) return PasswordCheck::NoPasswordRow;
  for (const PasswordRow& row : rows) {
    if (IsBlank(row.stored)) {
      // A non-empty entry does not fail here; the next row may still accept it.
      if (typed.empty()) return PasswordCheck::Accepted;
    } else if (IsPasswordHash(*row.stored)) {
      if (VerifyHash(*row.stored, typed)) return PasswordCheck::Accepted;
    } else if (EqualsClear(*row.stored, typed)) {
      // A clear password from an older version: the login stands, and the clear value goes now. Should the
      // file be busy (or hashing fail for want of memory), the value is replaced at the next login instead.
      try {
        set.ReplaceStored(row.rowId, row.stored, HashPassword(typed));
      } catch (const std::exception&) {
      }
      return PasswordCheck::Accepted;
    }
  }
  return PasswordCheck::Wrong;
}

bool PhysicianHasPassword(platform::db::Database& db, long iddr) {
  const std::vector<PasswordRow> rows = CPwdDaoSet(db).Select(iddr);
  // none_of is true for an empty range, so a physician without rows must be excluded first.
  return !rows.empty() &&
         std::none_of(rows.begin(), rows.end(), [](const PasswordRow& r) { return IsBlank(r.stored); });
}

PasswordStore SetPhysicianPassword(platform::db::Database& db, long iddr, std::string_view password) {
  // An empty password stays unhashed: its hash would make PhysicianHasPassword report a password.
  return StorePhysicianPassword(db, iddr, password.empty() ? std::string() : HashPassword(password));
}

PasswordStore StorePhysicianPassword(platform::db::Database& db, long iddr, const std::string& stored) {
  CPwdDaoSet set(db);
  if (set.SetStored(iddr, stored) > 0) return PasswordStore::Replaced;
  set.AddNew(iddr, stored);
  return PasswordStore::Added;
}

}  // namespace suite
