#pragma once
// A fresh patient database in a temporary data root.
#include <gtest/gtest.h>

#include <optional>

#include "suite/patients/CPhySetDao.h"
#include "suite/patients/CPwdDaoSet.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"

class PatientDbTest : public ::testing::Test {
 protected:
  PatientDbTest() {
    std::filesystem::create_directories(dir_ / "Patdata");
    db_.emplace(platform::db::OpenPatientDatabase(dir_.Path(), platform::db::OpenMode::CreateIfMissing));
  }

  platform::db::Database& Db() { return *db_; }
  const std::filesystem::path& Root() const { return dir_.Path(); }

  void AddPhysician(long iddr, std::string first, std::string middle, std::string last) {
    suite::PhysicianRecord r;
    r.iddr = iddr;
    r.title = "Dr.";
    r.fname = std::move(first);
    r.mname = std::move(middle);
    r.lname = std::move(last);
    suite::CPhySetDao(Db()).AddNew(r);
  }

  // Writes PASSWORD as an older version would have: the value as given, unprotected.
  void AddStoredPassword(long iddr, const std::optional<std::string>& stored) {
    suite::CPwdDaoSet(Db()).AddNew(iddr, stored);
  }

  // The stored value of the physician's first row.
  std::optional<std::string> StoredPassword(long iddr) {
    auto rows = suite::CPwdDaoSet(Db()).Select(iddr);
    return rows.empty() ? std::nullopt : rows.front().stored;
  }

 private:
  platform::TempDir dir_;
  std::optional<platform::db::Database> db_;
};
