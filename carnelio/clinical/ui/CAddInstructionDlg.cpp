/*
 * Runs the dialog in which a patient instruction is written or changed. It starts out adding;
 * LoadCondition switches it to editing a listed condition. The sub-heading boxes show one pair at
 * a time, and InstructionPairEditor holds the pairs, so each button hands it the boxes' contents
 * and shows the pair it returns. OnSave checks the fields, stores the pair still in the boxes,
 * gathers everything with Sheet() and passes it to the store. The dialog is accepted only after
 * the store has written.
 */
#include "carnelio/clinical/ui/CAddInstructionDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
namespace {

// The length below must match this text; it is used both to limit the name typed and to cut the
// extension off a loaded one.
constexpr const char* kExtension = ".txt";
constexpr int kExtensionLength = 4;

// Headings are typed in capitals.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // QLineEdit takes the text back from `input`, so changing it here turns typing into capitals.
  // The result is Acceptable whatever was typed, so no key is blocked.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// A field of at most `limit` characters without those that would break the list file (and, for the file
// name, without those that would leave its folder).
QLineEdit* LimitedEdit(const char* name, const QString& refused, int limit, QWidget* parent) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(limit);
  // `refused` is placed inside a negated character class and must be escaped for the pattern:
  // "\\\\" in the source is "\\" there, which stands for one backslash. Control characters are
  // refused as well, line breaks among them.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[^" + refused + "\\x00-\\x1f]*"), parent));
  return edit;
}

QPlainTextEdit* TextBox(const char* name) {
  auto* box = new platform::PlainTextBox;
  box->setObjectName(name);
  box->setTabChangesFocus(true);
  return box;
}

QPushButton* Button(const char* caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Otherwise Enter would press whichever button has the focus; the constructor makes Save the one
  // default.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CAddInstructionDlg::CAddInstructionDlg(const InstructionStore& store, std::vector<std::string> listedTitles,
                                       ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent),
      m_store(store),
      m_listedTitles(std::move(listedTitles)) {
  setWindowTitle("Add Patient Instruction");
  m_pTitle = LimitedEdit("titleEdit", "*~", int(kInstructionFieldLimit), this);
  // Four characters fewer than the title, so that the name with ".txt" added still keeps to the
  // field limit.
  m_pFileName = LimitedEdit("fileNameEdit", "*~/\\\\:", int(kInstructionFieldLimit) - kExtensionLength, this);
  m_pHeading = new QLineEdit;
  m_pHeading->setObjectName("headingEdit");
  m_pHeading->setValidator(new UpperCaseValidator(this));
  m_pHasDescription = new QCheckBox("&Heading Description :");
  m_pHasDescription->setObjectName("descriptionCheck");
  m_pDescription = TextBox("descriptionEdit");
  m_pDescription->setMaximumHeight(110);
  m_pSubHeading = new QLineEdit;
  m_pSubHeading->setObjectName("subHeadingEdit");
  m_pSubHeading->setValidator(new UpperCaseValidator(this));
  m_pSubBody = TextBox("subBodyEdit");

  auto* names = new QGridLayout;
  names->addWidget(new QLabel("Title in List** :"), 0, 0);
  names->addWidget(m_pTitle, 0, 1);
  names->addWidget(new QLabel("File Name** :"), 0, 2);
  names->addWidget(m_pFileName, 0, 3);

  auto* mainHeading = new QGroupBox("Main Heading");
  auto* mainLayout = new QGridLayout(mainHeading);
  mainLayout->addWidget(new QLabel("Heading** :"), 0, 0);
  mainLayout->addWidget(m_pHeading, 0, 1);
  mainLayout->addWidget(m_pHasDescription, 1, 0, 1, 2);
  mainLayout->addWidget(m_pDescription, 2, 0, 1, 2);

  auto* back = Button("<<   &Back", "backButton");
  auto* deletePair = Button("&Delete", "deletePairButton");
  auto* insert = Button("&Insert", "insertButton");
  auto* forward = Button("&Fwd    >>", "forwardButton");
  auto* pairButtons = new QHBoxLayout;
  pairButtons->addStretch();
  for (QPushButton* b : {back, deletePair, insert, forward}) pairButtons->addWidget(b);
  auto* subHeadings = new QGroupBox("Sub Headings");
  auto* subLayout = new QGridLayout(subHeadings);
  subLayout->addWidget(new QLabel("Sub Heading :"), 0, 0);
  subLayout->addWidget(m_pSubHeading, 0, 1);
  subLayout->addWidget(new QLabel("Sub Body :"), 1, 0, Qt::AlignTop);
  subLayout->addWidget(m_pSubBody, 1, 1);
  subLayout->addLayout(pairButtons, 2, 0, 1, 2);

  auto* save = Button("&Save", "saveButton");
  save->setDefault(true);
  auto* cancel = Button("&Cancel", "cancelButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Add Patient Instruction"));
  layout->addLayout(names);
  layout->addWidget(mainHeading);
  layout->addWidget(subHeadings, 1);
  layout->addLayout(buttons);

  connect(m_pHasDescription, &QCheckBox::toggled, this, &CAddInstructionDlg::OnHeadingDescription);
  connect(back, &QPushButton::clicked, this, &CAddInstructionDlg::OnBack);
  connect(forward, &QPushButton::clicked, this, &CAddInstructionDlg::OnForward);
  connect(insert, &QPushButton::clicked, this, &CAddInstructionDlg::OnInsertPair);
  connect(deletePair, &QPushButton::clicked, this, &CAddInstructionDlg::OnDeletePair);
  connect(save, &QPushButton::clicked, this, &CAddInstructionDlg::OnSave);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The check box signals changes only, so its first state, unticked, has to be applied to the
  // description box by hand.
  OnHeadingDescription();
  resize(640, 560);
}

