#pragma once
// "Restore Lumetra 7.0 Database": asks for the folder of a version-7 database (on a fixed local disk) and
// answers Yes, No or Cancel.
#include <string>

#include "carnelio/shell/ui/BackupFolderPicker.h"
#include "platform/gui/HelpDialog.h"

class QLineEdit;

namespace carnelio {

class CRestoreOldDbDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 368;
  // The dialog's results.
  static constexpr int kIdCancel = 2, kIdYes = 6, kIdNo = 7;

  CRestoreOldDbDlg(const std::string& folder, ShowHelp help, QWidget* parent = nullptr);

  void SetVolumeProbe(VolumeProbe probe) { m_probe = std::move(probe); }
  const std::string& Folder() const { return m_folder; }

  void OnBrowse();
  void reject() override { done(kIdCancel); }

 private:
  std::string m_folder;
  QLineEdit* m_folderEdit = nullptr;
  VolumeProbe m_probe;
};

}  // namespace carnelio
