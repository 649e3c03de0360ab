#pragma once
// CMultiColumnCombo: a combo box whose items are rows of several text columns; the edit part exchanges one
// column's text with the program (key column A) while it shows another's (key column B).
#include <QComboBox>
#include <QStringList>
#include <optional>
#include <vector>

namespace controls {

class CMultiColumnCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit CMultiColumnCombo(QWidget* parent = nullptr);

  // Column count and the two key columns. Every column gets the dropped width less 4, the dropped width
  // becomes wide enough for them all, and the item height follows the font.
  void Init(int columnCount, int keyColumnA, int keyColumnB);
  // One width per column; 0 hides a column. The dropped width becomes their sum plus the separators.
  void SetColumnWidths(const std::vector<int>& widths);
  // Appends one row: a text per column, and the combo's own string (column A's text when not given).
  void AddRow(const QStringList& columns, const QString& comboString = QString());

  int ColumnCount() const { return int(columns_.size()); }
  // A column outside the count reads as hidden and empty.
  int ColumnWidth(int column) const { return HasColumn(column) ? widths_[std::size_t(column)] : 0; }
  QString Cell(int row, int column) const {
    return HasColumn(column) ? columns_[std::size_t(column)].value(row) : QString();
  }
  int DroppedWidth() const { return droppedWidth_; }
  int ItemHeight() const { return itemHeight_; }
  int KeyColumnA() const { return keyA_; }
  int KeyColumnB() const { return keyB_; }

  // Column B's text of the row whose column A equals `a` exactly.
  std::optional<QString> LookupAtoB(const QString& a) const;
  // Column A's text of the row whose column B equals `b` ignoring case.
  std::optional<QString> LookupBtoA(const QString& b) const;

  // The edit part: given column A's text it shows column B's (empty when no row matches); read back, it
  // gives column A's text of the row whose column B it shows, or the shown text when none matches.
  void SetEditText(const QString& columnAText);
  QString EditText() const;
  bool EditTextMatches() const;

 protected:
  void showPopup() override;

 private:
  bool HasColumn(int column) const { return column >= 0 && std::size_t(column) < columns_.size(); }
  int ShownColumn() const;

  std::vector<QStringList> columns_;
  std::vector<int> widths_;
  int keyA_ = 0;
  int keyB_ = 0;
  int itemHeight_ = 12;
  int droppedWidth_ = 0;
};

}  // namespace controls
