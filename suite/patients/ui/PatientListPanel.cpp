#include "suite/patients/ui/PatientListPanel.h"

#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/ListCtrlEx.h"
#include "suite/patients/ui/PatientDialogContext.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ListKeys.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using platform::ToQString;
constexpr int kColumns = PatientListPanel::kColumns;

constexpr PatientSortColumn kSortColumns[kColumns] = {PatientSortColumn::RegNo, PatientSortColumn::FName,
                                                      PatientSortColumn::MName, PatientSortColumn::LName,
                                                      PatientSortColumn::FstVsDate};

ListPanelColumns PatientColumns() {
  return {"patientList",
          {{"Reg No", 51, "&RegNo", "sortRegNoButton", "Sort by Reg. No."},
           {"First Name", 126, "&First Name", "sortFirstNameButton", "Sort by First Name"},
           {"Middle Name", 126, "&Middle Name", "sortMiddleNameButton", "Sort by Middle Name"},
           {"Last Name", 126, "&Last Name", "sortLastNameButton", "Sort by Last Name"},
           {"Visit Date", 78, "&Visit Date", "sortVisitDateButton", "Sort by Visit Date"}},
          {"searchRegNoEdit", "searchFirstNameEdit", "searchMiddleNameEdit", "searchLastNameEdit"},
          {10, 50, 50, 50},
          true};
}
constexpr int kRowLeft = 57;

// The visit date as the list shows it.
QString VisitText(const platform::db::DateTime& d) { return QDate(d.year, d.month, d.day).toString("dd-MM-yyyy"); }

// The design widths, with a date column widened to show a whole date and its heading in the list's font (the
// sort buttons and search fields above the columns take the same widths).
std::vector<int> ColumnWidths(const QTreeWidget& list, const ListPanelColumns& spec) {
  std::vector<int> widths;
  for (const ListPanelColumn& column : spec.columns) widths.push_back(column.width);
  if (!spec.dateSearch || widths.size() < 5) return widths;
  const QFontMetrics metrics(list.font());
  const int cellMargins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 4;
  const int headMargins = 2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &list) + 4;
  widths[4] = std::max({widths[4], metrics.horizontalAdvance("00-00-0000") + cellMargins,
                        metrics.horizontalAdvance(spec.columns[4].head) + headMargins});
  return widths;
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The order of two cells of a column: numbers as numbers, names by their upper-case bytes, dates by the date.
int Compare(int column, const QString& a, const QString& b) {
  if (column == 0) {
    const long x = a.toLong(), y = b.toLong();
    return x == y ? 0 : x < y ? -1 : 1;
  }
  if (column == 4) {
    const QDate x = QDate::fromString(a, "dd-MM-yyyy"), y = QDate::fromString(b, "dd-MM-yyyy");
    return x == y ? 0 : x < y ? -1 : 1;
  }
  const std::string x = platform::AsciiUpperCopy(platform::FromQString(a));
  const std::string y = platform::AsciiUpperCopy(platform::FromQString(b));
  return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
}

}  // namespace

PatientListPanel::PatientListPanel(platform::db::Database& db, long physician, SortRule rule, QWidget* parent)
    : PatientListPanel(
          PatientColumns(),
          [&db, physician](int column, bool descending) {
            const PatientSort sort{column < 0 ? PatientSortColumn::None : kSortColumns[column], descending};
            std::vector<QStringList> rows;
            for (const PatientRecord& r : CNewDAOPatientSet(db).Select(PatientFilter::ByPhysician(physician), sort))
              rows.push_back({QString::number(r.regNo), ToQString(r.fname), ToQString(r.mname), ToQString(r.lname),
                              VisitText(r.fstVsDate)});
            return rows;
          },
          rule, parent) {}

PatientListPanel::PatientListPanel(ListPanelColumns columns, ListPanelRows rows, SortRule rule, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_rows(std::move(rows)), m_rule(rule) {
  m_ascending.fill(rule == SortRule::LastColumn);
  Build();
}

void PatientListPanel::Build() {
  const int count = int(m_columns.columns.size());
  m_list = new controls::CListCtrlEx;
  m_list->setObjectName(m_columns.listName);
  m_list->setColumnCount(count);
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->SetShowSelAlways(true);
  m_list->SetNormalRowColor(QColor(255, 255, 240));
  QStringList heads;
  for (const ListPanelColumn& column : m_columns.columns) heads << column.head;
  m_list->setHeaderLabels(heads);
  m_list->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  m_list->header()->setSectionsClickable(true);
  QFont listFont("Times New Roman");
  listFont.setPixelSize(15);
  m_list->setFont(listFont);
  const std::vector<int> widths = ColumnWidths(*m_list, m_columns);
  for (int c = 0; c < count; ++c) m_list->setColumnWidth(c, widths[std::size_t(c)]);
  m_list->installEventFilter(this);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, &PatientListPanel::SortBy);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { emit openRequested(); });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(0);
  grid->setColumnMinimumWidth(0, kRowLeft);
  auto* sortLabel = new QLabel("Sort By ->");
  auto* searchLabel = new QLabel("Search ->");
  for (QLabel* l : {sortLabel, searchLabel}) l->setStyleSheet("color: rgb(0,0,255);");
  grid->addWidget(sortLabel, 0, 0);
  grid->addWidget(searchLabel, 1, 0);
  for (int c = 0; c < count; ++c) {
    const ListPanelColumn& column = m_columns.columns[std::size_t(c)];
    QPushButton* sort = MakeDialogButton(column.sortCaption, column.sortName, column.sortTip);
    sort->setFixedWidth(widths[std::size_t(c)]);
    connect(sort, &QPushButton::clicked, this, [this, c] { SortBy(c); });
    grid->addWidget(sort, 0, c + 1);
  }
  for (int c = 0; c < 4 && c < count; ++c) {
    auto* edit = new QLineEdit;
    edit->setObjectName(m_columns.searchNames[std::size_t(c)]);
    edit->setMaxLength(m_columns.searchLimits[std::size_t(c)]);
    edit->setFixedWidth(widths[std::size_t(c)]);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, c](const QString& text) { Search(c, text); });
    m_searchEdits[std::size_t(c)] = edit;
    grid->addWidget(edit, 1, c + 1);
  }
  if (m_columns.dateSearch && count == kColumns) {
    m_searchDate = new QDateEdit(QDate::currentDate());
    m_searchDate->setObjectName("searchVisitDate");
    m_searchDate->setDisplayFormat("dd-MM-yyyy");
    m_searchDate->setCalendarPopup(true);
    m_searchDate->setFixedWidth(std::max(widths[4] + 20, m_searchDate->sizeHint().width()));
    m_searchDate->installEventFilter(this);
    connect(m_searchDate, &QDateEdit::dateChanged, this, [this] { m_dateChanged = true; });
    grid->addWidget(m_searchDate, 1, 5);
  }
  grid->setColumnStretch(count + 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid);
  layout->addWidget(m_list, 1);
}

