#pragma once
// Table PHYSIPWD of the patient database: a physician's password. A physician may have several rows; each
// row's password lets the physician in.
// The PASSWORD column holds an Argon2id hash string; NULL or "" means the physician has no password; files
// from older versions may still hold a password in clear, which PhysicianPassword replaces by its hash at the
// first successful login. Nothing outside PhysicianPassword should read or write PASSWORD.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace suite {

struct PasswordRow {
  std::int64_t rowId = 0;
  long iddr = 0;
  std::optional<std::string> stored;  // the PASSWORD column; nullopt for NULL
};

class CPwdDaoSet {
 public:
  explicit CPwdDaoSet(platform::db::Database& db) : db_(db) {}

  // Every row of the physician, in table order.
  std::vector<PasswordRow> Select(long iddr) const;
  void AddNew(long iddr, const std::optional<std::string>& stored);
  void RemoveAll(long iddr);
  // Sets the stored value of every row of the physician; returns the number of rows changed.
  int SetStored(long iddr, const std::string& stored);
  // Replaces the stored value of one row, only while it still holds `expected` (another program may have set
  // a new password meanwhile). True when the row was changed.
  bool ReplaceStored(std::int64_t rowId, const std::optional<std::string>& expected, const std::string& stored);

 private:
  platform::db::Database& db_;
};

}  // namespace suite
