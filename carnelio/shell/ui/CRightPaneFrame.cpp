/*
 * Keeps numbered form views in a stack inside a scroll area. InstallView swaps a real view in for
 * its placeholder and registers the command target that leads back to SwitchView. The arrays and
 * the stack share one numbering, with view n at index n - 1, and m_shown holds the number on show.
 */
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
  // Filling the slots at once makes the stack index and the array index agree from the start, and
  // gives InstallView a widget to replace.
  for (int n = 1; n <= view::kCount; ++n) {
    auto* placeholder = new QWidget;
    placeholder->setObjectName(QString("placeholderView%1").arg(n));
    placeholder->setEnabled(false);
    placeholder->setProperty("controlId", n);
    m_views[std::size_t(n - 1)] = placeholder;
    m_stack->addWidget(placeholder);
  }
  m_stack->setCurrentIndex(0);
  connect(m_stack, &QStackedWidget::currentChanged, this, [this] { FitToShownView(); });
  FitToShownView();
}

// A stack is as wide as its widest page; the hidden views are left out of the size, so only a view that does not
// fit the pane itself scrolls.
void CRightPaneFrame::FitToShownView() {
  constexpr const char* kOwnPolicy = "ownSizePolicy";
  for (int i = 0; i < m_stack->count(); ++i) {
    QWidget* page = m_stack->widget(i);
    // The page's own policy is saved before it is first overwritten. Saving it again later would
    // store Ignored, and the view would lose its real size.
    if (!page->property(kOwnPolicy).isValid()) page->setProperty(kOwnPolicy, page->sizePolicy());
    page->setSizePolicy(page == m_stack->currentWidget() ? page->property(kOwnPolicy).value<QSizePolicy>()
                                                         : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
  }
  m_stack->updateGeometry();
}

void CRightPaneFrame::InstallView(int n, QWidget* view, CNavigationForm* form) {
  if (n < 1 || n > view::kCount || !view) return;
  const std::size_t i = std::size_t(n - 1);
  QWidget* old = m_views[i];
  view->setProperty("controlId", n);
  // Inserting view 2 at index 1 pushes its placeholder to index 2; removing that placeholder
  // brings the later pages back to their numbers. removeWidget does not delete, hence the delete
  // below.
  m_stack->insertWidget(n - 1, view);
  m_stack->removeWidget(old);
  delete old;
  m_views[i] = view;
  m_forms[i] = form;
  // Taking out the current page makes the stack choose another, so the new view has to be made
  // current again.
  if (m_shown == n) m_stack->setCurrentWidget(view);
  FitToShownView();
  m_registrations[i].Register(m_targets, ViewTarget(n), [this, n](int) { SwitchView(n); });
}

void CRightPaneFrame::SwitchView(int n) {
  QWidget* view = View(n);
  if (!view) return;
  // Making the current widget current again would do nothing; hiding and showing it gives it a new
  // show event.
  if (n == m_shown) {
    view->hide();
    view->show();
    return;
  }
  // currentChanged fires inside this call, while m_shown still has the old number. FitToShownView
  // therefore goes by the stack's current widget.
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
