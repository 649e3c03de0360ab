#pragma once
// View kind 4: one extraction result as a grid of rubrics by remedy grades, with the full path of the selected
// rubric above it, the remedies of that rubric in the remedy box, and buttons that record the rubric, work on
// the case and write statistics. The view is opened with its result and the run's remedies (CompareResultRequest).
#include <QSize>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/ui/CompareGridScroll.h"
#include "suite/extraction/ui/CompareViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QPushButton;

namespace controls {
class CMyScroll;
class CFormatRichEdit;
}  // namespace controls

namespace suite {

enum CompareControl : int {
  kCompareRecordId = 9919,
  kCompareRepertoriseId = 9910,
  kCompareSymptomListId = 32784,
  kCompareAllRepertoriesId = 9933,
  kCompareCrossRefId = 9903,
  kCompareThemesId = 9934,
  kCompareSimilarWordsId = 9940,
  kCompareSynonymsId = 9939,
  kCompareRemedyStatId = 9943,
  kCompareRemedyStatCommand = 216,
  kCompareSymptomStatId = 9944,
  kCompareRemediesId = 215,
  kCompareSaveId = 114,
  kCompareRemedyBoxId = 9942,
};

// The help topic of a result: modes 0 to 7 give 17 to 24, a grouped result 25.
int CompareHelpTopic(const CRepExtractor& result);
// The text below the grid for the selected row: the remedies covered of the rubric's remedies, or that the
// row is a root symptom; blank for Create and Specific PQRS results.
std::string CompareCoverText(const CRepExtractor& result, int row);
// The patient's name as the view's head shows it; "Speed Case" when no patient is open.
std::string CompareCaseName(const RecordedCase& recordedCase, const PatientInfo& patient);

// What a new comparison view shows: its extraction result, the remedies chosen for the run that made it (its
// Remedies and Remedy Stat) and where that run came from (the dialog the last view closed brings back).
struct CompareResultRequest {
  std::shared_ptr<CRepExtractor> result;
  std::vector<std::string> remedyNames;
  CompareOrigin origin;
};

class CCompareView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT

 public:
  explicit CCompareView(CompareViewHost& host, CompareResultRequest request = {}, QSize screen = {},
                        QWidget* parent = nullptr);
  ~CCompareView() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  const CRepExtractor* Result() const { return m_result.get(); }
  const std::vector<std::string>& RemedyNames() const { return m_remedyNames; }
  const CompareOrigin& Origin() const { return m_origin; }
  const CompareGrid& Grid() const { return m_grid; }
  const std::string& PathText() const { return m_strPath; }
  const std::string& CoverText() const { return m_strCover; }
  QPushButton* Button(int id) const;
  controls::CFormatRichEdit* RemedyBox() const { return m_remedyBox; }
  controls::CMyScroll* VerticalBar() const { return m_scroll->VerticalBar(); }
  controls::CMyScroll* HorizontalBar() const { return m_scroll->HorizontalBar(); }

  void RecordRubric();
  void Repertorise();
  void OnSymptomList();
  void OnSymptomStat();
  void OnRemedyStat();
  void OnRemedies();
  void OnFilePrint();
  void OnMagnify();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPushButton* AddButton(int id, const char* caption, int left, int top, const char* tip);
  void CreateControls();
  void LayoutControls();
  void TakeResult();
  void SelectionChanged();
  void FillRemedyBox();
  void ShowContextMenu(const QPoint& at);
  bool WriteStatistics(const std::string& page, const char* titlePrefix);
  bool HasSelection() const { return !m_strPath.empty(); }
  bool StatisticsAllowed() const;
  void RefreshRecordedCount();

  CompareViewHost& m_host;
  DesignScale m_scale;
  std::shared_ptr<CRepExtractor> m_result;
  const std::vector<std::string> m_remedyNames;
  CompareOrigin m_origin;
  bool m_bCounted = false;
  CompareGrid m_grid;
  int m_nChapterFileNumber = -1;
  std::string m_strChapterStem;
  std::string m_strPath;
  std::string m_strCover;
  std::string m_strRecordedCount;
  std::map<int, QPushButton*> m_buttons;
  controls::CFormatRichEdit* m_remedyBox = nullptr;
  CompareGridScroll* m_scroll = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
