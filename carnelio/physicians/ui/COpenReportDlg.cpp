#include "carnelio/physicians/ui/COpenReportDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CRepInfoRS.h"
#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

constexpr const char* kNoReports = "There are no Reports in the list.";
constexpr std::array<suite::PatientSortColumn, COpenReportDlg::kColumns> kSortColumns = {
    suite::PatientSortColumn::RegNo, suite::PatientSortColumn::FName, suite::PatientSortColumn::MName,
    suite::PatientSortColumn::LName};

controls::CListCtrlEx* MakeList(const char* name, const QStringList& heads, const std::vector<int>& widths) {
  auto* list = new controls::CListCtrlEx;
  list->setObjectName(name);
  list->setColumnCount(int(heads.size()));
  list->setHeaderLabels(heads);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->SetShowSelAlways(true);
  list->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  for (int c = 0; c < int(widths.size()); ++c) list->setColumnWidth(c, widths[std::size_t(c)]);
  return list;
}

QTreeWidgetItem* Row(const QStringList& cells) {
  auto* item = new QTreeWidgetItem(cells);
  item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

std::string DayMonthYear(const platform::db::DateTime& date) {
  char text[16];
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
  const char* sortNames[] = {"sortRegNo", "sortFirstName", "sortMiddleName", "sortLastName"};
  const char* sortTexts[] = {"&RegNo", "&First Name", "&Middle Name", "&Last Name"};
  const char* sortTips[] = {"Sort by Reg. No.", "Sort by First Name", "Sort by Middle Name", "Sort by Last Name"};
  const char* searchNames[] = {"searchRegNo", "searchFirstName", "searchMiddleName", "searchLastName"};
  grid->addWidget(new QLabel("Sort By ->"), 0, 0);
  grid->addWidget(new QLabel("Search ->"), 1, 0);
  for (int c = 0; c < kColumns; ++c) {
    auto* sort = new QPushButton(sortTexts[c]);
    sort->setObjectName(sortNames[c]);
    sort->setToolTip(sortTips[c]);
    sort->setAutoDefault(false);
    connect(sort, &QPushButton::clicked, this, [this, c] { SortBy(c); });
    grid->addWidget(sort, 0, c + 1);
    auto* search = new QLineEdit;
    search->setObjectName(searchNames[c]);
    search->setMaxLength(c == 0 ? 10 : 50);
    search->installEventFilter(this);
    connect(search, &QLineEdit::textEdited, this, [this, c](const QString& text) {
      if (!text.isEmpty()) FilterPatients(c, text);
    });
    m_searches[std::size_t(c)] = search;
    grid->addWidget(search, 1, c + 1);
  }
  m_patients = MakeList("patientList", {"RegNo", "First Name", "Middle Name", "Last Name"}, {51, 126, 126, 126});
  m_patients->header()->setSectionsClickable(true);
  connect(m_patients->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c < kColumns) SortBy(c);
  });
  connect(m_patients, &QTreeWidget::currentItemChanged, this, [this] { LoadReports(); });
  grid->addWidget(m_patients, 2, 0, 1, kColumns + 1);
  auto* showAll = new controls::CImageButton("Show &All");
  showAll->setObjectName("showAllButton");
  showAll->SetIcon(style()->standardPixmap(QStyle::SP_BrowserReload), 16, 16);
  showAll->setAutoDefault(false);
  connect(showAll, &QPushButton::clicked, this, &COpenReportDlg::OnShowAll);
  grid->addWidget(showAll, 2, kColumns + 1, Qt::AlignTop);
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
  OnInitDialog();
}

void COpenReportDlg::OnInitDialog() {
  if (!Fill(0, false)) return;
  const QString current = QString::fromStdString(m_context.m_strPatRegNo);
  for (int row = 0; row < m_patients->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = m_patients->topLevelItem(row);
    if (!current.isEmpty() && item->text(0) == current) {
      m_patients->setCurrentItem(item);
      m_patients->scrollToItem(item);
      m_patients->setFocus();
      return;
    }
  }
  m_patients->setCurrentItem(m_patients->topLevelItem(0));
}

