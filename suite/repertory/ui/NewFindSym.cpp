#include "suite/repertory/ui/NewFindSym.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyle>
#include <algorithm>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/TabCycleEdit.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/repertory/ui/FormLayout.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

constexpr char kBook[] = "Haverell";
constexpr char kDefaultChapter[] = "Mind";
constexpr char kDefaultShortPath[] = "Haverell\\hvmind.new";

const std::vector<FormPlace> kPlaces = {
    {kFinderRepertoryId, {20, 16, 200, 40}},
    {kFinderChaptersId, {20, 48, 200, 520}},
    {kFinderPathId, {215, 16, 780, 64}},
    {kFinderSearchId, {215, 72, 780, 96}},
    {kFinderRubricsId, {215, 104, 780, 520}},
    {kFinderNextLevelId, {215, 532, 305, 562}},
    {kFinderPreviousLevelId, {310, 532, 345, 562}},
    {kFinderRecordId, {350, 532, 440, 562}},
    {kFinderOpenRepId, {445, 532, 545, 562}},
    {kFinderRemedyListId, {550, 532, 585, 562}},
    {kFinderSymptomListId, {590, 532, 625, 562}},
    {kFinderRepertorisationId, {630, 532, 665, 562}},
    {kFinderCountId, {675, 538, 780, 558}},
};

QFont ArialFont(int weight, bool italic = false) {
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::Weight(weight));
  font.setItalic(italic);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The chapter files of the default repertory: "<book>\<file>" below "Repdata".
ChapterPaths PathsOfShortPath(const std::filesystem::path& dataRoot, const std::string& shortPath) {
  const auto cut = shortPath.find('\\');
  if (cut == std::string::npos) throw std::invalid_argument("not a chapter: " + shortPath);
  return ChapterPaths::ForChapter(platform::ResolveDataPath(dataRoot, "Repdata"), shortPath.substr(0, cut),
                                  shortPath.substr(cut + 1));
}

}  // namespace

CNewFindSym::CNewFindSym(ChapterViewsHost& host, QSize screen, QWidget* parent)
    : QWidget(parent), m_host(host), m_screen(FormScreenSize(screen)), m_pSrCls(host.CreateSearchEngine()) {
  CreateControls();
}

CNewFindSym::~CNewFindSym() {
  m_host.LastQuickSearch().clear();
  for (int pane = 0; pane < 3; ++pane) m_host.SetPaneText(pane, {});
}

QPushButton* CNewFindSym::AddButton(int id, const QString& caption, const QString& tip, int standardIcon) {
  auto* button = new controls::CImageButton(caption, this);
  button->SetIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)).pixmap(16, 16), 16, 16);
  button->SetImageGap(0);
  button->setToolTip(tip);
  m_controls[id] = button;
  return button;
}

void CNewFindSym::CreateControls() {
  m_repertories = new QComboBox(this);
  m_chapters = new QListWidget(this);
  m_rubrics = new QListWidget(this);
  m_search = new QLineEdit(this);
  m_pathEdit = new platform::PlainTextBox(this);
  m_pathEdit->setReadOnly(true);
  m_count = new QLabel(this);
  m_controls = {{kFinderRepertoryId, m_repertories}, {kFinderChaptersId, m_chapters}, {kFinderRubricsId, m_rubrics},
                {kFinderSearchId, m_search},         {kFinderPathId, m_pathEdit},     {kFinderCountId, m_count}};
  connect(AddButton(kFinderNextLevelId, "&Next Lev", "View Next Level Symptoms", QStyle::SP_ArrowDown),
          &QPushButton::clicked, this, &CNewFindSym::NextLevel);
  connect(AddButton(kFinderPreviousLevelId, {}, "View Previous Level Symptoms", QStyle::SP_ArrowUp),
          &QPushButton::clicked, this, &CNewFindSym::PreviousLevel);
  QPushButton* record =
      AddButton(kFinderRecordId, "&Record", "Click to Record the Symptom", QStyle::SP_DialogSaveButton);
  connect(record, &QPushButton::clicked, this, &CNewFindSym::Record);
  connect(AddButton(kFinderOpenRepId, "&Open Rep", "Open Selected Symptom in the Repertory", QStyle::SP_DirOpenIcon),
          &QPushButton::clicked, this, &CNewFindSym::OpenRep);
  connect(AddButton(kFinderRemedyListId, {}, "View All Remedies of the Selected symptoms",
                    QStyle::SP_FileDialogDetailedView),
          &QPushButton::clicked, this, &CNewFindSym::RemedyList);
  connect(AddButton(kFinderSymptomListId, {}, "View/Edit Recorded Symptom List", QStyle::SP_FileDialogListView),
          &QPushButton::clicked, this, &CNewFindSym::SymptomList);
  connect(AddButton(kFinderRepertorisationId, {}, "View Repertorisation", QStyle::SP_ComputerIcon),
          &QPushButton::clicked, this, [this] { m_host.Repertorise(); });
  for (auto& [id, widget] : m_controls) controls::SetControlId(widget, id);

  for (QWidget* w : std::initializer_list<QWidget*>{m_rubrics, m_pathEdit, m_search, m_chapters, m_repertories})
    w->setFont(ArialFont(400));
  QPalette ivory = m_rubrics->palette();
  ivory.setColor(QPalette::Base, QColor(255, 255, 240));
  m_rubrics->setPalette(ivory);
  m_rubrics->setIconSize(QSize(14, 14));
  m_rubrics->setSelectionMode(QAbstractItemView::SingleSelection);
  SetTextColour(m_pathEdit, QColor(1, 114, 159));
  SetTextColour(m_count, QColor(255, 0, 0));
  SetTextColour(record, QColor(255, 0, 0));
  Button(kFinderPreviousLevelId)->setEnabled(false);

  connect(m_search, &QLineEdit::textChanged, this, &CNewFindSym::OnTyped);
  connect(m_chapters, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && !m_bTyping) ChooseChapter(row);
  });
  connect(m_rubrics, &QListWidget::currentRowChanged, this, [this] { TakeCurrentItem(); });
  connect(m_rubrics, &QListWidget::itemClicked, this, [this] { TakeCurrentItem(); });
  connect(m_rubrics, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_rubrics->count() > 0 && m_nSelItem >= 0) StepDown(true);
  });
  m_search->installEventFilter(this);
  m_rubrics->installEventFilter(this);
}

