/*
 * Lists the current patient's visit rows and lets the user sort, search, change, delete and
 * preview them. Each time the view is shown it rereads the patient from the shared context and
 * refills the list through Fill, which the sort buttons also use. Each list item carries its row
 * id and full date in data roles; OnDelete and OnModify work from these rather than from the
 * displayed text. Searching only moves the selection within rows already loaded, without going to
 * the database.
 */
#include "carnelio/clinical/ui/CDiagHistView.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "carnelio/clinical/ui/ActionButton.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "controls/ImageButton.h"
#include "platform/base/Prompt.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Text.h"
#include "platform/db/DateFormat.h"
#include "platform/gui/ListKeys.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

// Both roles are stored on column 0. The row id names the row to delete; the date text is parsed
// back to open the visit.
constexpr int kRowIdRole = Qt::UserRole;
constexpr int kDateRole = Qt::UserRole + 1;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

CDiagHistView::CDiagHistView(CarnelioContext& context, platform::db::Database& db, platform::HelpDialog::ShowHelp help,
                             CDiagnosisDlg::ShowPreview diagnosisPreview, ShowHistoryPreview historyPreview,
                             QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_db(db),
      m_help(std::move(help)),
      m_diagnosisPreview(std::move(diagnosisPreview)),
      m_historyPreview(std::move(historyPreview)) {
  setProperty("helpTopic", qulonglong(kHelpTopic));
  m_pSearchDate = new QDateEdit(QDate::currentDate());
  m_pSearchDate->setObjectName("searchDate");
  m_pSearchDate->setDisplayFormat("dd-MM-yyyy");
  m_pSearchDate->setCalendarPopup(true);
  m_pSearchDate->setFixedWidth(110);
  m_pSearchText = new QLineEdit;
  m_pSearchText->setObjectName("searchEdit");
  auto* byDate = new QPushButton("&VisitDate");
  byDate->setObjectName("visitDateButton");
  byDate->setFixedWidth(110);
  auto* byDiagnosis = new QPushButton("&Diagnosis");
  byDiagnosis->setObjectName("diagnosisButton");
  m_pList = new QTreeWidget;
  m_pList->setObjectName("historyList");
  m_pList->setHeaderLabels({"Visit Date", "Diagnosis"});
  m_pList->setHeaderHidden(true);
  m_pList->setRootIsDecorated(false);
  m_pList->setAllColumnsShowFocus(true);
  // Same width as the date box and the Visit Date button, so that these stand over the date column
  // in place of the hidden header.
  m_pList->setColumnWidth(0, 110);
  auto* preview =
      ActionButton("Print Pre&view", "previewButton", "Print Preview", QStyle::SP_FileDialogContentsView, this);
  auto* modify = ActionButton("&Modify", "modifyButton", nullptr, QStyle::SP_FileDialogDetailedView, this);
  auto* remove = ActionButton("&Delete", "deleteButton", nullptr, QStyle::SP_TrashIcon, this);
  // Fill enables or disables all of these together, depending on whether there is a usable
  // registration number.
  m_commands = {preview, modify, remove, byDate, byDiagnosis, m_pSearchDate, m_pSearchText};

  m_pInfo = new QWidget;
  auto* info = new QGridLayout(m_pInfo);
  info->setContentsMargins(0, 0, 0, 0);
  // The object names given here are the keys by which UpdateInfo finds the labels. It uses the
  // result of findChild unchecked, so a name changed here must be changed there too.
  for (auto [row, column, label, name] :
       {std::tuple{0, 0, "Physician :", "physicianName"}, std::tuple{0, 2, "ID :", "physicianId"},
        std::tuple{1, 0, "Patient :", "patientName"}, std::tuple{1, 2, "Reg. No. :", "regNo"}}) {
    auto* value = new QLabel;
    value->setObjectName(name);
    info->addWidget(new QLabel(label), row, column);
    info->addWidget(value, row, column + 1);
  }
  info->setColumnStretch(1, 1);

  auto* search = new QGridLayout;
  search->setHorizontalSpacing(0);
  search->addWidget(m_pSearchDate, 0, 0);
  search->addWidget(m_pSearchText, 0, 1);
  search->addWidget(byDate, 1, 0);
  search->addWidget(byDiagnosis, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QWidget* b : {static_cast<QWidget*>(preview), static_cast<QWidget*>(modify), static_cast<QWidget*>(remove)})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Diagnosis History"));
  layout->addWidget(m_pInfo);
  layout->addLayout(search);
  layout->addWidget(m_pList, 1);
  layout->addLayout(buttons);

  connect(byDate, &QPushButton::clicked, this, &CDiagHistView::OnSortByDate);
  connect(byDiagnosis, &QPushButton::clicked, this, &CDiagHistView::OnSortByDiagnosis);
  connect(m_pSearchDate, &QDateEdit::dateChanged, this, &CDiagHistView::OnSearchDate);
  connect(m_pSearchText, &QLineEdit::textEdited, this, &CDiagHistView::OnSearchText);
  connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &CDiagHistView::OnModify);
  connect(preview, &QPushButton::clicked, this, &CDiagHistView::OnPreview);
  connect(modify, &QPushButton::clicked, this, &CDiagHistView::OnModify);
  connect(remove, &QPushButton::clicked, this, &CDiagHistView::OnDelete);
  // The filter sees keys before these three widgets do, which lets Enter open the selected visit
  // from any of them.
  for (QWidget* w :
       {static_cast<QWidget*>(m_pList), static_cast<QWidget*>(m_pSearchText), static_cast<QWidget*>(m_pSearchDate)})
    w->installEventFilter(this);
}

