#pragma once
// The list of a physician's patients that the patient selection dialogs show: five columns (Reg No, the three
// names, the first visit), a sort button and a search field above each, narrowing by typing (rows are only ever
// removed; Show All brings them back) and sorting per column. Enter in the list or a search field and a
// double-click ask the owner to open the selected patient; the navigation keys in a search field move the list.
// Given its own columns and rows, the same panel lists other records (the physicians, for one).
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/db/Database.h"

#include "suite/patients/ui/PatientListModel.h"

class QDateEdit;
class QLineEdit;
class QTreeView;

namespace suite {

// A column of the list with the sort button above it.
struct ListPanelColumn {
  const char* head;
  int width;
  const char* sortCaption;
  const char* sortName;
  const char* sortTip;
};

// What the panel lists: its columns (at most five), the search fields under the first four and whether the fifth
// column is a date searched with a date field.
struct ListPanelColumns {
  const char* listName;
  std::vector<ListPanelColumn> columns;
  std::array<const char*, 4> searchNames;
  std::array<int, 4> searchLimits;
  bool dateSearch = false;
};

// The rows in the order of a column (-1: table order), each row's cells as the list shows them; each row is known
// by the number in its first column.
using ListPanelRows = ListRowsInOrder;

class PatientListPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 5;

  // How a column's sort changes direction.
  enum class SortRule {
    Alternate,   // each column alternates, starting ascending; the rows are read again in that order
    LastColumn,  // the rows shown are sorted; a second sort of the last column sorted reverses it, coming back to
                 // a column restores the order it had (the last column is First Name at the start)
  };

  PatientListPanel(platform::db::Database& db, long physician, SortRule rule, QWidget* parent = nullptr);
  PatientListPanel(ListPanelColumns columns, ListPanelRows rows, SortRule rule, QWidget* parent = nullptr);
  PatientListPanel(ListPanelColumns columns, std::unique_ptr<ListRowSource> rows, SortRule rule,
                   QWidget* parent = nullptr);

  // Lists the physician's patients in the given order, every search dropped, and selects the first row.
  void Fill(PatientSort sort = {});
  // Lists the rows in the order of `column` (-1: table order), every search dropped, and selects the first row.
  void FillBy(int column, bool descending);
  void SortBy(int column);
  // Removes every row whose cell of `column` does not begin with `text` (letter case ignored).
  void Search(int column, const QString& text);
  // Every patient again, in number order; the search fields emptied, the sort state as at the start.
  void ShowAll();

  int RowCount() const;
  QString Text(int row, int column) const;
  // The row of a registration number (the first column's number), -1 when it is not listed.
  int RowOfKey(long key) const { return m_model->RowOfKey(key); }
  // Selects and focuses a row (nothing when there is no such row).
  void SelectRow(int row);
  // The selected row's registration number; empty when none is selected.
  std::string SelectedRegNo() const;
  QString SelectedText(int column) const;
  // Removes the selected row and selects the row at its place, or the new last row.
  void RemoveSelectedRow();
  // Set whenever the list was filled with rows, narrowed, or moved from a search field.
  bool SelectionMade() const { return m_selectionMade; }

  QTreeView* List() const { return m_list; }
  QLineEdit* SearchEdit(int column) const { return m_searchEdits[std::size_t(column)]; }

 signals:
  void openRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  // Reads the rows again; a database failure is told and leaves the list empty.
  bool Read(int column, bool descending);
  void SortShown(int column, bool ascending);

  ListPanelColumns m_columns;
  PatientListModel* m_model;
  SortRule m_rule;
  bool m_selectionMade = false;
  bool m_dateChanged = false;
  std::array<bool, kColumns> m_ascending{};  // Alternate: the last sort was ascending; LastColumn: the order flags
  int m_lastSorted = 1;
  QTreeView* m_list = nullptr;
  std::array<QLineEdit*, 4> m_searchEdits{};
  QDateEdit* m_searchDate = nullptr;
};

}  // namespace suite
