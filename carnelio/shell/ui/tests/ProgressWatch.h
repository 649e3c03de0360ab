#pragma once
// Watches a backup's progress window by its object name: its caption, text and position each time it shows and
// hides, and one picture of it once the backup is half done, when a gallery name is given.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <utility>
#include <vector>

#include "controls/PleaseWaitDlg.h"
#include "controls/TextProgressCtrl.h"
#include "platform/gui/Gallery.h"

namespace carnelio {

class ProgressWatch : public QObject {
 public:
  explicit ProgressWatch(QString name, QString shot = {}) : m_name(std::move(name)), m_shot(std::move(shot)) {
    qApp->installEventFilter(this);
  }
  ~ProgressWatch() override { qApp->removeEventFilter(this); }

  std::vector<std::pair<QString, int>> seen;  // "caption: text" and the position, at each showing and hiding
  bool shotTaken = false;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* wait = qobject_cast<controls::CPleaseWaitDlg*>(watched);  // none while the window is being destroyed
    if (!wait || wait->objectName() != m_name) return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
      seen.emplace_back(wait->windowTitle() + ": " + wait->StatusText(), wait->Progress().Pos());
    // The picture is taken outside the window's own event, at the next round of the backup's drawing.
    if (!m_shot.isEmpty() && !m_shotPending && wait->isVisible() && wait->Progress().Pos() >= 50) {
      m_shotPending = true;
      QTimer::singleShot(0, wait, [this, wait] {
        platform::SaveGalleryShot(*wait, m_shot);
        shotTaken = true;
      });
    }
    return false;
  }

 private:
  QString m_name, m_shot;
  bool m_shotPending = false;
};

}  // namespace carnelio
