#pragma once
// CRepserView, view kind 9: runs a repertory word search when it opens and shows its hits fifteen at a time,
// with the selected rubric's repertory, chapter, full text and remedies beside the list. From it the user
// records a hit, saves all hits as a user repertory, opens a hit's chapter and prints the selected hit.
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "suite/cases/Notice.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/HitPager.h"
#include "suite/wordsearch/SearchHit.h"
#include "suite/wordsearch/WordWidener.h"
#include "suite/wordsearch/ui/RepSearchHost.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextEdit;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

struct BookSelection;

class CRepserView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kRepserView;
  static constexpr int kHelpContext = 131234;
  static constexpr int kOpenChapterCommand = 9932;
  enum ControlId {
    kHitList = 1523,
    kHitScroll = 1524,
    kRepertoryEdit = 1111,
    kSymptomEdit = 1522,
    kToolText = 1954,
    kQueryEdit = 1952,
    kFoundEdit = 1949,
    kRemediesEdit = 1950,
    kRemedyList = 1067,
    kRemedySearch = 2129,
    kRefLabel = 1008,
    kRefNumber = 1009,
    kRecordedLabel = 1010,
    kRecordedCount = 1011,
    kRepertoryGroup = 1001,
    kQueryGroup = 1002,
    kSymptomGroup = 1004,
    kHitsGroup = 1005,
    kFullSymptomBox = 2124,
    kDrugMarkRadio = 2122,
    kRemedyRadio = 2121,
    kRecordButton = 1526,
    kRepertoriseButton = 1529,
    kSymptomListButton = 1224,
    kOpenRepButton = 1777,
    kKeynoteButton = 1775,
    kDrugPropertyButton = 1774,
    kDrugRelationButton = 1776,
    kCrossRefButton = 1921,
    kThemesButton = 1772,
    kSynonymButton = 1773,
    kSubRubricsButton = 1531,
    kSaveAsRepButton = 1532,
    kCombineButton = 1533,
  };

  explicit CRepserView(RepSearchHost& host, RepSearchRequest request = {}, QWidget* parent = nullptr);
  ~CRepserView() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  // Runs the search the opener left (none: the view stays empty).
  void SearchDispatch();
  bool ShowFirstPage();
  void ShowSelectedHit();
  // A paging operation of HitPager, then the list, the selected hit and the scroll bar.
  void Page(bool (HitPager::*operation)());
  void PageToPosition(int position);
  // Page Up/Down, Home, End and the arrows on the hit list; false for any other key or with no hits.
  bool OnHitListKey(int key);
  void RecordSelectedHit();
  void OnSaveAsRepertory();
  // Writes every hit as the user repertory `name` (mode as SaveAsUserRepertory) behind a progress window.
  bool SaveHits(std::string name, int mode);
  void OpenHitChapter();
  void OnPrint();
  // The 800 x 600 design scaled to `area`, the view's own size.
  void LayoutControls(QSize area);

  // The remedy pane: the remedy at `row` of the current order shown by its full name in its mark's colour;
  // the first remedy whose abbreviation begins with the typed text selected.
  void ShowRemedyAt(int row);
  void OnChangeRemedySearch(const QString& typed);
  // Drug Property (9923), Drug Relation (9921), Keynote (2099) of the selected remedy.
  void OnRemedyTool(int command);
  void OnSymptomList();
  void OnSubRubrics();
  void OnCombine();
  void OnSaveAsRep();
  void OnMagnify();
  bool Magnifying() const { return m_bMagnify; }
  const std::vector<HitRemedy>& RemedyOrder() const { return m_order; }

  QWidget* Control(int id) const;
  QListWidget& HitList() const { return *m_hitList; }
  QListWidget& RemedyList() const { return *m_remedyList; }
  const HitPager& Pager() const { return m_pager; }
  CRepSrCls* Engine() const { return m_engine.get(); }
  bool ResultsShown() const { return m_bResultsShown; }
  bool CloseRequested() const { return m_bCloseRequested; }
  const std::optional<SearchHit>& SelectedHit() const { return m_hit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Run { Ordinary, AllRepertories, Internal };
  void BuildControls();
  QPushButton* AddButton(int id, const QString& caption, const QString& tip);
  void ClearResults();
  void RunSearch(ParsedQuery query, Run run);
  void RunInternalSearch(int fileNumber);
  void WidenBySynonymList(ParsedQuery& query);
  void SearchOutcome(ParsedQuery query, Run run);
  void CloseSearchView();
  void FillPage();
  void FillRemedyList();
  void ShowRecordedCount();
  std::size_t RecordedCount() const;
  void UpdateToolButtons();
  void SyncScroll();
  void ShowEngineMessages();
  BookSelection Selection() const;
  template <class Arg>
  bool HasTarget(platform::TargetKey<Arg> key) const;
  void RunTarget(platform::TargetKey<BookSelection> name, int commandId);
  WordWidener Widener();

  std::optional<Notice::Id> m_headingSubscription;
  RepSearchHost& m_host;
  RepSearchRequest m_request;  // what the view searches once it is shown
  platform::ViewRegistration m_registration;
  std::unique_ptr<CRepSrCls> m_engine;
  HitPager m_pager;
  std::optional<SearchHit> m_hit;
  std::vector<HitRemedy> m_remedies;
  std::vector<HitRemedy> m_order;  // m_remedies in the list's order
  int m_nCurrentMark = 0;
  bool m_bMagnify = false;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  std::string m_strTitle;
  bool m_bResultsShown = false;
  bool m_bCloseRequested = false;
  bool m_bSaving = false;
  bool m_bFullSymptom = true;

  QListWidget* m_hitList = nullptr;
  QScrollBar* m_scroll = nullptr;
  QListWidget* m_remedyList = nullptr;
  QLineEdit* m_repertory = nullptr;
  QTextEdit* m_symptom = nullptr;
  QTextEdit* m_toolText = nullptr;
  QLineEdit* m_queryEdit = nullptr;
  QLineEdit* m_found = nullptr;
  QLineEdit* m_remedyCount = nullptr;
  QCheckBox* m_fullSymptom = nullptr;
  QRadioButton* m_byMark = nullptr;
  QRadioButton* m_byName = nullptr;
  std::map<int, QWidget*> m_controls;
};

}  // namespace suite
