#pragma once
// View kind 18: the materia medica search results. The view runs the search it is handed (MmSearchRequest)
// with an engine of its own, book by book under a progress window, and lists one row per hit: an excerpt
// around the found word, the remedy, the section and the book. Quick mode shows one page of hits at a time,
// read anew from the books on every move; Adv mode has a worker thread read every row, after which the rows
// can be filtered by remedy. A hit opens as a topic view; the visible rows print as an HTML page.
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmResultList.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class CListCtrlEx;
class CMagnifierWnd;
class CMyScroll;
}  // namespace controls

namespace suite {

using MmRowBatch = std::vector<SearchResultEntry>;

class CSearchFV : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Materia Medica Search Results";
  static constexpr const char* kNoHits = "No text found for the search word(s).";
  static constexpr unsigned long kHelpTopic = 428;

  CSearchFV(MatMedViewHost& host, MmSearchRequest request, QWidget* parent = nullptr);
  ~CSearchFV() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  void OpenSelectedResult();
  void OnShowRemedyResults();
  void OnShowAllResults();
  void OnSaveAsRepertory();
  void OnPrint();
  // Save: the rows of an Adv search of remedies' topics into a text file the user names.
  void OnSave();
  void OnViewMagnify();
  // Quick mode paging by a key (Qt::Key_Up, Key_Down, Key_PageUp, Key_PageDown, Key_Home, Key_End).
  void OnPageKey(int key);

  bool ResultsReady() const { return m_bResultsReady; }
  int HitCount() const { return m_engine ? m_engine->HitCount() : 0; }
  const std::optional<MmResultPager>& Pager() const { return m_pager; }
  const std::vector<SearchResultEntry>& ResultCache() const { return m_SearchResults; }
  const std::vector<int>& RowHits() const { return m_rowHits; }
  const std::vector<std::string>& HighlightWords() const { return m_HighlightWords; }
  const MmSearchRequest& Request() const { return m_request; }
  bool WorkerRunning() const { return m_bWorkerRunning; }
  controls::CListCtrlEx& List() const { return *m_list; }
  controls::CMyScroll& ScrollBar() const { return *m_scroll; }
  QLabel& TitleText() const { return *m_title; }
  QLabel& RefText() const { return *m_ref; }
  QLineEdit& RemedyEdit() const { return *m_remedyEdit; }
  QPushButton& RemedyButton() const { return *m_remedyButton; }
  QPushButton& ShowAllButton() const { return *m_showAllButton; }
  QPushButton& SaveButton() const { return *m_saveButton; }

 signals:
  void rowsRead(suite::MmRowBatch rows);
  void fillFinished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ApplyLayout();
  // Widens the found-text column to the list's width and makes a Quick mode page as long as the list is high.
  void FitListToView();
  bool RunSearch();
  bool ChooseSelectedWords();
  void ReportEngineMessages();
  void FillPage();
  void AddRow(const SearchResultEntry& row);
  void ShowRows(const std::vector<std::size_t>& cacheRows);
  void SelectRow(int row);
  void OnScroll(int action, int thumb);
  void OnCurrentRowChanged();
  void StartWorker();
  void StopWorker();
  void AppendRows(const MmRowBatch& rows);
  void OnFillFinished();
  void UpdateSaveButton();

  MatMedViewHost& m_host;
  MmSearchRequest m_request;
  std::unique_ptr<CMatSrCls> m_engine;
  MmResultLayout m_layout;
  std::optional<MmResultPager> m_pager;
  std::vector<int> m_rowHits;  // hit of each list row when they are not the rows' own numbers
  std::vector<SearchResultEntry> m_SearchResults;
  std::vector<std::string> m_HighlightWords;
  std::string m_strQueryCopy;
  bool m_bResultsReady = false;

  std::thread m_worker;
  std::atomic<bool> m_stopWorker{false};
  bool m_bWorkerRunning = false;

  controls::CListCtrlEx* m_list = nullptr;
  controls::CMyScroll* m_scroll = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_ref = nullptr;
  QLabel* m_searchLabel = nullptr;
  QLineEdit* m_remedyEdit = nullptr;
  QPushButton* m_remedyButton = nullptr;
  QPushButton* m_showAllButton = nullptr;
  QPushButton* m_saveButton = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite

Q_DECLARE_METATYPE(suite::MmRowBatch)
