#pragma once
// What the two advisor views share: the form in a scroll area, laid out for the view's own size, registration
// under the view kind, the title, F1 to the view's help topic and the shared answers.
#include <QWidget>
#include <functional>

#include "suite/repertorisation/Similimum.h"
#include "suite/repertorisation/ui/SimilimumForm.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

namespace suite {

// What the advisor views need of the program besides the workspace.
struct SimilimumServices {
  SimilimumAnswers* answers = nullptr;  // kept for the whole run
  std::function<void(unsigned long topic)> showHelp;
  std::function<void()> evaluate;  // sums the answers and shows the result or the message
  QColor background{243, 243, 243};
};

// Brings the registered view of `kind` up (maximised) or opens one.
void ShowOrOpenView(Workspace& workspace, int kind);

class CSimilimumFormView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  SimilimumForm& Form() { return *m_form; }
  QAbstractButton* Button(int id) const { return m_form->Button(id); }

 protected:
  CSimilimumFormView(int kind, const char* title, unsigned long helpTopic, const SimilimumFormSpec& spec,
                     Workspace& workspace, SimilimumServices services, QWidget* parent);
  virtual void OnFirstUpdate() {}

  Workspace& m_workspace;
  SimilimumServices m_services;

 private:
  int m_kind;
  const char* m_title;
  unsigned long m_helpTopic;
  SimilimumForm* m_form;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
