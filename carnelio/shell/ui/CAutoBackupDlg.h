/*
 * Declares the dialog that edits the automatic backup's folder and frequency, and the two messages
 * it shows when one of them is not chosen.
 */
#pragma once
// "Auto Backup": the folder and the frequency of the automatic backup, kept in [AutoBackup] path and frequency.
#include <string>

#include "carnelio/shell/AutoBackup.h"
#include "carnelio/shell/CarnelioContext.h"
#include "platform/base/Profile.h"
#include "platform/gui/HelpDialog.h"

class QLineEdit;
class QRadioButton;

namespace carnelio {

inline constexpr const char* kSelectDestination = "Please select the Backup Destination Folder.";
inline constexpr const char* kSelectFrequency = "Please select the Autoback Frequency.";

class CAutoBackupDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 194;

  CAutoBackupDlg(CarnelioContext& context, platform::ProfileFile& settings, ShowHelp help, QWidget* parent = nullptr);

  const std::string& Folder() const { return m_folder; }
  // None as long as no frequency button is checked.
  BackupFrequency Frequency() const;

  void OnBrowse();
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The context and the settings are held by reference and written in accept(), so both must
  // outlive the dialog.
  CarnelioContext& m_context;
  platform::ProfileFile& m_settings;
  std::string m_folder;
  QLineEdit* m_folderEdit = nullptr;
  // Indexed in the order daily, weekly, monthly; the buttons belong to the dialog's widget tree.
  QRadioButton* m_frequency[3] = {};
};

}  // namespace carnelio
