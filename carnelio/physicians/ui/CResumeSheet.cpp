/*
 * Shows a physician's resume on four tabs, saves it to a file and fills report editors from it.
 * The file is a flat sequence of entries: OnInitDialog hands them to the pages in order, and
 * StoreEntries collects them again in the same order. m_read keeps the file's content as last read
 * or written, and WriteResume checks the file against it before writing. The Apply button's
 * enabled state doubles as the mark of unsaved changes: any page's modified signal sets it, a
 * completed save clears it, and OnOK decides by it whether to save.
 */
#include "carnelio/physicians/ui/CResumeSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "carnelio/physicians/ReportTypes.h"
#include "carnelio/physicians/ResumeDocument.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CResumePage1.h"
#include "carnelio/physicians/ui/CResumePage2.h"
#include "carnelio/physicians/ui/CResumePage3.h"
#include "carnelio/physicians/ui/CResumePage4.h"
#include "carnelio/physicians/ui/ResumeEditText.h"
#include "controls/FormatRichEdit.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModelessDialog.h"

namespace carnelio {

CResumeSheet::CResumeSheet(const QString& caption, CarnelioContext& context, platform::db::Database& db, ShowHelp help,
                           QWidget* parent)
    : HelpDialog(CResumePage1::kDialogId, help, parent), m_context(context), m_db(db), m_help(std::move(help)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  m_pages = new QTabWidget;
  m_pages->setObjectName("pages");
  m_page1 = new CResumePage1;
  m_page2 = new CResumePage2;
  m_page3 = new CResumePage3;
  m_page4 = new CResumePage4;
  int number = 1;
  for (CResumePage* page : std::initializer_list<CResumePage*>{m_page1, m_page2, m_page3, m_page4}) {
    m_pages->addTab(page, QString("Page %1 of 4").arg(number++));
    // m_apply is still null here. The lambda reads it when a page emits modified, so no page may
    // emit before the buttons below exist.
    connect(page, &CResumePage::modified, this, [this] { m_apply->setEnabled(true); });
  }
  layout->addWidget(m_pages);

  auto* buttons = new QDialogButtonBox;
  m_ok = buttons->addButton("&Get Resume", QDialogButtonBox::ActionRole);
  m_ok->setObjectName("okButton");
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("cancelButton");
  m_apply = buttons->addButton(QDialogButtonBox::Apply);
  m_apply->setObjectName("applyButton");
  // In a QDialog, Enter presses an auto-default button. Turning that off keeps Enter in a page's
  // field from saving, cancelling or opening an editor.
  for (QPushButton* button : {m_ok, cancel, m_apply}) button->setAutoDefault(false);
  layout->addWidget(buttons);
  connect(m_ok, &QPushButton::clicked, this, &CResumeSheet::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_apply, &QPushButton::clicked, this, &CResumeSheet::SaveResume);
  resize(720, 640);
  // Comes last because it writes to the pages and sets the state of m_apply.
  OnInitDialog();
}

// The editors are children of the sheet and go with it.
CResumeSheet::~CResumeSheet() = default;

unsigned long CResumeSheet::HelpTopic() const {
  // The cast holds only while every tab is a CResumePage; a tab of another kind would need its own
  // case here.
  return unsigned(static_cast<const CResumePage*>(m_pages->currentWidget())->DialogId());
}

bool CResumeSheet::IsApplyEnabled() const { return m_apply->isEnabled(); }

void CResumeSheet::OnInitDialog() {
  m_strEntries.assign(kResumeEntries, std::string());
  const bool read = LoadResume() == 1;
  if (read) {
    // Each ShowPage call returns the index at which the next page's entries begin, so the calls
    // must run in page order, each with the result of the one before.
    std::size_t at = ShowPage1(m_strEntries, 0, m_page1->Data());
    at = ShowPage2(m_strEntries, at, m_page2->Data());
    at = ShowPage3(m_strEntries, at, m_page3->Data());
    ShowPage4(m_strEntries, at, m_page4->Data());
    for (CResumePage* page : std::initializer_list<CResumePage*>{m_page1, m_page2, m_page3, m_page4})
      page->WriteControls();
  } else {
    ShowPage1(m_strEntries, 0, m_page1->Data());
    m_page1->WriteControls();
  }
  // A resume that came from the file has nothing to save yet. One that did not is in no file, so
  // Apply starts enabled and Get Resume will save it even if the user changes nothing.
  m_apply->setEnabled(!read);
}

int CResumeSheet::LoadResume() {
  const std::string& name = m_context.m_strActivePhysicianName;
  const ResumeLoad load = ReadResumeFile(ResumePath(m_context.m_szDataRoot, m_context.m_strActivePhysicianId));
  m_strEntries = load.entries;
  // A missing or empty file is remembered in m_read as holding nothing. The entries seeded below
  // from the physician's row do not enter m_read, which describes the file and not what is shown.
  const bool holdsEntries = load.state == ResumeFileState::Read || load.state == ResumeFileState::Damaged;
  if (load.state == ResumeFileState::Unreadable)
    m_read.Forget();  // the save asks before it writes over it
  else
    m_read.Take(holdsEntries ? std::optional(load.entries) : std::nullopt);
  switch (load.state) {
    case ResumeFileState::Missing:
      // An id that is not a number skips the lookup, and a database failure is reported but not
      // passed on. Both end with 0 and a resume that can still be filled in by hand.
      if (const std::optional<long> id = platform::ParseInteger<long>(m_context.m_strActivePhysicianId)) {
        try {
          if (const std::optional<suite::PhysicianRecord> row = suite::CPhySetDao(m_db).SelectById(*id))
            SeedResumeFromPhysician(*row, name, m_strEntries);
        } catch (const std::exception& e) {  // an empty resume, without the physician's own entries
          platform::PromptFailure(e);
        }
      }
      return 0;
    case ResumeFileState::Unreadable:
      m_unreadFile = true;
      platform::Prompt("Unable to open Resume File of '" + name + "'", platform::PromptButtons::Ok,
                       platform::PromptIcon::Error);
      return 0;
    case ResumeFileState::Empty: return 0;
    case ResumeFileState::Damaged:
      // The file stays as it is until the user saves the resume.
      platform::Prompt("The Resume File of '" + name + "' is damaged: it holds more entries than a resume has. " +
                           "Only the first " + std::to_string(kResumeEntries) + " entries were read.",
                       platform::PromptButtons::Ok, platform::PromptIcon::Error);
      return 1;
    case ResumeFileState::Read: return 1;
  }
  return 0;
}

void CResumeSheet::CommitPages() {
  // The page data is current only after this call, so StoreEntries and the tag filling in OnOK
  // both depend on it having run.
  m_page1->ReadControls();
  for (CResumePage* page : std::initializer_list<CResumePage*>{m_page2, m_page3, m_page4}) page->Commit();
}

std::vector<std::string> CResumeSheet::StoreEntries() {
  std::vector<std::string> entries;
  entries.reserve(kResumeEntries);
  // Each call appends to entries, and ShowPage1 to ShowPage4 find their entries by position.
  // Changing the order or the number of entries here without the same change there shifts
  // everything that follows.
  StorePage1(m_page1->Data(), entries);
  StorePage2(m_page2->Data(), entries);
  StorePage3(m_page3->Data(), entries);
  StorePage4(m_page4->Data(), entries);
  return entries;
}

void CResumeSheet::SaveResume() {
  CommitPages();
  m_strEntries = StoreEntries();
  // A file that could not be read may still hold a resume: it is written over only when the user says so.
  if (m_unreadFile &&
      platform::Prompt(platform::PromptRequest{"The Resume File of '" + m_context.m_strActivePhysicianName +
                                                   "' could not be read. Write the resume shown over it?",
                                               {},
                                               platform::PromptButtons::YesNo,
                                               platform::PromptIcon::Question,
                                               1}) != platform::PromptAnswer::Yes)
    return;
  // WriteResume may run inside this call and throw ChangedMeanwhile out to it. Any outcome other
  // than Saved returns below without disabling Apply.
  const platform::SaveOutcome outcome =
      platform::SaveOverBase(m_read, "This physician's resume", false, [this] { return WriteResume(); });
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    // Cleared before the reload, because LoadResume sets the flag again if the file still cannot
    // be read.
    m_unreadFile = false;
    OnInitDialog();
  }
  if (outcome != platform::SaveOutcome::Saved) return;
  m_unreadFile = false;
  m_apply->setEnabled(false);
}

