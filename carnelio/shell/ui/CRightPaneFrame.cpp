#include "carnelio/shell/ui/CRightPaneFrame.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "carnelio/shell/ui/CarnelioCommands.h"

namespace carnelio {

CRightPaneFrame::CRightPaneFrame(platform::CommandTargets& targets, QWidget* parent)
    : QWidget(parent), m_targets(targets) {
  setObjectName("CRightPaneFrame");
  // The views are laid out for an 800 x 600 screen: on a smaller pane they scroll.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  m_stack = new QStackedWidget;
  scroll->setWidget(m_stack);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  for (int n = 1; n <= view::kCount; ++n) {
    auto* placeholder = new QWidget;
    placeholder->setObjectName(QString("placeholderView%1").arg(n));
    placeholder->setEnabled(false);
    placeholder->setProperty("controlId", n);
    m_views[std::size_t(n - 1)] = placeholder;
    m_stack->addWidget(placeholder);
  }
  m_stack->setCurrentIndex(0);
}

void CRightPaneFrame::InstallView(int n, QWidget* view, CNavigationForm* form) {
  if (n < 1 || n > view::kCount || !view) return;
  const std::size_t i = std::size_t(n - 1);
  QWidget* old = m_views[i];
  view->setProperty("controlId", n);
  m_stack->insertWidget(n - 1, view);
  m_stack->removeWidget(old);
  delete old;
  m_views[i] = view;
  m_forms[i] = form;
  if (m_shown == n) m_stack->setCurrentWidget(view);
  m_registrations[i].Register(m_targets, ViewTarget(n), [this, n](int) { SwitchView(n); });
}

void CRightPaneFrame::SwitchView(int n) {
  QWidget* view = View(n);
  if (!view) return;
  if (n == m_shown) {
    view->hide();
    view->show();
    return;
  }
  m_stack->setCurrentWidget(view);
  m_shown = n;
}

QWidget* CRightPaneFrame::View(int n) const {
  return n >= 1 && n <= view::kCount ? m_views[std::size_t(n - 1)] : nullptr;
}

CNavigationForm* CRightPaneFrame::Form(int n) const {
  return n >= 1 && n <= view::kCount ? m_forms[std::size_t(n - 1)] : nullptr;
}

}  // namespace carnelio
