/*
 * Drives a modeless word-tool dialog whose variants differ only in their style record. Load takes
 * the looked-up entries, opens the dictionary set and fills the words box; selecting a word makes
 * FillResults read that entry's lines from the set, and Find Symptom searches for the selected
 * line. Load must run before the dialog has anything to show, and again for each new rubric. The
 * entries and the open dictionary belong together, since an entry's range is read from that set.
 */
#include "suite/wordsearch/ui/WordToolDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

#include "controls/ImageButton.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/WordToolLists.h"
#include "suite/wordsearch/ui/SymptomFinderRun.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr int kListExtent = 400;
// Longer headwords are cut for display: one of 1200 chars shows its first 999.
constexpr std::size_t kMaxWordChars = 999;

}  // namespace

const WordToolStyle CSimilarWordsDlg::kStyle{kSimilarWordsTool,
                                             "Similar Words",
                                             416,
                                             242,
                                             "Words : ",
                                             false,
                                             "Similar Words List :",
                                             "Cross reference not found",
                                             "Symptom not found in Selected Book",
                                             true,
                                             false,
                                             false,
                                             232};
// With no flag set, this variant has a combo box and a plain Close button, and both accept and
// reject just hide it.
const WordToolStyle CSynonymsDlg::kStyle{kSynonymsTool,
                                         "Synonyms",
                                         400,
                                         240,
                                         "Words : ",
                                         false,
                                         "Synonyms List :",
                                         "Cross reference not found",
                                         "Symptom not found in Selected Book",
                                         false,
                                         false,
                                         false,
                                         210};
// With each flag set, this variant lists its words in a list widget, has an icon on Close,
// searches on accept and is destroyed on reject.
const WordToolStyle CThemesDlg::kStyle{kThemesTool,
                                       "Themes",
                                       320,
                                       328,
                                       "Themes :",
                                       true,
                                       "Symptoms :",
                                       "Theme Symptom not found in Selected Book",
                                       "Themes Symptom not found",
                                       true,
                                       true,
                                       true,
                                       269};

CWordToolDlg::CWordToolDlg(const WordToolStyle& style, WordToolsHost& host, QWidget* parent)
    : QDialog(parent), m_style(style), m_host(host), m_meanings(this) {
  setWindowTitle(style.caption);
  setModal(false);
  BuildControls();
}

// Creates either the combo box or the list for the words, never both; the other methods test the
// two pointers to see which one they have. The panel's boxes are placed in the grid here, so
// m_meanings has to be constructed first.
void CWordToolDlg::BuildControls() {
  QFont listFont("Arial");
  listFont.setPixelSize(15);
  auto* grid = new QGridLayout(this);
  QWidget* words = nullptr;
  if (m_style.wordsInList) {
    words = m_listWords = new QListWidget(this);
    connect(m_listWords, &QListWidget::currentRowChanged, this, [this] { FillResults(); });
  } else {
    words = m_comboWords = new QComboBox(this);
    connect(m_comboWords, &QComboBox::currentIndexChanged, this, [this] { FillResults(); });
  }
  m_listResults = new QListWidget(this);
  m_listResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_listResults->setMinimumWidth(kListExtent / 2);
  for (QWidget* w : {words, static_cast<QWidget*>(m_listResults)}) w->setFont(listFont);
  m_btnFind = new QPushButton("&Find Symptom", this);
  // QDialog could otherwise make an auto-default button its default, and Enter would press it.
  m_btnFind->setAutoDefault(false);
  auto* close = new controls::CImageButton("&Close", this);
  close->setAutoDefault(false);
  if (m_style.closeWithIcon) close->SetIcon(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16), 16, 16);

  grid->addWidget(new QLabel(m_style.wordsLabel, this), 0, 0);
  grid->addWidget(words, 1, 0);
  grid->addWidget(new QLabel(m_style.resultLabel, this), 0, 1);
  grid->addWidget(m_listResults, 1, 1);
  grid->addWidget(new QLabel("Word Meaning :", this), 2, 0);
  grid->addWidget(&m_meanings.HeadwordBox(), 2, 1);
  grid->addWidget(&m_meanings.MeaningBox(), 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnFind);
  buttons->addWidget(close);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(1, 2);
  resize(m_style.width, m_style.height);

  connect(m_listResults, &QListWidget::itemDoubleClicked, this, [this] { FindSymptom(); });
  connect(m_btnFind, &QPushButton::clicked, this, [this] { FindSymptom(); });
  // Hides directly instead of going through reject, so even a dialog that Escape destroys is kept
  // and can be loaded again.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