// Refills the patient list in the order asked; false (list left alone) when the physician has no patients.
bool COpenReportDlg::Fill(int column, bool descending) {
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  if (!iddr) return false;
  std::vector<suite::PatientRecord> rows;
  try {
    rows = suite::CNewDAOPatientSet(m_db).Select(suite::PatientFilter::ByPhysician(*iddr),
                                                 {kSortColumns[std::size_t(column)], descending});
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
  if (rows.empty()) return false;
  const QSignalBlocker block(m_patients);
  m_patients->clear();
  for (const suite::PatientRecord& r : rows) {
    m_patients->addTopLevelItem(Row({QString::number(r.regNo), platform::ToQString(r.fname),
                                     platform::ToQString(r.mname), platform::ToQString(r.lname)}));
  }
  return true;
}

QString COpenReportDlg::SelectedRegNo() const {
  const QTreeWidgetItem* item = m_patients->currentItem();
  return item && item->isSelected() ? item->text(0) : QString();
}

void COpenReportDlg::LoadReports() {
  m_reports->clear();
  const std::optional<long> regNo = platform::ParseInteger<long>(SelectedRegNo().toStdString());
  if (!regNo) return;
  std::vector<ReportRecord> rows;
  try {
    rows = CRepInfoRS(m_db).Select(*regNo);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {  // by RPT_ID, lowest first
    m_reports->addTopLevelItem(Row({QString::number(it->rptId), QString::fromStdString(DayMonthYear(it->rptDate)),
                                    platform::ToQString(it->rptType), platform::ToQString(it->desc)}));
  }
  if (QTreeWidgetItem* first = m_reports->topLevelItem(0)) m_reports->setCurrentItem(first);
}

void COpenReportDlg::SortBy(int column) {
  int& flag = m_sortFlags[std::size_t(column)];
  const bool descending = flag == 1;
  flag = descending ? 0 : 1;
  if (Fill(column, descending)) {
    m_patients->setCurrentItem(nullptr);
    m_patients->setCurrentItem(m_patients->topLevelItem(0));
  }
}

void COpenReportDlg::FilterPatients(int column, const QString& text) {
  if (m_patients->topLevelItemCount() == 0) return;
  const std::string wanted = platform::FromQString(text);
  bool removed = false;
  for (int row = m_patients->topLevelItemCount() - 1; row >= 0; --row) {
    if (!platform::StartsWithNoCase(platform::FromQString(m_patients->topLevelItem(row)->text(column)), wanted)) {
      delete m_patients->takeTopLevelItem(row);
      removed = true;
    }
  }
  if (removed && m_patients->topLevelItemCount() > 0) {
    m_patients->setCurrentItem(nullptr);
    m_patients->setCurrentItem(m_patients->topLevelItem(0));
  } else if (m_patients->topLevelItemCount() == 0) {
    m_reports->clear();
  }
}

void COpenReportDlg::OnShowAll() {
  if (Fill(0, false)) {
    m_patients->setCurrentItem(nullptr);
    m_patients->setCurrentItem(m_patients->topLevelItem(0));
  }
  m_sortFlags[0] = 1;
  for (QLineEdit* search : m_searches) search->clear();
  m_searches[0]->setFocus();
}

void COpenReportDlg::OnOpenReport() {
  if (m_reports->topLevelItemCount() == 0) {
    platform::Prompt(kNoReports, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  const QTreeWidgetItem* item = m_reports->currentItem();
  if (!item || !item->isSelected()) {
    platform::Prompt("Please select a report to open.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  const long id = item->text(0).left(10).toLong();
  if (CReportEditorDlg* editor =
          OpenReportEditor(m_context, m_db, m_help, this, item->text(2).left(49), id, CReportEditorDlg::kSavedReport)) {
    m_editors.push_back(editor);
  }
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
  const std::optional<long> regNo = platform::ParseInteger<long>(SelectedRegNo().toStdString());
  const std::optional<long> id = platform::ParseInteger<long>(item->text(0).toStdString());
  try {
    if (regNo && id) DeleteReport(m_db, m_context.m_szDataRoot, *regNo, *id);
  } catch (const std::exception& e) {  // the report stays listed
    platform::PromptFailure(e);
    return;
  }
  delete m_reports->takeTopLevelItem(m_reports->indexOfTopLevelItem(item));
}

bool COpenReportDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return HelpDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool isSearch = std::find(m_searches.begin(), m_searches.end(), watched) != m_searches.end();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == m_reports || isSearch)) {
    OnOpenReport();
    return true;
  }
  if (isSearch && (key == Qt::Key_Up || key == Qt::Key_Down) && m_patients->topLevelItemCount() > 0) {
    const int row = m_patients->indexOfTopLevelItem(m_patients->currentItem()) + (key == Qt::Key_Up ? -1 : 1);
    if (row >= 0 && row < m_patients->topLevelItemCount()) m_patients->setCurrentItem(m_patients->topLevelItem(row));
    return true;
  }
  return HelpDialog::eventFilter(watched, event);
}

}  // namespace carnelio
