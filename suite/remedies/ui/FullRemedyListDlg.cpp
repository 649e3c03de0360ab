/*
 * Shows every remedy stored for one symptom and runs the commands for the remedy on show. Rebuild
 * decodes the stored bytes into m_records, sorts them and fills the list, so a list row is also an
 * index into m_records. Selecting or searching leads to ShowRemedy, which sets the current remedy
 * and mark that the remedy buttons work on. Printing, saving and copying build their output from
 * the same records. Outside work such as keynotes, pictures and opening files goes through
 * callbacks in m_input, which are tested before they are called.
 */
#include "suite/remedies/ui/FullRemedyListDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/HtmlDocument.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WebBrowser.h"
#include "platform/gui/SaveTextDialog.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

constexpr int kKeynotesCommand = 2099;
constexpr int kPictureCommand = 1775;  // the picture has no command of its own: the button's id

// The remedy buttons and the commands they run.
struct RemedyButton {
  // The key in m_buttons, used to enable the button; the click itself passes `command` to
  // OnRemedyButton. Drug Property, for example, is enabled as 1966 but runs 9923.
  int id;
  int command;
  const char* caption;
  const char* tip;
};
constexpr RemedyButton kRemedyButtons[] = {
    {1776, kKeynotesCommand, "&Keynotes", "Keynotes of Selected Drug"},
    {1966, 9923, "Drug Propert&y", "Drug Property of Selected Drug"},
    {1774, 9921, "Dru&g Relation", "Drug Relations of Selected Drug"},
    {1775, kPictureCommand, "Pic&ture", ""},
};

QFont ArialFont(int weight) {
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

// Marks 2 to 6 have a colour each; any other value, 1 and 0 included, is shown in black.
QColor FullRemedyMarkColour(int mark) {
  switch (mark) {
    case 2: return QColor(0, 0, 255);
    case 3: return QColor(255, 0, 0);
    case 4: return QColor(50, 50, 40);
    case 5: return QColor(125, 0, 225);
    case 6: return QColor(0, 50, 40);
    default: return Qt::black;
  }
}

CFullRemedyListDlg::CFullRemedyListDlg(FullRemedyListInput input, QWidget* parent)
    : QDialog(parent), m_input(std::move(input)) {
  setObjectName("CFullRemedyListDlg");
  setWindowTitle("Full Remedy List");
  auto* symptom = new platform::RichTextBox(this);
  symptom->setObjectName("symptomText");
  symptom->setReadOnly(true);
  symptom->setFont(ArialFont(600));
  symptom->setAlignment(Qt::AlignCenter);
  symptom->setPlainText(platform::ToQString(m_input.symptomText));
  symptom->setAlignment(Qt::AlignCenter);
  symptom->setMaximumHeight(60);
  auto* count = new QLineEdit(this);
  count->setObjectName("countLine");
  count->setReadOnly(true);
  count->setFont(ArialFont(600));
  count->setText(QString("Remedies (%1)").arg(FullRemedyEntryCount(m_input.remedyBytes)));

  m_list = new QListWidget(this);
  m_list->setObjectName("remedyList");
  m_list->setFont(ArialFont(400));
  // Items run downwards and wrap into further columns, which are laid out again when the list is
  // resized.
  m_list->setFlow(QListView::TopToBottom);
  m_list->setWrapping(true);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setStyleSheet("QListWidget { background: rgb(255, 255, 240); }");
  // The row is -1 when the list has no current item, and the cast would turn that into a huge
  // index.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowRemedy(std::size_t(row));
  });

  m_remedyLine = new platform::RichTextBox(this);
  m_remedyLine->setObjectName("remedyLine");
  m_remedyLine->setReadOnly(true);
  m_remedyLine->setFont(ArialFont(400));
  m_remedyLine->setMaximumHeight(32);

  auto* sortBox = new QGroupBox("Sort By", this);
  m_byMark = new QRadioButton("Drug &Mark", sortBox);
  m_byRemedy = new QRadioButton("&Remedy", sortBox);
  auto* sortLayout = new QHBoxLayout(sortBox);
  sortLayout->addWidget(m_byMark);
  sortLayout->addWidget(m_byRemedy);
  connect(m_byMark, &QRadioButton::clicked, this, [this] { SortBy(FullRemedyOrder::ByMark); });
  connect(m_byRemedy, &QRadioButton::clicked, this, [this] { SortBy(FullRemedyOrder::ByRemedy); });
  m_search = new QLineEdit(this);
  m_search->setObjectName("search");
  // textEdited reports typing only, so text set by the program would not start a search.
  connect(m_search, &QLineEdit::textEdited, this, &CFullRemedyListDlg::Search);

  auto* buttons = new QHBoxLayout;
  for (const RemedyButton& b : kRemedyButtons) {
    auto* button = new QPushButton(b.caption, this);
    button->setToolTip(b.tip);
    const int command = b.command;
    connect(button, &QPushButton::clicked, this, [this, command] { OnRemedyButton(command); });
    m_buttons[b.id] = button;
    buttons->addWidget(button);
    // In the reduced build the buttons are hidden but still created, because ShowRemedy sets their
    // state through m_buttons in either build.
    button->setVisible(!m_input.reduced);
  }
  auto* print = new QPushButton("&Print", this);
  auto* save = new QPushButton("&Save", this);
  auto* ok = new QPushButton("&OK", this);
  ok->setToolTip("Close Window");
  connect(print, &QPushButton::clicked, this, &CFullRemedyListDlg::OnPrint);
  connect(save, &QPushButton::clicked, this, &CFullRemedyListDlg::OnSave);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(print);
  print->setVisible(!m_input.reduced);
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(sortBox);
  searchRow->addStretch();
  searchRow->addWidget(new QLabel("Search Rem", this));
  searchRow->addWidget(m_search);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(symptom);
  layout->addWidget(count);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_remedyLine);
  layout->addLayout(searchRow);
  layout->addLayout(buttons);
  resize(640, 480);

  m_byMark->setChecked(true);
  // Has to follow the button loop and the creation of the remedy line: it ends in ShowRemedy,
  // where a missing m_buttons entry would be inserted as a null pointer and then used.
  Rebuild(FullRemedyOrder::ByMark);
}