void CDiagHistView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // While the context says views are being created, the labels are not filled and the database is
  // not queried; a later show does both.
  if (m_context.m_bCreatingViews) return;
  UpdateInfo();
  Fill(DiagnosisSort::VisitDateDesc);
  m_bDateAscendingNext = false;
  m_bDiagnosisDescendingNext = false;
}

void CDiagHistView::UpdateInfo() {
  const CarnelioContext& c = m_context;
  auto set = [this](const char* name, const std::string& text) {
    m_pInfo->findChild<QLabel*>(name)->setText(platform::ToQString(text));
  };
  set("physicianName", c.m_strActivePhysicianName);
  set("physicianId", c.m_strActivePhysicianId);
  set("patientName", c.m_strPatRegNo.empty()
                         ? std::string()
                         : c.m_strPatFirstName + " " + c.m_strPatMiddleName + " " + c.m_strPatLastName);
  set("regNo", c.m_strPatRegNo);
}

// Clears the list before anything can fail, so rows of a previous patient never stay on screen. A
// registration number that does not parse leaves the list empty and the commands disabled. When
// rows are found, the first is selected and the list takes the focus.
void CDiagHistView::Fill(DiagnosisSort order) {
  m_pList->clear();
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  for (QWidget* w : m_commands) w->setEnabled(regNo.has_value());
  if (!regNo) return;
  std::vector<DiagnosisRecord> rows;
  std::vector<std::string> damaged;
  try {
    rows = CDiagSet(m_db).Select(*regNo, std::nullopt, order, &damaged);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  // The good rows are listed all the same; the damaged ones are told once, not again at each refresh.
  if (!damaged.empty() && damaged != m_toldDamaged)
    platform::Prompt(DamagedRowsMessage(damaged), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  // Also stored when nothing is damaged, so damage that disappears and later returns is told
  // again. A failed Select returns earlier and leaves the remembered rows as they were.
  m_toldDamaged = damaged;
  for (const DiagnosisRecord& r : rows) {
    auto* item = new QTreeWidgetItem(
        m_pList, {platform::ToQString(platform::db::FormatDate(r.vstDate, "%d-%m-%Y")), platform::ToQString(r.diag1)});
    // The column shows only the day, so the full date and the row id are kept beside it for
    // OnModify and OnDelete.
    item->setData(0, kRowIdRole, qlonglong(r.rowId));
    item->setData(0, kDateRole, QString::fromStdString(r.vstDate.ToText()));
  }
  if (m_pList->topLevelItemCount() > 0) {
    m_pList->setCurrentItem(m_pList->topLevelItem(0));
    m_pList->setFocus();
  }
}

// The flag is read for this press and then flipped for the next: false lists newest first and
// becomes true, so the following press lists oldest first. The diagnosis order has its own flag,
// which this leaves alone.
void CDiagHistView::OnSortByDate() {
  Fill(m_bDateAscendingNext ? DiagnosisSort::VisitDate : DiagnosisSort::VisitDateDesc);
  m_bDateAscendingNext = !m_bDateAscendingNext;
}

void CDiagHistView::OnSortByDiagnosis() {
  Fill(m_bDiagnosisDescendingNext ? DiagnosisSort::DiagnosisDesc : DiagnosisSort::Diagnosis);
  m_bDiagnosisDescendingNext = !m_bDiagnosisDescendingNext;
}

// Selects the first row from the top whose column contains the text, ignoring case. With "Asthma"
// and "Bronchial asthma" listed in that order, "asth" stops at the first. If nothing matches, the
// selection stays where it was.
void CDiagHistView::Search(int column, const QString& text) {
  const QString wanted = text.toUpper();
  for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_pList->topLevelItem(i);
    if (!item->text(column).toUpper().contains(wanted)) continue;
    m_pList->setCurrentItem(item);
    m_pList->scrollToItem(item);
    return;
  }
}

// The pattern has to give the same text as the "%d-%m-%Y" used in Fill, because the match is made
// on text: 5 March 2024 is "05-03-2024" in both.
void CDiagHistView::OnSearchDate() { Search(0, m_pSearchDate->date().toString("dd-MM-yyyy")); }

// Every row contains the empty text, so without this test clearing the box would jump to the first
// row.
void CDiagHistView::OnSearchText(const QString& text) {
  if (!text.isEmpty()) Search(1, text);
}

bool CDiagHistView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (IsEnter(key)) {
      OnModify();
      return true;
    }
    // Navigation keys typed in the search box move the list's selection while the focus stays in
    // the box. The date box is left out and keeps these keys for itself. The forwarded event
    // passes through this filter again with the list as its target, and then goes on to the list.
    if (watched == m_pSearchText && platform::IsListNavigationKey(key)) {
      QApplication::sendEvent(m_pList, event);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CDiagHistView::OnModify() {
  QTreeWidgetItem* item = m_pList->currentItem();
  if (!item) return;
  std::optional<platform::db::DateTime> date =
      platform::db::DateTime::Parse(item->data(0, kDateRole).toString().toStdString());
  if (!date) return;
  CDiagnosisDlg dialog(m_context, m_db, m_help, m_diagnosisPreview, this);
  // The date and the modify mode must be set before DoModal, which builds the controls and loads
  // the visit from them.
  dialog.SetVisitDate(*date);
  dialog.SetModify(1);
  // Only the diagnosis text can have changed, since the date is locked, so the item is updated in
  // place. The list is not sorted again.
  if (dialog.DoModal() == QDialog::Accepted) item->setText(1, platform::ToQString(dialog.Diag1()));
  m_pList->setFocus();
}

void CDiagHistView::OnDelete() {
  QTreeWidgetItem* item = m_pList->currentItem();
  if (!item) return;
  std::optional<platform::db::DateTime> date =
      platform::db::DateTime::Parse(item->data(0, kDateRole).toString().toStdString());
  const std::string shown = date ? platform::db::FormatDate(*date, "%d - %b - %Y") : std::string();
  if (platform::Prompt("Are you sure you want to delete the Diagnosis dated '" + shown + "'",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  const int index = m_pList->indexOfTopLevelItem(item);
  // The database row goes first; if that fails, the item stays in the list.
  try {
    CDiagSet(m_db).Delete(item->data(0, kRowIdRole).toLongLong());
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  // Deleting the item also takes it out of the tree, so the same index now means the next row. Of
  // rows 0 to 3, deleting row 1 selects the former row 2; deleting row 3 leaves nothing selected.
  delete item;
  if (index < m_pList->topLevelItemCount()) {
    m_pList->setCurrentItem(m_pList->topLevelItem(index));
    m_pList->setFocus();
  } else {
    m_pList->setCurrentItem(nullptr);
  }
}

void CDiagHistView::OnPreview() {
  if (m_historyPreview) m_historyPreview();
}

}  // namespace carnelio
