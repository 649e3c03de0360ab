/*
 * Feeds a tree view in two steps: a row source gives the ordered row numbers at once, and the
 * model asks it for cells when a row without them is first needed. One source queries the patient
 * table; the other takes whole rows from a callback, filters them itself and stores them by
 * number, so its Keys must run before its Rows. The model holds numbers and cells as two vectors
 * with one index, and a change to either must be matched in the other. The functions at the end
 * build the view and set or read its selection.
 */
#include "suite/patients/ui/PatientListModel.h"

#include <QDate>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <map>

#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

// Indexed by the list's column number, so the order must match the cells built in Rows: column 3
// sorts and searches by LName, and cell 3 shows lname.
constexpr PatientSortColumn kPatientColumns[] = {PatientSortColumn::RegNo, PatientSortColumn::FName,
                                                 PatientSortColumn::MName, PatientSortColumn::LName,
                                                 PatientSortColumn::FstVsDate};

// An empty date (a patient of version 7 without a first visit) shows empty.
QString VisitText(const platform::db::DateTime& d) {
  return d.IsZero() ? QString() : QDate(d.year, d.month, d.day).toString("dd-MM-yyyy");
}

// Keeps a reference to the database, which must outlive it, and nothing of what it read: each call
// queries afresh.
class PatientRowSource : public ListRowSource {
 public:
  PatientRowSource(platform::db::Database& db, long physician, int columns)
      : m_db(db), m_physician(physician), m_columns(columns) {}

  std::vector<long> Keys(int column, bool descending, const std::vector<ListSearch>& searches) override {
    std::vector<PatientSearch> narrowing;
    for (const ListSearch& search : searches) narrowing.push_back({kPatientColumns[search.column], search.prefix});
    // Column -1 has no entry in the array and must become None before the array is indexed.
    const PatientSort sort{column < 0 ? PatientSortColumn::None : kPatientColumns[column], descending};
    return CNewDAOPatientSet(m_db).SelectRegNos(PatientFilter::ByPhysician(m_physician), sort, narrowing);
  }

  std::vector<QStringList> Rows(const std::vector<long>& keys) override {
    std::vector<QStringList> rows;
    std::vector<std::string> damaged;
    // Both results are read by the index of keys. A number with neither a record nor a damage text
    // still yields a line with the number alone, which keeps the lines in step with keys.
    const auto found = CNewDAOPatientSet(m_db).SelectEach(keys, &damaged);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      QStringList cells{QString::number(keys[i])};
      if (const auto& r = found[i]) {
        cells << platform::ToQString(r->fname) << platform::ToQString(r->mname) << platform::ToQString(r->lname);
        if (m_columns > 4) cells << VisitText(r->fstVsDate);
      } else if (!damaged[i].empty()) {  // listed by its names, with what is wrong where its date would be
        const std::vector<PatientRecord> names = CNewDAOPatientSet(m_db).SelectNames(PatientFilter::ByRegNo(keys[i]));
        // A blank record stands in when no names are found, so the three name cells exist and
        // cells[3] below can be appended to.
        const PatientRecord r = names.empty() ? PatientRecord{} : names.front();
        cells << platform::ToQString(r.fname) << platform::ToQString(r.mname) << platform::ToQString(r.lname);
        // With five columns the damage text takes the date's cell; with four it follows the last
        // name in brackets, as in "X (text)".
        if (m_columns > 4)
          cells << platform::ToQString(damaged[i]);
        else
          cells[3] += platform::ToQString(" (" + damaged[i] + ")");
      }
      rows.push_back(cells);
    }
    return rows;
  }

 private:
  platform::db::Database& m_db;
  long m_physician;
  int m_columns;
};

// Sorting is left to the callback, which is called on each Keys; only the narrowing by searches is
// done here.
class GivenRowSource : public ListRowSource {
 public:
  explicit GivenRowSource(ListRowsInOrder rows) : m_rows(std::move(rows)) {}

  std::vector<long> Keys(int column, bool descending, const std::vector<ListSearch>& searches) override {
    m_byKey.clear();
    std::vector<long> keys;
    for (QStringList& cells : m_rows(column, descending)) {
      const bool kept = std::all_of(searches.begin(), searches.end(), [&cells](const ListSearch& search) {
        return platform::StartsWithNoCase(platform::FromQString(cells.value(search.column)), search.prefix);
      });
      if (!kept) continue;
      // The first cell must hold a number unique in the list: toLong gives 0 for other text, and
      // rows with equal numbers share one entry of m_byKey. It is read before the move below
      // empties cells.
      keys.push_back(cells.value(0).toLong());
      m_byKey[keys.back()] = std::move(cells);
    }
    return keys;
  }

