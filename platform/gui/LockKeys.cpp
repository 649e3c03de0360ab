/*
 * Keeps status bar labels in step with the lock keys. The constructor builds the labels, puts the
 * object as an event filter on the whole application and fills them once; afterwards key and
 * activation events passing through the filter make Refresh call the reader again. The default
 * reader asks the X server for its keyboard indicators.
 */
#include "platform/gui/LockKeys.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

namespace platform {
namespace {

constexpr const char* kPaneTexts[] = {"CAP", "NUM", "SCRL"};

}  // namespace

LockKeyPanes::LockKeyPanes(QStatusBar& bar, Reader read) : QObject(&bar), m_read(std::move(read)) {
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    auto* pane = new QLabel(&bar);
    pane->setObjectName(QString("lockPane%1").arg(kPaneTexts[i]));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // Room for the text is reserved even while the pane is blank, so the bar does not shift when a
    // lock goes on or off.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(kPaneTexts[i]) + 2 * pane->frameWidth() + 8);
    bar.addPermanentWidget(pane);
    m_panes[i] = pane;
  }
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  Refresh();
}

void LockKeyPanes::Refresh() {
  // An empty reader and a reader that returns nullopt end alike, with blank panes.
  const std::optional<LockKeys> keys = m_read ? m_read() : std::nullopt;
  const bool on[] = {keys && keys->caps, keys && keys->num, keys && keys->scroll};
  for (std::size_t i = 0; i < m_panes.size(); ++i) m_panes[i]->setText(on[i] ? kPaneTexts[i] : "");
}

bool LockKeyPanes::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate: Refresh(); break;
    default: break;
  }
  // The base filter returns false, so the event still reaches its receiver.
  return QObject::eventFilter(watched, event);
}

}  // namespace platform

// Last: the X headers define names (None, Bool, KeyPress) that Qt's headers and the code above use otherwise.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace platform {

std::optional<LockKeys> ReadLockKeys() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbLibraryVersion(&major, &minor)) return std::nullopt;
  // Each lock key lights the indicator of its name.
  auto lit = [display](const char* name) {
    // True looks up an existing atom only: a name the server does not know gives 0 and counts as
    // off.
    const Atom indicator = XInternAtom(display, name, True);
    Bool on = False;
    return indicator != 0 && XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
  };
  return LockKeys{lit("Caps Lock"), lit("Num Lock"), lit("Scroll Lock")};
#else
  return std::nullopt;
#endif
}

}  // namespace platform
