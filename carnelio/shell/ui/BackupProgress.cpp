/*
 * Shows a percent window that is made at the first report and reused for the later ones, so a
 * backup that fails before reporting shows none.
 */
#include "carnelio/shell/ui/BackupProgress.h"

#include <QCoreApplication>

#include "controls/PleaseWaitDlg.h"
#include "controls/TextProgressCtrl.h"

namespace carnelio {

// The three texts are kept as bare pointers, so they must outlive this object, as literals do.
BackupProgress::BackupProgress(const char* name, const char* text, const char* caption, QWidget* parent)
    : m_name(name), m_text(text), m_caption(caption), m_parent(parent) {}

BackupProgress::~BackupProgress() {
  if (m_wait) m_wait->hide();
}

BackupPercent BackupProgress::Callback() {
  // The callback holds `this`: it must not be called after the object is gone.
  return [this](int percent) { Show(percent); };
}

void BackupProgress::Show(int percent) {
  if (!m_wait) {
    m_wait = std::make_unique<controls::CPleaseWaitDlg>(100, m_text, m_caption, m_parent);
    m_wait->setObjectName(m_name);
    m_wait->SetWaitingText(m_text);
    m_wait->Progress().SetRange(0, 100);
    m_wait->show();
  }
  m_wait->Progress().SetPos(percent);
  // Drawn now, while the backup holds the program; the user's clicks wait until it is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace carnelio
