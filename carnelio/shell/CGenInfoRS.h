#pragma once
// Table REPGENINFO of the patient database: one physician's report settings, the titles of the report kinds
// and which header and footer lines are printed, with their texts.
#include <optional>
#include <string>

#include "suite/patients/PatientHold.h"
#include "platform/db/Database.h"

namespace carnelio {

struct ReportSettings {
  long iddr = 0;
  std::string prescTitle, billTitle, receiptTitle, fitTitle, sickTitle, abroadTitle, reportTitle, referTitle;
  std::string signPhyName;
  bool header = true;
  std::string headPhyName;
  bool qual = true;
  std::string headQual;
  bool profType = true;
  std::string headProf;
  bool regNo = true;
  std::string headRegNo;  // as typed
  bool conTime = true;
  std::string headConTime;
  bool footer = true;
  bool offAdd = true;
  std::string footOffAdd;
  bool resAdd = true;
  std::string footResAdd;
  bool offTel = true;
  std::string footOffTel;
  bool resTel = true;
  std::string footResTel;
  bool fax = true;
  std::string footFax;
  bool mobile = true;
  std::string footMobile;
  bool email = true;
  std::string footEmail;
  bool web = true;
  std::string footWeb;

  bool operator==(const ReportSettings&) const = default;
};

class CGenInfoRS {
 public:
  explicit CGenInfoRS(platform::db::Database& db) : m_db(db) {}

  std::optional<ReportSettings> SelectByPhysician(long iddr) const;
  // Adds the held physician's row, or rewrites it when there is one. Throws PhysicianGone, writing nothing, when
  // his row is not the one held (suite::WriteForPhysician).
  void Save(const ReportSettings& settings, const suite::PhysicianHold& physician);

 private:
  platform::db::Database& m_db;
};

}  // namespace carnelio
