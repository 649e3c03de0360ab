#pragma once
// "Set Physician Password" / "Enter Access Password": mode 0 lets a physician in with the right password,
// mode 1 stores a new password for a physician (and, for the only physician, whether start-up asks for it).
#include <cstdint>
#include <optional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace carnelio {

class CPhysicianPasswordDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  enum Mode { kLogin = 0, kSetPassword = 1 };

  CPhysicianPasswordDlg(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings,
                        std::string physicianId, int mode, ShowHelp help, QWidget* parent = nullptr);

  // The login is for the physician's row of this identity (a list row's), not whoever holds the number by then.
  void ForListedRow(std::int64_t stamp) { m_openedStamp = stamp; }
  void reject() override;  // Cancel, Escape and the close box
  // The physician was deleted by another window or program before his password could be stored, or before the
  // login: said, nothing stored, he is let go and the dialog closed.
  bool PhysicianWasGone() const { return m_bPhysicianGone; }

 private:
  void OnInitDialog();
  void OnOK();
  void CheckPassword(const std::string& typed);
  void StorePassword(const std::string& typed);
  void Fail(const std::string& text, QLineEdit* focus);
  void GiveWayToDeletedPhysician(const char* message, long id);
  std::optional<std::int64_t> StampOpenedFor(long iddr) const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::ProfileFile& m_settings;
  std::string m_strPhysicianId;
  int m_nMode;
  bool m_bDefaultPhysician = false;
  bool m_bPhysicianGone = false;
  std::optional<std::int64_t> m_openedStamp;  // the identity of m_strPhysicianId's row as the dialog opened

  QCheckBox* m_promptCheck = nullptr;
  QLineEdit* m_idEdit = nullptr;
  QLineEdit* m_passwordEdit = nullptr;
  QLineEdit* m_retypeEdit = nullptr;
  QLabel* m_retypeLabel = nullptr;
  QLabel* m_instruction = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace carnelio
