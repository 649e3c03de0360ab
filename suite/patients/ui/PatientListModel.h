#pragma once
// The rows of the patient lists, read as they come into view: the numbers of the rows (in the order asked,
// narrowed by the searches made since the last Show All) are read at once; the cells of a row only when the
// view shows it, a page at a time. A list of 100 000 patients opens as fast as one of a hundred.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/db/Database.h"

class QTreeView;

namespace suite {

// A narrowing by the beginning of a column's shown text, ASCII letters in any case.
struct ListSearch {
  int column = 0;
  std::string prefix;
};

// Where a list's rows come from. Each row is known by the number in its first column.
class ListRowSource {
 public:
  virtual ~ListRowSource() = default;
  // The numbers of the rows that pass every search, in the order of `column` (-1: table order).
  virtual std::vector<long> Keys(int column, bool descending, const std::vector<ListSearch>& searches) = 0;
  // The cells of the rows with these numbers, in the same order.
  virtual std::vector<QStringList> Rows(const std::vector<long>& keys) = 0;
};

// A physician's patients: Reg No, First Name, Middle Name, Last Name and, with five columns, the first visit.
std::unique_ptr<ListRowSource> PatientRows(platform::db::Database& db, long physician, int columns);
// Rows given whole, in the order of a column (small lists such as the physicians).
using ListRowsInOrder = std::function<std::vector<QStringList>(int column, bool descending)>;
std::unique_ptr<ListRowSource> GivenRows(ListRowsInOrder rows);

class PatientListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  PatientListModel(std::unique_ptr<ListRowSource> source, QStringList heads, QObject* parent = nullptr);

  // Reads the rows again in the order of `column` (-1: table order), narrowed by the searches kept.
  // Throws DbError; the list is then empty.
  void Read(int column, bool descending);
  // Narrows the rows shown by one more search, in the order last read.
  void AddSearch(int column, const std::string& prefix);
  void ClearSearches() { m_searches.clear(); }
  // Takes one row out of the list (a row deleted from the table).
  void RemoveRow(int row);

  long Key(int row) const { return m_keys[std::size_t(row)]; }
  // The row of a number; -1 when it is not listed.
  int RowOfKey(long key) const;
  QString Text(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  static constexpr int kPage = 64;
  const QStringList& Cells(int row) const;

  std::unique_ptr<ListRowSource> m_source;
  QStringList m_heads;
  std::vector<ListSearch> m_searches;
  int m_column = -1;
  bool m_descending = false;
  std::vector<long> m_keys;
  mutable std::vector<QStringList> m_cells;  // empty until the row's page was read
};

// The report-style view of a list model: grid-like rows, one selected row highlighted also without the focus,
// the design widths, the first column right-aligned; every row has one height, so that a long list scrolls
// without measuring its rows.
QTreeView* MakeListView(const char* name, PatientListModel* model, const std::vector<int>& widths);
// Selects and focuses a row of such a view (none when out of range); false when there is no such row.
bool SelectListRow(QTreeView& view, int row);
// The selected row, -1 when none.
int SelectedListRow(const QTreeView& view);

}  // namespace suite
