/*
 * Runs a materia medica search, lists its hits and opens, prints or saves them. OnInitialUpdate
 * drives the run: RunSearch creates the engine and collects the hits, then a quick request shows
 * them page by page through m_pager, while any other starts a thread that reads all rows and sends
 * them in batches to the GUI thread. m_SearchResults keeps the rows of that full fill for
 * filtering and for the text file. m_rowHits maps list rows to engine hits after a page or a
 * filter is shown. The thread reads from m_engine, so it must end before the engine does.
 */
#include "suite/materiamedica/ui/SearchFV.h"

#include <QAbstractSlider>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "controls/PleaseWaitDlg.h"
#include "suite/materiamedica/MmSearchTerms.h"
#include "suite/materiamedica/MmSelectWords.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/SelectWordsDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ColumnFit.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SaveTextDialog.h"

namespace suite {
namespace {

constexpr int kHelpTopicCommand = 15;
constexpr std::size_t kRowBatch = 64;  // rows the worker hands over at a time
const QColor kIvory(255, 255, 240);

controls::CImageButton* IconButton(QStyle::StandardPixmap icon, const char* tip, QWidget* parent) {
  auto* button = new controls::CImageButton(parent);
  button->SetIcon(parent->style()->standardPixmap(icon), 16, 16);
  button->setToolTip(tip);
  button->setFixedSize(24, 24);
  return button;
}

// The settings file is read at each call, so a changed display type counts from the next result
// opened.
std::string DisplayType() {
  return platform::ProfileFile(platform::SettingsFilePath()).GetString("Display", "Type", "NULL", 50);
}

}  // namespace

CSearchFV::CSearchFV(MatMedViewHost& host, MmSearchRequest request, QWidget* parent)
    : QWidget(parent), m_host(host), m_request(std::move(request)) {
  BuildControls();
  // Both signals are emitted by the worker thread. The queued connection runs the slots in the GUI
  // thread, where widgets must be used.
  connect(this, &CSearchFV::rowsRead, this, &CSearchFV::AppendRows, Qt::QueuedConnection);
  connect(this, &CSearchFV::fillFinished, this, &CSearchFV::OnFillFinished, Qt::QueuedConnection);
}

CSearchFV::~CSearchFV() {
  // Must come first: the thread uses this object and its engine, and destroying a std::thread that
  // is still joinable ends the program.
  StopWorker();
  MatMedViewState& state = m_host.ViewState();
  // The search dialog comes back only if its flag is set, this view is not closing along with all
  // the others, the run was not one of selected words, and the request brought a way to show it.
  if (state.m_bRestoreSearchDlg && !m_host.ViewWorkspace().ClosingAllViews() &&
      m_request.run != MmSearchRun::SelectedWords && m_request.showStartingDialog)
    m_request.showStartingDialog();
}

void CSearchFV::BuildControls() {
  m_list = new controls::CListCtrlEx(this);
  m_list->setColumnCount(4);
  m_list->setHeaderLabels({"Instances of Search Word(s)", "Remedy", "Topic", "Book"});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->SetNormalRowColor(kIvory);
  m_list->SetShowSelAlways(true);
  QPalette ivory = m_list->palette();
  ivory.setColor(QPalette::Base, kIvory);
  m_list->setPalette(ivory);
  // Lets eventFilter see the keys before the list moves its own selection, which paging depends
  // on.
  m_list->installEventFilter(this);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedResult(); });
  connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { OnCurrentRowChanged(); });

  m_scroll = new controls::CMyScroll(Qt::Vertical, this);
  m_scroll->hide();
  connect(m_scroll, &controls::CMyScroll::scrollRequested, this, &CSearchFV::OnScroll);
  // OnScroll ignores moves while the thumb is held, so the release sends the final position
  // itself.
  connect(m_scroll, &QAbstractSlider::sliderReleased, this,
          [this] { OnScroll(QAbstractSlider::SliderMove, m_scroll->value()); });

  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->hide();
  m_title = new QLabel(this);
  m_ref = new QLabel(this);
  m_searchLabel = new QLabel("Search ", this);
  m_remedyEdit = new QLineEdit(this);
  m_remedyButton = IconButton(QStyle::SP_FileDialogContentsView, "Shows Results for Selected Remedy", this);
  m_showAllButton = IconButton(QStyle::SP_FileDialogListView, "Shows All Search Results", this);
  m_saveButton = IconButton(QStyle::SP_DialogSaveButton, "Saves the Search Results as a repertory", this);
  // Hidden until OnInitialUpdate knows from the request which of them apply.
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_searchLabel, m_remedyEdit, m_remedyButton, m_showAllButton, m_saveButton})
    w->hide();
  connect(m_remedyButton, &QPushButton::clicked, this, &CSearchFV::OnShowRemedyResults);
  connect(m_showAllButton, &QPushButton::clicked, this, &CSearchFV::OnShowAllResults);
  connect(m_saveButton, &QPushButton::clicked, this, &CSearchFV::OnSaveAsRepertory);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Word(s):", this));
  top->addWidget(m_title, 1);
  top->addWidget(new QLabel("Ref : ", this));
  top->addWidget(m_ref);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(m_list, 1);
  middle->addWidget(m_scroll);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_searchLabel);
  bottom->addWidget(m_remedyEdit);
  bottom->addWidget(m_remedyButton);
  bottom->addWidget(m_showAllButton);
  bottom->addWidget(m_saveButton);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);
}