// Turns the dialog into the editor of a listed condition. `readText` is the sheet's text as it was
// read; it becomes the base by which SaveChanged notices that someone else has changed the sheet
// since.
void CAddInstructionDlg::LoadCondition(const InstructionCondition& condition, const InstructionSheet& sheet,
                                       std::optional<std::string> readText) {
  m_strMode = "EDIT";
  if (readText) m_read.Take(std::move(readText));
  m_strTitle = condition.title;
  m_strFileName = condition.file;
  // The box shows the name without its extension, "Flu" for "Flu.txt", while m_strFileName keeps
  // the full name for saving. A name with another ending, or one that is just ".txt", is shown
  // whole.
  std::string shownName = condition.file;
  if (shownName.size() > std::size_t(kExtensionLength) && shownName.ends_with(kExtension))
    shownName.resize(shownName.size() - kExtensionLength);
  m_pTitle->setText(platform::ToQString(condition.title));
  m_pFileName->setText(platform::ToQString(shownName));
  // Title and file name identify the record in the list, so they cannot be edited here.
  m_pTitle->setReadOnly(true);
  m_pFileName->setReadOnly(true);
  m_pHeading->setText(platform::ToQString(sheet.heading));
  m_pHasDescription->setChecked(!sheet.description.empty());
  m_pDescription->setPlainText(platform::ToQString(sheet.description));
  m_pairs = InstructionPairEditor(sheet.pairs);
  ShowPair(m_pairs.Current());
  // Comes last because ShowPair moves the focus to the sub-heading.
  m_pHeading->setFocus();
}

InstructionPair CAddInstructionDlg::Boxes() const {
  return {platform::FromQString(m_pSubHeading->text()), platform::FromQString(m_pSubBody->toPlainText())};
}

void CAddInstructionDlg::ShowPair(const InstructionPair& pair) {
  m_pSubHeading->setText(platform::ToQString(pair.subHeading));
  m_pSubBody->setPlainText(platform::ToQString(pair.body));
  m_pSubHeading->setFocus();
}

// The boxes are handed over before moving on, because the editor knows nothing of what was typed
// until then.
void CAddInstructionDlg::OnForward() { ShowPair(m_pairs.Forward(Boxes())); }

void CAddInstructionDlg::OnBack() {
  // Read before the call, since Back changes the index. At the first pair there is nothing to step
  // back to, and the boxes are left alone so that focus and cursor stay where they were.
  const bool atFirst = m_pairs.Index() == 0;
  InstructionPair shown = m_pairs.Back(Boxes());
  if (!atFirst) ShowPair(shown);
}

// The typed pair is stored first and an empty one put before it: with B/b in the boxes at place 1,
// B/b moves to place 2 and the boxes are emptied.
void CAddInstructionDlg::OnInsertPair() { ShowPair(m_pairs.Insert(Boxes())); }

