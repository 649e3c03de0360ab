/*
 * Shows one remedy page at a time and lets the buttons switch between them. A button handler sets
 * the mode first; the data is then looked up through the host, built into HTML and passed to
 * ShowPage, which refreshes the buttons by that mode. Two names are kept: the one given at
 * construction, and a shorter working name that the property and relation pages replace with the
 * one in their own data. When a look-up finds nothing, the page and buttons stay, though the
 * window title and mode have already changed.
 */
#include "suite/materiamedica/ui/KeyNotesDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

#include "controls/ImageButton.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr int kKeynotesCommand = 2099;
constexpr int kPropertiesCommand = 9923;
constexpr int kRelationsCommand = 9921;
constexpr int kHelpTopicCommand = 15;
// Longest working name; a longer one is cut, not refused.
constexpr std::size_t kRemedyChars = 14;

// Loads the whole file and cuts the record out of it. substr shortens a record that runs past the
// end: offset 90 and length 20 in a file of 100 bytes give 10 bytes. An offset beyond the end
// gives empty text; without that check substr would throw, and the catch would report it as an
// unreadable file, which is what nullopt means here.
std::optional<std::string> ReadKeynoteRecord(const std::filesystem::path& dataRoot, std::uint32_t offset,
                                             std::uint32_t length) {
  try {
    std::string all = platform::ReadFileText(platform::ResolveDataPath(dataRoot, "datfile\\keynote.dat"));
    if (offset > all.size()) return std::string();
    return all.substr(offset, length);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Both public constructors end up here. The working name is cut from m_strKeynoteRemedy, as the
// parameter has already been moved from, so that member must stay declared before m_szRemedy.
CKeyNotesDlg::CKeyNotesDlg(MatMedViewHost& host, int mode, std::string remedy, int remedyNumber,
                           std::filesystem::path previewPage, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_nMode(mode),
      m_strKeynoteRemedy(std::move(remedy)),
      m_szRemedy(m_strKeynoteRemedy.substr(0, kRemedyChars)),
      m_nRemedyNo(remedyNumber),
      m_previewPage(std::move(previewPage)),
      m_pProperty(new QPushButton("Drug Propert&y", this)),
      m_pKeynotes(new QPushButton("&Keynotes", this)),
      m_pRelation(new QPushButton("&Drug Relation", this)),
      m_pPicture(new QPushButton("&Picture", this)),
      m_pPrint(new QPushButton("&Print", this)),
      m_pBrowser(new platform::CWebBrowser(this)) {
  setWindowTitle("KeyNotes");
  auto* close = new controls::CImageButton("&Close", this);
  close->SetIcon(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16), 16, 16);
  close->SetImageGap(0);
  m_pPrint->hide();
  // The library browser's dialog has no picture page.
  if (m_host.ProgramStyle().libraryBrowser) m_pPicture->hide();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_pProperty, m_pKeynotes, m_pRelation, m_pPicture, m_pPrint}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBrowser, 1);
  layout->addLayout(buttons);
  resize(620, 480);
  connect(m_pProperty, &QPushButton::clicked, this, &CKeyNotesDlg::OnDrugProperty);
  connect(m_pKeynotes, &QPushButton::clicked, this, &CKeyNotesDlg::OnKeynotes);
  connect(m_pRelation, &QPushButton::clicked, this, &CKeyNotesDlg::OnDrugRelation);
  connect(m_pPicture, &QPushButton::clicked, this, &CKeyNotesDlg::OnPicture);
  connect(m_pPrint, &QPushButton::clicked, this, &CKeyNotesDlg::OnPrint);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // The first page is loaded during construction, so this must follow the creation of the browser
  // and all the buttons, which the page methods use.
  switch (m_nMode) {
    case kKeynotes: ShowKeynotes(); break;
    case kProperties: ShowDrugProperties(); break;
    case kRelations: ShowDrugRelations(); break;
    case kPreview: ShowPrintPreview(); break;
    case kPicture: OnPicture(); break;
  }
}

std::filesystem::path CKeyNotesDlg::MetMadPath(const char* name) const {
  return platform::ResolveDataPath(m_host.DataRoot(), "MetMad") / name;
}

void CKeyNotesDlg::OnKeynotes() {
  m_nMode = kKeynotes;
  ShowKeynotes();
}

void CKeyNotesDlg::OnDrugProperty() {
  m_nMode = kProperties;
  ShowDrugProperties();
}

void CKeyNotesDlg::OnDrugRelation() {
  m_nMode = kRelations;
  ShowDrugRelations();
}

void CKeyNotesDlg::ShowKeynotes() {
  setWindowTitle("Keynotes");
  // Starts again from the name given at construction, because a property or relation page may have
  // replaced the working name.
  m_szRemedy = m_strKeynoteRemedy.substr(0, kRemedyChars);
  // FindKeynotes rewrites its argument to the normal form; the copy keeps m_szRemedy unchanged.
  std::string name = m_szRemedy;
  auto span = m_host.FindKeynotes(name);
  if (!span) return;
  std::optional<std::string> record = ReadKeynoteRecord(m_host.DataRoot(), span->first, span->second);
  if (!record) {
    platform::Prompt("Error Opening File keynotes.dat");
    return;
  }
  ShowPage(BuildKeynotePage(*record));
}

