#pragma once
// The window that tells how far a backup is: shown at the backup's first step over the window that started it,
// moved on as the backup reports, gone with this object.
#include <memory>

#include "suite/records/PatientBackup.h"

class QWidget;

namespace controls {
class CPleaseWaitDlg;
}

namespace carnelio {
using namespace suite;

class BackupProgress {
 public:
  // `name` is the window's object name, `text` its line and caption.
  BackupProgress(const char* name, const char* text, const char* caption, QWidget* parent = nullptr);
  ~BackupProgress();
  BackupProgress(const BackupProgress&) = delete;
  BackupProgress& operator=(const BackupProgress&) = delete;

  // What the backup calls with its percent; the screen is drawn anew at each call.
  BackupPercent Callback();

 private:
  void Show(int percent);

  const char* m_name;
  const char* m_text;
  const char* m_caption;
  QWidget* m_parent;
  std::unique_ptr<controls::CPleaseWaitDlg> m_wait;
};

}  // namespace carnelio