void PatientListPanel::Fill(PatientSort sort) {
  const auto* found = std::find(std::begin(kSortColumns), std::end(kSortColumns), sort.column);
  FillBy(found == std::end(kSortColumns) ? -1 : int(found - std::begin(kSortColumns)), sort.descending);
}

void PatientListPanel::FillBy(int column, bool descending) {
  std::vector<QStringList> rows;
  try {
    rows = m_rows(column, descending);
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
  }
  m_list->clear();
  for (const QStringList& cells : rows) {
    auto* item = new QTreeWidgetItem(m_list, cells);
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  }
  SelectRow(0);
}

void PatientListPanel::SelectRow(int row) {
  if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_selectionMade = true;
  }
}

void PatientListPanel::SortBy(int column) {
  if (column < 0 || column >= int(m_columns.columns.size())) return;
  bool& ascending = m_ascending[std::size_t(column)];
  if (m_rule == SortRule::Alternate) {
    ascending = !ascending;
    FillBy(column, !ascending);
    return;
  }
  bool up = ascending;
  if (column == m_lastSorted) {
    up = !ascending;
    ascending = up;
  }
  m_lastSorted = column;
  SortShown(column, up);
}

void PatientListPanel::SortShown(int column, bool ascending) {
  const QString selected = SelectedText(0);
  QList<QTreeWidgetItem*> items = m_list->invisibleRootItem()->takeChildren();
  std::stable_sort(items.begin(), items.end(), [column, ascending](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    const int order = Compare(column, a->text(column), b->text(column));
    return ascending ? order < 0 : order > 0;
  });
  m_list->addTopLevelItems(items);
  for (int row = 0; row < m_list->topLevelItemCount(); ++row)
    if (m_list->topLevelItem(row)->text(0) == selected) SelectRow(row);
}

void PatientListPanel::Search(int column, const QString& text) {
  if (text.isEmpty()) return;
  const std::string wanted = platform::FromQString(text);
  // The rows are taken out and the kept ones put back in one step each: a list removes one row at a time slowly.
  const QList<QTreeWidgetItem*> rows = m_list->invisibleRootItem()->takeChildren();
  QList<QTreeWidgetItem*> kept;
  for (QTreeWidgetItem* row : rows) {
    if (platform::StartsWithNoCase(platform::FromQString(row->text(column)), wanted))
      kept.append(row);
    else
      delete row;
  }
  m_list->addTopLevelItems(kept);
  SelectRow(0);
}

void PatientListPanel::ShowAll() {
  if (m_rule == SortRule::Alternate) {
    m_ascending[0] = true;
  } else {
    m_ascending.fill(true);
    m_lastSorted = 1;
  }
  FillBy(0, false);
  for (QLineEdit* edit : m_searchEdits) {
    if (!edit) continue;
    const QSignalBlocker block(edit);
    edit->clear();
  }
  if (m_searchDate) m_searchDate->setDate(QDate::currentDate());
  m_dateChanged = false;
  m_searchEdits[0]->setFocus();
}

int PatientListPanel::RowCount() const { return m_list->topLevelItemCount(); }

QString PatientListPanel::SelectedText(int column) const {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  return selected.isEmpty() ? QString() : selected.front()->text(column);
}

std::string PatientListPanel::SelectedRegNo() const { return platform::FromQString(SelectedText(0)); }

void PatientListPanel::RemoveSelectedRow() {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return;
  const int row = m_list->indexOfTopLevelItem(selected.front());
  delete m_list->takeTopLevelItem(row);
  SelectRow(std::min(row, RowCount() - 1));
}

bool PatientListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (m_searchDate && watched == m_searchDate) {
    if (event->type() == QEvent::FocusIn && m_dateChanged) Search(4, m_searchDate->date().toString("dd-MM-yyyy"));
    if (event->type() == QEvent::FocusOut) m_dateChanged = false;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsEnter(key->key())) {
    emit openRequested();
    return true;
  }
  if (watched != m_list && platform::IsListNavigationKey(key->key()) && RowCount() > 0) {
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
    QApplication::sendEvent(m_list, &copy);
    m_selectionMade = true;
  }
  return false;
}

}  // namespace suite
