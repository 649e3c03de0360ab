#pragma once
// View kind 11, the graphs: the repertorisation result as bars of totality and symptoms covered, seven remedies
// a page with a scroll bar, or the recorded symptoms counted by miasm. T&ype changes the graph type, Print
// prints the chart, &Close closes the view.
#include <QWidget>
#include <functional>
#include <vector>

#include "suite/repertorisation/AnalysisGraphs.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QPushButton;

namespace controls {
class CMyScroll;
}
namespace platform {
class CVcChart;
}

namespace suite {

struct GraphInput {
  bool graphOfResult = true;
  // The source view's result in display order; nullptr when that view is not open.
  const std::vector<const RepResult*>* results = nullptr;
  std::vector<SymptomPtr> recorded;   // the recorded symptoms, for the miasm graph
  std::function<void()> miasmClosed;  // after the miasm graph has closed
  std::function<void(unsigned long context, int command)> help;
};

class CGrshowView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpContext = 218;

  CGrshowView(Workspace& workspace, GraphInput input, QWidget* parent = nullptr);
  ~CGrshowView() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  platform::CVcChart& Chart() const { return *m_chart; }
  controls::CMyScroll& Scroll() const { return *m_scroll; }
  // A scroll bar action (QAbstractSlider::SliderAction) with the thumb's position.
  void OnScroll(int action, int thumb);
  void OnThumbReleased();
  void OnType();
  void OnPrint();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildResultGraph();
  void BuildMiasmGraph();
  void FillResultGraph();
  void LayOut();

  Workspace& m_workspace;
  GraphInput m_input;
  std::vector<RepResult> m_results;  // copied at opening
  bool m_bTracking = false;
  platform::CVcChart* m_chart = nullptr;
  controls::CMyScroll* m_scroll = nullptr;
  QPushButton* m_type = nullptr;
  QPushButton* m_close = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