QWidget* CNewFindSym::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

QPushButton* CNewFindSym::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

// ---- Start

void CNewFindSym::OnInitialUpdate() {
  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->setGeometry(rect());
  m_magnifier->hide();
  m_registration.Register(m_host.Views(), kViewKind, this);
  ApplyLevelStyle(2);
  ChooseBookAndChapter();
  if (auto* frame = GetParentFrame()) {
    connect(frame, &QMdiSubWindow::aboutToActivate, this, &CNewFindSym::Activated);
    frame->showMaximized();
  }
  LayOut();
  UpdateCounts();
}

void CNewFindSym::LayOut() {
  PlaceControls(kPlaces, m_screen, [this](int id) { return Control(id); });
}

void CNewFindSym::ChooseBookAndChapter() {
  m_chapterName = kDefaultChapter;
  m_nSelItem = -1;
  m_nChapterPosition = -1;
  m_nFirst = m_nEnd = 0;
  m_nLevel = 2;
  m_selectedText.clear();
  m_bTyping = true;
  m_repertories->clear();
  m_repertories->addItem(kBook);
  m_repertories->setCurrentIndex(0);
  m_bTyping = false;
  if (m_pSrCls) m_pSrCls->GetRepertoryFiles(m_repertoryNames, m_repertoryEnds);
  m_nChapterPosition = 0;

  std::string remembered = m_host.LastQuickSearch();
  std::string copy;
  for (char c : remembered)
    if (c != '>') copy += c;
  const auto dash = copy.find('-');
  std::string book = copy.substr(0, dash);
  if (!remembered.empty() && dash != std::string::npos) {
    m_chapterName = copy.substr(dash + 1);
    m_bookChapterKey = remembered;
  } else {
    book = kBook;
    m_bookChapterKey = std::string(kBook) + "->" + kDefaultChapter;
    m_host.LastQuickSearch() = m_bookChapterKey;
    copy = std::string(kBook) + "-" + kDefaultChapter;
    m_shortPath = kDefaultShortPath;
  }
  for (std::size_t i = 0; i < m_repertoryNames.size(); ++i)
    if (platform::EqualsNoCase(m_repertoryNames[i], book)) {
      m_nEnd = m_repertoryEnds[i];
      m_nFirst = i == 0 ? 0 : m_repertoryEnds[i - 1];
    }
  FillChapterList();
  const QList<QListWidgetItem*> found = m_chapters->findItems(platform::ToQString(m_chapterName), Qt::MatchExactly);
  const int row = found.isEmpty() ? 0 : m_chapters->row(found.front());
  m_bTyping = true;
  m_chapters->setCurrentRow(row);
  m_bTyping = false;
  if (!remembered.empty() && !found.isEmpty()) {
    m_nChapterPosition = m_nFirst + row;
    if (const ChapterEntry* entry = ChapterAt(m_nChapterPosition)) m_shortPath = entry->Folder + "\\" + entry->FileName;
  } else if (!remembered.empty()) {
    m_shortPath = kDefaultShortPath;  // a remembered chapter the repertory no longer has
  }
  m_label = copy + ":";
  ShowPanes();
  m_chapterFilePath.clear();
  m_host.SetCurrentChapterPath(m_shortPath);
  LoadChapter();
  m_pathEdit->setPlainText(platform::ToQString(m_label));
  if (GetDocument()) GetDocument()->SetTitle(platform::ToQString("Quick Search Of " + PaneLabel()));
}