std::optional<std::vector<std::string>> CResumeSheet::StoredResume() const {
  ResumeLoad load = ReadResumeFile(ResumePath(m_context.m_szDataRoot, m_context.m_strActivePhysicianId));
  // These are the same two states for which LoadResume puts entries into m_read, so a file that
  // nobody has touched compares equal.
  if (load.state == ResumeFileState::Read || load.state == ResumeFileState::Damaged) return std::move(load.entries);
  return std::nullopt;
}

namespace {

// The entries of `now` that differ from `read`, the filled ones.
std::string DescribeChange(const std::optional<std::vector<std::string>>& read,
                           const std::optional<std::vector<std::string>>& now) {
  if (!now) return platform::kGoneMeanwhile;
  // Entries are compared by position. With read {A, B} and now {A, C, D} the text is C and D on
  // separate lines: A is equal, C differs from B, and D lies beyond the end of read. An entry that
  // is now empty is not listed, so if nothing else changed the fixed text stands in.
  std::string text;
  for (std::size_t i = 0; i < now->size(); ++i)
    if (!(*now)[i].empty() && (!read || i >= read->size() || (*read)[i] != (*now)[i])) text += (*now)[i] + "\n";
  return text.empty() ? "(entries emptied)" : text;
}

}  // namespace

// Writes the resume file while its physician is held in the database and the file is what the sheet read. A
// physician deleted meanwhile gets no file (another given his number later would inherit it): said, and the
// sheet lets him go.
bool CResumeSheet::WriteResume() {
  const std::string& iddr = m_context.m_strActivePhysicianId;
  const std::optional<long> id = platform::ParseInteger<long>(iddr);
  try {
    // An id that is not a number takes the same way out as a deleted physician, but the handler
    // then has no number to let go of.
    if (!id) throw suite::PhysicianGone(suite::kPhysicianDeletedNothingSaved);
    suite::WriteForPhysician(m_db, PhysicianHoldOf(m_context, *id), [&] {
      // The check and the write share one callback, so both happen while the physician is held.
      // Check has to come first, since afterwards the file would hold this sheet's own entries.
      m_read.Check(StoredResume(), [this](const auto& now) { return DescribeChange(m_read.Read(), now); });
      WriteResumeFile(ResumePath(m_context.m_szDataRoot, iddr), m_strEntries, &m_db);
    });
    m_read.Take(StoredResume());  // the file takes its place with the commit
    return true;
  } catch (const suite::PhysicianGone&) {  // the sheet closes: nothing of it is kept
    platform::Prompt(suite::kPhysicianDeletedNothingKept, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    if (id) LetGoOfDeletedPhysician(m_context, *id);
    reject();
  } catch (const platform::ChangedMeanwhile&) {
    // Passed on to SaveOverBase in SaveResume, which deals with the conflict; the handler below
    // would report it as a disk error.
    throw;
  } catch (const std::exception&) {
    platform::Prompt("Error while saving 'Resume Data' to disk.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
  }
  return false;
}

void CResumeSheet::OnOK() {
  // Without unsaved changes the file is left alone, but the pages are still committed because the
  // tags are filled from their data.
  if (m_apply->isEnabled()) {
    SaveResume();
  } else {
    CommitPages();
  }
  const ReportType* type = FindReportType(kResumeReportType);
  if (!TemplateAvailable(m_context.m_szDataRoot, type->templateName)) return;
  m_context.m_strReportType = std::string(kResumeReportType);
  auto* editor = new CReportEditorDlg(m_context, m_db, m_help, this);
  // An editor that fails to start is deleted at once, before m_pEditor or m_editors can point to
  // it.
  if (!editor->OnInitDialog()) {
    delete editor;
    return;
  }
  // Save Resume in the editor keeps the resume.
  connect(editor, &CReportEditorDlg::saveResumeRequested, this, &CResumeSheet::SaveResume);
  editor->setWindowTitle(kCaption);
  // The tags are filled from the page data as it is now. Later changes on the pages do not reach
  // this editor, and its save request stores the pages, not the editor's text.
  ResumeEditText text(editor->RichEdit());
  FillPage1Tags(text, m_page1->Data());
  FillPage2Tags(text, m_page2->Data());
  FillPage3Tags(text, m_page3->Data());
  FillPage4Tags(text, m_page4->Data());
  platform::ShowModeless(*editor);
  editor->RichEdit().moveCursor(QTextCursor::Start);
  m_pEditor = editor;
  m_editors.push_back(editor);
}

}  // namespace carnelio
