/*
 * Sets sort buttons and search fields above a list and turns clicks, typing and keys into reads of
 * its model. Buttons and heading clicks both end in SortBy, where the Alternate rule drops the
 * searches and fills the list anew, while the other rule keeps both searches and selected row.
 * Each text typed narrows the rows further until the list is filled again. Failed reads are caught
 * here and shown as prompts, leaving the list empty. An event filter on the list and the search
 * fields handles Enter, navigation keys and the date search.
 */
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
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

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

// Lets Fill turn a table column into the list's column number, so the order must be that of
// PatientColumns and of the cells the row source builds.
constexpr PatientSortColumn kSortColumns[kColumns] = {PatientSortColumn::RegNo, PatientSortColumn::FName,
                                                      PatientSortColumn::MName, PatientSortColumn::LName,
                                                      PatientSortColumn::FstVsDate};

// The search names and limits cover the first four columns; the visit date is searched through a
// date field instead.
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

// The design widths, with a date column widened to show a whole date and its heading in the list's font (the
// sort buttons and search fields above the columns take the same widths).
std::vector<int> ColumnWidths(const QTreeView& list, const ListPanelColumns& spec) {
  std::vector<int> widths;
  for (const ListPanelColumn& column : spec.columns) widths.push_back(column.width);
  // Lists without a date search, or with fewer than five columns, keep the design widths.
  if (!spec.dateSearch || widths.size() < 5) return widths;
  const QFontMetrics metrics(list.font());
  const int cellMargins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 4;
  const int headMargins = 2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &list) + 4;
  // The widest need wins: if a date takes 85 pixels with its margins and the heading 70, a design
  // width of 78 becomes 85.
  widths[4] = std::max({widths[4], metrics.horizontalAdvance("00-00-0000") + cellMargins,
                        metrics.horizontalAdvance(spec.columns[4].head) + headMargins});
  return widths;
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

PatientListPanel::PatientListPanel(platform::db::Database& db, long physician, SortRule rule, QWidget* parent)
    : PatientListPanel(PatientColumns(), PatientRows(db, physician, kColumns), rule, parent) {}

PatientListPanel::PatientListPanel(ListPanelColumns columns, ListPanelRows rows, SortRule rule, QWidget* parent)
    : PatientListPanel(std::move(columns), GivenRows(std::move(rows)), rule, parent) {}

PatientListPanel::PatientListPanel(ListPanelColumns columns, std::unique_ptr<ListRowSource> rows, SortRule rule,
                                   QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_rule(rule) {
  QStringList heads;
  for (const ListPanelColumn& column : m_columns.columns) heads << column.head;
  // Made without a parent; MakeListView, called in Build, hands it to the view.
  m_model = new PatientListModel(std::move(rows), heads);
  // Alternate flips a flag before using it, so its flags start false and the first click sorts
  // upwards. The last-column rule uses the flag as it stands for a newly chosen column, so there
  // they start true.
  m_ascending.fill(rule == SortRule::LastColumn);
  Build();
}

void PatientListPanel::Build() {
  const int count = int(m_columns.columns.size());
  // No widths are passed yet: they are measured in the list's font, which has to be set first.
  m_list = MakeListView(m_columns.listName, m_model, {});
  QFont listFont("Times New Roman");
  listFont.setPixelSize(15);
  m_list->setFont(listFont);
  const std::vector<int> widths = ColumnWidths(*m_list, m_columns);
  for (int c = 0; c < count; ++c) m_list->setColumnWidth(c, widths[std::size_t(c)]);
  m_list->installEventFilter(this);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, &PatientListPanel::SortBy);
  connect(m_list, &QTreeView::doubleClicked, this, [this] { emit openRequested(); });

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
  // At most four text fields are made; with fewer columns the remaining entries of m_searchEdits
  // get no field, hence the null test in ShowAll.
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
    // A new date only sets the flag. The search itself runs in eventFilter when the field next
    // gains the focus, so stepping through dates does not narrow the list at each step.
    connect(m_searchDate, &QDateEdit::dateChanged, this, [this] { m_dateChanged = true; });
    grid->addWidget(m_searchDate, 1, 5);
  }
  // An empty last column takes the spare width, so the buttons and fields are not spread apart.
  grid->setColumnStretch(count + 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid);
  layout->addWidget(m_list, 1);
}

void PatientListPanel::Fill(PatientSort sort) {
  const auto* found = std::find(std::begin(kSortColumns), std::end(kSortColumns), sort.column);
  // A sort column that is not in the list, such as None, becomes -1, the table order; LName
  // becomes 3.
  FillBy(found == std::end(kSortColumns) ? -1 : int(found - std::begin(kSortColumns)), sort.descending);
}

