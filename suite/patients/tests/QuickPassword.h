#pragma once
// A physician's password kept as a hash made at the least cost the hash allows. The log-in checks it as it checks
// one the program made (the cost is read from the stored text), in a fraction of the time and memory: for tests
// whose worlds log in again and again.
#include <sodium.h>

#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "suite/patients/PhysicianPassword.h"

namespace suite::testing {

inline void SetQuickPhysicianPassword(platform::db::Database& db, long iddr, const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  if (sodium_init() < 0 || crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                             crypto_pwhash_MEMLIMIT_MIN) != 0)
    throw std::runtime_error("the password could not be hashed");
  StorePhysicianPassword(db, iddr, hash);
}

}  // namespace suite::testing