// Starts from the stored bytes each time, so the result does not depend on the previous sort
// order.
void CFullRemedyListDlg::Rebuild(FullRemedyOrder order) {
  m_records = BuildFullRemedyRecords(m_input.remedyBytes, m_input.abbreviation);
  SortFullRemedyRecords(m_records, order);
  // Keeps the refill from raising currentRowChanged for rows in passing; the first remedy is shown
  // explicitly afterwards.
  QSignalBlocker block(m_list);
  m_list->clear();
  for (const FullRemedyRecord& r : m_records) m_list->addItem(platform::ToQString(FullRemedyItemText(r)));
  // With no records m_strRemedy stays empty, and a remedy button then answers with the request to
  // select a drug.
  if (!m_records.empty()) ShowRemedy(0);
}

void CFullRemedyListDlg::SortBy(FullRemedyOrder order) {
  (order == FullRemedyOrder::ByMark ? m_byMark : m_byRemedy)->setChecked(true);
  Rebuild(order);
}

// Relies on currentRowChanged to reach ShowRemedy, so choosing the row that is already current
// changes nothing.
void CFullRemedyListDlg::SelectItem(int position) { m_list->setCurrentRow(position); }

// The position found last is handed to the next search, so FindFullRemedy knows where the previous
// one ended.
void CFullRemedyListDlg::Search(const QString& text) {
  if (m_records.empty()) return;
  m_nSearchPosition = FindFullRemedy(m_records, platform::FromQString(text), m_nSearchPosition);
  // With the signal blocked, ShowRemedy runs exactly once below, even when the found row was
  // already current and no signal would have come.
  QSignalBlocker block(m_list);
  m_list->setCurrentRow(m_nSearchPosition);
  m_list->scrollToItem(m_list->item(m_nSearchPosition), QAbstractItemView::EnsureVisible);
  ShowRemedy(std::size_t(m_nSearchPosition));
}

