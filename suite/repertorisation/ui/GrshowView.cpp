/*
 * Shows a bar chart of either the repertorisation results or the recorded symptoms, chosen by
 * graphOfResult. OnInitialUpdate registers the view and builds the chosen graph once. The result
 * graph has two columns, totality and symptoms covered, and shows one page of bars at a time: the
 * scroll position selects the page and FillResultGraph redraws the chart from it. The other graph
 * has one column, fits without scrolling and is filled once.
 */
#include "suite/repertorisation/ui/GrshowView.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QPushButton>

#include "controls/MyScroll.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/VcChart.h"

namespace suite {

namespace {

constexpr int kPrintCommand = 32779;
constexpr int kHelpCommand = 57670;
constexpr unsigned long kTopicContext = 131290;

}  // namespace

CGrshowView::CGrshowView(Workspace& workspace, GraphInput input, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_input(std::move(input)) {
  setObjectName("CGrshowView");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(p);
  m_chart = new platform::CVcChart(this);
  m_scroll = new controls::CMyScroll(Qt::Horizontal, this);
  m_type = new QPushButton("T&ype", this);
  m_close = new QPushButton("&Close", this);
  connect(m_scroll, &controls::CMyScroll::scrollRequested, this, &CGrshowView::OnScroll);
  connect(m_scroll, &QAbstractSlider::sliderReleased, this, &CGrshowView::OnThumbReleased);
  connect(m_type, &QPushButton::clicked, this, &CGrshowView::OnType);
  connect(m_close, &QPushButton::clicked, this, [this] {
    if (platform::MdiChildFrame* frame = GetParentFrame()) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
  });
}

// Unregisters first, so the view list no longer holds this view when the callback runs. Only the
// miasm graph reports its closing.
CGrshowView::~CGrshowView() {
  m_registration.Unregister();
  if (!m_input.graphOfResult && m_input.miasmClosed) m_input.miasmClosed();
}

void CGrshowView::OnInitialUpdate() {
  m_registration.Register(m_workspace.Views(), kGrshowView, this);
  if (m_input.graphOfResult) {
    BuildResultGraph();
  } else {
    m_chart->SetColumnCount(1);
    BuildMiasmGraph();
  }
  LayOut();
  if (platform::MdiChildFrame* frame = GetParentFrame()) frame->showMaximized();
}

std::vector<platform::ViewCommand> CGrshowView::Commands() {
  return {{kPrintCommand, [this] { OnPrint(); }, {}},
          {kHelpCommand,
           [this] {
             if (m_input.help) m_input.help(kTopicContext, 1);
           },
           {}}};
}

void CGrshowView::BuildResultGraph() {
  if (!m_input.results) {
    platform::Prompt("Error in Graph Control");
    m_scroll->hide();
    return;
  }
  // The results are copied by value, so later scrolling does not depend on the caller's list still
  // being there or unchanged.
  for (const RepResult* r : *m_input.results) m_results.push_back(*r);
  const GraphPaging paging = PageGraph(int(m_results.size()));
  // Range, page size and position must be set before FillResultGraph, which reads the scroll
  // position to choose its bars.
  m_scroll->SetScrollRange(0, paging.rangeMax);
  m_scroll->SetPage(kGraphPageSize);
  m_scroll->SetPos(0);
  m_scroll->setVisible(paging.scrollShown);
  m_chart->SetProperty19(true);
  m_chart->SetColumn(1);
  m_chart->SetColumnLabel("Totality");
  m_chart->SetColumn(2);
  m_chart->SetColumnLabel("Symp_Covrd");
  m_chart->SetColumnCount(2);
  FillResultGraph();
  if (platform::MdiDocument* doc = GetDocument()) doc->SetTitle("Repertory Graph");
}

void CGrshowView::FillResultGraph() {
  std::vector<const RepResult*> sorted;
  // The pointers are collected again on every fill and used only within this call; they point into
  // m_results, which keeps the order it was given.
  for (const RepResult& r : m_results) sorted.push_back(&r);
  const std::vector<GraphBar> bars = GraphPage(sorted, m_scroll->Pos());
  m_chart->SetRowCount(int(bars.size()));  // exactly the rows in use: no bars of an earlier page remain
  // Chart rows and columns count from 1 but the bars from 0, hence the j - 1; row 1 shows bars[0].
  for (int j = 1; j <= int(bars.size()); ++j) {
    m_chart->SetColumn(1);
    m_chart->SetRow(j);
    m_chart->SetData(std::to_string(bars[std::size_t(j - 1)].totality));
  }
  for (int j = 1; j <= int(bars.size()); ++j) {
    m_chart->SetRow(j);
    m_chart->SetColumn(2);
    m_chart->SetData(std::to_string(bars[std::size_t(j - 1)].covered));
  }
  for (int j = 1; j <= int(bars.size()); ++j) {
    m_chart->SetRow(j);
    m_chart->SetRowLabel(bars[std::size_t(j - 1)].label);
  }
  m_chart->SetProperty23(2);
}

void CGrshowView::BuildMiasmGraph() {
  m_chart->SetProperty19(false);
  const std::vector<GraphBar> bars = MiasmBars(m_input.recorded);
  m_chart->SetRowCount(int(bars.size()));
  for (int row = 1; row <= int(bars.size()); ++row) {
    m_chart->SetRow(row);
    m_chart->SetColumn(1);
    m_chart->SetData(std::to_string(bars[std::size_t(row - 1)].totality));
    m_chart->SetRowLabel(bars[std::size_t(row - 1)].label);
  }
  m_scroll->hide();
  if (platform::MdiDocument* doc = GetDocument()) doc->SetTitle("Recorded Symptom Graph");
}

// Steps, pages and jumps move the bar and redraw at once, while dragging the thumb only moves the
// position and leaves the redraw to OnThumbReleased.
void CGrshowView::OnScroll(int action, int thumb) {
  if (!m_input.graphOfResult) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: m_scroll->LineLeft(); break;
    case QAbstractSlider::SliderSingleStepAdd: m_scroll->LineRight(); break;
    case QAbstractSlider::SliderPageStepSub: m_scroll->PageLeft(); break;
    case QAbstractSlider::SliderPageStepAdd: m_scroll->PageDown(); break;
    case QAbstractSlider::SliderToMinimum: m_scroll->SetPos(0); break;
    case QAbstractSlider::SliderToMaximum: m_scroll->SetPos(m_scroll->maximum()); break;
    case QAbstractSlider::SliderMove:
      m_scroll->SetPos(thumb);
      m_bTracking = true;  // the graph follows when the thumb is let go
      return;
    default: break;
  }
  m_bTracking = false;
  FillResultGraph();
}

void CGrshowView::OnThumbReleased() {
  // A release without a preceding drag has nothing to redraw.
  if (!m_bTracking) return;
  m_bTracking = false;
  FillResultGraph();
}

void CGrshowView::OnType() { m_chart->InvokeMethod79(m_chart->GetDispatch75()); }

void CGrshowView::OnPrint() {
  m_chart->InvokeMethod54();
  m_chart->InvokeMethod55();
}

void CGrshowView::LayOut() {
  const int w = width(), h = height();
  // The form's design (640 x 480): chart above, scroll bar under it, the two buttons at the foot.
  const auto scaled = [w, h](int l, int t, int r, int b) {
    // Multiplies before dividing, because integer division first would lose the fraction. In a
    // 1280 x 960 window the chart's 10, 10, 630, 420 becomes a rectangle at 20, 20 of 1240 x 820.
    return QRect(l * w / 640, t * h / 480, (r - l) * w / 640, (b - t) * h / 480);
  };
  m_chart->setGeometry(scaled(10, 10, 630, 420));
  m_scroll->setGeometry(scaled(10, 424, 630, 436));
  m_type->setGeometry(scaled(220, 445, 310, 468));
  m_close->setGeometry(scaled(330, 445, 420, 468));
}

void CGrshowView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Positions are computed from the current size, so every resize has to repeat the layout,
  // including the one that maximizing the frame causes.
  LayOut();
}

void CGrshowView::keyPressEvent(QKeyEvent* event) {
  // F1 is consumed only when a help callback is set; otherwise it goes on to QWidget like the
  // other keys.
  if (event->key() == Qt::Key_F1 && m_input.help) {
    m_input.help(kHelpContext, 15);
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace suite