void CSearchFV::ApplyLayout() {
  QScreen* screen = QGuiApplication::primaryScreen();
  m_layout = MmResultLayoutFor(screen ? screen->size().width() : 0);
  // The Topics layout has three columns, so the width of the fourth is then left out.
  for (int c = 0; c < std::min(4, m_list->columnCount()); ++c) m_list->setColumnWidth(c, m_layout.widths[c]);
  if (m_layout.placed) {
    m_list->setMinimumHeight(m_layout.listHeight);
    m_scroll->setFixedWidth(m_layout.scrollWidth);
  }
}

void CSearchFV::OnInitialUpdate() {
  m_strQueryCopy = m_request.query;
  if (m_request.columns == MmResultColumns::Topics) {
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({"Instances of Search Word(s)", "Topic", "Book"});
  }
  // Comes after the column count is set, because the widths are given only to columns that exist.
  ApplyLayout();
  m_registration.Register(m_host.ViewWorkspace().Views(), m_host.ProgramStyle().resultsView, this);
  if (auto* doc = GetDocument()) doc->SetTitle(platform::ToQString(m_host.ProgramStyle().resultsTitle));

  // A cancelled word choice, an engine that cannot be set up and a search without hits all end
  // here.
  if (!RunSearch()) {
    // Nothing to show: the view closes itself once the opening is done.
    if (auto* frame = platform::MdiChildFrame::Of(this)) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
    return;
  }
  m_title->setText(platform::ToQString(MmResultTitle(m_request.query, HitCount())));
  m_saveButton->show();
  UpdateSaveButton();
  if (m_request.quick) {
    // The library browser offers the remedy tools in a Quick search too, where they say they need Adv.
    if (m_request.remedyTools && m_host.ProgramStyle().libraryBrowser)
      for (QWidget* w : std::initializer_list<QWidget*>{m_searchLabel, m_remedyEdit, m_remedyButton, m_showAllButton})
        w->show();
    // The pager needs the hit count and the page size, so it is made after the search and the
    // layout; FillPage relies on it.
    m_pager.emplace(HitCount(), m_layout.pageSize);
    m_scroll->SetScrollRange(0, HitCount());
    FillPage();
    SelectRow(0);
  } else {
    if (m_request.remedyTools)
      for (QWidget* w : std::initializer_list<QWidget*>{m_searchLabel, m_remedyEdit, m_remedyButton, m_showAllButton})
        w->show();
    StartWorker();
  }
  if (auto* frame = GetParentFrame()) frame->showMaximized();
}