// Replaces everything the dialog held for the previous rubric. Returns false, with the word and
// result lists empty, when the dictionary set cannot be opened; the word meanings are then not
// looked up.
bool CWordToolDlg::Load(const std::string& rubricText, const std::string& setName, WordMap entries,
                        const std::string& chapterPath) {
  m_strChapterPath = chapterPath;
  m_entries = std::move(entries);
  // Asked again on each load, as the host's answer may differ from the last time.
  m_btnFind->setEnabled(m_host.CanShowRubric());
  {
    // At this point m_entries is new while the words and m_xrf are still the old ones, so a
    // FillResults set off by clearing would mix two requests. QSignalBlocker accepts a null
    // pointer, which one of these two is.
    const QSignalBlocker blockCombo(m_comboWords);
    const QSignalBlocker blockList(m_listWords);
    if (m_comboWords) m_comboWords->clear();
    if (m_listWords) m_listWords->clear();
  }
  m_listResults->clear();
  // Emptied first, so after a failed opening FillResults finds no dictionary and returns early.
  m_xrf.reset();
  try {
    m_xrf.emplace(m_host.DataRoot(), setName);
  } catch (const DictionaryFileError& e) {
    platform::Prompt("Error opening File", platform::PromptButtons::Ok, platform::PromptIcon::None, e.Path().string());
    return false;
  }
  {
    // The first item added to an empty combo box becomes current and signals it, which would fill
    // the results before loading is done.
    const QSignalBlocker blockCombo(m_comboWords);
    const QSignalBlocker blockList(m_listWords);
    // Each item carries the position of its record, which a skipped record would otherwise shift.
    for (std::size_t key : WordsBoxRecords(m_style.mode, m_entries)) {
      const QString text = platform::ToQString(m_entries[key].headword.substr(0, kMaxWordChars));
      // If the records shown are 0 and 2, row 1 carries 2, and SelectedRecord returns 2 rather
      // than the row number.
      if (m_comboWords) m_comboWords->addItem(text, int(key));
      if (m_listWords) {
        auto* item = new QListWidgetItem(text, m_listWords);
        item->setData(Qt::UserRole, int(key));
      }
    }
  }
  m_meanings.LookUp(m_host.DataRoot(), rubricText);
  SelectWord(0);
  // The combo box already has row 0 current after filling, so selecting it again sends no signal
  // and the results must be filled directly.
  FillResults();
  return true;
}

// Gives the words as displayed, in box order, so a long headword comes back cut.
std::vector<std::string> CWordToolDlg::Words() const {
  std::vector<std::string> out;
  if (m_comboWords)
    for (int i = 0; i < m_comboWords->count(); ++i) out.push_back(platform::FromQString(m_comboWords->itemText(i)));
  if (m_listWords)
    for (int i = 0; i < m_listWords->count(); ++i) out.push_back(platform::FromQString(m_listWords->item(i)->text()));
  return out;
}

void CWordToolDlg::SelectWord(int row) {
  if (m_comboWords) m_comboWords->setCurrentIndex(row);
  if (m_listWords) m_listWords->setCurrentRow(row);
}

// Returns the record position stored with the item, not its row, or -1 when no word is selected.
int CWordToolDlg::SelectedRecord() const {
  if (m_comboWords && m_comboWords->currentIndex() >= 0) return m_comboWords->currentData().toInt();
  if (m_listWords && m_listWords->currentItem()) return m_listWords->currentItem()->data(Qt::UserRole).toInt();
  return -1;
}

void CWordToolDlg::FillResults() {
  m_listResults->clear();
  const int record = SelectedRecord();
  // Covers a dictionary that did not open, an empty words box and a position outside the current
  // entries; the result list then stays empty.
  if (!m_xrf || record < 0 || record >= int(m_entries.size())) return;
  const CWordEntry& entry = m_entries[std::size_t(record)];
  const EntryLines lines = m_xrf->ItemLines(entry.begin, entry.end);
  for (const auto& line : lines.lines) m_listResults->addItem(platform::ToQString(CleanResultLine(m_style.mode, line)));
  // Prompted after the loop, so the lines are already in the list and a fill prompts at most once
  // for empty lines.
  if (lines.emptyLine) platform::Prompt(m_style.emptyLineMessage);
  // Preselecting the first line gives Find Symptom something to work on without a click.
  if (m_listResults->count() > 0) m_listResults->setCurrentRow(0);
}

// Searches for the cleaned text shown in the list, not the raw dictionary line. The dialog hides
// only when a rubric is found, so the user can try another line after a miss. A double-click gets
// here even while the button is disabled; RunFindSymptom makes the same host check itself.
void CWordToolDlg::FindSymptom() {
  QListWidgetItem* item = m_listResults->currentItem();
  if (item && RunFindSymptom(m_host, platform::FromQString(item->text()), m_strChapterPath, m_style.notFoundMessage))
    hide();
}

// Hides whether or not the search succeeds, unlike the Find Symptom button. QDialog::accept is not
// called, so no accepted signal or result code is produced.
void CWordToolDlg::accept() {
  if (m_style.okFindsSymptom) FindSymptom();
  hide();
}

void CWordToolDlg::reject() {
  hide();
  // Deletion waits for the event loop, because reject can be running inside one of this dialog's
  // own event handlers. Once it happens, any QPointer to the dialog becomes null.
  if (m_style.escapeDestroys) deleteLater();
}

void CWordToolDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_host.ShowHelp(m_style.helpContext);
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite
