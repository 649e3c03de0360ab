#pragma once
// "Default Physician Info.": the first physician, entered at the first start. Saving stores the physician
// and an empty password in the patient database, makes the physician the active and default one, and offers
// to set a password at once.
#include <optional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QPushButton;

namespace carnelio {

class PhysicianFields;

class CDefaultPhysicianDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  CDefaultPhysicianDlg(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings,
                       ShowHelp help, QWidget* parent = nullptr);

 private:
  void OnModified();
  void OnOK();
  bool StoreRecord(const suite::PhysicianRecord& record);
  void MakeDefault(const suite::PhysicianRecord& record);

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::ProfileFile& m_settings;
  ShowHelp m_help;
  bool m_bModified = false;
  // The physician's row once it is stored: a Save that could not make him the default goes on from there.
  std::optional<suite::PhysicianRecord> m_stored;
  PhysicianFields* m_fields = nullptr;
  QPushButton* m_save = nullptr;
};

}  // namespace carnelio
