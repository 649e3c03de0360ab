/*
 * Fills and drives a modeless dialog in which the current word decides which cross references are
 * listed and the current headword decides which meaning is shown. The constructor and any later
 * reuse both go through Load, which drops the old state and calls OnInitDialog to open the
 * cross-reference files, list the words and then look the meanings up. A row number in either box
 * is used directly as an index into m_entries or m_meanings, so box and container must be filled
 * in the same order. Hiding keeps the dialog for another Load, whereas reject ends its life.
 */
#include "suite/wordsearch/ui/CrossRefDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/SymptomFinder.h"
#include "suite/wordsearch/WordMeaningFile.h"
#include "suite/wordsearch/ui/SymptomFinderRun.h"
#include "suite/wordsearch/ui/WordMeaningDlg.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {
namespace {

constexpr int kListExtent = 400;
constexpr int kHelpTopic = 200;

QFont DialogFont(const char* face, int pixels) {
  QFont font(face);
  font.setPixelSize(pixels);
  return font;
}

void ShowLookupError(const LookupError& e) {
  platform::Prompt(e.text, platform::PromptButtons::Ok, platform::PromptIcon::None, e.caption);
}

}  // namespace

CCrossRefDlg::CCrossRefDlg(WordToolsHost& host, std::string rubricText, std::string setName, WordMap entries,
                           std::string chapterPath, QWidget* parent)
    : QDialog(parent), m_host(host) {
  setWindowTitle("Cross References");
  setModal(false);
  // The controls must exist before Load runs, since Load clears the lists through member pointers
  // that have no value until BuildControls sets them.
  BuildControls();
  Load(std::move(rubricText), std::move(setName), std::move(entries), std::move(chapterPath));
}

CCrossRefDlg::~CCrossRefDlg() = default;

void CCrossRefDlg::Load(std::string rubricText, std::string setName, WordMap entries, std::string chapterPath) {
  m_strRubric = std::move(rubricText);
  m_strSetName = std::move(setName);
  m_strChapterPath = std::move(chapterPath);
  m_entries = std::move(entries);
  m_meanings.clear();
  m_xrf.reset();
  // OnInitDialog can return before it reaches the meaning file, and OpenWordMeanings can throw
  // before emplace runs. Without this reset the former file would then stay in place.
  m_meaningFile.reset();
  {
    // Clearing takes the current row away, which would run the selection handlers in the middle of
    // the reset.
    const QSignalBlocker blockEntries(m_listEntries);
    const QSignalBlocker blockMeanings(m_comboMeanings);
    m_listEntries->clear();
    m_comboMeanings->clear();
  }
  m_listCrossRefs->clear();
  m_editMeaning->clear();
  OnInitDialog();
}

void CCrossRefDlg::BuildControls() {
  auto* grid = new QGridLayout(this);
  m_listEntries = new QListWidget(this);
  m_listCrossRefs = new QListWidget(this);
  m_comboMeanings = new QComboBox(this);
  m_editMeaning = new platform::RichTextBox(this);
  m_btnFind = new QPushButton("&Find Symptom", this);
  auto* cancel = new QPushButton("&Cancel", this);
  m_btnWordMeaning = new QPushButton("&WordMeaning", this);
  m_btnWordMeaning->setDefault(true);
  m_btnWordMeaning->hide();
  m_editMeaning->setReadOnly(true);
  m_editMeaning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_editMeaning->setFont(DialogFont("Times New Roman", 16));
  // The casts give the braced list a single element type, which the loop could not deduce from two
  // different widget classes.
  for (QWidget* w : {static_cast<QWidget*>(m_listEntries), static_cast<QWidget*>(m_listCrossRefs),
                     static_cast<QWidget*>(m_comboMeanings)})
    w->setFont(DialogFont("Arial", 16));
  for (QListWidget* list : {m_listEntries, m_listCrossRefs}) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setMinimumWidth(kListExtent / 2);
  }
  grid->addWidget(new QLabel("Word", this), 0, 0);
  grid->addWidget(new QLabel("Cross References", this), 0, 1);
  grid->addWidget(m_listEntries, 1, 0);
  grid->addWidget(m_listCrossRefs, 1, 1);
  grid->addWidget(new QLabel("Word Meanings :", this), 2, 0);
  grid->addWidget(m_comboMeanings, 2, 1);
  grid->addWidget(m_editMeaning, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnFind);
  buttons->addWidget(cancel);
  buttons->addWidget(m_btnWordMeaning);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setColumnStretch(1, 2);
  resize(620, 460);

  connect(m_listEntries, &QListWidget::currentRowChanged, this, [this] { OnSelchangeEntries(); });
  // A double click makes the item current first, so FindSymptom can read the current item and
  // needs no argument.
  connect(m_listCrossRefs, &QListWidget::itemDoubleClicked, this, [this] { FindSymptom(); });
  connect(m_btnFind, &QPushButton::clicked, this, [this] { FindSymptom(); });
  connect(cancel, &QPushButton::clicked, this, &CCrossRefDlg::reject);
  connect(m_btnWordMeaning, &QPushButton::clicked, this, [this] { OnWordMeaning(); });
  connect(m_comboMeanings, &QComboBox::currentIndexChanged, this, [this] { ShowSelectedMeaning(); });
}