std::vector<platform::ViewCommand> CSearchFV::Commands() {
  const MatMedProgramStyle style = m_host.ProgramStyle();
  std::vector<platform::ViewCommand> commands{
      {style.magnifyCommand, [this] { OnViewMagnify(); }, {}, [this] { return !m_magnifier->isHidden(); }},
      {style.resultsPrintCommand, [this] { OnPrint(); }, [this] { return m_bResultsReady; }},
      {cmd::kHelp, [this] { m_host.ShowHelp(kHelpTopic, kHelpTopicCommand); }, {}}};
  // A command whose number is 0 in the program's style is not offered.
  if (style.resultsSaveCommand != 0) commands.push_back({style.resultsSaveCommand, [this] { OnSave(); }, {}});
  if (style.resultsSaveAsRepertoryCommand != 0)
    commands.push_back({style.resultsSaveAsRepertoryCommand, [this] { OnSaveAsRepertory(); },
                        [this] { return m_host.ViewWorkspace().Targets().Has(kSaveMmSearchAsRepTarget); }});
  AddCloseView(commands, style.closeViewCommand, *this);
  return commands;
}

// ---- The search run

bool CSearchFV::ChooseSelectedWords() {
  CSelectWordsDlg dialog(
      m_request.symptomWords, m_request.remedyNames, m_request.selectedRemedy, m_request.relatedWords,
      [this](unsigned long topic) { m_host.ShowHelp(topic, kHelpTopicCommand); }, this);
  if (platform::RunModal(dialog) != QDialog::Accepted || !dialog.Result()) return false;
  // The choice changes the request, so the query copy taken in OnInitialUpdate is renewed from it.
  ApplySelectedWords(*dialog.Result(), m_request);
  m_strQueryCopy = m_request.query;
  return true;
}

// Gives true only when there are hits to show. The word choice comes before the engine is built
// and before the highlight words are taken, since both work from the request it changes.
bool CSearchFV::RunSearch() {
  if (m_request.run == MmSearchRun::SelectedWords && !ChooseSelectedWords()) return false;
  try {
    m_engine = std::make_unique<CMatSrCls>(
        MatSearchSetup{m_host.MatMedFolder(), m_host.MatRecordSize(), m_host.TopicTables(), m_request.remedyNames});
  } catch (const MatSearchError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::None, e.Caption());
    return false;
  }
  m_HighlightWords = MmHighlightWords(m_request);
  {
    // The block closes the wait dialog before any engine message or the no-hits prompt appears.
    const MatMedProgramStyle style = m_host.ProgramStyle();
    // The number of books sets the length of the progress display, which moves one step at each
    // call back from the run.
    const int books = int(MmRequestBooks(*m_engine, m_request).size());
    std::unique_ptr<controls::CPleaseWaitDlg> wait =
        style.makeWaitDialog
            ? style.makeWaitDialog(books, m_request.query)
            : std::make_unique<controls::CPleaseWaitDlg>(
                  books + 1, platform::ToQString("Searching for " + m_request.query), kProgramTitle, this);
    wait->show();
    RunMmRequest(*m_engine, m_request, [&wait](int) { wait->Step(); });
  }
  // Reported before the hits are counted, so the user sees the messages even when nothing was
  // found.
  ReportEngineMessages();
  if (HitCount() == 0) {
    platform::Prompt(m_host.ProgramStyle().noSearchHits);
    return false;
  }
  // Opening a result, printing and the save button all wait for this flag.
  m_bResultsReady = true;
  return true;
}

void CSearchFV::ReportEngineMessages() {
  if (!m_engine) return;
  for (const EngineMessage& m : m_engine->TakeMessages())
    platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
}

// ---- Rows and pages

void CSearchFV::AddRow(const SearchResultEntry& row) {
  auto* item = new QTreeWidgetItem(m_list);
  // The cells stand in column order. Therapeutics exchanges remedy and topic; Topics drops the
  // third cell, so the remedy text stands under the "Topic" header and the book moves to column 2.
  std::vector<const std::string*> cells{&row.excerpt, &row.remedy, &row.topic, &row.book};
  if (m_request.columns == MmResultColumns::Therapeutics) std::swap(cells[1], cells[2]);
  if (m_request.columns == MmResultColumns::Topics) cells.erase(cells.begin() + 2);
  for (std::size_t c = 0; c < cells.size(); ++c) item->setText(int(c), platform::ToQString(*cells[c]));
}

