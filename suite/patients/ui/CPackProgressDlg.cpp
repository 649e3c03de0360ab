/*
 * Runs the given work on a std::thread and shows its progress in a dialog that closes itself at
 * the end. The worker touches no widget: it queues each step and its end to the dialog's thread,
 * where OnProgress and OnFinished handle them. Its result passes through m_workOutcome and
 * m_workError, published by m_workDone, and OnFinished copies them to the members that callers
 * read. Cancelling only raises m_stop.
 */
#include "suite/patients/ui/CPackProgressDlg.h"

#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/TextProgressCtrl.h"

namespace suite {

CPackProgressDlg::CPackProgressDlg(Work work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_work(std::move(work)),
      m_progress(new controls::CTextProgressCtrl(this)),
      m_step(new QLabel("Packing the patient's data...", this)),
      m_cancel(new QPushButton("Cancel", this)) {
  setObjectName("CPackProgressDlg");
  setWindowTitle("Bundora");
  m_progress->setObjectName("packProgress");
  m_progress->setFixedHeight(18);
  m_progress->SetRange(0, 100);
  m_progress->m_bShowText = true;
  m_progress->m_clrStart = QColor(0, 128, 0);
  m_progress->m_clrEnd = QColor(255, 0, 128);
  m_progress->m_clrBackground = QColor(192, 192, 192);
  m_step->setObjectName("packStep");
  m_cancel->setObjectName("cancelButton");
  connect(m_cancel, &QPushButton::clicked, this, &CPackProgressDlg::OnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_step);
  layout->addWidget(m_progress);
  layout->addWidget(m_cancel, 0, Qt::AlignRight);
  setFixedSize(340, 110);
}

CPackProgressDlg::~CPackProgressDlg() {
  // Raised before the join, so the wait lasts only until the work next checks the flag. Destroying
  // a thread that is still joinable would end the program.
  m_stop = true;
  if (m_worker.joinable()) m_worker.join();
}

void CPackProgressDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Start();
}

void CPackProgressDlg::Start() {
  // A joined thread is no longer joinable, so m_workDone is what keeps a later show from running
  // the work again.
  if (m_worker.joinable() || m_workDone) return;
  m_worker = std::thread([this] {
    PackageProgress progress;
    progress.stopRequested = [this] { return m_stop.load(); };
    progress.report = [this](int percent, const std::string& step) {
      // The text is copied because the step reference need not outlive this call.
      QMetaObject::invokeMethod(
          this, [this, percent, text = QString::fromStdString(step)] { OnProgress(percent, text); },
          Qt::QueuedConnection);
    };
    try {
      m_work(progress);
      m_workOutcome = Outcome::Built;
    } catch (const PackageCancelled&) {
      m_workOutcome = Outcome::Cancelled;
    } catch (const std::exception& e) {
      m_workError = e.what();
      m_workOutcome = Outcome::Failed;
    }
    // Set last: whoever reads true here also sees the outcome and error written above.
    m_workDone = true;
    QMetaObject::invokeMethod(this, [this] { OnFinished(); }, Qt::QueuedConnection);
  });
}

void CPackProgressDlg::OnProgress(int percent, const QString& step) {
  if (m_outcome != Outcome::Running) return;
  m_progress->SetPos(percent);
  m_step->setText(step + "...");
}

void CPackProgressDlg::OnCancel() {
  // The outcome can still be Built if the work ends before it sees the flag.
  m_stop = true;
  m_cancel->setEnabled(false);
  m_step->setText("Stopping...");
}

void CPackProgressDlg::reject() { OnCancel(); }  // the dialog ends when the build has stopped

CPackProgressDlg::Outcome CPackProgressDlg::WaitUntilFinished() {
  Start();
  if (m_worker.joinable()) m_worker.join();
  // Called directly, since the queued call cannot run while this thread is blocked in the join.
  OnFinished();
  return m_outcome;
}

void CPackProgressDlg::OnFinished() {
  // After WaitUntilFinished the worker's queued call still arrives; the outcome is set by then, so
  // it does nothing.
  if (m_outcome != Outcome::Running || !m_workDone) return;
  if (m_worker.joinable()) m_worker.join();
  m_outcome = m_workOutcome;
  m_error = m_workError;
  done(m_outcome == Outcome::Built ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace suite
