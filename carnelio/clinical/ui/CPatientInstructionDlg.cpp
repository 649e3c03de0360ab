/*
 * Lets the user browse, print and edit the instruction sheets kept by m_store. A change of row in
 * a list, or a click on a language button, leads to ShowInstruction, which reads the sheet's text,
 * builds the page into m_strPage and shows it in the browser. The condition vectors run parallel
 * to the list boxes, so a row number indexes both. The last-row fields keep a sheet from being
 * shown twice in a row. Adding, modifying and deleting work on the English list alone; after a
 * successful change that list is read again and a row is chosen, which shows its sheet.
 */
#include "carnelio/clinical/ui/CPatientInstructionDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "carnelio/clinical/ui/ActionButton.h"
#include "carnelio/clinical/ui/CAddInstructionDlg.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "controls/ImageButton.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ListKeys.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WebBrowser.h"

namespace carnelio {
namespace {

QListWidget* ConditionList(const char* name) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  list->setMinimumWidth(200);
  return list;
}

// Signals stay blocked while the list is emptied and refilled, so no row change reaches the dialog
// half-way. The list ends without a current row, and choosing one is left to the caller.
void Fill(QListWidget& list, const std::vector<InstructionCondition>& conditions) {
  QSignalBlocker quiet(list);
  list.clear();
  for (const InstructionCondition& c : conditions) list.addItem(platform::ToQString(c.title));
}

}  // namespace

// `help` goes to the base as an lvalue and is moved into m_help only afterwards, since a base is
// initialised before the members. The connections are made before the lists are filled, so that
// choosing row 0 at the end shows the first sheet through the ordinary selection path.
CPatientInstructionDlg::CPatientInstructionDlg(const std::string& dataRoot, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, help, parent), m_store(dataRoot), m_help(std::move(help)) {
  setWindowTitle("Patient Instruction.");
  m_pEnglishList = ConditionList("englishList");
  m_pMarathiList = ConditionList("marathiList");
  // Hidden explicitly, as both lists share one grid cell and showing the dialog would otherwise
  // show both.
  m_pMarathiList->hide();
  m_pSearch = new QLineEdit;
  m_pSearch->setObjectName("searchEdit");
  m_pSearch->installEventFilter(this);
  m_pEnglish = new QRadioButton("&English");
  m_pEnglish->setObjectName("englishRadio");
  m_pMarathi = new QRadioButton("Ma&rathi");
  m_pMarathi->setObjectName("marathiRadio");
  m_pBrowser = new platform::CWebBrowser;
  m_pBrowser->setObjectName("browser");

  auto* languages = new QHBoxLayout;
  languages->addWidget(m_pEnglish);
  languages->addWidget(m_pMarathi);
  auto* conditions = new QGroupBox("Clinical Conditions");
  auto* inside = new QGridLayout(conditions);
  inside->addWidget(m_pEnglishList, 0, 0);
  inside->addWidget(m_pMarathiList, 0, 0);
  inside->addWidget(m_pSearch, 1, 0);
  inside->addLayout(languages, 2, 0);
  inside->addWidget(m_pBrowser, 0, 1, 3, 1);
  inside->setColumnStretch(1, 1);

  m_pAdd = ActionButton("&Add", "addButton", "Add Patient Instructions", QStyle::SP_FileIcon, this);
  m_pModify =
      ActionButton("&Modify", "modifyButton", "Modify Patient Instructions", QStyle::SP_FileDialogDetailedView, this);
  m_pDelete = ActionButton("&Delete", "deleteButton", "Delete Patient Instructions", QStyle::SP_TrashIcon, this);
  auto* print = ActionButton("&Print", "printButton", "Print Patient Instructions", QStyle::SP_DialogSaveButton, this);
  auto* close = ActionButton("Close", "closeButton", "Exit this window", QStyle::SP_DialogCloseButton, this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : std::initializer_list<QPushButton*>{m_pAdd, m_pModify, m_pDelete, print, close})
    buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Patient Instructions"));
  layout->addWidget(conditions, 1);
  layout->addLayout(buttons);

  connect(m_pEnglishList, &QListWidget::currentRowChanged, this, &CPatientInstructionDlg::OnSelchangeConditions);
  connect(m_pMarathiList, &QListWidget::currentRowChanged, this, &CPatientInstructionDlg::OnSelchangeMarathi);
  connect(m_pSearch, &QLineEdit::textEdited, this, &CPatientInstructionDlg::OnSearchChanged);
  // setChecked does not emit clicked, so ticking English below does not run OnEnglish while the
  // lists are still empty.
  connect(m_pEnglish, &QRadioButton::clicked, this, &CPatientInstructionDlg::OnEnglish);
  connect(m_pMarathi, &QRadioButton::clicked, this, &CPatientInstructionDlg::OnMarathi);
  connect(m_pAdd, &QPushButton::clicked, this, &CPatientInstructionDlg::OnAdd);
  connect(m_pModify, &QPushButton::clicked, this, &CPatientInstructionDlg::OnModify);
  connect(m_pDelete, &QPushButton::clicked, this, &CPatientInstructionDlg::OnDelete);
  connect(print, &QPushButton::clicked, this, &CPatientInstructionDlg::OnPrint);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(860, 600);

  // The language choice only where there are Marathi sheets to choose.
  m_pEnglish->setChecked(true);
  const bool marathi = m_store.HasList(InstructionLanguage::Marathi);
  m_pEnglish->setVisible(marathi);
  m_pMarathi->setVisible(marathi);
  if (marathi) {
    try {
      // After a failed read the vector stays empty: the Marathi choice is still offered, with an
      // empty list.
      m_marathiConditions = m_store.ReadList(InstructionLanguage::Marathi);
    } catch (const InstructionError& e) {
      platform::PromptFailure(e);
    }
    Fill(*m_pMarathiList, m_marathiConditions);
  }
  LoadConditionList();
  m_pEnglishList->setFocus();
  if (!m_englishConditions.empty()) m_pEnglishList->setCurrentRow(0);
}