void CCrossRefDlg::OnInitDialog() {
  // Finding a symptom needs a book view to show it in.
  m_btnFind->setEnabled(m_host.CanShowRubric());
  try {
    m_xrf.emplace(m_host.DataRoot(), m_strSetName);
  } catch (const DictionaryFileError& e) {
    platform::Prompt("Error opening File", platform::PromptButtons::Ok, platform::PromptIcon::None, e.Path().string());
    // Without the cross-reference set the dialog stays open but empty: this return skips the words
    // and the meanings as well.
    return;
  }
  {
    // With the signals held back, the explicit call after this block is the one that fills the
    // references, so a missing reference is reported once.
    const QSignalBlocker block(m_listEntries);
    for (const auto& entry : m_entries) m_listEntries->addItem(platform::ToQString(entry.headword));
    if (!m_entries.empty()) m_listEntries->setCurrentRow(0);
  }
  OnSelchangeEntries();
  try {
    // The two calls can fail separately. If the look-up succeeds and the opening throws, the
    // headwords are still listed, but m_meaningFile is empty and the text box stays blank.
    m_meanings = LookupWordMeanings(m_host.DataRoot(), m_strRubric);
    m_meaningFile.emplace(OpenWordMeanings(m_host.DataRoot()));
  } catch (const LookupError& e) {
    ShowLookupError(e);
  }
  {
    // A combo box makes its first added item current by itself, so without the blocker the handler
    // would already run while the box is being filled.
    const QSignalBlocker block(m_comboMeanings);
    for (const auto& meaning : m_meanings) m_comboMeanings->addItem(platform::ToQString(meaning.headword));
    if (!m_meanings.empty()) m_comboMeanings->setCurrentIndex(0);
  }
  ShowSelectedMeaning();
}

void CCrossRefDlg::OnSelchangeEntries() {
  m_listCrossRefs->clear();
  const int row = m_listEntries->currentRow();
  // The row is -1 when nothing is current; it is tested before the cast, which would turn -1 into
  // a huge index.
  if (!m_xrf || row < 0 || row >= int(m_entries.size())) return;
  ShowCrossReferences(m_entries[std::size_t(row)]);
}

void CCrossRefDlg::ShowCrossReferences(const CWordEntry& entry) {
  EntryLines lines = m_xrf->ItemLines(entry.begin, entry.end);
  for (const auto& line : lines.lines) m_listCrossRefs->addItem(platform::ToQString(line));
  // The prompt does not end the work: lines that were read stay listed, and the first becomes
  // current so that Find Symptom has something to look for.
  if (lines.emptyLine) platform::Prompt("Cross reference not found");
  if (m_listCrossRefs->count() > 0) m_listCrossRefs->setCurrentRow(0);
}

void CCrossRefDlg::ShowSelectedMeaning() {
  m_editMeaning->clear();
  const int index = m_comboMeanings->currentIndex();
  if (!m_meaningFile || index < 0 || index >= int(m_meanings.size())) return;
  const CWordEntry& entry = m_meanings[std::size_t(index)];
  std::string text;
  // A break follows every line, the last one too, and the trim below removes it: "A" and "B" give
  // "A\nB\n", shown as "A\nB".
  for (const auto& line : m_meaningFile->ItemLines(entry.begin, entry.end).lines) text += line + "\n";
  m_editMeaning->setPlainText(platform::ToQString(platform::TrimView(text, " \t\r\n")));
}

void CCrossRefDlg::FindSymptom() {
  QListWidgetItem* item = m_listCrossRefs->currentItem();
  if (item && RunFindSymptom(m_host, platform::FromQString(item->text()), m_strChapterPath, kCrossRefNotFound)) hide();
}

void CCrossRefDlg::OnWordMeaning() {
  // accept hides the dialog without deleting it, so m_host and m_strRubric can still be used for
  // the next call.
  accept();
  ShowWordMeanings(m_host, m_strRubric);
}

// QDialog::accept is not called, so no result is set and no accepted or finished signal is sent.
// The dialog hides even when nothing was found.
void CCrossRefDlg::accept() {
  FindSymptom();
  hide();
}

void CCrossRefDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_host.ShowHelp(kHelpTopic);
    return;
  }
  // Among the keys passed on is Escape, which QDialog answers with reject, and that deletes the
  // dialog.
  QDialog::keyPressEvent(event);
}

void CCrossRefDlg::reject() {
  hide();
  // The deletion waits for the event loop because reject can be running inside the clicked signal
  // of the Cancel button, a child of this dialog.
  deleteLater();
}

}  // namespace suite