// Makes the remedy at `position` the current one. A position past the end is ignored and leaves
// the earlier remedy in place.
void CFullRemedyListDlg::ShowRemedy(std::size_t position) {
  if (position >= m_records.size()) return;
  m_strRemedy = m_records[position].abbreviation;
  m_nMark = m_records[position].mark;
  const bool keynotes = bool(m_input.keynotes);
  m_buttons[1776]->setEnabled(keynotes);
  m_buttons[1966]->setEnabled(keynotes);
  // Drug Relation needs both the keynotes callback, which runs the command, and a remedy that has
  // relations. The picture button does not depend on keynotes at all.
  m_buttons[1774]->setEnabled(keynotes && m_input.hasRelations && m_input.hasRelations(m_strRemedy));
  m_buttons[1775]->setEnabled(m_input.picture && m_input.hasPicture && m_input.hasPicture(m_strRemedy));
  m_remedyLine->clear();
  // The colour applies to text inserted after it, so it has to be set before the name goes in.
  m_remedyLine->setTextColor(FullRemedyMarkColour(m_nMark));
  m_remedyLine->insertPlainText(platform::ToQString(m_input.fullName ? m_input.fullName(m_strRemedy) : m_strRemedy));
  // Brings the cursor back so that a long name shows its beginning in the low box.
  m_remedyLine->moveCursor(QTextCursor::Start);
}

QStringList CFullRemedyListDlg::Items() const {
  QStringList items;
  for (int i = 0; i < m_list->count(); ++i) items << m_list->item(i)->text();
  return items;
}

// Finds the line by the object name given in the constructor, so the two names must stay the same.
QString CFullRemedyListDlg::CountLine() const { return findChild<QLineEdit*>("countLine")->text(); }
QString CFullRemedyListDlg::RemedyLine() const { return m_remedyLine->toPlainText(); }
// A cursor reports the format of the character before it, so it is moved past the first letter to
// read the colour the name was written in.
QColor CFullRemedyListDlg::RemedyLineColour() const {
  QTextCursor cursor(m_remedyLine->document());
  cursor.movePosition(QTextCursor::NextCharacter);
  return cursor.charFormat().foreground().color();
}
// An unknown id counts as disabled; find is used because operator[] would add an empty entry.
bool CFullRemedyListDlg::ButtonEnabled(int id) const {
  auto b = m_buttons.find(id);
  return b != m_buttons.end() && b->second->isEnabled();
}

// Takes a command number, not a button id. Picture and Keynotes have their own paths, while 9923
// and 9921 go on to the keynotes callback with their number.
void CFullRemedyListDlg::OnRemedyButton(int commandId) {
  if (m_strRemedy.empty()) {
    platform::Prompt("Please select a Drug.");
    return;
  }
  // Asked again here because the method is public and can be called without the button; a missing
  // hasRelations counts as no relations.
  if (commandId == 9921 && !(m_input.hasRelations && m_input.hasRelations(m_strRemedy))) {
    platform::Prompt("Drug Relation for Selected Drug not Available");
    return;
  }
  if (commandId == kPictureCommand) {
    if (m_input.picture) m_input.picture(m_strRemedy);
  } else if (commandId == kKeynotesCommand) {
    OnKeynotes();
  } else if (m_input.keynotes) {
    m_input.keynotes(commandId, m_strRemedy);
  }
}

void CFullRemedyListDlg::OnKeynotes() {
  // Without a hasKeynotes callback the remedy is taken to have keynotes, and the question below is
  // not asked.
  if (!m_input.hasKeynotes || m_input.hasKeynotes(m_strRemedy)) {
    if (m_input.keynotes) m_input.keynotes(kKeynotesCommand, m_strRemedy);
    return;
  }
  const auto answer =
      platform::Prompt(kNoKeynotesQuestion, platform::PromptButtons::YesNo, platform::PromptIcon::Question);
  // The list closes once the materia medica dialog stands in its place.
  if (answer == platform::PromptAnswer::Yes && m_input.openMateriaMedica && m_input.openMateriaMedica(m_strRemedy))
    accept();
}

