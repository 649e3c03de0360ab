#pragma once
// "Default Physician Info.": the first physician, entered at the first start. Saving stores the physician
// and an empty password in the patient database, makes the physician the active and default one, and offers
// to set a password at once.
#include <map>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "lumetra/patients/CPhySetDao.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace carnelio {

class CDefaultPhysicianDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  CDefaultPhysicianDlg(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings,
                       ShowHelp help, QWidget* parent = nullptr);

 private:
  QLineEdit* AddEdit(const char* column, int limit);
  QPlainTextEdit* AddAddress(const char* column);
  void OnModified();
  void OnIdKillFocus();
  void OnOK();
  // The record as entered; false (with the message shown) when a required field is missing.
  bool ReadRecord(lumetra::PhysicianRecord& record);
  bool StoreRecord(const lumetra::PhysicianRecord& record);
  void MakeDefault(const lumetra::PhysicianRecord& record);
  std::string Text(const char* column) const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::ProfileFile& m_settings;
  ShowHelp m_help;
  bool m_bModified = false;
  std::map<std::string, QLineEdit*> m_edits;  // by PHYSIDAT column
  std::map<std::string, QPlainTextEdit*> m_addresses;
  QDateEdit* m_birthDate = nullptr;
  QPushButton* m_save = nullptr;
};

}  // namespace carnelio
