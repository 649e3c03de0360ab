#pragma once
// View kind 5, the status window: a row of blue blocks and a percentage that grow as a long operation
// reports its steps. It registers itself as kind 5 and shows its frame maximised.
#include <QRect>
#include <QWidget>

#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

namespace lumetra {
using namespace suite;

class CStatView : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  explicit CStatView(Workspace& workspace, QWidget* parent = nullptr) : QWidget(parent), m_workspace(workspace) {}

  void OnInitialUpdate() override;
  // Shows `steps` blocks in all and the text "<steps> %"; the count given is remembered as the last drawn.
  void ShowSteps(int steps);

  int DrawnSteps() const { return m_nDrawn; }
  QString StatusText() const;
  // The block of step `index` (0-based): the first is empty at x 5, each next one 4 px wide, 1 px apart.
  static QRect BlockRect(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_nDrawn = 0;
  int m_nTarget = 0;
  bool m_bFirstUpdate = false;
  Workspace& m_workspace;
  platform::ViewRegistration m_registration;
};

}  // namespace lumetra
