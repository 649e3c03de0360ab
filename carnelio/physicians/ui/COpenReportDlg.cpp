/*
 * Shows the active physician's patients in one list and the highlighted patient's reports in
 * another, and opens or deletes the chosen report. Moving the highlight runs LoadReports, which
 * refills the report list and keeps in m_listedRegNo whose reports they are; a deletion goes by
 * that number, not by the context's current patient. Opened editors are gathered in m_editors, so
 * that a report already being edited is brought forward and the dialog can close its editors
 * before it goes.
 */
#include "carnelio/physicians/ui/COpenReportDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "suite/records/CRepInfoRS.h"
#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

constexpr const char* kNoReports = "There are no Reports in the list.";

// RegNo has to stay the first column: LoadReports reads the patient's number from column 0, and
// OnInitDialog fills the list by that column.
suite::ListPanelColumns PatientColumns() {
  return {"patientList",
          {{"RegNo", 51, "&RegNo", "sortRegNo", "Sort by Reg. No."},
           {"First Name", 126, "&First Name", "sortFirstName", "Sort by First Name"},
           {"Middle Name", 126, "&Middle Name", "sortMiddleName", "Sort by Middle Name"},
           {"Last Name", 126, "&Last Name", "sortLastName", "Sort by Last Name"}},
          {"searchRegNo", "searchFirstName", "searchMiddleName", "searchLastName"},
          {10, 50, 50, 50}};
}

controls::CListCtrlEx* MakeList(const char* name, const QStringList& heads, const std::vector<int>& widths) {
  auto* list = new controls::CListCtrlEx;
  list->setObjectName(name);
  list->setColumnCount(int(heads.size()));
  list->setHeaderLabels(heads);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->SetShowSelAlways(true);
  list->SetNormalRowColor(QColor(255, 255, 240));  // not the highlight's colour
  // The palette's base colour paints the area below the last row, so it is set to the same colour
  // as the rows.
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  list->setPalette(palette);
  list->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  for (int c = 0; c < int(widths.size()); ++c) list->setColumnWidth(c, widths[std::size_t(c)]);
  return list;
}

// The item is made without a parent; the list it is added to takes ownership of it.
QTreeWidgetItem* Row(const QStringList& cells) {
  auto* item = new QTreeWidgetItem(cells);
  item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

std::string DayMonthYear(const platform::db::DateTime& date) {
  char text[16];
  // The remainders bound the width of each number, so the text and its terminator fit the 16 bytes
  // even for odd values in a row. Day 5, month 3, year 2024 gives "05-03-2024".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day % 100, date.month % 100, date.year % 10000);
  return text;
}

}  // namespace