CPatientInstructionDlg::~CPatientInstructionDlg() = default;

InstructionLanguage CPatientInstructionDlg::Language() const {
  return m_pMarathi->isChecked() ? InstructionLanguage::Marathi : InstructionLanguage::English;
}

void CPatientInstructionDlg::LoadConditionList() {
  // Emptied first, so that a failed read leaves an empty list instead of old file names.
  m_englishConditions.clear();
  try {
    m_englishConditions = m_store.ReadList(InstructionLanguage::English);
  } catch (const InstructionError& e) {
    platform::PromptFailure(e);
  }
  Fill(*m_pEnglishList, m_englishConditions);
  // Row numbers of the old list mean nothing in the new one. With -1, even the same row number
  // counts as new and its sheet is shown.
  m_nLastEnglish = -1;
}

int CPatientInstructionDlg::ShowInstruction(const std::string& file) {
  // The language comes from the radio buttons, so `file` must belong to the list of the ticked
  // language.
  const InstructionLanguage language = Language();
  std::string text;
  try {
    text = m_store.ReadText(language, file);
  } catch (const InstructionError& e) {
    platform::PromptFailure(e);
    // Another window may have deleted the condition: the list is read again, and no earlier sheet stays shown.
    m_pBrowser->ShowEmpty();
    m_strPage.clear();
    // `file` may refer into m_englishConditions, which this call replaces, so it must not be used
    // after it.
    if (language == InstructionLanguage::English) LoadConditionList();  // no row chosen: nothing shows
    return 0;
  }
  m_strPage = BuildInstructionPage(text, language);
  platform::ShowGeneratedPage(*m_pBrowser, m_store.PagePath(), m_strPage);
  return 1;
}

void CPatientInstructionDlg::OnSelchangeConditions() {
  const int row = m_pEnglishList->currentRow();
  if (row == m_nLastEnglish || row < 0 || row >= int(m_englishConditions.size())) return;
  // The row is remembered only on success. A failure has read the list again and set
  // m_nLastEnglish to -1, and storing the old row would undo that.
  if (ShowInstruction(m_englishConditions[row].file)) m_nLastEnglish = row;
}

void CPatientInstructionDlg::OnSelchangeMarathi() {
  const int row = m_pMarathiList->currentRow();
  if (row == m_nLastMarathi || row < 0 || row >= int(m_marathiConditions.size())) return;
  ShowInstruction(m_marathiConditions[row].file);
  // Remembered even after a failure, because ShowInstruction leaves the Marathi list and its rows
  // as they are.
  m_nLastMarathi = row;
}

// Chooses the first title that begins with the typed text: with "Asthma" and "Diabetes" in the
// list, "Di" chooses row 1. Without a match the selection stays. A changed row already shows its
// sheet through the list's signal; the direct call at the end then finds the row equal to
// m_nLastEnglish and returns.
void CPatientInstructionDlg::OnSearchChanged(const QString& text) {
  const std::string typed = platform::FromQString(text);
  for (std::size_t i = 0; i < m_englishConditions.size(); ++i)
    if (platform::StartsWithNoCase(m_englishConditions[i].title, typed)) {
      m_pEnglishList->setCurrentRow(int(i));
      break;
    }
  OnSelchangeConditions();
}

// List navigation keys typed in the search box go to the list of the ticked language, so the user
// can move through it while the focus stays in the box. Returning true keeps the box from handling
// the key as well.
bool CPatientInstructionDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_pSearch && event->type() == QEvent::KeyPress &&
      platform::IsListNavigationKey(static_cast<QKeyEvent*>(event)->key())) {
    QListWidget* list = m_pMarathi->isChecked() ? m_pMarathiList : m_pEnglishList;
    QApplication::sendEvent(list, event);
    return true;
  }
  return platform::HelpDialog::eventFilter(watched, event);
}