void CNewFindSym::FillChapterList() {
  m_bTyping = true;
  m_chapters->setUpdatesEnabled(false);
  m_chapters->clear();
  for (int position = m_nFirst; position < m_nEnd; ++position) {
    const ChapterEntry* entry = ChapterAt(position);
    if (!entry) continue;
    const bool time = PickedChapterText(entry->Folder, entry->Description) == "Grisen->Time";
    m_chapters->addItem(platform::ToQString(time ? "Time" : entry->Description));
  }
  m_chapters->setUpdatesEnabled(true);
  m_bTyping = false;
}

const ChapterEntry* CNewFindSym::ChapterAt(int position) const {
  if (!m_pSrCls) return nullptr;
  const auto& table = m_pSrCls->ChapterTable();
  auto it = table.find(position);
  return it == table.end() ? nullptr : &it->second;
}

void CNewFindSym::ChooseChapter(int row) {
  const int position = m_nFirst + row;
  const ChapterEntry* entry = ChapterAt(position);
  if (entry) {
    m_nChapterPosition = position;
    m_rubrics->clear();
    m_shortPath = std::string(kBook) + "\\" + entry->FileName;
    m_host.SetCurrentChapterPath(m_shortPath);
    LoadChapter();
    const std::string text = platform::FromQString(m_chapters->item(row)->text());
    m_bookChapterKey = std::string(kBook) + "->" + text;
    m_host.LastQuickSearch() = m_bookChapterKey;
    m_label = std::string(kBook) + "-" + text + ":";
    m_chapterName = text;
    ShowPanes();
    m_pathEdit->setPlainText(platform::ToQString(m_label));
    if (GetDocument()) GetDocument()->SetTitle(platform::ToQString("Quick Search " + PaneLabel()));
  }
  ApplyLevelStyle(2);
  m_selectedText.clear();
  m_search->setFocus();
}

