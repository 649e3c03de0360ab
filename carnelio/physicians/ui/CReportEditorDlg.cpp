/*
 * Edits one report as rich text, either begun from a template or read from its saved file.
 * OpenReportEditor sets the ID and mode, then calls OnInitDialog, which reads the row and the
 * file, and shows the window only if that succeeded. Edits reach MarkModified, which turns saving
 * on; SaveReport writes the document as RTF over the opened report or as a new one, after which
 * the editor holds a saved report. m_opened, the row, and m_read, the file's text, are what a
 * rewrite is checked against. Cancel, Esc and the close box meet in OnCancel, which may leave the
 * window open.
 */
#include "carnelio/physicians/ui/CReportEditorDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ReportTypes.h"
#include "carnelio/physicians/ui/CDateTimeFormatDlg.h"
#include "carnelio/physicians/ui/CReportDescriptionDlg.h"
#include "carnelio/physicians/ui/CReportPageSetupDlg.h"
#include "carnelio/physicians/ui/ReportRichEdit.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/PatientHold.h"
#include "controls/FormatRichEdit.h"
#include "platform/base/Prompt.h"
#include "platform/base/RtfTokenizer.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ModelessDialog.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/RichTextRtf.h"
#include "platform/gui/WaitCursor.h"

namespace carnelio {
namespace {

constexpr int kToolStripHeight = 33;
constexpr const char* kReadError = "Error reading the template file.";
constexpr const char* kReportReadError = "Error reading the report file.";
const QStringList kFontSizes = {"8",  "9",  "10", "11", "12", "13", "14", "16", "18",
                                "20", "22", "24", "26", "28", "36", "48", "72"};

// Said once per file: the characters of a code page that cannot be decoded show as replacement marks.
void TellUnknownCodePages(const std::vector<int>& pages) {
  if (pages.empty()) return;
  std::string list;
  // The separator is added only before the second and later numbers: 932 and 949 become "932,
  // 949".
  for (int page : pages) list += (list.empty() ? "" : ", ") + std::to_string(page);
  platform::Prompt("Some characters of this report are in code page " + list +
                       ", which cannot be read here; they are shown as replacement marks.",
                   platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

void TellShortenedParagraphs(bool shortened) {
  if (!shortened) return;
  platform::Prompt(kParagraphsShortened, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

// Said once per file: what it held that a report cannot keep, and that a save writes the report without.
void TellLeftOut(const platform::RtfLeftOut& leftOut) {
  if (!leftOut.Any()) return;
  platform::Prompt(LeftOutNote(leftOut), platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

}  // namespace

// The base class takes a copy of help and the member then moves from it. Bases are initialised
// first, so the copy is made while help is still filled.
CReportEditorDlg::CReportEditorDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* owner)
    : HelpDialog(kHelpTopic, help, owner), m_context(context), m_db(db), m_help(std::move(help)) {
  setWindowFlag(Qt::Window);
  setModal(false);
  setWindowTitle("Report");
  resize(780, 520);
  // Must run before BuildMenu, which puts the menu bar into the layout made here and ties menu
  // actions to the buttons made here.
  BuildControls();
  BuildMenu();
}

// Creates the button without a place or parent; the caller adds it to the tool strip, which then
// owns it.
QToolButton* CReportEditorDlg::AddButton(const char* name, const QString& tip, const QString& text,
                                         std::function<void()> run) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setText(text);
  button->setAutoRaise(true);
  // A click on a tool leaves the keyboard focus in the text, so the user can type on at once.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QToolButton::clicked, this, std::move(run));
  return button;
}

void CReportEditorDlg::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* strip = new QWidget;
  strip->setObjectName("toolStrip");
  strip->setFixedHeight(kToolStripHeight);
  auto* tools = new QHBoxLayout(strip);
  tools->setContentsMargins(4, 2, 4, 2);
  tools->setSpacing(1);

  // Created before the buttons, because the edit buttons bind the pointer's value at the moment
  // they are made.
  m_edit = new ReportRichEdit;
  m_edit->setObjectName("reportEdit");
  m_edit->setAcceptRichText(true);

  m_saveButton = AddButton("saveButton", "Save Report Ctrl+S", "Save", [this] { OnSave(); });
  tools->addWidget(m_saveButton);
  tools->addWidget(AddButton("printButton", "Print Ctrl+P", "Print", [this] { PrintReport(); }));
  // "marks" tells whether the operation can change the text; copying cannot, so it leaves the
  // report unmarked.
  const auto editButton = [&](const char* name, const QString& tip, const QString& text, void (QTextEdit::*op)(),
                              bool marks) {
    // The call is bound here: a member pointer captured by the action was read from outside its closure when
    // the button was clicked (the address sanitizer stopped every click of these four buttons).
    std::function<void()> edit = std::bind(op, static_cast<QTextEdit*>(m_edit));
    tools->addWidget(AddButton(name, tip, text, [this, edit = std::move(edit), marks] {
      edit();
      if (marks) MarkModified();
    }));
  };
  editButton("cutButton", "Cut Ctrl+X", "Cut", &QTextEdit::cut, true);
  editButton("copyButton", "Copy Ctrl+C", "Copy", &QTextEdit::copy, false);
  editButton("pasteButton", "Paste Ctrl+V", "Paste", &QTextEdit::paste, true);
  editButton("undoButton", "Undo Ctrl+Z", "Undo", &QTextEdit::undo, true);
  tools->addWidget(AddButton("dateTimeButton", "Date/Time", "Date", [this] { OnInsertDateTime(); }));

  m_fontName = new QComboBox;
  m_fontName->setObjectName("fontName");
  m_fontName->setToolTip("Font");
  m_fontName->setEditable(true);
  // A typed name is used but not added to the list, which keeps to the installed families.
  m_fontName->setInsertPolicy(QComboBox::NoInsert);
  m_fontName->addItems(QFontDatabase::families(QFontDatabase::Latin));
  m_fontName->setCurrentIndex(0);
  m_fontName->setMinimumWidth(150);
  tools->addWidget(m_fontName);
  m_fontSize = new QComboBox;
  m_fontSize->setObjectName("fontSize");
  m_fontSize->setToolTip("Font Size");
  m_fontSize->setEditable(true);
  m_fontSize->setInsertPolicy(QComboBox::NoInsert);
  // The constant keeps its number order and a copy is sorted. As text, 10 comes first, and 72, 8
  // and 9 end the list.
  QStringList sizes = kFontSizes;
  sizes.sort();  // as text, the way the list has always shown them
  m_fontSize->addItems(sizes);
  tools->addWidget(m_fontSize);
  // textActivated fires on the user's choice and not when the code sets the box, so showing the
  // selection's font does not apply it again.
  connect(m_fontName, &QComboBox::textActivated, this, &CReportEditorDlg::OnFontNameChosen);
  // Catches a name that was typed and left with Enter or Tab without choosing from the list.
  connect(m_fontName->lineEdit(), &QLineEdit::editingFinished, this, &CReportEditorDlg::OnFontNameLeft);
  connect(m_fontSize, &QComboBox::textActivated, this, &CReportEditorDlg::OnFontSizeChosen);

  tools->addWidget(AddButton("growButton", "Increase Font Size Ctrl+]", "A+", [this] { ChangeFontSize(1); }));
  tools->addWidget(AddButton("shrinkButton", "Decrease Font Size Ctrl+[", "A-", [this] { ChangeFontSize(-1); }));
  m_boldButton =
      AddButton("boldButton", "Bold Ctrl+B", "B", [this] { ToggleStyle(&controls::CFormatRichEdit::ToggleBold); });
  m_italicButton = AddButton("italicButton", "Italic Ctrl+I", "I",
                             [this] { ToggleStyle(&controls::CFormatRichEdit::ToggleItalic); });
  m_underlineButton = AddButton("underlineButton", "Underline Ctrl+U", "U",
                                [this] { ToggleStyle(&controls::CFormatRichEdit::ToggleUnderline); });
  for (QToolButton* b : {m_boldButton, m_italicButton, m_underlineButton}) {
    // A checkable button flips itself when clicked. The Update methods then set it from the text,
    // so it ends up showing the formatting that is really there.
    b->setCheckable(true);
    tools->addWidget(b);
  }
  tools->addWidget(AddButton("colorButton", "Text Color", "Colour", [this] { OnTextColor(); }));
  m_leftButton = AddButton("alignLeftButton", "Align Left Ctrl+L", "Left", [this] { OnAlign(Qt::AlignLeft); });
  m_centerButton =
      AddButton("alignCenterButton", "Align Center Ctrl+E", "Centre", [this] { OnAlign(Qt::AlignHCenter); });
  m_rightButton = AddButton("alignRightButton", "Align Right Ctrl+R", "Right", [this] { OnAlign(Qt::AlignRight); });
  m_bulletButton = AddButton("bulletButton", "Bullets", "Bullets", [this] { OnBullets(); });
  for (QToolButton* b : {m_leftButton, m_centerButton, m_rightButton, m_bulletButton}) {
    b->setCheckable(true);
    tools->addWidget(b);
  }
  tools->addStretch();
  layout->addWidget(strip);
  layout->addWidget(m_edit, 1);

  // Both signals are needed: moving between two paragraphs with the same font changes the
  // alignment to be shown but not the character format.
  connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &CReportEditorDlg::OnSelChangeReport);
  connect(m_edit, &QTextEdit::cursorPositionChanged, this, &CReportEditorDlg::OnSelChangeReport);
}

void CReportEditorDlg::BuildMenu() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("reportMenu");
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
  // An empty key sets no shortcut; the text after the tab in a label is then merely displayed.
  const auto add = [this](QMenu* menu, const QString& text, QKeySequence key, auto run) {
    QAction* action = menu->addAction(text);
    if (!key.isEmpty()) action->setShortcut(key);
    // The shortcut works wherever the focus is in this window, and not in other report editors
    // open beside it.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  QMenu* file = bar->addMenu("&File");
  m_saveAction = add(file, "&Save Report\tCtrl+S", QKeySequence("Ctrl+S"), [this] { OnSave(); });
  m_descriptionAction = add(file, "&Description...", {}, [this] { OnDescription(); });
  add(file, "&Print...\tCtrl+P", QKeySequence("Ctrl+P"), [this] { PrintReport(); });
  m_pageSetupAction = add(file, "Page Set&up...", {}, [this] { OnPageSetup(); });
  add(file, "E&xit", {}, [this] { OnCancel(); });

  QMenu* edit = bar->addMenu("&Edit");
  QAction* undo = add(edit, "&Undo\tCtrl+Z", {}, [this] {
    m_edit->undo();
    MarkModified();
  });
  // Set here and not through add, which takes a single key.
  undo->setShortcuts({QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+=")});
  // Cut, Copy, Paste and Select All get no shortcut of their own: the text control handles these
  // keys itself, and a change made that way is noticed through the document's contentsChanged.
  add(edit, "Cu&t\tCtrl+X", {}, [this] {
    m_edit->cut();
    MarkModified();
  });
  add(edit, "&Copy\tCtrl+C", {}, [this] { m_edit->copy(); });
  add(edit, "&Paste\tCtrl+V", {}, [this] {
    m_edit->paste();
    MarkModified();
  });
  add(edit, "Cle&ar", {}, [this] {
    m_edit->textCursor().removeSelectedText();
    MarkModified();
  });
  add(edit, "Select A&ll\tCtrl+A", {}, [this] { m_edit->selectAll(); });

  QMenu* format = bar->addMenu("F&ormat");
  add(format, "&Font...", {}, [this] { OnFormatFont(); });
  QMenu* size = format->addMenu("Font &Size");
  add(size, "&Increase\tCtrl+]", QKeySequence("Ctrl+]"), [this] { ChangeFontSize(1); });
  add(size, "&Decrease\tCtrl+[", QKeySequence("Ctrl+["), [this] { ChangeFontSize(-1); });
  QMenu* paragraph = format->addMenu("&Paragraph");
  m_leftAction = add(paragraph, "Align &Left\tCtrl+L", QKeySequence("Ctrl+L"), [this] { OnAlign(Qt::AlignLeft); });
  m_centerAction =
      add(paragraph, "Align C&enter\tCtrl+E", QKeySequence("Ctrl+E"), [this] { OnAlign(Qt::AlignHCenter); });
  m_rightAction = add(paragraph, "Align &Right\tCtrl+R", QKeySequence("Ctrl+R"), [this] { OnAlign(Qt::AlignRight); });
  m_bulletAction = add(paragraph, "&Bullets", {}, [this] { OnBullets(); });
  QMenu* text = format->addMenu("&Text");
  // The action clicks the tool button, so menu, shortcut and button all go through ToggleStyle.
  // The same holds for italic and underline.
  m_boldAction = add(text, "&Bold\tCtrl+B", QKeySequence("Ctrl+B"), [this] { m_boldButton->click(); });
  m_italicAction = add(text, "&Italic\tCtrl+I", QKeySequence("Ctrl+I"), [this] { m_italicButton->click(); });
  m_underlineAction = add(text, "&Underline\tCtrl+U", QKeySequence("Ctrl+U"), [this] { m_underlineButton->click(); });
  // setChecked has no effect on an action that is not checkable, and the Update methods rely on
  // it.
  for (QAction* a :
       {m_leftAction, m_centerAction, m_rightAction, m_bulletAction, m_boldAction, m_italicAction, m_underlineAction})
    a->setCheckable(true);

  QMenu* insert = bar->addMenu("&Insert");
  add(insert, "&Date and Time...", {}, [this] { OnInsertDateTime(); });
}

// The ID and the open mode must be set before this call. False means that the user has been told
// why and the editor must not be shown.
bool CReportEditorDlg::OnInitDialog() {
  std::string path;
  if (m_nOpenMode == kSavedReport) {
    path = ReportFile(m_context.m_szDataRoot, m_nReportId).string();
    // A saved report has nothing to save until its first change, when MarkModified turns this on.
    SetSaveEnabled(false);
    try {
      m_opened = CRepInfoRS(m_db).SelectById(m_nReportId);
    } catch (const std::exception& e) {
      platform::PromptFailure(e);
      return false;
    }
    if (!m_opened) {  // deleted by another window or program since it was listed
      platform::Prompt(kReportGoneOnOpen, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
      return false;
    }
    // What a save as a new report takes over when this one was deleted meanwhile.
    m_nRegNo = m_opened->regNo;
    m_strReportTitle = m_opened->rptType;
    m_strDescription = m_opened->desc;
  } else {
    // 0 stands for no patient: SaveNewReportOfPatient then looks for the current patient again,
    // and PatientGone does not count 0 as deleted.
    m_nRegNo = platform::ParseInteger<long>(m_context.m_strPatRegNo).value_or(0);
    const ReportType* type = FindReportType(m_context.m_strReportType);
    path = TemplateFile(m_context.m_szDataRoot, type ? type->templateName : std::string_view()).string();
    if (type) m_strReportTitle = std::string(type->title);
    // A resume is saved by whoever receives saveResumeRequested, so the description and the page
    // setup are switched off below.
    m_bResume = type && type->code == kResumeReportType;
    // A new report may be saved as the template gives it, without any change. Closing it unchanged
    // still asks nothing, because that also needs m_bModified.
    SetSaveEnabled(true);
    if (m_bResume) {
      m_saveAction->setText("&Save Resume\tCtrl+S");
      m_saveButton->setToolTip("Save Resume Ctrl+S");
      m_descriptionAction->setEnabled(false);
      m_pageSetupAction->setEnabled(false);
    }
  }
  try {
    std::string read = LoadFile(path);
    // Only a saved report needs its file's text as a base; a new one has no earlier version to
    // compare with.
    if (m_nOpenMode == kSavedReport) m_read.Take(std::move(read));
  } catch (const platform::RtfError& damaged) {
    // Damaged RTF ends the opening in both modes, a template included, unlike the unreadable file
    // handled below.
    platform::Prompt(platform::PathForDisplay(path) + "\n\n" + damaged.what(), platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return false;
  } catch (const platform::IoError& unreadable) {
    // A stored report that cannot be read is not opened: a save would replace it with the empty document.
    if (m_nOpenMode == kSavedReport) {
      platform::Prompt(std::string(kReportReadError) + "\n\n" + unreadable.what(), platform::PromptButtons::Ok,
                       platform::PromptIcon::Error);
      return false;
    }
    // A template that cannot be read is told, and the editor goes on with an empty document.
    platform::Prompt(kReadError, platform::PromptButtons::Ok, platform::PromptIcon::Error);
  }
  // The loaded text is the starting point; Undo must not be able to go back behind it.
  m_edit->document()->clearUndoRedoStacks();
  // Changes from here on are the user's (or the report sheet's filling).
  connect(m_edit->document(), &QTextDocument::contentsChanged, this, &CReportEditorDlg::MarkModified);
  m_margins = ReportMargins{};
  ApplyScreenMargins();
  m_edit->setFocus();
  m_edit->moveCursor(QTextCursor::Start);
  // Called by hand once, since the move to the start sends no signal if the cursor was already
  // there.
  OnSelChangeReport();
  return true;
}

// The file is read into a document of its own, which the editor then shows: the screen lays it out once, not
// as each paragraph arrives. What the reading noted is said after the wait.
std::string CReportEditorDlg::LoadFile(const std::string& path) {
  platform::RichTextNotes notes;
  std::string rtf;
  {
    // The inner block ends the wait cursor before the messages below are shown.
    const platform::WaitCursor wait;
    rtf = ReadReportFile(path);
    // Held by a unique_ptr while it is filled: if the reading throws, this document is freed and
    // the editor keeps the one it had.
    auto document = std::make_unique<QTextDocument>();
    // Text without a font of its own looks as it would in the editor's former document.
    document->setDefaultFont(m_edit->document()->defaultFont());
    notes = platform::ReadRtfInto(*document, rtf);
    document->setParent(m_edit);  // goes with the editor, which lets its former document go now
    m_edit->setDocument(document.release());
  }
  TellUnknownCodePages(notes.unknownCodePages);
  TellShortenedParagraphs(notes.paragraphsShortened);
  TellLeftOut(notes.leftOut);
  // The file's own text is returned, not the document written out again, because a later save
  // compares it with the file.
  return rtf;
}

// Replaces the editor's text with what the file holds now. If reading throws, the user is told and
// the modified flag and Save button stay as they were.
bool CReportEditorDlg::ReadAgain() {
  try {
    m_read.Take(LoadFile(ReportFile(m_context.m_szDataRoot, m_nReportId).string()));
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
  m_edit->document()->clearUndoRedoStacks();
  // LoadFile put a new document into the editor and the earlier connection belonged to the former
  // one. Without this line, typing would no longer mark the report.
  connect(m_edit->document(), &QTextDocument::contentsChanged, this, &CReportEditorDlg::MarkModified);
  // Reset after the load, so that the fresh text counts as unchanged.
  m_bModified = 0;
  SetSaveEnabled(false);
  return true;
}

bool CReportEditorDlg::PatientGone() const {
  try {
    // A register number of 0 means no patient is known yet, which is not the same as a deleted
    // one.
    return m_nRegNo != 0 && !suite::PatientExists(m_db, m_nRegNo);
  } catch (const std::exception&) {  // a busy database: the question is asked as before
    return false;
  }
}

// A restore replaced patients: an unchanged saved report of one of them shows its file as restored, or goes when
// the restore left no such report; one with changes stays (its save finds the file changed and asks).
void CReportEditorDlg::OnPatientsReplaced(const std::vector<long>& replaced) {
  if (m_nOpenMode != kSavedReport || !m_opened || m_bModified || !isVisible() ||
      !suite::PatientsReplacedListener::Concerns(replaced, m_nRegNo))
    return;
  std::optional<ReportRecord> row;
  try {
    row = CRepInfoRS(m_db).SelectById(m_nReportId);
  } catch (const std::exception&) {
  }
  // The restored row must carry the same patient and report type, since the ID alone could now
  // belong to a different report. A row that could not be read, or a file that cannot be loaded,
  // also ends in closing the editor.
  if (row && row->regNo == m_opened->regNo && row->rptType == m_opened->rptType && ReadAgain()) return;
  Close();
}

// Whether saving is allowed is read from the button itself, so it has to be switched through
// SetSaveEnabled, which keeps the menu action in step.
bool CReportEditorDlg::CanSave() const { return m_saveButton->isEnabled(); }

void CReportEditorDlg::SetSaveEnabled(bool on) {
  m_saveButton->setEnabled(on);
  m_saveAction->setEnabled(on);
}

void CReportEditorDlg::MarkModified() {
  // The document signals each keystroke, and just the first one after a save has work to do. For
  // this to hold, whoever clears the flag must also turn saving off.
  if (m_bModified) return;
  m_bModified = 1;
  SetSaveEnabled(true);
}

// Shows the state at the cursor and changes no text. setChecked does not send clicked, and the
// font boxes are blocked while they are set, so nothing here applies formatting.
void CReportEditorDlg::OnSelChangeReport() {
  UpdateStyleButtons();
  UpdateParagraphButtons();
  UpdateFontName();
  UpdateFontSize();
}

void CReportEditorDlg::UpdateStyleButtons() {
  const QTextCharFormat format = m_edit->currentCharFormat();
  const bool states[] = {format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()};
  QToolButton* buttons[] = {m_boldButton, m_italicButton, m_underlineButton};
  QAction* actions[] = {m_boldAction, m_italicAction, m_underlineAction};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->setChecked(states[i]);
    actions[i]->setChecked(states[i]);
  }
}

void CReportEditorDlg::UpdateParagraphButtons() {
  const Qt::Alignment align = m_edit->SelAlignment();
  const struct {
    Qt::Alignment alignment;
    QToolButton* button;
    QAction* action;
  } choices[] = {{Qt::AlignLeft, m_leftButton, m_leftAction},
                 {Qt::AlignHCenter, m_centerButton, m_centerAction},
                 {Qt::AlignRight, m_rightButton, m_rightAction}};
  // Any other alignment, such as justified, leaves the three buttons as they were.
  const bool known = align == Qt::AlignLeft || align == Qt::AlignHCenter || align == Qt::AlignRight;
  if (known) {
    for (const auto& c : choices) {
      c.button->setChecked(c.alignment == align);
      c.action->setChecked(c.alignment == align);
    }
  }
  m_bulletButton->setChecked(m_edit->SelHasBullets());
  m_bulletAction->setChecked(m_edit->SelHasBullets());
}

void CReportEditorDlg::UpdateFontName() {
  const QStringList families = m_edit->currentCharFormat().fontFamilies().toStringList();
  // Text without a font family of its own is drawn in the document's default font, so that name is
  // shown.
  const QString face = families.isEmpty() ? m_edit->document()->defaultFont().family() : families.first();
  const QSignalBlocker block(m_fontName);
  // MatchFixedString compares whole names without regard to case. A face that is not in the list,
  // such as one from another computer, is shown as plain text.
  const int index = m_fontName->findText(face, Qt::MatchFixedString);
  if (index >= 0) {
    m_fontName->setCurrentIndex(index);
  } else {
    m_fontName->setEditText(face);
  }
}

void CReportEditorDlg::UpdateFontSize() {
  const QSignalBlocker block(m_fontSize);
  // Set as text and not by index, so a size missing from the list, such as 15, is shown too.
  m_fontSize->setEditText(QString::number(m_edit->SelPointSize()));
}

void CReportEditorDlg::OnFontNameChosen(const QString& face) {
  m_edit->SetSelFaceName(face);
  MarkModified();
}

// Completes a partly typed name to the first family in the list that begins with it: "cour"
// becomes "Courier New" if that is the first match. With no match, or an empty field, the box goes
// back to the font at the cursor.
void CReportEditorDlg::OnFontNameLeft() {
  const QString typed = m_fontName->currentText();
  for (int i = 0; i < m_fontName->count(); ++i) {
    if (!typed.isEmpty() && m_fontName->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
      m_fontName->setCurrentIndex(i);
      OnFontNameChosen(m_fontName->itemText(i));
      return;
    }
  }
  UpdateFontName();
}

void CReportEditorDlg::OnFontSizeChosen(const QString& size) {
  bool ok = false;
  const int points = size.toInt(&ok);
  // Ignores whatever is not a positive whole number: "abc", "10.5" and "0" change nothing.
  if (!ok || points <= 0) return;
  m_edit->SetSelPointSize(points);
  MarkModified();
}

void CReportEditorDlg::ChangeFontSize(int deltaPoints) {
  // The size stops at 1 point: decreasing 1 gives max(1, 0), which is 1 again.
  m_edit->SetSelPointSize(std::max(1, m_edit->SelPointSize() + deltaPoints));
  MarkModified();
  UpdateFontSize();
}

void CReportEditorDlg::OnAlign(Qt::Alignment alignment) {
  m_edit->SetSelAlignment(alignment);
  MarkModified();
  // Refreshed by hand, as a change of alignment moves no cursor and alters no character format, so
  // neither connected signal need come.
  UpdateParagraphButtons();
}

void CReportEditorDlg::OnBullets() {
  m_edit->SetSelBullets(!m_edit->SelHasBullets());
  MarkModified();
  UpdateParagraphButtons();
}

// The style arrives as a member pointer so that bold, italic and underline share the steps after
// it: focus back to the text, mark the report, and set the buttons from the text.
void CReportEditorDlg::ToggleStyle(void (controls::CFormatRichEdit::*toggle)()) {
  (m_edit->*toggle)();
  m_edit->setFocus();
  MarkModified();
  UpdateStyleButtons();
}

void CReportEditorDlg::OnTextColor() {
  QColorDialog dialog(m_edit->currentCharFormat().foreground().color(), this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  m_edit->SetSelColor(dialog.selectedColor());
  MarkModified();
}

void CReportEditorDlg::OnFormatFont() {
  QFontDialog dialog(m_edit->currentCharFormat().font(), this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  const QFont font = dialog.selectedFont();
  // Starts empty and receives just the properties set below. Merging touches those alone, so the
  // text colour, for example, stays.
  QTextCharFormat format;
  format.setFontFamilies(QStringList{font.family()});
  // Qt gives a point size of -1 for a font sized in pixels; the selection's present size is used
  // then.
  format.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : m_edit->SelPointSize());
  format.setFontWeight(font.weight() != QFont::Normal ? QFont::Bold : QFont::Normal);
  format.setFontItalic(font.italic());
  format.setFontUnderline(font.underline());
  format.setFontStrikeOut(font.strikeOut());
  QTextCursor cursor = m_edit->textCursor();
  // With a selection the chosen font goes on that text, otherwise it applies to what is typed next
  // at the cursor.
  if (cursor.hasSelection()) {
    cursor.mergeCharFormat(format);
  } else {
    m_edit->mergeCurrentCharFormat(format);
  }
  MarkModified();
  OnSelChangeReport();
}

void CReportEditorDlg::OnInsertDateTime() {
  CDateTimeFormatDlg dialog(m_help, this);
  if (platform::RunModal(dialog) == QDialog::Accepted) m_edit->ReplaceSel(dialog.Chosen());
  MarkModified();
}

void CReportEditorDlg::OnDescription() {
  CReportDescriptionDlg dialog(m_help, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  m_strDescription = platform::FromQString(dialog.Description());
  MarkModified();
}

void CReportEditorDlg::OnPageSetup() {
  CReportPageSetupDlg dialog(m_margins, m_paperSize, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // The margins stay with this window, where they shape the screen and the printout. They are no
  // part of the text, so the report is not marked as modified.
  m_margins = dialog.Margins();
  ApplyScreenMargins();
}

void CReportEditorDlg::ApplyScreenMargins() {
  // The screen shows one running text without pages, so just the left and right margins are passed
  // on.
  m_edit->SetScreenMargins(ScreenMarginPixels(m_margins.left), ScreenMarginPixels(m_margins.right));
}

void CReportEditorDlg::PrintReport() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // m_paperSize is in thousandths of an inch: 8500 gives 8.5.
  printer.setPageSize(QPageSize(QSizeF(m_paperSize.width() / 1000.0, m_paperSize.height() / 1000.0), QPageSize::Inch));
  if (!platform::RunPrintDialog(printer, this)) return;
  // The text goes inside the margins of a page rounded down to whole inches.
  printer.setFullPage(true);
  // Asked for after the print dialog, where the user may have picked a paper other than the one
  // set above.
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Inch);
  const TwipsRect page = ReportPageRect(paper.width(), paper.height());
  const TwipsRect text = ReportTextRect(page, m_margins);
  // 1440 twips make an inch. The right and bottom values are positions counted from the top left,
  // so their margins are what remains of the paper: a right edge at 9720 twips is 6.75 inches,
  // which leaves 1.75 on paper 8.5 inches wide.
  const QMarginsF margins(text.left / 1440.0, text.top / 1440.0, paper.width() - text.right / 1440.0,
                          paper.height() - text.bottom / 1440.0);
  printer.setPageMargins(margins, QPageLayout::Inch);
  printer.setFullPage(false);
  // A copy is printed, so laying it out for the printer does not disturb the document on the
  // screen.
  std::unique_ptr<QTextDocument> copy(m_edit->document()->clone());
  copy->print(&printer);
}

// The open mode picks between rewriting and adding. The flag and the Save button are reset only
// after success, so a failed save leaves the report marked and can be tried again.
bool CReportEditorDlg::SaveReport() {
  const std::string rtf = platform::DocumentToRtf(*m_edit->document());
  if (!(m_nOpenMode == kSavedReport ? RewriteOpenedReport(rtf) : SaveNewReportOfPatient(rtf))) return false;
  m_bModified = 0;
  SetSaveEnabled(false);
  return true;
}

// A report deleted meanwhile is said, and what was typed becomes a new report of its patient, who stays current.
// One changed meanwhile is shown, and the user keeps his text over it, theirs, or his as a new report.
bool CReportEditorDlg::RewriteOpenedReport(const std::string& rtf) {
  // Without a row there is nothing to rewrite, so the save is not even tried and goes on as for a
  // deleted report.
  bool deleted = !m_opened;
  platform::SaveOutcome outcome = platform::SaveOutcome::NotSaved;
  if (!deleted) {
    outcome = platform::SaveOverBase(m_read, "This report", true, [&] {
      return SaveForPatient(m_context, m_db, m_opened->regNo, [&] {
        try {
          RewriteReport(m_db, m_context.m_szDataRoot, *m_opened, rtf, &m_read);
        } catch (const ReportGone&) {
          // The exception stops here and the news travels in this variable. That is why it is
          // tested before the outcome below, which may still read as saved.
          deleted = true;
        }
      });
    });
  }
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    // The user gave up his text for the stored one. False keeps the caller from reporting a save;
    // ReadAgain has set the flag and the button itself.
    ReadAgain();
    return false;
  }
  if (outcome == platform::SaveOutcome::SaveAsNew) {
    // Turned into a new report before saving. If that save fails, the next try also adds a report
    // and leaves the other window's version alone.
    m_opened.reset();
    m_nReportId = 0;
    m_nOpenMode = kNewReport;
    return SaveNewReportOfPatient(rtf);
  }
  if (!deleted) {
    if (outcome != platform::SaveOutcome::Saved) return false;
    // The text just written is what the file holds now, and so the base for the next save.
    m_read.Take(rtf);
    return true;
  }
  m_opened.reset();
  m_nReportId = 0;
  m_nOpenMode = kNewReport;
  // The text now exists in this window alone, so the report counts as modified and closing asks
  // about it. Nothing is stored yet: the false returned below keeps the window open until the user
  // saves again.
  m_bModified = 1;
  SetSaveEnabled(true);
  platform::Prompt(kReportDeletedElsewhere, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  emit reportDeleted();
  return false;
}

bool CReportEditorDlg::SaveNewReportOfPatient(const std::string& rtf) {
  // The report's own patient comes before the current one, who may have changed since the editor
  // opened: with 12 noted here and 15 current, the report is saved for 12.
  const long regNo = m_nRegNo ? m_nRegNo : platform::ParseInteger<long>(m_context.m_strPatRegNo).value_or(0);
  if (regNo == 0) {
    platform::Prompt("There is no current patient to save the report for.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Warning);
    return false;
  }
  ReportRecord record;
  record.regNo = regNo;
  // Dated on the day it is saved, not the day the editor was opened.
  record.rptDate = platform::db::DateTime::Today();
  record.rptType = m_strReportTitle;
  record.desc = m_strDescription;
  long id = 0;
  if (!SaveForPatient(m_context, m_db, regNo, [&] { id = SaveNewReport(m_db, m_context.m_szDataRoot, record, rtf); }))
    return false;
  // From here the editor holds a saved report, so the next Save rewrites this one and does not add
  // a second.
  m_nReportId = id;
  m_nOpenMode = kSavedReport;
  m_nRegNo = regNo;
  m_opened = record;
  // The record was filled before the ID was known, so the ID is added to the kept row for later
  // rewrites.
  m_opened->rptId = id;
  m_read.Take(rtf);
  return true;
}

void CReportEditorDlg::OnSave() {
  if (m_bResume) {
    // The receiver of the signal does the saving. SaveReport is not reached, so the modified flag
    // and the Save button stay as they are here.
    emit saveResumeRequested();
    return;
  }
  SaveReport();
}

// The window is hidden, not destroyed; it lives until its owner goes. Code that walks a list of
// editors must therefore test isVisible.
void CReportEditorDlg::Close() { hide(); }

// A report whose patient was deleted meanwhile cannot be saved: closing it asks nothing.
bool CReportEditorDlg::AsksBeforeClosing() const { return !m_bResume && m_bModified && CanSave() && !PatientGone(); }

void CReportEditorDlg::OnCancel() {
  if (!AsksBeforeClosing()) {
    Close();
    return;
  }
  const char* question = m_nOpenMode == kSavedReport
                             ? "The Report has been modified.\n\nDo you want to save the changes?"
                             : "Do you want to save the new report.?";
  switch (platform::Prompt(question, platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question)) {
    case platform::PromptAnswer::Yes:
      // A save that failed or was declined keeps the window open with its text.
      if (SaveReport()) Close();
      break;
    case platform::PromptAnswer::No: Close(); break;
    default: break;
  }
}

void CReportEditorDlg::reject() { OnCancel(); }

void CReportEditorDlg::closeEvent(QCloseEvent* event) {
  OnCancel();
  // Still visible means that the user cancelled or the save did not go through, so the close
  // request is turned down.
  if (isVisible()) event->ignore();
}

// Tells the user itself when the template is missing, so a caller need only stop on false.
bool TemplateAvailable(const std::string& dataRoot, std::string_view templateName) {
  const std::filesystem::path file = TemplateFile(dataRoot, templateName);
  if (std::filesystem::is_regular_file(file)) return true;
  platform::Prompt(std::string(kReadError) + "\n\n" + platform::PathForDisplay(file.string()),
                   platform::PromptButtons::Ok, platform::PromptIcon::Error);
  return false;
}

// Asks about each visible editor with unsaved changes and stops at the first one that stays open.
// Editors closed before that stay closed, and unchanged ones are left as they are.
bool CloseReportEditors(const std::vector<CReportEditorDlg*>& editors) {
  for (CReportEditorDlg* editor : editors) {
    if (!editor->isVisible() || !editor->AsksBeforeClosing()) continue;
    // Brought to the front first, so the user sees which report the question is about.
    editor->raise();
    editor->activateWindow();
    editor->OnCancel();
    if (editor->isVisible()) return false;
  }
  return true;
}

// Finds an open window for a report so that it need not be opened twice. Hidden editors and new
// reports are passed over, and nullptr means that no window shows it.
CReportEditorDlg* BringForwardEditorOf(const std::vector<CReportEditorDlg*>& editors, long reportId) {
  for (CReportEditorDlg* editor : editors) {
    if (!editor->isVisible() || editor->OpenMode() != CReportEditorDlg::kSavedReport || editor->ReportId() != reportId)
      continue;
    editor->raise();
    editor->activateWindow();
    return editor;
  }
  return nullptr;
}

CReportEditorDlg* OpenReportEditor(CarnelioContext& context, platform::db::Database& db,
                                   platform::HelpDialog::ShowHelp help, QWidget* owner, const QString& caption,
                                   long reportId, int openMode) {
  // Although it has an owner, the editor is held by a unique_ptr until it is shown: a failed
  // OnInitDialog then destroys it at once and does not leave a hidden window with the owner.
  auto editor = std::make_unique<CReportEditorDlg>(context, db, std::move(help), owner);
  editor->SetReportId(reportId);
  editor->SetOpenMode(openMode);
  // The setters above must come first, because this call reads the mode and the report ID.
  if (!editor->OnInitDialog()) return nullptr;
  editor->setWindowTitle(caption);
  platform::ShowModeless(*editor);
  editor->RichEdit().moveCursor(QTextCursor::Start);
  return editor.release();  // owned by `owner`
}

}  // namespace carnelio
