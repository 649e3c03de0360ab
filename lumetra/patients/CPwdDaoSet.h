#pragma once
// Table PHYSIPWD of the patient database: a physician's password. Only the first row of a physician counts.
// The PASSWORD column holds an Argon2id hash string; NULL or "" means the physician has no password; files
// from older versions may still hold a password in clear, which PhysicianPassword replaces by its hash at the
// first successful login. Nothing outside PhysicianPassword should read or write PASSWORD.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/Database.h"

namespace lumetra {

struct PasswordRow {
  std::int64_t rowId = 0;
  long iddr = 0;
  std::optional<std::string> stored;  // the PASSWORD column; nullopt for NULL
};

class CPwdDaoSet {
 public:
  explicit CPwdDaoSet(platform::db::Database& db) : db_(db) {}

  // The physician's first row, or nullopt when there is none.
  std::optional<PasswordRow> SelectFirst(long iddr) const;
  void AddNew(long iddr, const std::optional<std::string>& stored);
  void SetStored(std::int64_t rowId, const std::string& stored);
  // Replaces the stored value of one row, only while it still holds `expected` (another program may have set
  // a new password meanwhile). True when the row was changed.
  bool ReplaceStored(std::int64_t rowId, const std::optional<std::string>& expected, const std::string& stored);

 private:
  platform::db::Database& db_;
};

}  // namespace lumetra
