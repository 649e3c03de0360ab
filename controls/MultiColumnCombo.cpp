/*
 * Keeps the cell texts in columns_, one list per column, beside the combo's own items; AddRow
 * appends to both so that row numbers agree. A program's text or a picked row goes from column A
 * to column B through SetEditText, and EditText takes the shown text back to column A. Init must
 * come before AddRow, since it empties the lists.
 */
#include "controls/MultiColumnCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <algorithm>

namespace controls {

CMultiColumnCombo::CMultiColumnCombo(QWidget* parent) : QComboBox(parent) {
  // Text the user enters must not become an item, as it would have no cells in columns_.
  setInsertPolicy(QComboBox::NoInsert);
  // Picking a row puts its combo string through the same exchange as a program's text.
  connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
    if (lineEdit()) SetEditText(text);
  });
}

void CMultiColumnCombo::Init(int columnCount, int keyColumnA, int keyColumnB) {
  const int dropped = droppedWidth_ > 0 ? droppedWidth_ : width();
  columnCount = std::max(0, columnCount);
  columns_.assign(std::size_t(columnCount), QStringList());
  widths_.assign(std::size_t(columnCount), dropped - 4);
  // A width of 100 with 3 columns gives columns of 96 and a dropped width of 6 + 3 * 97 = 297, the
  // same sum SetColumnWidths reaches for these widths.
  droppedWidth_ = 6 + columnCount * (dropped - 3);
  keyA_ = keyColumnA;
  keyB_ = keyColumnB;
  itemHeight_ = fontMetrics().height() - 1;
}

void CMultiColumnCombo::SetColumnWidths(const std::vector<int>& widths) {
  for (std::size_t i = 0; i < widths.size() && i < widths_.size(); ++i) widths_[i] = widths[i];
  if (widths_.empty()) return;
  int total = widths_[0] + 7;
  for (std::size_t i = 1; i < widths_.size(); ++i)
    if (widths_[i] != 0) total += widths_[i] + 1;
  droppedWidth_ = total;
}

void CMultiColumnCombo::AddRow(const QStringList& columns, const QString& comboString) {
  // A short row is filled up with empty texts, so the lists stay equally long.
  for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].append(columns.value(int(i)));
  // Only a null combo string falls back to column A; an empty one is kept.
  addItem(comboString.isNull() ? columns.value(keyA_) : comboString);
}

std::optional<QString> CMultiColumnCombo::LookupAtoB(const QString& a) const {
  if (!HasColumn(keyA_) || !HasColumn(keyB_)) return std::nullopt;
  const QStringList& columnA = columns_[std::size_t(keyA_)];
  const qsizetype row = columnA.indexOf(a);
  if (row < 0) return std::nullopt;
  return columns_[std::size_t(keyB_)].value(row);
}

std::optional<QString> CMultiColumnCombo::LookupBtoA(const QString& b) const {
  if (!HasColumn(keyA_) || !HasColumn(keyB_)) return std::nullopt;
  const QStringList& columnB = columns_[std::size_t(keyB_)];
  for (qsizetype row = 0; row < columnB.size(); ++row)
    if (columnB[row].compare(b, Qt::CaseInsensitive) == 0) return columns_[std::size_t(keyA_)].value(row);
  return std::nullopt;
}

void CMultiColumnCombo::SetEditText(const QString& columnAText) {
  if (QLineEdit* edit = lineEdit()) edit->setText(LookupAtoB(columnAText).value_or(QString()));
}

QString CMultiColumnCombo::EditText() const {
  const QString shown = lineEdit() ? lineEdit()->text() : currentText();
  return LookupBtoA(shown).value_or(shown);
}

// Tells a real match from the fallback in EditText, which hands back the shown text unchanged.
bool CMultiColumnCombo::EditTextMatches() const {
  return LookupBtoA(lineEdit() ? lineEdit()->text() : currentText()).has_value();
}

// Column A's text, or column B's when column A is hidden.
int CMultiColumnCombo::ShownColumn() const { return ColumnWidth(keyA_) != 0 ? keyA_ : keyB_; }

void CMultiColumnCombo::showPopup() {
  if (droppedWidth_ > 0) view()->setMinimumWidth(droppedWidth_);
  QComboBox::showPopup();
}

}  // namespace controls