COpenReportDlg::COpenReportDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* parent)
    : HelpDialog(kHelpTopic, help, parent), m_context(context), m_db(db), m_help(std::move(help)) {
  setWindowTitle("Open Report");
  auto* layout = new QVBoxLayout(this);
  QLabel* title = MakeTitleStatic("Open Report");
  layout->addWidget(title);

  auto* patientGroup = new QGroupBox("Select Patient");
  auto* grid = new QGridLayout(patientGroup);
  // If the context holds no valid physician number, the patients of number 0 are asked for.
  const long iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId).value_or(0);
  m_patients = new suite::PatientListPanel(PatientColumns(), suite::PatientRows(m_db, iddr, kColumns),
                                           suite::PatientListPanel::SortRule::Alternate);
  connect(m_patients, &suite::PatientListPanel::openRequested, this, &COpenReportDlg::OnOpenReport);
  // The highlighted row is the current one; the selection follows it only after this signal.
  connect(m_patients->List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { LoadReports(current.isValid() ? current.row() : -1); });
  grid->addWidget(m_patients, 0, 0);
  auto* showAll = new controls::CImageButton("Show &All");
  showAll->setObjectName("showAllButton");
  showAll->SetIcon(style()->standardPixmap(QStyle::SP_BrowserReload), 16, 16);
  showAll->setAutoDefault(false);
  connect(showAll, &QPushButton::clicked, this, &COpenReportDlg::OnShowAll);
  grid->addWidget(showAll, 0, 1, Qt::AlignBottom);
  layout->addWidget(patientGroup);

  auto* reportGroup = new QGroupBox("Select Report to Open");
  auto* reportLayout = new QVBoxLayout(reportGroup);
  m_reports = MakeList("reportList", {"Rpt ID", "Date", "Report Type", "Description"}, {45, 75, 150, 180});
  m_reports->installEventFilter(this);
  connect(m_reports, &QTreeWidget::itemDoubleClicked, this, &COpenReportDlg::OnOpenReport);
  reportLayout->addWidget(m_reports);
  layout->addWidget(reportGroup);

  auto* buttons = new QHBoxLayout;
  auto* open = new controls::CImageButton("&Open Report");
  open->setObjectName("openButton");
  open->setToolTip("Open selected report");
  open->SetIcon(style()->standardPixmap(QStyle::SP_DialogOpenButton), 16, 16);
  // Push buttons in a dialog are auto-default, so the one with the focus would take over Enter.
  // The other buttons switch that off, which leaves Enter with Open Report.
  open->setDefault(true);
  auto* remove = new QPushButton("&Delete Report");
  remove->setObjectName("deleteButton");
  remove->setAutoDefault(false);
  auto* cancel = new controls::CImageButton("Cancel");
  cancel->setObjectName("cancelButton");
  cancel->setToolTip("Exit this window");
  cancel->SetIcon(style()->standardPixmap(QStyle::SP_DialogCancelButton), 16, 16);
  cancel->setAutoDefault(false);
  connect(open, &QPushButton::clicked, this, &COpenReportDlg::OnOpenReport);
  connect(remove, &QPushButton::clicked, this, &COpenReportDlg::OnDeleteReport);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(remove);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  resize(620, 560);
  // Has to come last: a patient selected there makes LoadReports run, and that needs m_reports to
  // exist.
  OnInitDialog();
}

// The physician's patients by number, the current patient selected when he is one of them.
void COpenReportDlg::OnInitDialog() {
  m_patients->FillBy(0, false);
  const std::optional<long> current = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  // The row is looked up after FillBy, since its position depends on the order just filled in.
  // RowOfKey's negative result, or no valid current patient, leaves the list as FillBy made it.
  const int row = current ? m_patients->RowOfKey(*current) : -1;
  if (row < 0) return;
  m_patients->SelectRow(row);
  m_patients->List()->setFocus();
}