void CNewFindSym::LoadChapter() {
  m_chapter.Clear();
  m_path.clear();
  m_nLevel = 2;
  Button(kFinderPreviousLevelId)->setEnabled(false);
  std::string caption;
  try {
    const ChapterPaths paths = PathsOfShortPath(m_host.DataRoot(), m_shortPath);
    m_chapterFilePath = paths.newFile.string();
    caption = m_chapterFilePath;
    m_chapter.Load(ChapterReader(paths));
  } catch (const platform::FormatError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::None, caption);
  } catch (const std::exception&) {
    platform::Prompt("Error opening File", platform::PromptButtons::Ok, platform::PromptIcon::None,
                     caption.empty() ? m_shortPath : caption);
    return;
  }
  const bool keep = IsDiarrhoeaChapterPath(m_chapterFilePath);
  std::vector<int> listed;
  for (std::size_t i = 0; i < m_chapter.Entries().size(); ++i)
    if (m_chapter.Entries()[i].level == 2) listed.push_back(int(i));
  m_listed = listed;
  m_rubrics->setUpdatesEnabled(false);
  m_rubrics->clear();
  for (int position : listed) {
    auto* item = new QListWidgetItem(
        platform::ToQString(FinderDisplayText(m_chapter.Entries()[std::size_t(position)], 2, keep)), m_rubrics);
    item->setIcon(style()->standardIcon(m_chapter.HasSubRubrics(position) ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
  }
  m_rubrics->setUpdatesEnabled(true);
  ShowPanes();
}

// ---- Lists and levels

void CNewFindSym::ShowList(const std::vector<int>& entries, int level) {
  m_listed = entries;
  m_bTyping = true;
  m_rubrics->setUpdatesEnabled(false);
  m_rubrics->clear();
  for (int position : entries) {
    auto* item = new QListWidgetItem(
        platform::ToQString(FinderDisplayText(m_chapter.Entries()[std::size_t(position)], level, KeepsParentheses())),
        m_rubrics);
    item->setIcon(style()->standardIcon(m_chapter.HasSubRubrics(position) ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
  }
  m_rubrics->setCurrentRow(-1);
  m_rubrics->setUpdatesEnabled(true);
  m_bTyping = false;
}

void CNewFindSym::ApplyLevelStyle(int level) {
  const FinderLevelStyle style = LevelStyleOf(level);
  if (style.colour) SetTextColour(m_rubrics, QColor::fromRgb(*style.colour));
  m_rubrics->setFont(ArialFont(style.weight, style.italic));
}

void CNewFindSym::ShowPath() {
  std::string text = m_label;
  for (const std::string& element : m_path) text += element + ":";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  m_pathEdit->setPlainText(platform::ToQString(text));
}

std::string CNewFindSym::PaneLabel() const {
  std::string label = m_label;
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

void CNewFindSym::ShowPanes() {
  m_host.SetPaneText(0, "Quick Search Of " + PaneLabel());
  m_host.SetPaneText(1, PaneLabel());
  m_host.SetPaneText(2, "Level " + std::to_string(m_nLevel) + " Symptoms : " + std::to_string(m_rubrics->count()));
}

void CNewFindSym::ClearSearchEdit() {
  m_bTyping = true;
  m_search->clear();
  m_bTyping = false;
}

void CNewFindSym::NextLevel() {
  if (m_rubrics->count() == 0) return;
  if (IsBlank(m_search->text())) {
    platform::Prompt("Select the Symptom");
    return;
  }
  StepDown(false);
}

void CNewFindSym::StepDown(bool byDoubleClick) {
  m_path.push_back(m_selectedText);
  m_lastKey = FinderListKey(m_path.back());
  const int level = m_nLevel + 1;
  ShowList(m_chapter.ListLevel(m_path, level, KeepsParentheses()), level);
  m_nLevel = level;
  ShowPath();
  ClearSearchEdit();
  m_selectedText.clear();
  if (m_rubrics->count() == 0) {
    PreviousLevel();
    for (int row = 0; row < m_rubrics->count(); ++row)
      if (platform::StartsWithNoCase(platform::FromQString(m_rubrics->item(row)->text()), m_lastKey)) {
        m_rubrics->setCurrentRow(row);
        m_rubrics->scrollToItem(m_rubrics->item(row));
        m_nSelItem = row;
        m_selectedText = platform::FromQString(m_rubrics->item(row)->text());
        break;
      }
    if (m_nLevel == 2) {
      m_nSelItem = -1;
      m_path.clear();
    }
    platform::Prompt("Subrubric for this Symptom not Available");
  }
  ApplyLevelStyle(m_nLevel);
  ShowPanes();
  Button(kFinderPreviousLevelId)->setEnabled(m_nLevel > 2);
  if (byDoubleClick) m_nSelItem = -1;
}

void CNewFindSym::PreviousLevel() {
  if (m_nLevel <= 2) {
    LoadChapter();
    m_pathEdit->setPlainText(platform::ToQString(m_label));
  } else {
    m_nLevel -= 1;
    m_path.pop_back();
    ShowList(m_chapter.ListLevel(m_path, m_nLevel, KeepsParentheses()), m_nLevel);
    ShowPath();
    if (m_nLevel == 2) {
      Button(kFinderPreviousLevelId)->setEnabled(false);
      m_path.clear();
    }
  }
  ClearSearchEdit();
  m_search->setFocus();
  ApplyLevelStyle(m_nLevel);
  ShowPanes();
  m_rubrics->setCurrentRow(-1);
  m_selectedText.clear();
}

void CNewFindSym::OnTyped(const QString& text) {
  if (m_bTyping || text.isEmpty()) return;
  m_bTyping = true;
  int match = -1;
  for (int row = 0; row < m_rubrics->count() && match < 0; ++row)
    if (m_rubrics->item(row)->text().startsWith(text, Qt::CaseInsensitive)) match = row;
  if (match >= 0) {
    m_rubrics->setCurrentRow(match);
    m_rubrics->scrollToItem(m_rubrics->item(match));
    m_selectedText = platform::FromQString(m_rubrics->item(match)->text());
  } else {
    m_search->setText(platform::ToQString(m_selectedText));
    m_search->setCursorPosition(int(m_search->text().size()));
    m_selectedText = platform::FromQString(m_search->text());
  }
  m_bTyping = false;
}

void CNewFindSym::TakeCurrentItem() {
  const int row = m_rubrics->currentRow();
  if (row < 0) return;
  m_nSelItem = row;
  if (m_bTyping) return;
  m_selectedText = platform::FromQString(m_rubrics->item(row)->text());
  m_bTyping = true;
  m_search->setText(m_rubrics->item(row)->text());
  m_bTyping = false;
}

// ---- Commands

void CNewFindSym::Record() {
  const FinderSymptom symptom = m_chapter.Symptom(m_label, m_path, m_selectedText, KeepsParentheses());
  if (symptom.target < 0) {
    platform::Prompt("Please Select the Symptom");
    return;
  }
  m_host.CloseRepertorisationViews();
  const RubricRecord& target = m_chapter.Entries()[std::size_t(symptom.target)];
  const std::vector<std::string> refusals =
      m_host.Record({symptom.text, target.remedies, target.level, kBookCode, m_nChapterPosition, m_chapterFilePath});
  for (const std::string& text : refusals) platform::Prompt(text);
  if (!refusals.empty()) {
    if (target.remedies.empty()) m_search->setText(platform::ToQString(m_selectedText));
    return;
  }
  UpdateCounts();
  ClearSearchEdit();
  m_search->setFocus();
}

void CNewFindSym::OpenRep() {
  for (int pane = 0; pane < 3; ++pane) m_host.SetPaneText(pane, {});
  const int rubric = m_chapter.GoToTarget(m_path, m_selectedText, KeepsParentheses()) + 1;
  // The search box takes the focus first, so that it has it again when the user comes back; the book view then
  // comes forward and keeps the focus.
  ClearSearchEdit();
  m_search->setFocus();
  m_host.ShowChapterAt(m_shortPath, rubric);
}

void CNewFindSym::RemedyList() {
  const FinderSymptom symptom = m_chapter.Symptom(m_label, m_path, m_selectedText, KeepsParentheses());
  if (symptom.target < 0) {
    platform::Prompt("Please Select the Symptoms");
    return;
  }
  const RubricRecord& target = m_chapter.Entries()[std::size_t(symptom.target)];
  if (target.RemedyCount() < 1) {
    platform::Prompt("No Remedy for selected symptom");
    return;
  }
  BookSelection selection;
  selection.rubricText = symptom.text;
  selection.remedyBytes = target.remedies;
  selection.chapterPath = m_chapterFilePath;
  selection.documentTitle = m_bookChapterKey;
  selection.bookCode = kBookCode;
  selection.fileNumber = m_nChapterPosition;
  selection.rubricIndex = symptom.target;
  m_host.Targets().Execute(kFullRemedyListTarget, kFinderRemedyListId, selection);
}

void CNewFindSym::SymptomList() {
  if (m_host.RecordedCount() == 0 && m_host.DeletedCount() == 0) {
    platform::Prompt("Symptoms are not Recorded");
    return;
  }
  const int before = m_host.RecordedCount();
  m_host.Targets().Execute(kSymptomListTarget, kFinderSymptomListId, 0);
  if (m_host.RecordedCount() != before) {
    UpdateCounts();
    m_host.CloseRepertorisationViews();
  }
}

void CNewFindSym::UpdateCounts() {
  const int count = m_host.RecordedCount();
  m_count->setText(QString::number(count));
  Button(kFinderRepertorisationId)->setEnabled(count > 0);
  Button(kFinderSymptomListId)
      ->setEnabled((count > 0 || m_host.DeletedCount() > 0) && m_host.Targets().Has(kSymptomListTarget));
  Button(kFinderRemedyListId)->setEnabled(m_host.Targets().Has(kFullRemedyListTarget));
}

void CNewFindSym::Activated() {
  if (!platform::EqualsNoCase(m_bookChapterKey, m_host.LastQuickSearch())) {
    m_rubrics->clear();
    ChooseBookAndChapter();
  }
  UpdateCounts();
  ShowPanes();
}

bool CNewFindSym::OnCommand(int id) {
  if (id != kMagnifyCommand || !m_magnifier) return false;
  ToggleMagnifier(*m_magnifier, *this);
  return true;
}

std::vector<platform::ViewCommand> CNewFindSym::Commands() {
  return {{kMagnifyCommand, [this] { OnCommand(kMagnifyCommand); }, {}}};
}

// ---- Keys and events

bool CNewFindSym::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      NextLevel();
      return true;
    }
    if (key->key() == Qt::Key_Backspace && IsBlank(m_search->text()) && m_nLevel > 2) {
      PreviousLevel();
      return true;
    }
    if (key->key() == Qt::Key_F1) {
      m_host.Help(kHelpTopic);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CNewFindSym::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) return m_host.Help(kHelpTopic);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return NextLevel();
  QWidget::keyPressEvent(event);
}

void CNewFindSym::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_magnifier) m_magnifier->setGeometry(rect());
}

}  // namespace suite
