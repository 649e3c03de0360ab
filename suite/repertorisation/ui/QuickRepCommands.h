#pragma once
// The quick repertorisation view's commands besides its methods and its query: selecting a remedy column or a
// symptom row with the mouse, the remedy and symptom context menus and their entries, Save Speed Case, Symptom
// List, Graphs, Drug List, the magnifier, help, printing, the status bar, and the double-click on an alternate
// rubric that records it or replaces the symptom recorded last with it.
#include <QMetaObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/RecordRubric.h"
#include "suite/repertorisation/QuickRepCase.h"
#include "suite/repertorisation/ui/RepTableCommands.h"
#include "platform/gui/CommandTable.h"

class QMenu;

namespace controls {
class CMagnifierWnd;
}  // namespace controls

namespace suite {

class CQuickRep;

// The remedy popup's commands in the quick view.
namespace quickremedy {
constexpr int kSymptomCovered = 114;
constexpr int kDrugRelation = 115;
constexpr int kDrugProperties = 116;
constexpr int kKeynotes = 117;
}  // namespace quickremedy
inline constexpr RemedyMenuIds kQuickRemedyIds{
    quickremedy::kSymptomCovered, quickremedy::kKeynotes,     remedycmd::kMatMedFirst, remedycmd::kConvertToMatMed,
    quickremedy::kDrugProperties, quickremedy::kDrugRelation, remedycmd::kDrugList};

class QuickRepCommands {
 public:
  QuickRepCommands(CQuickRep& view, QuickHistory& history);
  ~QuickRepCommands();
  QuickRepCommands(const QuickRepCommands&) = delete;
  QuickRepCommands& operator=(const QuickRepCommands&) = delete;

  void OnInitialUpdate();
  std::vector<platform::ViewCommand> Commands();

  // ---- Mouse: a point in the view's pixels
  void OnLButtonDown(QPoint at);
  void OnRButtonDown(QPoint at);
  // Selects the symptom row or the Totality cell under the point; false when there is none.
  bool SelectAt(QPoint at);
  int SelectedSymptom() const { return m_nSelectedSymptom; }
  int SelectedRemedy() const { return m_nSelectedRemedy; }
  const std::string& SelectedRemedyName() const { return m_strSelectedRemedy; }

  // Shows a context menu at a point in screen coordinates; tests look at the menu instead.
  std::function<void(QMenu&, QPoint)> showMenu = ExecMenuAt;

  // ---- Remedy commands
  std::unique_ptr<QMenu> BuildRemedyMenu();
  void OnRemedyCommand(int id);
  void OnSaveSpeedCase();
  void OnSymptomList();
  void OnGraphs();
  void OnMagnify();
  bool MagnifierShown() const { return m_bMagnifierShown; }
  void OnPrint();

  // ---- Symptom commands
  std::unique_ptr<QMenu> BuildSymptomMenu();
  void OnSymptomCommand(int id);
  // The alternate rubric of a row of the alternates list; the typed-query search supplies it.
  std::function<std::optional<RubricToRecord>(int row)> alternateRubric;
  // Records a rubric in Record mode; by default the plain recording, remembered for All Repertories.
  std::function<std::vector<std::string>(const RubricToRecord&)> recordRubric;
  // A double-click on row `row` of the alternates list.
  void OnAlternateDoubleClick(int row);
  // Record, or Replace of the symptom recorded last, with `rubric`.
  void RecordOrReplace(const RubricToRecord& rubric);
  std::string m_strLastRecordedText;  // the rubric the Record command recorded last
  std::string m_strLastQuery;         // its cleaned query words

 private:
  RepTableContext Context();
  // The remedy command's checks: a result and a selected remedy.
  bool CheckRemedy(int id);
  void ShowRemedyMenu(QPoint at);
  void ShowSymptomMenu(QPoint at);
  void SetAnalysisSource();
  void AfterSymptomChange();
  void DropOnClipboard(int clipboard);
  void OnAllRepertories();
  void OnWordTool(int id);
  void OnConvertToMatMed();
  bool RequireSymptom(const char* message);
  std::vector<std::string> RecordPlain(const RubricToRecord& rubric);

  CQuickRep& m_view;
  QuickHistory& m_history;
  controls::CMagnifierWnd* m_pMagnifier = nullptr;
  bool m_bMagnifierShown = false;
  bool m_bRightButtonDown = false;
  int m_nSelectedSymptom = -1;
  int m_nSelectedRemedy = -1;
  std::string m_strSelectedRemedy;
  std::unique_ptr<CRepSrCls> m_pSearch;  // Open Chapter's look-ups, made at the first
  QMetaObject::Connection m_activation;
};

}  // namespace suite