// The records are passed in display order, so the saved or copied text is built from the list as
// it is sorted at that moment. The count comes from the stored bytes, as in the count line.
std::string CFullRemedyListDlg::ListText() const {
  return FullRemedyListText(m_input.symptomText, FullRemedyEntryCount(m_input.remedyBytes), m_records,
                            m_input.fullName);
}

std::filesystem::path CFullRemedyListDlg::PrintPagePath() const {
  return platform::ResolveDataPath(m_input.dataRoot, "MetMad\\SendPriew.html");
}

// The page has one fixed path, so each print replaces the page before it. Building the HTML is
// inside the try as well, so an exception from a name callback ends in the same message.
bool CFullRemedyListDlg::WritePrintPage() {
  try {
    platform::AtomicWriteFile(
        PrintPagePath(), FullRemedyListHtml(m_input.symptomText, FullRemedyEntryCount(m_input.remedyBytes), m_records,
                                            m_input.fullName));
    return true;
  } catch (const std::exception&) {
    platform::Prompt("Unable to open file. Please try again.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return false;
  }
}

void CFullRemedyListDlg::OnPrint() {
  // Stops on failure, since a page from an earlier print could still be at the path and would be
  // shown instead.
  if (!WritePrintPage()) return;
  QDialog preview(this);
  preview.setObjectName("printPreview");
  preview.setWindowTitle("Print Full Symptom");
  auto* browser = new platform::CWebBrowser(&preview);
  browser->Navigate(PrintPagePath().string());
  auto* print = new QPushButton("&Print", &preview);
  auto* close = new QPushButton("&Close", &preview);
  // Prints the document loaded in the browser. The reference to the local dialog holds because the
  // dialog is also the connection's context, so the connection ends with it.
  connect(print, &QPushButton::clicked, &preview, [browser, &preview] { browser->GetDocument().Print(&preview); });
  connect(close, &QPushButton::clicked, &preview, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&preview);
  layout->addWidget(browser, 1);
  layout->addLayout(buttons);
  preview.resize(700, 560);
  platform::RunModal(preview);
}

// The success message is given here and not in SaveTo, which reports only failure. When no path
// comes back nothing happens.
void CFullRemedyListDlg::OnSave() {
  const std::optional<std::filesystem::path> file = platform::AskSaveTextPath(this);
  if (file && SaveTo(*file)) platform::Prompt("File is Succesfully Created");
}

bool CFullRemedyListDlg::SaveTo(const std::filesystem::path& file) {
  try {
    platform::AtomicWriteFile(file, ListText());
  } catch (const std::exception&) {
    platform::Prompt("Error Creating File");
    return false;
  }
  // Recorded only after the write has succeeded, so a failed save keeps the path of the earlier
  // file, if there was one.
  m_savedFile = file;
  return true;
}

void CFullRemedyListDlg::OnMenuCommand(int id) {
  if (id == kCopyCommand) {
    QApplication::clipboard()->setText(platform::ToQString(ListText()));
  } else if (id == kOpenCommand) {
    // The first use has to save a file before there is one to open. If that save is cancelled or
    // fails, the path is still empty and nothing is opened; later uses open the file already
    // saved.
    if (m_savedFile.empty()) OnSave();
    if (!m_savedFile.empty() && m_input.openTextFile) m_input.openTextFile(m_savedFile);
  }
}

// Both menu entries go through OnMenuCommand, so the commands can also be run without the menu.
void CFullRemedyListDlg::contextMenuEvent(QContextMenuEvent* event) {
  if (m_input.reduced) return;
  QMenu menu(this);
  menu.addAction("&Copy", this, [this] { OnMenuCommand(kCopyCommand); });
  menu.addAction("&Open WordPad", this, [this] { OnMenuCommand(kOpenCommand); });
  menu.exec(event->globalPos());
}

void CFullRemedyListDlg::keyPressEvent(QKeyEvent* event) {
  // F1 is taken only when there is a help callback; other keys go to QDialog, which closes the
  // dialog on Escape.
  if (event->key() == Qt::Key_F1 && m_input.help) {
    m_input.help();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite
