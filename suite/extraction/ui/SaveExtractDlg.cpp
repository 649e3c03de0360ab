/*
 * Asks for a name, refuses it while it clashes or cannot be stored, and then has the result saved.
 * The kind given to the dialog selects one of two sets of checks, which accept() runs; a failed
 * check leaves the dialog open for another try. The two free functions at the end run the dialog
 * modally and do the writing after it was accepted, reading the name, result name and write mode
 * from it. A cancelled dialog therefore changes no file.
 */
#include "suite/extraction/ui/SaveExtractDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/FileExistsDlg.h"
#include "suite/extraction/RepExtractor.h"
#include "suite/extraction/SavedExtracts.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kGroupHelp = 43;
constexpr unsigned long kConvertHelp = 44;
constexpr unsigned long kRepertoryHelp = 165;
constexpr const char* kNotAFileName = "This name cannot be used as a file name. Please enter another name.";

}  // namespace

// The members are initialised in the order of their declaration, so m_kind is filled before
// m_bExtract compares it. The comparison must use m_kind, because `kind` has been moved from by
// then. The base always gets the repertory topic; HelpTopic() gives the one that fits the kind.
CSaveExtractDlg::CSaveExtractDlg(std::string kind, std::filesystem::path dataRoot, ShowHelp showHelp, QWidget* parent)
    : controls::CShellDialog(kRepertoryHelp, std::move(showHelp), parent),
      m_kind(std::move(kind)),
      m_dataRoot(std::move(dataRoot)),
      m_bExtract(m_kind == kGroupSymptomKind || m_kind == kConvertKind) {
  setObjectName("CSaveExtractDlg");
  // For an extract the kind doubles as the window title. In the other use it holds the data root
  // path, which is no title, so a fixed text stands in.
  setWindowTitle(m_bExtract ? platform::ToQString(m_kind) : QString("Save As Repertory"));
  m_label = new QLabel(m_bExtract ? "Topic Name" : "Repertory Name", this);
  m_edit = new QLineEdit(this);
  // The limit holds for repertory names as well. Qt counts UTF-16 units here, so the converted
  // std::string can have more bytes than this number.
  m_edit->setMaxLength(int(kMaxExtractNameChars));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* ok = AddButton(buttons, "&OK", "okButton");
  ok->setDefault(true);
  QPushButton* cancel = AddButton(buttons, "&Cancel", "cancelButton");
  connect(ok, &QPushButton::clicked, this, &CSaveExtractDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CSaveExtractDlg::reject);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(m_label);
  row->addWidget(m_edit, 1);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

unsigned long CSaveExtractDlg::HelpTopic() const {
  if (m_kind == kGroupSymptomKind) return kGroupHelp;
  if (m_kind == kConvertKind) return kConvertHelp;
  return kRepertoryHelp;
}

// For names that cannot be used: the text is cleared because it has to be replaced. File errors go
// to Prompt directly instead and leave the typed name, so OK can be tried again with it.
void CSaveExtractDlg::Refuse(const std::string& message) {
  platform::Prompt(message);
  m_edit->clear();
  m_edit->setFocus();
}

// The name is stored only after its checks passed. Closing goes through QDialog::accept() by its
// full name, since a plain accept() would call this override again without end.
void CSaveExtractDlg::accept() {
  const std::string name = platform::FromQString(m_edit->text());
  if (m_bExtract ? AcceptExtractName(name) : AcceptRepertoryName(name)) {
    m_name = name;
    QDialog::accept();
  }
}

bool CSaveExtractDlg::AcceptExtractName(const std::string& name) {
  if (!IsStorableName(name)) {
    Refuse(std::string(kExtractNameRefused));
    return false;
  }
  // A missing file holds no names yet: the first save creates it.
  std::error_code ec;
  // With an error_code, exists() returns false instead of throwing when the check itself fails.
  if (!std::filesystem::exists(platform::ResolveDataPath(m_dataRoot, kSaveExtractFile), ec)) return true;
  const SavedExtractsRead read = ReadSavedExtracts(m_dataRoot, std::nullopt);
  if (!read.error.empty()) {
    platform::Prompt(read.error);
    return false;
  }
  if (IsExtractNameTaken(read.extracts, name, m_kind == kGroupSymptomKind)) {
    Refuse(std::string(kExtractNameTaken));
    return false;
  }
  return true;
}

bool CSaveExtractDlg::AcceptRepertoryName(const std::string& name) {
  if (name.empty()) {
    platform::Prompt("Please enter Chapter Name.");
    m_edit->setFocus();
    return false;
  }
  // No value means the list could not be read, which differs from an empty list: an empty one lets
  // any name through to the next check.
  const std::optional<std::vector<std::string>> listed = ReadUserRepertoryNames(m_dataRoot);
  if (!listed) {
    platform::Prompt("Error Opening File", platform::PromptButtons::Ok, platform::PromptIcon::Warning,
                     platform::ResolveDataPath(m_dataRoot, kUserRepertoryList).string());
    return false;
  }
  // Names are compared exactly, so "Fever" and "fever" count as two different names here.
  if (std::find(listed->begin(), listed->end(), name) != listed->end()) {
    Refuse("Chapter with same name already exists");
    return false;
  }
  const std::optional<std::string> resultName = UserRepertoryResultName(name);
  if (!resultName) {
    Refuse(kNotAFileName);
    return false;
  }
  // Set before the question about an existing file, so it can hold a value although the dialog was
  // not accepted. Read it only after OK.
  m_resultName = *resultName;
  const std::filesystem::path file =
      platform::ResolveDataPath(m_dataRoot, "repdata\\user\\" + UserRepertoryFileName(m_resultName));
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    m_nWriteMode = kNewFile;
    return true;
  }
  // The case labels are the answers of the question dialog, the assigned values this class's own
  // write modes. Any other answer returns false, which keeps the naming dialog open with the typed
  // name in place.
  switch (controls::CFileExistsDlg::Ask(this)) {
    case controls::CFileExistsDlg::kReplace: m_nWriteMode = kReplace; return true;
    case controls::CFileExistsDlg::kAppend: m_nWriteMode = kAppend; return true;
    default: m_nWriteMode = kCancelled; return false;
  }
}

