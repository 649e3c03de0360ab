#include "lumetra/shell/ui/StatView.h"

#include <QPainter>

#include "suite/workspace/ViewKinds.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {
using namespace suite;

namespace {
const QColor kBlockColour(0, 0, 255);
}  // namespace

QRect CStatView::BlockRect(int index) {
  // Left and right edges as the block moves: 5..5 first, then left = old right + 1, right = old right + 5.
  int right = 5 + 5 * index;
  int left = index == 0 ? 5 : right - 4;
  return QRect(QPoint(left, 10), QPoint(right - 1, 19));  // right and bottom exclusive, as in the drawing
}

void CStatView::OnInitialUpdate() {
  m_registration.Register(m_workspace.Views(), kStatView, this);
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  m_bFirstUpdate = true;
  m_nTarget = 0;
  m_nDrawn = 0;
  GetDocument()->SetTitle("Status Window");
  update();
}

void CStatView::ShowSteps(int steps) {
  m_bFirstUpdate = false;
  m_nTarget = steps;
  m_nDrawn = steps;  // the last count given is the run shown, smaller or larger
  update();
}

QString CStatView::StatusText() const { return QString("%1 %").arg(m_nTarget); }

void CStatView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (m_bFirstUpdate) return;
  p.setPen(Qt::black);
  for (int i = 0; i < m_nDrawn; ++i) {
    QRect block = BlockRect(i);
    if (block.width() <= 1) continue;
    p.fillRect(block, kBlockColour);
    p.drawRect(block.adjusted(0, 0, -1, -1));
  }
  p.drawText(QPoint(280, 10 + p.fontMetrics().ascent()), StatusText());
}

}  // namespace lumetra