// Starts from the whole list again, but leaves the texts in the search fields; ShowAll empties
// those itself.
void PatientListPanel::FillBy(int column, bool descending) {
  m_model->ClearSearches();
  Read(column, descending);
  SelectRow(0);
}

bool PatientListPanel::Read(int column, bool descending) {
  try {
    m_model->Read(column, descending);
    return true;
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return false;
  }
}

void PatientListPanel::SelectRow(int row) {
  // The flag is set only if the row exists, so filling an empty list does not count as a
  // selection.
  if (SelectListRow(*m_list, row)) m_selectionMade = true;
}

void PatientListPanel::SortBy(int column) {
  if (column < 0 || column >= int(m_columns.columns.size())) return;
  // A reference, so that the direction chosen below is remembered for the column's next click.
  bool& ascending = m_ascending[std::size_t(column)];
  if (m_rule == SortRule::Alternate) {
    ascending = !ascending;
    FillBy(column, !ascending);
    return;
  }
  bool up = ascending;
  // Only a repeated click reverses. If column 1 was last sorted upwards, clicking it again sorts
  // it downwards; clicking column 2 then uses that column's own flag, and going back to column 1
  // sorts downwards again, as its flag was left.
  if (column == m_lastSorted) {
    up = !ascending;
    ascending = up;
  }
  m_lastSorted = column;
  SortShown(column, up);
}

// The rows shown, searches kept, in the new order; the selected row stays selected.
void PatientListPanel::SortShown(int column, bool ascending) {
  const int selected = SelectedListRow(*m_list);
  // The number is noted before the read because row positions change with the order. If it is no
  // longer listed, RowOfKey gives -1 and nothing is selected.
  const long key = selected < 0 ? 0 : m_model->Key(selected);
  if (!Read(column, !ascending) || selected < 0) return;
  SelectRow(m_model->RowOfKey(key));
}

void PatientListPanel::Search(int column, const QString& text) {
  // Emptying a field does not widen the list. Nor does shortening a text: going from "ab" back to
  // "a" adds another search while "ab" still holds.
  if (text.isEmpty()) return;
  try {
    m_model->AddSearch(column, platform::FromQString(text));
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
  }
  SelectRow(0);
}

void PatientListPanel::ShowAll() {
  if (m_rule == SortRule::Alternate) {
    // The fill below sorts column 0 upwards, so the next Alternate click on it must flip to
    // downwards.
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
  // Has to follow setDate, whose change signal may have just set the flag; otherwise the next
  // focus on the date field would search for today.
  m_dateChanged = false;
  m_searchEdits[0]->setFocus();
}

int PatientListPanel::RowCount() const { return m_model->rowCount(); }

QString PatientListPanel::Text(int row, int column) const { return m_model->Text(row, column); }

// With no row selected the row is -1 and the text empty, and so is SelectedRegNo.
QString PatientListPanel::SelectedText(int column) const { return Text(SelectedListRow(*m_list), column); }

std::string PatientListPanel::SelectedRegNo() const { return platform::FromQString(SelectedText(0)); }

void PatientListPanel::RemoveSelectedRow() {
  const int row = SelectedListRow(*m_list);
  if (row < 0) return;
  m_model->RemoveRow(row);
  // The row that moved up into the gap is selected, or the new last one: after removing row 9 of
  // 10, min(9, 8) gives 8. An emptied list gives -1 and selects nothing.
  SelectRow(std::min(row, RowCount() - 1));
}

bool PatientListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (m_searchDate && watched == m_searchDate) {
    // A date changed while the focus was elsewhere, as in the calendar popup, is searched when the
    // focus returns. Losing the focus drops the flag, so a date changed in the field and then left
    // starts no search.
    if (event->type() == QEvent::FocusIn && m_dateChanged) Search(4, m_searchDate->date().toString("dd-MM-yyyy"));
    if (event->type() == QEvent::FocusOut) m_dateChanged = false;
    // Keys in the date field stay with it: Enter there does not ask to open a patient.
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsEnter(key->key())) {
    emit openRequested();
    return true;
  }
  // Lets the user move through the list while the focus stays in a search field. The copy sent to
  // the list passes through this filter again, and the test for m_list keeps it from being sent on
  // without end.
  if (watched != m_list && platform::IsListNavigationKey(key->key()) && RowCount() > 0) {
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
    QApplication::sendEvent(m_list, &copy);
    m_selectionMade = true;
  }
  // The search field still receives the key as well.
  return false;
}

}  // namespace suite