// What was typed in the boxes goes with the pair. The following pair is shown next, or the one
// before when the last was deleted.
void CAddInstructionDlg::OnDeletePair() { ShowPair(m_pairs.Delete(Boxes())); }

// Unticking disables the box but keeps its text, so ticking it again brings the description back;
// Sheet() leaves it out meanwhile.
void CAddInstructionDlg::OnHeadingDescription() { m_pDescription->setEnabled(m_pHasDescription->isChecked()); }

void CAddInstructionDlg::Refuse(const std::string& text, QWidget* focus) {
  platform::Prompt(text, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  focus->setFocus();
}

// Takes the pairs from the editor, not from the boxes, so Keep must run first or the pair on
// screen is missing.
InstructionSheet CAddInstructionDlg::Sheet() const {
  InstructionSheet sheet;
  sheet.heading = platform::FromQString(m_pHeading->text());
  if (m_pHasDescription->isChecked()) sheet.description = platform::FromQString(m_pDescription->toPlainText());
  sheet.pairs = m_pairs.Pairs();
  return sheet;
}

// The changed sheet of a listed condition; one deleted meanwhile is offered to be listed again, one changed
// meanwhile is shown and the user chooses. False when nothing was written (what was typed stays).
bool CAddInstructionDlg::SaveChanged() {
  // Uses the names stored by LoadCondition; the file name box has lost its extension.
  const InstructionCondition condition{m_strTitle, m_strFileName};
  try {
    auto modify = [&] {
      m_store.Modify(condition, Sheet(), m_read);
      return true;
    };
    const platform::SaveOutcome outcome =
        platform::SaveOverBase(m_read, "The instructions for '" + m_strTitle + "' were", false, modify);
    // The dialog closes here as cancelled, and the result is false so that OnSave does not accept
    // it afterwards.
    if (outcome == platform::SaveOutcome::KeepTheirs) reject();  // the list shows theirs
    return outcome == platform::SaveOutcome::Saved;
  } catch (const InstructionNotListed& gone) {
    // The exception's own text is the question. Any answer but Yes leaves the dialog open with
    // everything typed.
    if (platform::Prompt(gone.what(), platform::PromptButtons::YesNo, platform::PromptIcon::Question) !=
        platform::PromptAnswer::Yes)
      return false;
    // A failure here leaves this handler and is reported by the catch in OnSave.
    m_store.AddAgain(condition, Sheet());
    return true;
  }
}

void CAddInstructionDlg::OnSave() {
  const std::string file = platform::FromQString(m_pFileName->text());
  const std::string title = platform::FromQString(m_pTitle->text());
  if (file.empty()) return Refuse("'File Name' field cannot be empty.", m_pFileName);
  if (title.empty()) return Refuse("'Title in List' field cannot be empty.", m_pTitle);
  if (m_pHeading->text().isEmpty()) return Refuse("'Heading' field cannot be empty.", m_pHeading);
  const bool adding = m_strMode != "EDIT";
  // These two checks apply to a new condition only; when editing, the file and the title are
  // expected to exist already.
  if (adding) {
    if (m_store.TextExists(file + kExtension)) return Refuse(InstructionFileExistsMessage(file), m_pFileName);
    if (std::find(m_listedTitles.begin(), m_listedTitles.end(), title) != m_listedTitles.end())
      return Refuse("'Clinical Condition' already in list.\nPlease enter a different Title", m_pTitle);
  }
  // Stores the pair still in the boxes; without this step, text typed since the last button press
  // would not be saved.
  ShowPair(m_pairs.Keep(Boxes()));
  try {
    if (adding) {
      m_store.Add(title, file + kExtension, Sheet());
      // Set after Add has returned, so a failed attempt leaves the members as they were.
      m_strTitle = title;
      m_strFileName = file + kExtension;
    } else if (!SaveChanged()) {
      // Either the user stays in the dialog or SaveChanged has already rejected it; accept() must
      // not follow in either case.
      return;
    }
  } catch (const InstructionError& e) {
    // The dialog stays open after a failure, so nothing typed is lost and Save can be tried again.
    platform::PromptFailure(e);
    return;
  }
  accept();
}

}  // namespace carnelio
