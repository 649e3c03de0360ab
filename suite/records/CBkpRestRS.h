#pragma once
// Table BACKREST of the patient database: the program only removes a physician's rows from it.
#include "platform/db/Database.h"

namespace suite {

class CBkpRestRS {
 public:
  explicit CBkpRestRS(platform::db::Database& db) : m_db(db) {}

  void DeleteByPhysician(long iddr);

 private:
  platform::db::Database& m_db;
};

}  // namespace suite
