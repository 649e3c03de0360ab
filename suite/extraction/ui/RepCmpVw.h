#pragma once
// View kind 6, symptoms covered: the case's recorded symptoms that the remedies chosen in the option dialog
// cover under its mode and grade mask (the view's request), as a grid of symptoms by remedy grades with each remedy's count and
// weight, the selected symptom's full text above it, and a printout. The coverage is built once when the view
// opens; with nothing covered the view says so and closes, and closing it brings the option dialog back.
#include <QSize>
#include <QWidget>
#include <string>
#include <vector>

#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/SymptomCoverage.h"
#include "suite/extraction/ui/CompareGridScroll.h"
#include "suite/extraction/ui/ComparePainter.h"
#include "suite/extraction/ui/CoverageViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

namespace controls {
class CMyScroll;
}  // namespace controls

namespace suite {

// The help topic of a mode: 17 Differentiate, 18 Compare, 19 Complete, 24 Single Remedy Rubrics, 22 Create,
// 23 One Remedy.
int CoverageHelpTopic(ExtractMode mode);
// The look of a symptom line of this level (Arial 16).
TextLook CoverageLevelLook(int level);

class CRepCmpVw : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT

 public:
  explicit CRepCmpVw(CoverageViewHost& host, CoverageRequest request, CoverageViewOptions options = {},
                     QSize screen = {}, QWidget* parent = nullptr);
  ~CRepCmpVw() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  const CoveredSymptoms& Coverage() const { return m_covered; }
  const CompareGrid& Grid() const { return m_grid; }
  const std::string& Title() const { return m_strTitle; }
  const std::vector<std::string>& Summaries() const { return m_summaries; }
  // The current row's full text, as shown above the grid.
  std::string SelectedText() const;
  controls::CMyScroll* VerticalBar() const { return m_scroll->VerticalBar(); }
  controls::CMyScroll* HorizontalBar() const { return m_scroll->HorizontalBar(); }
  controls::CMagnifierWnd* Magnifier() const { return m_scroll->Magnifier(); }

  void OnFilePrint();
  void OnMagnify();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildCoverage();

  CoverageViewHost& m_host;
  const CoverageRequest m_request;
  CoverageViewOptions m_options;
  DesignScale m_scale;
  CoveredSymptoms m_covered;
  std::vector<std::string> m_summaries;
  std::string m_strTitle;
  CompareGrid m_grid;
  bool m_bClosingByCommand = false;
  CompareGridScroll* m_scroll = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
