/*
 * Runs a word browser with five tools: the current tool's dictionary set fills the first list with
 * headwords, the current word fills the second with its entry lines, and the current line is what
 * recording, opening and searching work on. SwitchTool exchanges the set, the title and the
 * columns. List rows double as indexes into m_words and m_entryLines, so a list and its vector
 * must be refilled together. The recorded symptoms belong to the host; FillRecordedSymptoms copies
 * them into the view and sets the buttons that depend on them.
 */
#include "suite/wordsearch/ui/NewThemes.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <memory>

#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/Magnifier.h"
#include "controls/PleaseWaitDlg.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "suite/wordsearch/SymptomFinder.h"
#include "suite/wordsearch/ui/SymptomFinderRun.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using namespace wordtools;

constexpr int kSymptomListCommand = 32784;  // Repertory/Symptom List, Ctrl+L
constexpr int kMagnifyCommand = 32836;      // View/Magnify
const QColor kIvory(255, 255, 240);

void PaintIvory(QWidget* widget) {
  QPalette palette = widget->palette();
  // Base is the palette role with which lists and line edits fill their background.
  palette.setColor(QPalette::Base, kIvory);
  widget->setPalette(palette);
}

QFont ArialFont(int pixels, int weight) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}

controls::CListCtrlEx* MakeList(QWidget* parent) {
  auto* list = new controls::CListCtrlEx(parent);
  list->setColumnCount(1);
  // With one column and no root decoration the tree widget looks like a plain list.
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->SetNormalRowColor(kIvory);
  list->SetShowSelAlways(true);
  PaintIvory(list);
  // The one column is as wide as the list: a line is shortened only where the list itself is too narrow, and
  // no sideways scroll bar shows beside the list's own.
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Selects row `row` of a list (-1: none), makes it current and scrolls it into view.
void SelectRow(QTreeWidget& list, int row) {
  if (row < 0) {
    // This removes the highlight but leaves the current item, so no currentItemChanged follows.
    list.clearSelection();
    return;
  }
  QTreeWidgetItem* item = list.topLevelItem(row);
  // When this changes the current item it emits currentItemChanged, and through that signal the
  // entry list or m_nSelectedLine follows.
  list.setCurrentItem(item);
  list.scrollToItem(item);
}

}  // namespace

CNewThemes::CNewThemes(WordToolsHost& host, QWidget* parent) : QWidget(parent), m_host(host) { BuildControls(); }

CNewThemes::~CNewThemes() = default;

QPushButton* CNewThemes::AddButton(int id, const QString& caption, const QString& tip) {
  auto* button = new controls::CImageButton(caption, this);
  if (!tip.isEmpty()) button->setToolTip(tip);
  // The layout and the enabling of buttons find the button again through Control(id), so an id
  // must be used once.
  m_controls[id] = button;
  return button;
}