void CSearchFV::FillPage() {
  const bool paged = m_pager->ScrollBarShown();
  m_scroll->setVisible(paged);
  // While the pager's scroll bar is shown, the list's own is switched off, so that two bars do not
  // stand side by side.
  m_list->setVerticalScrollBarPolicy(paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  // Redrawing stays off until the page is complete, which avoids painting each single row.
  m_list->SetRedrawNested(false);
  m_list->clear();
  m_rowHits.clear();
  MmRowReader reader(*m_engine, m_layout.excerptLimit);
  // The page covers the hits from Start up to but not including End. With Start 20, list row 5
  // holds hit 25, and m_rowHits records that.
  for (int hit = m_pager->Start(); hit < m_pager->End(); ++hit) {
    AddRow(reader.Read(hit));
    m_rowHits.push_back(hit);
  }
  m_list->SetRedrawNested(true);
  platform::FitColumnsToTexts(*m_list, 0);
  m_scroll->SetPos(m_pager->End());
  ReportEngineMessages();
}

void CSearchFV::SelectRow(int row) {
  if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
  }
  // Called directly because Qt sends no change signal when the item is already current, and the
  // reference number must still be right.
  OnCurrentRowChanged();
}

void CSearchFV::OnCurrentRowChanged() {
  const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
  if (row < 0) return;
  const int start = m_pager ? m_pager->Start() : 0;
  // The reference counts from 1 over all hits: on a page starting at hit 20, row 5 shows 26.
  // Without a pager it is the row number plus 1.
  m_ref->setText(QString::number(start + row + 1));
}

void CSearchFV::OnPageKey(int key) {
  if (!m_request.quick || !m_pager) return;
  // Without a current item the index is -1, which is treated as the first row.
  const int row = std::max(0, m_list->indexOfTopLevelItem(m_list->currentItem()));
  const int rows = m_list->topLevelItemCount();
  int target = 0;
  switch (key) {
    case Qt::Key_PageUp: m_pager->PageUp(); break;
    case Qt::Key_PageDown: m_pager->PageDown(); break;
    case Qt::Key_Home: m_pager->Home(); break;
    case Qt::Key_End:
      m_pager->ToEnd();
      // The last row of the page: with Start 40 and End 57 this is row 16.
      target = m_pager->End() - m_pager->Start() - 1;
      break;
    case Qt::Key_Up:
      // The pager decides whether the key stays on the page. Only a change of page reaches the
      // refill below, which then selects the first row.
      switch (m_pager->Up(row)) {
        case MmResultPager::Move::Selection: return SelectRow(row - 1);
        case MmResultPager::Move::AtStart: platform::Prompt(kMmStartReached); return;
        case MmResultPager::Move::Page: break;
      }
      break;
    case Qt::Key_Down:
      // A step within the page only moves the selection. Otherwise the page is filled again and
      // its last row selected, so the selection stays at the lower edge.
      if (m_pager->Down(row) == MmResultPager::Move::Selection) return SelectRow(std::min(row + 1, rows - 1));
      target = m_pager->End() - m_pager->Start() - 1;
      break;
    default: return;
  }
  FillPage();
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp is undefined when the
  // upper bound lies below the lower one.
  SelectRow(std::clamp(target, 0, std::max(0, m_list->topLevelItemCount() - 1)));
}

// Line steps and a released thumb move the page and select its first row. Page steps and jumps to
// either end go through OnPageKey, which chooses the row itself. `thumb` matters only for
// SliderMove.
void CSearchFV::OnScroll(int action, int thumb) {
  if (!m_pager) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: m_pager->LineUp(); break;
    case QAbstractSlider::SliderSingleStepAdd: m_pager->LineDown(); break;
    case QAbstractSlider::SliderPageStepSub: return OnPageKey(Qt::Key_PageUp);
    case QAbstractSlider::SliderPageStepAdd: return OnPageKey(Qt::Key_PageDown);
    case QAbstractSlider::SliderToMinimum: return OnPageKey(Qt::Key_Home);
    case QAbstractSlider::SliderToMaximum: return OnPageKey(Qt::Key_End);
    case QAbstractSlider::SliderMove:
      if (m_scroll->isSliderDown()) return;  // only where the thumb is let go
      m_pager->Thumb(thumb);
      break;
    default: return;
  }
  FillPage();
  SelectRow(0);
}

