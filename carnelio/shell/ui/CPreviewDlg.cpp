/*
 * Turns one of nine page kinds into HTML, shows it in an embedded browser and lets the user print
 * it. The constructor only lays out the window; Run builds the page, writes it to a file under the
 * data root and enters the modal loop. Modes 2, 4 and 5 draw on values the owner sets before Run,
 * and mode 3 on a number range set the same way. The other modes read the database or the case
 * record file while Run is building. Lists built from database rows end with a note when rows were
 * reported as damaged.
 */
#include "carnelio/shell/ui/CPreviewDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/patients/CDiagSet.h"
#include "controls/ImageButton.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/DamagedRows.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/base/DataPath.h"
#include "platform/base/Html.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WebBrowser.h"

namespace carnelio {
using namespace suite;

namespace {

// Text that does not parse becomes -1, so a lookup still runs, with that number, instead of the
// build stopping here.
long NumberOf(const std::string& text) { return platform::ParseInteger<long>(text).value_or(-1); }

// A printed list names the rows it leaves out, at its end, so that the paper says what is missing.
std::string NamingDamaged(std::string page, const std::vector<std::string>& damaged) {
  if (damaged.empty()) return page;
  // The message is escaped before it enters the page, so a character such as < in it shows as text
  // and is not read as markup.
  const std::string note = "<p>" + platform::EscapeHtmlLines(DamagedRowsMessage(damaged)) + "</p>";
  // The search runs from the end and is case-sensitive. A page without this closing tag gets the
  // note after its last character.
  const std::size_t end = page.rfind("</body>");
  page.insert(end == std::string::npos ? page.size() : end, note);
  return page;
}

}  // namespace

std::string PreviewCaption(int mode) {
  static const char* const kCaptions[] = {
      "Preview - Patient Information",
      "Preview - Patient More Information",
      "Preview - List of Patients",
      "Preview - Diagnosis",
      "Preview - First Presciption",
      "Preview - Diagnosis History",
      "Preview - Followup",
      "Preview - Full Case Record",
      "Preview - Physician Information",
  };
  // Modes count from 1 and the array from 0: mode 4 reads kCaptions[3], "Preview - Diagnosis". The
  // range test comes first, so 0 or 10 does not index the array.
  return mode >= 1 && mode <= 9 ? kCaptions[mode - 1] : "";
}

// The context and the database are kept as references, so both must outlive the dialog. No page is
// built here, because the owner has yet to call the setters.
CPreviewDlg::CPreviewDlg(int mode, CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent), m_nMode(mode), m_context(context), m_db(db) {
  setWindowTitle(platform::ToQString(PreviewCaption(mode)));
  m_pBrowser = new platform::CWebBrowser;
  m_pBrowser->setObjectName("browser");
  auto* print = new controls::CImageButton("&Print");
  print->setObjectName("print");
  print->SetImageGap(3);
  auto* close = new controls::CImageButton("&Close");
  close->setObjectName("close");
  close->SetImageGap(3);
  connect(print, &QPushButton::clicked, this, &CPreviewDlg::OnPrint);
  // Close ends the dialog through reject, which is also the result Run gives when it shows no
  // dialog, so Rejected alone does not tell the two apart.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBrowser, 1);
  layout->addLayout(buttons);
  resize(720, 540);
}

CPreviewDlg::~CPreviewDlg() = default;

// The braces fill PreviewHeader by position. Several neighbours are names of the same kind, so a
// swapped pair would compile and print in the wrong place.
PreviewHeader CPreviewDlg::Header() const {
  return {m_context.m_strActivePhysicianName, m_context.m_strPatTitle,    m_context.m_strPatFirstName,
          m_context.m_strPatMiddleName,       m_context.m_strPatLastName, m_context.m_strPatRegNo,
          m_context.m_dtPatFirstVisit};
}

std::optional<std::string> CPreviewDlg::BuildFullCaseRecord() {
  // The registration number goes into the path as the context's text, not as the parsed number
  // that BuildPage uses for its queries.
  const CaseRecordLoad load = ReadCaseRecordFile(CaseRecordPath(m_context.m_szDataRoot, m_context.m_strPatRegNo));
  if (load.state != CaseRecordFileState::Read) {
    platform::Prompt(load.state == CaseRecordFileState::Missing
                         ? "To view Full Case Record you must first enter Case Record Data."
                         : "There is no data in the Case Record file.",
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return std::nullopt;
  }
  const PreviewHeader header = Header();
  return WriteFullCaseRecordHtml(&header, load.record);
}

std::optional<std::string> CPreviewDlg::BuildPage() {
  const long regNo = NumberOf(m_context.m_strPatRegNo);
  const long physician = NumberOf(m_context.m_strActivePhysicianId);
  switch (m_nMode) {
    case 1: {
      const auto row = suite::CNewDAOPatientSet(m_db).SelectFirst(suite::PatientFilter::ByRegNo(regNo));
      if (!row) return std::nullopt;
      return WritePatientInfoHtml(m_context.m_strActivePhysicianName, *row);
    }
    case 2: return WriteMoreInfoHtml(Header(), m_moreInfo);
    case 3: {
      // Another physician given the window's physician's number sees none of his patients listed here.
      if (!KeepActivePhysician(m_context, m_db)) return std::nullopt;
      std::vector<std::string> damaged;
      std::vector<suite::PatientRecord> rows = suite::CNewDAOPatientSet(m_db).Select(
          suite::PatientFilter::ByPhysician(physician), {suite::PatientSortColumn::RegNo, false}, &damaged);
      // Both ends of the range are included: with 10 and 20 set, patients 10 and 20 stay while 9
      // and 21 go. The damaged list was filled by the select above, so it is not narrowed to the
      // range.
      std::erase_if(rows, [&](const suite::PatientRecord& p) {
        return p.regNo < m_listRange.first || p.regNo > m_listRange.second;
      });
      return NamingDamaged(WritePatientListHtml(m_context.m_strActivePhysicianName, rows), damaged);
    }
    case 4: return WriteDiagnosisHtml(Header(), m_diagnosis);
    case 5: return WriteFirstPrescriptionHtml(Header(), m_prescription);
    case 6: {
      std::vector<std::string> damaged;
      auto rows = CDiagSet(m_db).Select(regNo, std::nullopt, DiagnosisSort::TableOrder, &damaged);
      return NamingDamaged(WriteDiagnosisHistoryHtml(Header(), std::move(rows)), damaged);
    }
    case 7: {
      std::vector<std::string> damaged;
      auto visits = suite::CFollowRec(m_db).Select(regNo, &damaged);
      return NamingDamaged(WriteFollowupHtml(Header(), visits), damaged);
    }
    case 8: return BuildFullCaseRecord();
    case 9: {
      const auto row = suite::CPhySetDao(m_db).SelectById(physician);
      if (!row) return std::nullopt;
      return WritePhysicianInfoHtml(m_context.m_strActivePhysicianName, m_context.m_strActivePhysicianId, *row);
    }
    default: return std::nullopt;
  }
}

int CPreviewDlg::Run() {
  std::optional<std::string> page;
  try {
    page = BuildPage();
  } catch (const std::exception& e) {  // nothing to preview: the failure is told instead
    platform::PromptFailure(e);
    return QDialog::Rejected;
  }
  // Modes 3 and 8 end here without a page. In another mode the dialog still opens, with nothing
  // loaded and an empty page text, for instance mode 1 when the patient's row is not found.
  if (!page && (m_nMode == 8 || m_nMode == 3)) return QDialog::Rejected;
  // Stored before the page is shown, so PageText returns it even if showing it fails below. The
  // earlier returns leave the previous text in place.
  m_strPage = page.value_or("");
  if (page) {
    const auto file = platform::ResolveDataPath(m_context.m_szDataRoot, "metmad\\template.html");
    if (!platform::ShowGeneratedPage(*m_pBrowser, file, *page)) return QDialog::Rejected;  // told why; no preview
  }
  m_pBrowser->setFocus();
  return platform::RunModal(*this);
}

// Prints the document the browser holds at that moment, not m_strPage.
void CPreviewDlg::OnPrint() { m_pBrowser->GetDocument().Print(this); }

}  // namespace carnelio