void CNewThemes::BuildControls() {
  // A hidden marker: LayoutControls adds its position to the scaled rectangles, so moving it
  // shifts the whole design.
  m_origin = new QWidget(this);
  m_origin->hide();
  m_controls[kOrigin] = m_origin;
  m_listWords = MakeList(this);
  m_listEntry = MakeList(this);
  m_listEntry->setToolTip("Double Click to Record the Symptom");
  m_controls[kWordsList] = m_listWords;
  m_controls[kEntryList] = m_listEntry;
  m_controls[kSearchWordLabel] = new QLabel("Search Word", this);
  m_controls[kSearchEntryLabel] = new QLabel("Search", this);
  m_editSearchWord = new QLineEdit(this);
  m_editSearchEntry = new QLineEdit(this);
  m_controls[kSearchWord] = m_editSearchWord;
  m_controls[kSearchEntry] = m_editSearchEntry;

  // The tool buttons differ in the id they hand to SwitchTool. The lambda takes its own copy, as
  // the loop's binding is gone by the time of a click.
  for (const auto& [id, caption, tip] : {std::tuple{kThemes, "&Themes", "Click to View Theme List"},
                                         {kCrossRef, "&Cross Ref.", "Click to View the CrossReference"},
                                         {kWordMean, "&Word Mean", "Click to View Word Meaning"},
                                         {kSynonyms, "&Synonyms", "Click to View Synonyms"},
                                         {kSimilarWord, "Si&milar Word", "Click to View Similar Words"}})
    connect(AddButton(id, caption, tip), &QPushButton::clicked, this, [this, id = id] { SwitchTool(id); });
  QPushButton* record = AddButton(kRecord, "&Record", "Click to Record the Symptom");
  QPalette red = record->palette();
  red.setColor(QPalette::ButtonText, QColor(255, 0, 0));
  record->setPalette(red);
  connect(record, &QPushButton::clicked, this, [this] { OnRecord(); });
  connect(AddButton(kOpenRep, "&Open Rep.", "Click to Open the Repertory"), &QPushButton::clicked, this,
          [this] { OnOpenRep(); });
  connect(AddButton(kMMSearch, "MM Search", {}), &QPushButton::clicked, this, [this] { OnMMSearch(); });
  connect(AddButton(kRepTable, "R&ep. Table", "Click to Open Repertorisation Table"), &QPushButton::clicked, this,
          [this] { OnRepTable(); });
  connect(AddButton(kSymptomList, "Symptom &List", "Click to Delete the Recorded Symptoms"), &QPushButton::clicked,
          this, [this] { OnSymptomList(); });

  auto* group = new QGroupBox("Record From", this);
  m_controls[kRecordFrom] = group;
  // Both radio buttons have the view as their parent, which makes Qt treat them as one exclusive
  // pair. The group box is a sibling that merely frames them.
  auto* complete = new QRadioButton("Com&plete", this);
  complete->setChecked(true);
  m_controls[kComplete] = complete;
  m_controls[kAll] = new QRadioButton("&All", this);

  m_listSymptoms = new QListWidget(this);
  m_listSymptoms->setFont(ArialFont(15, QFont::Normal));
  m_listSymptoms->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PaintIvory(m_listSymptoms);
  m_controls[kSymptoms] = m_listSymptoms;
  m_editCount = new QLineEdit("Recorded Symptoms : 0", this);
  m_editCount->setReadOnly(true);
  m_editCount->setFont(ArialFont(16, QFont::Bold));
  PaintIvory(m_editCount);
  m_controls[kSymptomCount] = m_editCount;
  auto* note = new QLabel("* not in the repertory, only in the materia medica   ** in neither", this);
  note->hide();
  m_controls[kStarNote] = note;
  m_listWords->setFont(ArialFont(15, QFont::Normal));
  m_listEntry->setFont(ArialFont(15, QFont::Normal));

  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->hide();

  connect(m_listWords, &QTreeWidget::currentItemChanged, this, [this] { ShowEntry(); });
  // Keeps m_nSelectedLine equal to the current row. With no current item indexOfTopLevelItem gives
  // -1, which the commands read as no line chosen.
  connect(m_listEntry, &QTreeWidget::currentItemChanged, this,
          [this] { m_nSelectedLine = m_listEntry->indexOfTopLevelItem(m_listEntry->currentItem()); });
  // The first press of a double click makes the line current, so OnRecord finds it in
  // m_nSelectedLine.
  connect(m_listEntry, &QTreeWidget::itemDoubleClicked, this, [this] { OnRecord(); });
  // The lists keep Enter to themselves; here it records.
  m_listWords->installEventFilter(this);
  m_listEntry->installEventFilter(this);
  connect(m_editSearchWord, &QLineEdit::textChanged, this, &CNewThemes::OnSearchWord);
  connect(m_editSearchEntry, &QLineEdit::textChanged, this, &CNewThemes::OnSearchEntry);
}

QSize CNewThemes::ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(800, 600);
}

void CNewThemes::OnInitialUpdate() {
  // The host may have no registry; the view then works without being registered.
  if (platform::ViewRegistry* registry = m_host.ViewRegistry()) m_registration.Register(*registry, kViewKind, this);
  if (auto* frame = GetParentFrame()) {
    // The case can change while another window is in front, so the recorded symptoms are read
    // again before this one becomes active.
    connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { OnActivateView(); });
    frame->showMaximized();
  }
  const QSize screen = ScreenSize();
  LayoutControls(screen);
  // The first tool is set up step by step here, because SwitchTool returns early when the wanted
  // tool is already the current one.
  ApplyColumns(WordToolOf(m_nTool));
  // Themes, the first tool, records.
  Control(kOpenRep)->setEnabled(m_host.CanShowRubric());
  Control(kRecord)->setEnabled(m_host.CanRecord());
  if (LoadSetFiles()) FillWords();
  // Making row 0 current is what loads the first entry: FillWords adds the words with signals
  // blocked, so ShowEntry has not run for them yet.
  if (m_listWords->topLevelItemCount() > 0) SelectRow(*m_listWords, 0);
  FillRecordedSymptoms();
  m_listWords->setFocus();
  if (auto* doc = GetDocument()) doc->SetTitle("Themes");
}