void COpenReportDlg::LoadReports(int row) {
  // The list is emptied and m_listedRegNo replaced before anything is read, so a failed read or a
  // missing row leaves an empty list and not the previous patient's reports.
  m_reports->clear();
  m_listedRegNo = row < 0 ? std::nullopt : platform::ParseInteger<long>(m_patients->Text(row, 0).toStdString());
  if (!m_listedRegNo) return;
  std::vector<ReportRecord> rows;
  std::vector<std::string> damaged;
  try {
    rows = CRepInfoRS(m_db).Select(*m_listedRegNo, &damaged);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  // Each damaged row is told once while the dialog is open, however often its patient's list is read again.
  std::vector<std::string> untold;
  // insert reports true only for a name not yet in the set. If A and B were told before and a
  // later read finds A, B and C, only C is announced.
  for (const std::string& name : damaged)
    if (m_damagedTold.insert(name).second) untold.push_back(name);
  if (!untold.empty())
    platform::Prompt(suite::DamagedRowsMessage(untold), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  // The rows are walked from the back, so 7, 5, 2 from Select is listed as 2, 5, 7.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {  // by RPT_ID, lowest first
    m_reports->addTopLevelItem(Row({QString::number(it->rptId), QString::fromStdString(DayMonthYear(it->rptDate)),
                                    platform::ToQString(it->rptType), platform::ToQString(it->desc)}));
  }
  // Making the first report current also selects it, so Open and Delete have a target at once. An
  // empty list gives null here and is left alone.
  if (QTreeWidgetItem* first = m_reports->topLevelItem(0)) m_reports->setCurrentItem(first);
}

// Reads again for whichever patient is highlighted now, who may be another than when the editor
// sending reportDeleted was opened. The selection returns to the first report.
void COpenReportDlg::ReloadReports() {
  const QModelIndex current = m_patients->List()->currentIndex();
  LoadReports(current.isValid() ? current.row() : -1);
}

void COpenReportDlg::SortBy(int column) { m_patients->SortBy(column); }

void COpenReportDlg::FilterPatients(int column, const QString& text) {
  // A list that is already empty is not searched. When the search itself leaves no patient, the
  // reports are cleared, as no row remains for them to belong to.
  if (m_patients->RowCount() == 0) return;
  m_patients->Search(column, text);
  if (m_patients->RowCount() == 0) m_reports->clear();
}

void COpenReportDlg::OnShowAll() { m_patients->ShowAll(); }

void COpenReportDlg::OnOpenReport() {
  if (m_reports->topLevelItemCount() == 0) {
    platform::Prompt(kNoReports, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  const QTreeWidgetItem* item = m_reports->currentItem();
  // An item can be current without being selected, so both are checked before it is used.
  if (!item || !item->isSelected()) {
    platform::Prompt("Please select a report to open.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  // The text was written by LoadReports from the report's number; ten characters hold any value up
  // to 2147483647.
  const long id = item->text(0).left(10).toLong();
  if (BringForwardEditorOf(m_editors, id)) return;  // the report is being edited already
  CReportEditorDlg* editor =
      OpenReportEditor(m_context, m_db, m_help, this, item->text(2).left(49), id, CReportEditorDlg::kSavedReport);
  if (!editor) {
    ReloadReports();  // a report deleted meanwhile is listed no more
    return;
  }
  // Kept so that BringForwardEditorOf finds this editor at the next request and reject can close
  // it.
  m_editors.push_back(editor);
  connect(editor, &CReportEditorDlg::reportDeleted, this, &COpenReportDlg::ReloadReports);
}

void COpenReportDlg::OnDeleteReport() {
  if (m_reports->topLevelItemCount() == 0) {
    platform::Prompt(kNoReports, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  QTreeWidgetItem* item = m_reports->currentItem();
  if (!item || !item->isSelected()) {
    platform::Prompt("Please select a report to Delete.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  const std::optional<long> id = platform::ParseInteger<long>(item->text(0).toStdString());
  bool deleted = false;
  try {
    // Both numbers are tested before they are dereferenced, and a missing one counts as not
    // deleted, which leads to a reload below.
    deleted = m_listedRegNo && id && DeleteReport(m_db, m_context.m_szDataRoot, *m_listedRegNo, *id);
  } catch (const std::exception& e) {  // the report stays listed
    platform::PromptFailure(e);
    return;
  }
  if (deleted) {
    // takeTopLevelItem only detaches the item and hands over its ownership, so it must be deleted
    // here.
    delete m_reports->takeTopLevelItem(m_reports->indexOfTopLevelItem(item));
  } else {
    ReloadReports();  // the row was no longer the patient's: the list shows what is there now
  }
}

// Cancel, Escape and the window's close button all end up here. If CloseReportEditors returns
// false, the dialog stays open.
void COpenReportDlg::reject() {
  if (CloseReportEditors(m_editors)) HelpDialog::reject();
}

bool COpenReportDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return HelpDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Enter in the report list opens the report directly. Returning true ends the key's journey, so
  // the default button does not act on it a second time.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == m_reports) {
    OnOpenReport();
    return true;
  }
  return HelpDialog::eventFilter(watched, event);
}

}  // namespace carnelio