bool CSearchFV::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenSelectedResult();
      return true;
    }
    // Only a paged list needs these keys taken over. Otherwise the list holds the rows itself and
    // its own handling moves through them.
    if (m_request.quick && m_pager) {
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: OnPageKey(key->key()); return true;
        default: break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Serves the keys that reach the view itself and not the list, with the same effect on opening and
// paging.
void CSearchFV::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return OpenSelectedResult();
  OnPageKey(event->key());
}

void CSearchFV::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The magnifier lies over the whole view, so it has to follow each change of size.
  m_magnifier->setGeometry(rect());
  FitListToView();
}

void CSearchFV::FitListToView() {
  // The list takes the view's size from its layout only when shown: fit what it holds to that.
  if (!m_list->isVisible() || !layout()) return;
  // Applies pending layout changes now, so that the viewport height read below is the current one.
  layout()->activate();
  // The remedy, topic and book as wide as their texts, the found text the width they leave.
  platform::FitColumnsToTexts(*m_list, 0);
  if (!m_request.quick || !m_pager) return;
  // An empty list has no row to measure, and the height is given as 0.
  const int rowHeight = m_list->topLevelItemCount() > 0 ? m_list->sizeHintForRow(0) : 0;
  const int rows = MmPageRows(m_list->viewport()->height(), rowHeight, m_layout.pageSize);
  // With an unchanged page size the page is not read from the engine again.
  if (rows == m_pager->PageSize()) return;
  // The selection is remembered as a hit number, because the page may hold different rows
  // afterwards. Start 20 and row 5 give hit 25; if the new page starts at 20 with only 4 rows, the
  // clamp below selects row 3.
  const int selected = m_pager->Start() + std::max(0, m_list->indexOfTopLevelItem(m_list->currentItem()));
  m_pager->SetPageSize(rows);
  FillPage();
  SelectRow(std::clamp(selected - m_pager->Start(), 0, std::max(0, m_list->topLevelItemCount() - 1)));
}

void CSearchFV::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateSaveButton();
  // The list is not fitted while hidden, so showing the view has to do it.
  FitListToView();
}

void CSearchFV::UpdateSaveButton() {
  m_saveButton->setEnabled(m_bResultsReady && m_request.remedyTools &&
                           m_host.ViewWorkspace().Targets().Has(kSaveMmSearchAsRepTarget));
}

// ---- The Adv mode worker

void CSearchFV::StartWorker() {
  // The filter buttons stay off during the fill, as rows still arriving would be added to a
  // filtered list.
  m_remedyButton->setEnabled(false);
  m_showAllButton->setEnabled(false);
  m_bWorkerRunning = true;
  m_stopWorker = false;
  // The worker only reads the engine's hits and hands rows over through queued signals.
  m_worker = std::thread([this, count = HitCount(), limit = m_layout.excerptLimit] {
    MmRowReader reader(*m_engine, limit);
    MmRowBatch batch;
    // The stop flag is checked before each hit, so a stop waits for the current row at most and
    // not for all the rest.
    for (int hit = 0; hit < count && !m_stopWorker; ++hit) {
      batch.push_back(reader.Read(hit));
      // Hands over the full batch and leaves an empty one to go on with. 150 hits arrive as
      // batches of 64, 64 and 22, the last sent after the loop.
      if (batch.size() == kRowBatch) emit rowsRead(std::exchange(batch, {}));
    }
    if (!batch.empty()) emit rowsRead(std::move(batch));
    // Sent last: queued signals arrive in the order they were sent, so OnFillFinished runs after
    // the last AppendRows.
    emit fillFinished();
  });
}