// The design is scaled to the screen and not to the window, and resizeEvent does not call this, so
// resizing the window leaves the controls where they are.
void CNewThemes::LayoutControls(QSize screen) {
  int count = 0;
  const DesignedControl* controls = DesignedControls(count);
  const QPoint origin = m_origin->pos();
  // Control gives null for a designed id that has no widget, and such an entry is skipped.
  for (int i = 0; i < count; ++i)
    if (QWidget* w = Control(controls[i].id))
      w->setGeometry(ScaleDesignRect(controls[i].design, screen).translated(origin));
}

QWidget* CNewThemes::Control(int id) const {
  auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second;
}

void CNewThemes::ApplyColumns(const WordToolSpec& spec) {
  m_listWords->setHeaderLabels({spec.wordsColumn});
  m_listEntry->setHeaderLabels({spec.entryColumn});
}

bool CNewThemes::LoadSetFiles() {
  // After a failure m_set stays empty, which FillWords and ShowEntry take as having nothing to
  // show.
  m_set.reset();
  try {
    m_set.emplace(m_host.DataRoot(), m_strSetName);
    return true;
  } catch (const DictionaryFileError& e) {
    switch (e.File()) {
      case DictionaryFile::Src: platform::Prompt("Error opening SRC file"); break;
      case DictionaryFile::Ndx:
        platform::Prompt("Error opening ndx file");
        // Of the three failures, this one also sends the frame a close command; the other two
        // leave the view open with empty lists.
        if (auto* frame = GetParentFrame()) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
        break;
      case DictionaryFile::Entries: platform::Prompt("Error opening data file"); break;
    }
    return false;
  }
}

void CNewThemes::FillWords() {
  m_words.clear();
  m_listWords->clear();
  if (!m_set) return;
  // The range is the number of slots because the callback below reports slot numbers. The
  // unique_ptr removes the dialog on any way out, including an exception while reading.
  auto progress = std::make_unique<controls::CPleaseWaitDlg>(int(m_set->SlotCount()), FillingText(m_strSetName),
                                                             kProgramTitle, this);
  progress->show();
  m_words = ListHeadwords(*m_set, m_nProgressStep, [&](std::size_t slot) {
    ++m_nProgressReports;
    progress->Step(int(slot));
  });
  // Keeps the handlers quiet while the list grows; the callers choose the first row afterwards.
  const QSignalBlocker block(m_listWords);
  for (const auto& word : m_words) m_listWords->addTopLevelItem(new QTreeWidgetItem({platform::ToQString(word.text)}));
}

void CNewThemes::ShowEntry() {
  const int row = m_listWords->indexOfTopLevelItem(m_listWords->currentItem());
  m_listEntry->clear();
  m_entryLines.clear();
  // No line counts as chosen until one becomes current. Until then OnOpenRep and OnMMSearch ask
  // for a line, and OnRecord does nothing.
  m_nSelectedLine = -1;
  if (!m_set || row < 0 || row >= int(m_words.size())) return;
  // The row leads to the word, and the slot kept with the word, not the row, leads to its entry in
  // the set.
  m_entryLines = EntryListLines(*m_set, m_words[std::size_t(row)].slot);
  // Signals stay blocked while the lines are added, so m_nSelectedLine keeps its -1.
  const QSignalBlocker block(m_listEntry);
  for (const auto& line : m_entryLines) m_listEntry->addTopLevelItem(new QTreeWidgetItem({platform::ToQString(line)}));
}

