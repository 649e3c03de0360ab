/*
 * Collects report settings and values on tabs and turns the active tab into an open, filled report
 * editor. One index ties the parts together: tab n uses entry n - 1 of both the page list and
 * ReportTypes(). Page 0 supplies header, footer and title for the reports, and is saved by Apply
 * or on leaving it. Opened editors gather in a list that CloseReportEditors has to close before
 * the sheet can be dismissed.
 */
#include "carnelio/physicians/ui/CReportSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <filesystem>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ReportTypes.h"
#include "carnelio/physicians/ui/CGenInfoPage.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/EditReportText.h"
#include "carnelio/physicians/ui/ReportPages.h"
#include "controls/FormatRichEdit.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModelessDialog.h"
#include "platform/gui/QtText.h"

namespace carnelio {

// Keys run from 0 to the record count less one; a key that finds no record is skipped. A remedy
// without a full name is listed by its abbreviation, and sorting ignores case.
std::shared_ptr<QAbstractItemModel> MedicineNames(const std::string& dataRoot) {
  const suite::CRemedyTable remedies(dataRoot);
  QStringList names;
  for (int key = 0; key < remedies.RecordCount(); ++key) {
    if (const suite::RemedyData* remedy = remedies.Find(key)) {
      names.append(platform::ToQString(remedy->fullName.empty() ? remedy->abbreviation : remedy->fullName));
    }
  }
  names.sort(Qt::CaseInsensitive);
  return std::make_shared<QStringListModel>(names);
}

CReportSheet::CReportSheet(const QString& caption, CarnelioContext& context, platform::db::Database& db, ShowHelp help,
                           bool prescriptionOnly, QWidget* parent)
    : HelpDialog(230, help, parent), m_context(context), m_db(db), m_help(std::move(help)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  m_pages = new QTabWidget;
  m_pages->setObjectName("pages");
  m_genInfo = new CGenInfoPage(context, db, prescriptionOnly);
  m_pages->addTab(m_genInfo, "General Information");
  m_medicines = MedicineNames(context.m_szDataRoot);
  // The order of these calls fixes the tab numbers. OnOK takes the report type by the same
  // position, so a page added, moved or dropped here has to match ReportTypes().
  m_reportPages.push_back(new CPrescPage(context, m_medicines));
  if (!prescriptionOnly) {
    m_reportPages.push_back(new CBillPage(context));
    m_reportPages.push_back(new CReceiptPage(context));
    m_reportPages.push_back(new CFitnessPage(context));
    m_reportPages.push_back(new CSicknessPage(context));
    m_reportPages.push_back(new CAbroadPage(context));
    m_reportPages.push_back(new CRepToPhyPage(context));
    m_reportPages.push_back(new CReferToPhyPage(context));
  }
  for (CReportPage* page : m_reportPages) m_pages->addTab(page, page->Caption());
  layout->addWidget(m_pages);

  auto* buttons = new QDialogButtonBox;
  m_ok = buttons->addButton("&Get Report", QDialogButtonBox::AcceptRole);
  m_ok->setObjectName("okButton");
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("cancelButton");
  m_apply = buttons->addButton(QDialogButtonBox::Apply);
  m_apply->setObjectName("applyButton");
  layout->addWidget(buttons);
  connect(m_ok, &QPushButton::clicked, this, &CReportSheet::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_apply, &QPushButton::clicked, this, &CReportSheet::OnApplyNow);
  connect(m_genInfo, &CGenInfoPage::modified, m_apply, [this] { m_apply->setEnabled(true); });
  // Connected after the tabs exist, since adding the first tab already emits currentChanged, and
  // OnPageChanged needs m_ok and m_apply.
  connect(m_pages, &QTabWidget::currentChanged, this, &CReportSheet::OnPageChanged);
  m_apply->setEnabled(m_genInfo->IsModified());
  m_ok->setEnabled(false);  // the sheet starts on page 0
  resize(820, 620);
}

CReportSheet::~CReportSheet() = default;

unsigned long CReportSheet::HelpTopic() const {
  return m_page == 0 ? 230 : unsigned(static_cast<CReportPage*>(m_pages->widget(m_page))->DialogId());
}

void CReportSheet::SetActivePage(int page) { m_pages->setCurrentIndex(page); }

// m_page still names the page being left until the new index is stored, so the test must come
// first. Going from 0 to 3 with Apply enabled saves; going from 2 to 3 does not. A failed save
// does not hold the page back and leaves Apply enabled.
void CReportSheet::OnPageChanged(int page) {
  // Leaving page 0 with changes saves them.
  if (m_page == 0 && page != 0 && m_apply->isEnabled()) OnApplyNow();
  m_page = page;
  m_ok->setEnabled(page != 0);
}

void CReportSheet::OnApplyNow() {
  if (m_genInfo->SaveSettings()) m_apply->setEnabled(false);
}

void CReportSheet::reject() {
  if (CloseReportEditors(m_editors)) HelpDialog::reject();
}

void CReportSheet::OnOK() {
  const int page = m_pages->currentIndex();
  // Page 0 has no report of its own, and the index is -1 when no tab is current.
  if (page <= 0) return;
  const ReportType& type = ReportTypes()[std::size_t(page - 1)];
  CReportPage* values = m_reportPages[std::size_t(page - 1)];
  // A missing template is said before any editor opens; the sheet keeps its entries.
  if (!TemplateAvailable(m_context.m_szDataRoot, type.templateName)) return;
  m_context.m_strReportType = std::string(type.code);
  auto* editor = new CReportEditorDlg(m_context, m_db, m_help, this);
  // An editor that fails to start is deleted here and never enters m_editors.
  if (!editor->OnInitDialog()) {
    delete editor;
    return;
  }
  editor->setWindowTitle(values->Caption());
  EditReportText text(editor->RichEdit());
  FillHeaderFooter(text, m_genInfo->Current());
  values->Fill(text, m_genInfo->TitleOf(page));
  platform::ShowModeless(*editor);
  // Brings the view back to the top of the report after the filling.
  editor->RichEdit().moveCursor(QTextCursor::Start);
  m_editors.push_back(editor);
}

}  // namespace carnelio