void CSearchFV::StopWorker() {
  m_stopWorker = true;
  // There is nothing to join for a quick request, which starts no thread, or once OnFillFinished
  // has joined it.
  if (m_worker.joinable()) m_worker.join();
}

void CSearchFV::AppendRows(const MmRowBatch& rows) {
  for (const SearchResultEntry& row : rows) {
    AddRow(row);
    // The list and the cache grow together, so during the fill a list row has the same index as
    // its cache entry.
    m_SearchResults.push_back(row);
  }
  platform::FitColumnsToTexts(*m_list, 0);
  // Selects the first row when the first batch arrives; later batches leave the user's selection
  // alone.
  if (m_list->currentItem() == nullptr && m_list->topLevelItemCount() > 0) SelectRow(0);
}

void CSearchFV::OnFillFinished() {
  // Emitting the signal was the thread's last act, so this hardly waits. Afterwards the thread is
  // no longer joinable, and StopWorker skips it.
  if (m_worker.joinable()) m_worker.join();
  m_bWorkerRunning = false;
  m_remedyButton->setEnabled(true);
  m_showAllButton->setEnabled(true);
  m_searchLabel->show();
  // Messages left by the worker's reading are shown here, in the GUI thread.
  ReportEngineMessages();
}

// ---- Filter, opening, printing, saving

void CSearchFV::ShowRows(const std::vector<std::size_t>& cacheRows) {
  // `cacheRows` are indexes into m_SearchResults and must lie inside it. After a filter the list
  // rows no longer match the cache: if entries 3 and 8 remain, list row 1 has to open the hit of
  // entry 8, so the hits are recorded.
  m_list->SetRedrawNested(false);
  m_list->clear();
  m_rowHits.clear();
  for (std::size_t i : cacheRows) {
    AddRow(m_SearchResults[i]);
    m_rowHits.push_back(m_SearchResults[i].hit);
  }
  m_list->SetRedrawNested(true);
  platform::FitColumnsToTexts(*m_list, 0);
}

void CSearchFV::OnShowRemedyResults() {
  // A quick request never fills m_SearchResults, so there is nothing to filter.
  if (m_request.quick) {
    platform::Prompt(kMmAdvancedOnly);
    return;
  }
  const std::vector<std::size_t> rows = FilterByRemedy(m_SearchResults, platform::FromQString(m_remedyEdit->text()));
  if (rows.empty()) {
    platform::Prompt(kMmRemedyNotFound);
    // A remedy without results also removes an earlier filter, so the full list stands there after
    // the message.
    return OnShowAllResults();
  }
  ShowRows(rows);
  // The title gets both the number of rows shown and the number of all rows.
  m_title->setText(platform::ToQString(MmResultTitle(m_request.query, int(rows.size()), int(m_SearchResults.size()))));
}