void CNewThemes::SwitchTool(int button) {
  const WordToolSpec* spec = WordToolOfButton(button);
  if (!spec) return;
  // Lines of the word-meaning tool are not looked up as rubrics, so for that tool recording and
  // opening are switched off together with the choice of where to record from.
  const bool recordable = spec->tool != kWordMeanTool;
  Control(kComplete)->setEnabled(recordable);
  Control(kAll)->setEnabled(recordable);
  Control(kOpenRep)->setEnabled(recordable && m_host.CanShowRubric());
  Control(kRecord)->setEnabled(recordable && m_host.CanRecord());
  m_strToolName = spec->toolName;
  // Pressing the current tool's button again refreshes the button states but keeps the lists and
  // the chosen line, and saves reading the files a second time.
  if (m_nTool == spec->tool) return;
  m_nTool = spec->tool;
  if (auto* doc = GetDocument()) doc->SetTitle(spec->title);
  // The set name must be in place before LoadSetFiles opens the set, and the progress step before
  // FillWords reads it.
  m_strSetName = spec->setName;
  ApplyColumns(*spec);
  m_nProgressStep = spec->progressStep;
  // Emptied here as well as in FillWords, because FillWords is skipped when the new set cannot be
  // opened and the former tool's words would remain.
  m_listWords->clear();
  m_listEntry->clear();
  m_words.clear();
  m_entryLines.clear();
  if (LoadSetFiles()) FillWords();
  if (m_listWords->topLevelItemCount() > 0) SelectRow(*m_listWords, 0);
  m_listWords->setFocus();
}

void CNewThemes::FillRecordedSymptoms() {
  const auto symptoms = m_host.RecordedSymptoms();
  m_nRecorded = int(symptoms.size());
  m_listSymptoms->clear();
  // Symptoms are numbered from 1 while list rows count from 0, so row 0 carries number 1.
  for (std::size_t i = 0; i < symptoms.size(); ++i)
    m_listSymptoms->addItem(
        platform::ToQString(RecordedSymptomText(int(i) + 1, symptoms[i].text, symptoms[i].remedyCount)));
  if (m_listSymptoms->count() > 0) m_listSymptoms->setCurrentRow(0);
  m_editCount->setText(QString("Recorded Symptoms : %1").arg(m_nRecorded));
  Control(kRepTable)->setEnabled(m_nRecorded > 0 && m_host.CanRepertorise());
  // Deleted symptoms are enough to keep this button in use: with none recorded but some deleted it
  // is still enabled, provided that the host can show the list.
  Control(kSymptomList)->setEnabled((m_nRecorded > 0 || m_host.HasDeletedSymptoms()) && m_host.CanShowSymptomList());
  Control(kMMSearch)->setEnabled(m_host.CanSearchMateriaMedica());
}

void CNewThemes::OnMMSearch() {
  // The sign is tested first, since -1 as std::size_t would be a huge index.
  if (m_nSelectedLine < 0 || std::size_t(m_nSelectedLine) >= m_entryLines.size()) {
    platform::Prompt(kSelectEntryLine);
    return;
  }
  m_host.SearchMateriaMedica(m_entryLines[std::size_t(m_nSelectedLine)]);
}

void CNewThemes::OnOpenRep() {
  if (m_nSelectedLine < 0 || std::size_t(m_nSelectedLine) >= m_entryLines.size()) {
    platform::Prompt(kSelectEntryLine);
    return;
  }
  // The chapter path is asked for at the moment of the click, so the search starts from the
  // chapter the host has at hand now.
  RunFindSymptom(m_host, m_entryLines[std::size_t(m_nSelectedLine)], m_host.CurrentChapterPath(), kCrossRefNotFound);
}

// The entry line is found as a rubric (in the complete repertory, or first in the chapter at hand) and that
// rubric, read back from its chapter, is recorded.
void CNewThemes::OnRecord() {
  // Enter and a double click reach this method without the Record button, so its disabled state is
  // no protection and the conditions are tested again.
  if (m_nTool == kWordMeanTool || !m_host.CanRecord()) return;
  if (m_nSelectedLine < 0 || std::size_t(m_nSelectedLine) >= m_entryLines.size()) return;
  // The cast holds because BuildControls stores a QRadioButton under kComplete.
  const bool complete = static_cast<QRadioButton*>(Control(kComplete))->isChecked();
  const FindSymptomResult found =
      SearchSymptom(m_host, m_entryLines[std::size_t(m_nSelectedLine)], m_host.CurrentChapterPath(), kCrossRefNotFound,
                    complete ? FindFirstIn::CompleteRepertory : FindFirstIn::CurrentChapter);
  if (!found.found) return;
  const std::vector<std::string> refusals = m_host.RecordFoundRubric(found.chapterPath, found.rubric);
  // An empty list of refusals means that the rubric was recorded. Otherwise the texts are shown
  // one after another and the view is left as it was.
  for (const std::string& text : refusals) platform::Prompt(text);
  if (!refusals.empty()) return;
  FillRecordedSymptoms();
  m_host.CloseRepertorisationViews();  // they show the case as it was
}

