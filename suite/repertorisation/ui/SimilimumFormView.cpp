/*
 * Puts a question form into a scrolling workspace view and brings an open view of the same kind
 * back instead of opening a second one. The constructor just builds the widgets; registering, the
 * OnFirstUpdate hook, the title and maximising wait for OnInitialUpdate. ShowOrOpenView depends on
 * that registration to find the view by its kind.
 */
#include "suite/repertorisation/ui/SimilimumFormView.h"

#include <QMdiArea>
#include <QScrollArea>
#include <QVBoxLayout>

#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "platform/gui/MdiChildFrame.h"

namespace suite {

void ShowOrOpenView(Workspace& workspace, int kind) {
  QWidget* view = workspace.Views().Find(kind);
  platform::MdiChildFrame* frame = view ? platform::MdiChildFrame::Of(view) : nullptr;
  // A view that sits in no MDI frame is treated like a missing one.
  if (!frame) return workspace.OpenView(kind);
  frame->showMaximized();
  if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
  view->update();
}

// The form takes its colour from m_services because the parameter has been moved from by then.
// This relies on m_services being declared before m_form.
CSimilimumFormView::CSimilimumFormView(int kind, const char* title, unsigned long helpTopic,
                                       const SimilimumFormSpec& spec, Workspace& workspace, SimilimumServices services,
                                       QWidget* parent)
    : QWidget(parent),
      m_workspace(workspace),
      m_services(std::move(services)),
      m_kind(kind),
      m_title(title),
      m_helpTopic(helpTopic),
      m_form(new SimilimumForm(spec, m_services.background, nullptr)) {
  setProperty(kHelpTopicProperty, static_cast<qulonglong>(helpTopic));
  auto* scroll = new QScrollArea(this);
  // The form was made without a parent; the scroll area takes ownership of it here.
  scroll->setWidget(m_form);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

void CSimilimumFormView::OnInitialUpdate() {
  m_registration.Register(m_workspace.Views(), m_kind, this);
  OnFirstUpdate();
  if (GetDocument()) GetDocument()->SetTitle(QString::fromLatin1(m_title));
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  update();
}

std::vector<platform::ViewCommand> CSimilimumFormView::Commands() {
  return {{cmd::kHelp,
           [this] {
             if (m_services.showHelp) m_services.showHelp(m_helpTopic);
           },
           {}}};
}

}  // namespace suite