void CKeyNotesDlg::ShowDrugProperties() {
  setWindowTitle("Drug Properties");
  // A negative number means not looked up yet. A number found here is kept for later visits; an
  // unknown remedy stays at -1 and is looked up again next time.
  if (m_nRemedyNo < 0) m_nRemedyNo = m_host.RemedyNumber(m_szRemedy).value_or(-1);
  std::optional<DrugPropertyFields> property = m_host.DrugProperties(m_nRemedyNo);
  if (!property) return;  // the previous page and buttons stay
  // The record's first field becomes the working name, which a relation or picture page opened
  // next will use.
  m_szRemedy = (*property)[0].substr(0, kRemedyChars);
  ShowPage(BuildPropertyPage(
      *property, m_host.ProgramStyle().libraryBrowser ? KingdomPictureSet::Library : KingdomPictureSet::Main));
}

void CKeyNotesDlg::ShowDrugRelations() {
  setWindowTitle("Drug Relations");
  std::optional<std::string> relations = m_host.FindDrugRelations(m_szRemedy);
  if (!relations) return;
  RelationPage page =
      BuildRelationPage(*relations, [this](const std::string& name) { return m_host.RemedyFullName(name); });
  // Set before ShowPage, since UpdateButtons makes its look-ups with this name.
  m_szRemedy = page.remedy.substr(0, kRemedyChars);
  ShowPage(page.html);
}

void CKeyNotesDlg::OnPicture() {
  m_nMode = kPicture;
  setWindowTitle(platform::ToQString("Picture of " + m_strKeynoteRemedy));
  ShowPage(BuildPicturePage(m_szRemedy));
}

void CKeyNotesDlg::ShowPrintPreview() {
  setWindowTitle(platform::ToQString(m_strKeynoteRemedy));
  // The preview page already exists on disk, so it is opened directly and not through ShowPage.
  // Hiding the four page buttons keeps the dialog in preview mode.
  m_pBrowser->Navigate((m_previewPage.empty() ? MetMadPath(kPreviewFile) : m_previewPage).string());
  for (QPushButton* b : {m_pProperty, m_pKeynotes, m_pRelation, m_pPicture}) b->hide();
  m_pPrint->show();
}

void CKeyNotesDlg::OnPrint() { m_pBrowser->GetDocument().Print(this); }

void CKeyNotesDlg::ShowPage(const std::string& html) {
  // The buttons change only when the page was shown, so after a failure they keep their former
  // state.
  if (platform::ShowGeneratedPage(*m_pBrowser, MetMadPath(kPageFile), html)) UpdateButtons();
}

// The button of the current page is disabled. Relations, keynotes and picture also need data for
// the remedy; drug properties are offered without a check, and ShowDrugProperties keeps the old
// page if there are none.
void CKeyNotesDlg::UpdateButtons() {
  std::string name = m_szRemedy;
  m_pRelation->setEnabled(m_nMode != kRelations && m_host.FindDrugRelations(name).has_value());
  m_pProperty->setEnabled(m_nMode != kProperties);
  m_pKeynotes->setEnabled(m_nMode != kKeynotes && OffersKeynotes(m_host, name));
  m_pPicture->setEnabled(m_nMode != kPicture && m_host.HasRemedyPicture(m_szRemedy));
}

void CKeyNotesDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
  const std::string caption = platform::FromQString(windowTitle());
  // The help topic is found by words in the window title, with case respected, so the titles set
  // by the page methods must keep these words: "Picture of Acon" opens topic 11. A title with none
  // of them opens no help.
  const std::pair<const char*, unsigned long> topics[] = {
      {"Picture", 11}, {"Drug Properties", 12}, {"Keynotes", 190}, {"Drug Relations", 13}};
  for (const auto& [word, topic] : topics)
    if (caption.find(word) != std::string::npos) m_host.ShowHelp(topic, kHelpTopicCommand);
}

bool OffersKeynotes(MatMedViewHost& host, std::string remedy) {
  std::error_code error;
  // The error_code overload returns false instead of throwing when the path cannot be examined.
  if (!std::filesystem::is_regular_file(platform::ResolveDataPath(host.DataRoot(), "datfile\\keynote.idx"), error))
    return false;
  return host.FindKeynotes(remedy).has_value();
}

void RunKeyNotesDialog(MatMedViewHost& host, int mode, const std::string& remedy, int remedyNumber) {
  CKeyNotesDlg dialog(host, mode, remedy, remedyNumber);
  platform::RunModal(dialog);
}

void RunPrintPreview(MatMedViewHost& host, const std::filesystem::path& page, const std::string& caption) {
  CKeyNotesDlg dialog(host, page, caption);
  platform::RunModal(dialog);
}

void RunKeyNotesCommand(MatMedViewHost& host, int commandId, const std::string& remedy) {
  std::string name = remedy;
  switch (commandId) {
    case kKeynotesCommand:
      // The look-up also turns name into its normal form, and the dialog is opened with that form.
      if (host.FindKeynotes(name)) RunKeyNotesDialog(host, CKeyNotesDlg::kKeynotes, name);
      break;
    case kPropertiesCommand:
      // Opens without a check; -1 makes the dialog repeat the number look-up itself.
      RunKeyNotesDialog(host, CKeyNotesDlg::kProperties, remedy, host.RemedyNumber(remedy).value_or(-1));
      break;
    case kRelationsCommand:
      if (host.FindDrugRelations(name)) RunKeyNotesDialog(host, CKeyNotesDlg::kRelations, remedy);
      break;
  }
}

}  // namespace suite