void CNewThemes::OnActivateView() { FillRecordedSymptoms(); }

void CNewThemes::OnRepTable() {
  // The host is asked afresh, as m_nRecorded is no newer than the last FillRecordedSymptoms.
  if (m_host.RecordedSymptoms().empty()) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  m_host.Repertorise();
}

void CNewThemes::OnSymptomList() {
  const int before = int(m_host.RecordedSymptoms().size());
  // OnCommand leads here too, whatever the state of the button, so what the button's state stands
  // for is checked again.
  if (before == 0 && !m_host.HasDeletedSymptoms()) {
    platform::Prompt("Symptoms are not Recorded");
    return;
  }
  if (!m_host.CanShowSymptomList()) return;
  m_host.ShowSymptomList(m_listSymptoms->currentRow());
  // The counts before and after are compared: going from 5 to 4 refreshes the view and closes the
  // repertorisation views, while an equal count leaves both alone.
  if (int(m_host.RecordedSymptoms().size()) != before) {
    FillRecordedSymptoms();
    m_host.CloseRepertorisationViews();
  }
}

void CNewThemes::OnSearchWord(const QString& text) {
  if (m_listWords->topLevelItemCount() == 0) return;
  if (text.isEmpty()) {
    // An emptied search box scrolls back to the top but keeps the current word and its entry.
    m_listWords->scrollToItem(m_listWords->topLevelItem(0));
    return;
  }
  std::vector<std::string> lines;
  lines.reserve(m_words.size());
  // The texts are copied in the order of m_words, so the index that is found is also the list row.
  for (const auto& w : m_words) lines.push_back(w.text);
  const int row = FindFirstWithPrefix(lines, platform::FromQString(text));
  if (row < 0) {
    const QSignalBlocker block(m_listWords);
    m_listWords->clearSelection();  // the entry list stays as it was
    return;
  }
  SelectRow(*m_listWords, row);
  // SelectRow sends no signal when the word found is already current, so the entry is loaded by a
  // direct call. When the signal did come, this repeats the same result.
  ShowEntry();
}

void CNewThemes::OnSearchEntry(const QString& text) {
  if (m_listEntry->topLevelItemCount() == 0) return;
  if (text.isEmpty()) {
    m_listEntry->scrollToItem(m_listEntry->topLevelItem(0));
    return;
  }
  const int row = FindFirstWithPrefix(m_entryLines, platform::FromQString(text));
  // A text that matches nothing leaves the chosen line alone, unlike in the word search. A match
  // becomes current and so is the line that Record will take.
  if (row >= 0) SelectRow(*m_listEntry, row);
}

bool CNewThemes::OnCommand(int id) {
  if (id == kSymptomListCommand) {
    OnSymptomList();
    return true;
  }
  if (id == kMagnifyCommand) {
    // The size is renewed at each toggle so that the magnifier covers the view as it is now.
    m_magnifier->setGeometry(rect());
    m_magnifier->setVisible(m_magnifier->isHidden());
    // The magnifier is a sibling of the controls and has to be raised to lie above them.
    if (!m_magnifier->isHidden()) m_magnifier->raise();
    return true;
  }
  // False tells the caller that the command was not handled here.
  return false;
}

// isHidden looks at the widget's own state, so the answer stays right while the view itself is not
// on screen.
bool CNewThemes::MagnifierShown() const { return !m_magnifier->isHidden(); }

void CNewThemes::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_magnifier->setGeometry(rect());
}

bool CNewThemes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsEnter(*static_cast<QKeyEvent*>(event))) {
    OnRecord();
    // Returning true ends the key press here, so the list does not see Enter.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CNewThemes::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // The help topic follows the current tool.
    m_host.ShowHelp(WordToolOf(m_nTool).helpTopic);
    return;
  }
  // Serves Enter from the view itself and from children that pass the key on; the two lists are
  // served by eventFilter.
  if (IsEnter(*event)) {
    OnRecord();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace suite
