#pragma once
// The progress of a case package being built: the build runs on a worker thread while the dialog shows how far
// it is; Cancel (or closing the window) asks it to stop at its next step, which leaves the destination as it
// was. The dialog ends once the build has ended; the worker is joined before the dialog goes.
#include <QDialog>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "suite/patients/CasePackage.h"

class QLabel;
class QPushButton;

namespace controls {
class CTextProgressCtrl;
}

namespace suite {

class CPackProgressDlg : public QDialog {
  Q_OBJECT
 public:
  using Work = std::function<void(const PackageProgress&)>;
  enum class Outcome { Running, Built, Cancelled, Failed };

  explicit CPackProgressDlg(Work work, QWidget* parent = nullptr);
  ~CPackProgressDlg() override;

  // Starts the build (once); showing the dialog starts it too.
  void Start();
  void OnCancel();
  // Waits for the build to end and hands its end to the dialog; the outcome is final afterwards.
  Outcome WaitUntilFinished();
  Outcome Result() const { return m_outcome; }
  const std::string& Error() const { return m_error; }  // the message of a failed build

  controls::CTextProgressCtrl* Progress() const { return m_progress; }
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnProgress(int percent, const QString& step);
  void OnFinished();

  Work m_work;
  controls::CTextProgressCtrl* m_progress;
  QLabel* m_step;
  QPushButton* m_cancel;
  std::thread m_worker;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_workDone{false};
  Outcome m_workOutcome = Outcome::Running;  // written by the worker before m_workDone
  std::string m_workError;
  Outcome m_outcome = Outcome::Running;
  std::string m_error;
};

}  // namespace suite