void SaveExtractResult(const CRepExtractor& result, const std::filesystem::path& dataRoot,
                       controls::CShellDialog::ShowHelp showHelp, QWidget* parent) {
  // The title need only contain the group kind somewhere; every other title is saved as a
  // conversion.
  const bool group = result.Title().find(kGroupSymptomKind) != std::string::npos;
  CSaveExtractDlg dialog(std::string(group ? kGroupSymptomKind : kConvertKind), dataRoot, std::move(showHelp), parent);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  SavedExtract extract;
  extract.name = dialog.Name();
  extract.chapterFile = result.ChapterFile();
  // Stored paths use backslashes whichever separator the result came with: "a/b.txt" is saved as
  // "a\b.txt".
  std::replace(extract.chapterFile.begin(), extract.chapterFile.end(), '/', '\\');
  extract.chapterTitle = result.ChapterTitle();
  extract.mode = int(result.Mode());
  // A minimum of 0 marks a result that was not grouped.
  extract.groupMinimum = result.IsGrouped() ? result.Selection().groupMinimum : 0;
  // The slots name every selected remedy, or the chosen one alone in the one-remedy modes.
  extract.remedies = SavedExtractRemedies(0, result.SlotRemedyNames(), 0);
  // An empty string means success. After an error the function returns here, so the success
  // message below is not shown.
  if (const std::string error = AppendSavedExtract(dataRoot, extract); !error.empty()) {
    platform::Prompt(error);
    return;
  }
  const char* list = group ? "Favorite Group Symptom" : "Favorite Convert Rep To MM";
  platform::Prompt(std::string("Results successfully saved under ") + list + ".\nUse 'Extract->" + list +
                   "' to access saved results.");
}

// The data root is passed as the kind too, which is what switches the dialog to its repertory
// checks. `save` may be empty; when called, it gets kReplace, kNewFile or kAppend, never
// kCancelled, because the dialog accepts a repertory name only with one of those three set.
void NameUserRepertory(const std::filesystem::path& dataRoot, controls::CShellDialog::ShowHelp showHelp,
                       const std::function<void(std::string resultName, int mode)>& save, QWidget* parent) {
  CSaveExtractDlg dialog(dataRoot.string(), dataRoot, std::move(showHelp), parent);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  const std::string resultName = dialog.ResultName();
  const int mode = dialog.WriteMode();
  if (save) save(resultName, mode);
  // A new repertory is listed only once it was written.
  std::error_code ec;
  // `save` returns nothing, so the presence of the file is taken as the sign that it was written.
  // Without the file, no entry is added and no message is shown here.
  const std::filesystem::path file =
      platform::ResolveDataPath(dataRoot, "repdata\\user\\" + UserRepertoryFileName(resultName));
  if (mode == CSaveExtractDlg::kNewFile && std::filesystem::exists(file, ec) &&
      !AppendUserRepertory(dataRoot, dialog.Name(), resultName))
    platform::Prompt("Error opening file");
}

}  // namespace suite