  std::vector<QStringList> Rows(const std::vector<long>& keys) override {
    std::vector<QStringList> rows;
    // A number not stored by the last Keys gives an empty list, which the model replaces by the
    // number alone.
    for (long key : keys) rows.push_back(m_byKey[key]);
    return rows;
  }

 private:
  ListRowsInOrder m_rows;
  std::map<long, QStringList> m_byKey;
};

}  // namespace

std::unique_ptr<ListRowSource> PatientRows(platform::db::Database& db, long physician, int columns) {
  return std::make_unique<PatientRowSource>(db, physician, columns);
}

std::unique_ptr<ListRowSource> GivenRows(ListRowsInOrder rows) {
  return std::make_unique<GivenRowSource>(std::move(rows));
}

// The list is empty until the first Read.
PatientListModel::PatientListModel(std::unique_ptr<ListRowSource> source, QStringList heads, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)), m_heads(std::move(heads)) {}

void PatientListModel::Read(int column, bool descending) {
  m_column = column;
  m_descending = descending;
  beginResetModel();
  m_keys.clear();
  m_cells.clear();
  try {
    m_keys = m_source->Keys(column, descending, m_searches);
  } catch (...) {
    // The reset must be closed before the exception leaves, or attached views would stay in the
    // middle of it.
    endResetModel();
    throw;
  }
  // One empty entry for each number; cells read earlier are dropped, so every Read also refreshes
  // the texts.
  m_cells.resize(m_keys.size());
  endResetModel();
}

// Searches add up: after "a" and "ab" a row must pass both. The new one is kept even if the read
// throws, and applies until ClearSearches.
void PatientListModel::AddSearch(int column, const std::string& prefix) {
  m_searches.push_back({column, prefix});
  Read(m_column, m_descending);
}

void PatientListModel::RemoveRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  m_keys.erase(m_keys.begin() + row);
  m_cells.erase(m_cells.begin() + row);
  endRemoveRows();
}

int PatientListModel::RowOfKey(long key) const {
  const auto found = std::find(m_keys.begin(), m_keys.end(), key);
  return found == m_keys.end() ? -1 : int(found - m_keys.begin());
}

// A row that cannot be read shows its number alone; the list goes on (a view must not fail while it paints).
const QStringList& PatientListModel::Cells(int row) const {
  // The row must be in range, which Text checks. The reference stays good through the loop below
  // because m_cells is filled in place and not resized.
  QStringList& cells = m_cells[std::size_t(row)];
  if (!cells.isEmpty()) return cells;
  // Pages start at multiples of kPage: row 130 of 150 gives 130 / 64 * 64 = 128, and the page ends
  // at 150, not 192.
  const int first = row / kPage * kPage;
  const int last = std::min(first + kPage, rowCount());
  const std::vector<long> keys(m_keys.begin() + first, m_keys.begin() + last);
  std::vector<QStringList> read;
  try {
    read = m_source->Rows(keys);
  } catch (const platform::db::DbError&) {
  }
  for (int r = first; r < last; ++r) {
    const std::size_t i = std::size_t(r - first);
    // The fallback is never empty, so a page that failed is not queried again on each paint, only
    // after the next Read.
    m_cells[std::size_t(r)] = i < read.size() && !read[i].isEmpty() ? read[i] : QStringList{QString::number(keys[i])};
  }
  return cells;
}

QString PatientListModel::Text(int row, int column) const {
  if (row < 0 || row >= rowCount()) return {};
  // A row with fewer cells than columns gives an empty text for the rest.
  return Cells(row).value(column);
}

int PatientListModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children; without the zero a tree view would find the whole list again below each
  // row.
  return parent.isValid() ? 0 : int(m_keys.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_heads.size()); }

QVariant PatientListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:  // the whole value of a cell too narrow for it
      return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
  }
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return m_heads.value(section);
  if (role == Qt::TextAlignmentRole && section == 0) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QTreeView* MakeListView(const char* name, PatientListModel* model, const std::vector<int>& widths) {
  auto* view = new QTreeView;
  view->setObjectName(name);
  view->setModel(model);
  // The view owns the model from here on and deletes it with itself.
  model->setParent(view);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->header()->setSectionsClickable(true);
  view->header()->setStretchLastSection(false);  // the columns keep the widths of the sort buttons above them
  for (int c = 0; c < int(widths.size()); ++c) view->setColumnWidth(c, widths[std::size_t(c)]);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  view->setPalette(palette);
  return view;
}

bool SelectListRow(QTreeView& view, int row) {
  // The model returns an invalid index for -1 or a row past the end, so callers may pass either
  // unchecked.
  const QModelIndex index = view.model()->index(row, 0);
  if (!index.isValid()) return false;
  view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(index);
  return true;
}

int SelectedListRow(const QTreeView& view) {
  const QModelIndexList rows = view.selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

}  // namespace suite