void CSearchFV::OnShowAllResults() {
  if (m_request.quick) {
    platform::Prompt(kMmAdvancedOnly);
    return;
  }
  std::vector<std::size_t> rows(m_SearchResults.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  ShowRows(rows);
  m_title->setText(platform::ToQString(MmResultTitle(m_request.query, int(m_SearchResults.size()))));
}

void CSearchFV::OpenSelectedResult() {
  MatMedViewState& state = m_host.ViewState();
  state.m_bTopicFromTool = true;
  state.m_nToolDlgToShow = -1;
  if (!m_bResultsReady) return;
  const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
  if (row < 0) return;
  // An empty m_rowHits means that the list was filled by the worker and not filtered since; the
  // row number is then the hit number.
  const int hit = m_rowHits.empty() ? row : m_rowHits[std::size_t(row)];
  MatHitPlace place;
  m_engine->LocateHit(hit, place);
  ReportEngineMessages();
  // Without a file for the hit there is no topic to open; what the engine had to report has been
  // shown by now.
  if (place.matFile.empty()) return;
  const MatMedProgramStyle style = m_host.ProgramStyle();
  const int kind = TopicViewKind(DisplayType(), {style.textView, style.htmlView, style.libraryBrowser});
  // Must come before CurrentTopic is read, since the request for the new view carries the topic
  // made current here.
  m_host.MakeHitCurrent(place, m_HighlightWords);
  const MatMedCurrentTopic& topic = m_host.CurrentTopic();
  if (kind == style.htmlView)
    m_host.ViewWorkspace().OpenView(kind, HtmlPageRequest{1, {}, topic});
  else
    m_host.ViewWorkspace().OpenView(kind, TopicRequest{topic});
}

void CSearchFV::OnPrint() {
  if (!m_bResultsReady) return;
  const int count = m_list->topLevelItemCount();
  if (count == 0) return;
  // Only the rows visible in the list are printed. No item at the lower edge means that the rows
  // end above it, so the last row is taken.
  QTreeWidgetItem* topItem = m_list->itemAt(0, 0);
  QTreeWidgetItem* bottomItem = m_list->itemAt(0, m_list->viewport()->height() - 1);
  const int top = topItem ? m_list->indexOfTopLevelItem(topItem) : 0;
  const int last = bottomItem ? m_list->indexOfTopLevelItem(bottomItem) : count - 1;
  std::vector<SearchResultEntry> rows;
  for (int r = top; r <= last; ++r) {
    QTreeWidgetItem* item = m_list->topLevelItem(r);
    SearchResultEntry row{platform::FromQString(item->text(0)), platform::FromQString(item->text(1)),
                          platform::FromQString(item->text(2)), platform::FromQString(item->text(3)), 0};
    // With three columns text(2) is the book and text(3) is empty, so the exchange puts the book
    // into its field and leaves the topic empty.
    if (m_request.columns == MmResultColumns::Topics) std::swap(row.topic, row.book);  // the book is column 2
    rows.push_back(std::move(row));
  }
  const int start = m_pager ? m_pager->Start() : 0;
  try {
    platform::AtomicWriteFile(platform::ResolveDataPath(m_host.DataRoot(), "MetMad\\Compare\\SymStat.html"),
                              BuildSymStatPage(rows, start + top + 1, start + last + 1, m_request.query));
  } catch (const std::exception&) {
    platform::Prompt(kMmPageError, platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  // The view is opened only after the page has been written; a failed write returns before this.
  m_host.ViewWorkspace().OpenView(m_host.ProgramStyle().htmlView,
                                  HtmlPageRequest{2, "MatMed Search Results of " + m_request.query, {}});
}

void CSearchFV::OnSave() {
  // The text is made from m_SearchResults, which a quick request does not fill.
  if (m_request.quick || !m_request.remedyTools) {
    platform::Prompt("To view this feature,Select Advanced Search option of Materia Medica");
    return;
  }
  const std::optional<std::filesystem::path> file = platform::AskSaveTextPath(this);
  if (!file) return;
  try {
    // Writes the whole cache, so a filter on the list does not shorten the file.
    platform::AtomicWriteFile(*file, MmResultsText(m_SearchResults));
  } catch (const std::exception&) {
    platform::Prompt("Error Creating File");
    return;
  }
  platform::Prompt("File is Succesfully Created");
}

void CSearchFV::OnSaveAsRepertory() {
  if (!m_request.remedyTools) {
    platform::Prompt("To view this feature,Select  Search Materia Medica");
    return;
  }
  m_host.ViewState().m_bRestoreSearchDlg = true;
  // The engine is passed as a plain pointer and stays owned by this view, so the view has to
  // outlive the command.
  m_host.ViewWorkspace().Targets().Execute(kSaveMmSearchAsRepTarget, 0,
                                           MmSearchResults{m_engine.get(), m_strQueryCopy});
  // Set again after the command, so the destructor finds the flag set whatever the command did to
  // it.
  m_host.ViewState().m_bRestoreSearchDlg = true;
}

void CSearchFV::OnViewMagnify() {
  m_magnifier->setGeometry(rect());
  m_magnifier->setVisible(m_magnifier->isHidden());
  // Raised so that the view's other controls do not cover it.
  if (!m_magnifier->isHidden()) m_magnifier->raise();
}

}  // namespace suite