void CPatientInstructionDlg::OnEnglish() {
  for (QWidget* w : std::initializer_list<QWidget*>{m_pAdd, m_pDelete, m_pModify, m_pSearch}) w->setEnabled(true);
  m_pMarathiList->hide();
  m_pEnglishList->show();
  const int row = m_pEnglishList->currentRow();
  // Calls ShowInstruction directly, since OnSelchangeConditions would skip a row equal to
  // m_nLastEnglish although the browser may hold a Marathi sheet by now.
  const bool shown =
      row >= 0 && row < int(m_englishConditions.size()) && ShowInstruction(m_englishConditions[row].file);
  m_nLastEnglish = shown ? row : -1;
}

void CPatientInstructionDlg::OnMarathi() {
  // These four work on the English list only, which is about to be hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{m_pAdd, m_pDelete, m_pModify, m_pSearch}) w->setEnabled(false);
  m_pEnglishList->hide();
  m_pMarathiList->show();
  m_pMarathiList->setFocus();
  // With no Marathi condition chosen, nothing shows.
  const int row = m_pMarathiList->currentRow();
  if (row >= 0 && row < int(m_marathiConditions.size()))
    ShowInstruction(m_marathiConditions[row].file);
  else {
    m_pBrowser->ShowEmpty();
    m_strPage.clear();
  }
  // May be -1, in which case the first row chosen later counts as new and is shown.
  m_nLastMarathi = row;
}

std::vector<std::string> CPatientInstructionDlg::EnglishTitles() const {
  std::vector<std::string> titles;
  for (const InstructionCondition& c : m_englishConditions) titles.push_back(c.title);
  return titles;
}

// Expects a freshly loaded list: with no current row, even choosing row 0 is a change and shows
// the sheet. The title must match exactly; if none does, the first condition is chosen.
void CPatientInstructionDlg::SelectEnglish(const std::string& title) {
  for (std::size_t i = 0; i < m_englishConditions.size(); ++i)
    if (m_englishConditions[i].title == title) return m_pEnglishList->setCurrentRow(int(i));
  if (!m_englishConditions.empty()) m_pEnglishList->setCurrentRow(0);
}

// A null `edited` means a new condition. Otherwise the sheet's text is read first, and if that
// fails the dialog does not open.
bool CPatientInstructionDlg::RunAddDialog(const InstructionCondition* edited) {
  CAddInstructionDlg dialog(m_store, EnglishTitles(), m_help, this);
  if (edited) {
    std::string text;
    try {
      text = m_store.ReadText(InstructionLanguage::English, edited->file);
    } catch (const InstructionError& e) {
      platform::PromptFailure(e);
      return false;
    }
    dialog.LoadCondition(*edited, ParseInstructionText(text), text);
  }
  // Cancelling leaves the list, its selection and the shown sheet untouched.
  if (platform::RunModal(dialog) != QDialog::Accepted) return false;
  // The list is read again, so that it shows what the file now holds, and the saved condition is shown.
  LoadConditionList();
  SelectEnglish(dialog.SavedTitle());
  return true;
}

void CPatientInstructionDlg::OnAdd() { RunAddDialog(nullptr); }

std::optional<InstructionCondition> CPatientInstructionDlg::SelectedCondition() const {
  const int row = m_pEnglishList->currentRow();
  if (row >= 0 && row < int(m_englishConditions.size())) return m_englishConditions[row];
  platform::Prompt("Please select a Clinical Condition.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  return std::nullopt;
}

void CPatientInstructionDlg::OnModify() {
  // `edited` is a copy, so the pointer stays valid while RunAddDialog replaces
  // m_englishConditions.
  if (std::optional<InstructionCondition> edited = SelectedCondition()) RunAddDialog(&*edited);
}

void CPatientInstructionDlg::OnDelete() {
  const std::optional<InstructionCondition> doomed = SelectedCondition();
  if (!doomed ||
      platform::Prompt("Delete the instructions for '" + doomed->title + "'?", platform::PromptButtons::YesNo,
                       platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  // Taken before the list is read again, which loses the current row.
  const int row = m_pEnglishList->currentRow();
  try {
    m_store.Remove(*doomed);
  } catch (const InstructionError& e) {
    platform::PromptFailure(e);
    return;
  }
  LoadConditionList();
  // Blanked before a row is chosen, because that choice may show a new sheet at once. When the
  // last condition is gone, the page stays blank.
  m_pBrowser->ShowEmpty();
  m_strPage.clear();
  // The same row now holds the next condition; after the last row it steps back. Deleting row 4 of
  // five leaves four, and min(4, 3) chooses row 3.
  if (!m_englishConditions.empty()) m_pEnglishList->setCurrentRow(std::min(row, int(m_englishConditions.size()) - 1));
}

// Only a sheet that shows is printed.
void CPatientInstructionDlg::OnPrint() {
  // m_strPage is cleared wherever the browser is emptied, so an empty string means that no sheet
  // shows. A new ShowEmpty call must clear it too.
  if (m_strPage.empty()) {
    platform::Prompt("Please select a Clinical Condition.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  m_pBrowser->GetDocument().Print(this);
}

}  // namespace carnelio
