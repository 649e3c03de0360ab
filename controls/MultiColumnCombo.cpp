#include "controls/MultiColumnCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace controls {

namespace {
constexpr int kTextFlags = Qt::TextSingleLine | Qt::AlignVCenter;
// Space kept free on both sides of a cell's text, so that a long text ends before the next column's line.
constexpr int kCellPadding = 3;
}  // namespace

// Draws one row of the list: the columns side by side, separated by lines unless the row is highlighted.
class MultiColumnDelegate : public QStyledItemDelegate {
 public:
  explicit MultiColumnDelegate(CMultiColumnCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), combo_->itemHeight_);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QPalette& pal = combo_->palette();
    const bool enabled = combo_->isEnabled();
    const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, !enabled      ? pal.color(QPalette::Button)
                         : highlighted ? pal.color(QPalette::Highlight)
                                       : pal.color(QPalette::Base));
    painter->setPen(highlighted && enabled ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    const QColor separator = pal.color(QPalette::Midlight);
    if (!highlighted) {
      painter->save();
      painter->setPen(separator);
      painter->drawLine(r.bottomLeft(), r.bottomRight());
      painter->restore();
    }
    int shown = 0;
    int visible = 0;
    for (int w : combo_->widths_) visible += w != 0 ? 1 : 0;
    int x = r.left() + 2;
    const bool scrollBar = combo_->view()->verticalScrollBar() && combo_->view()->verticalScrollBar()->isVisible();
    for (int column = 0; column < combo_->ColumnCount(); ++column) {
      int width = combo_->ColumnWidth(column);
      if (width == 0) continue;
      if (shown > 0) {
        if (!highlighted) {
          painter->save();
          painter->setPen(separator);
          painter->drawLine(x, r.top(), x, r.bottom());
          painter->restore();
        }
        x += 1;
      }
      ++shown;
      if (shown == visible && scrollBar) width -= combo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      const QRect text =
          QRect(x + 1, r.top(), std::max(0, width), r.height()).adjusted(kCellPadding, 0, -kCellPadding, 0);
      painter->drawText(text, kTextFlags | Qt::AlignLeft,
                        painter->fontMetrics().elidedText(combo_->Cell(index.row(), column), Qt::ElideRight,
                                                          std::max(0, text.width())));
      x += combo_->ColumnWidth(column);
    }
    painter->restore();
  }

 private:
  CMultiColumnCombo* combo_;
};

CMultiColumnCombo::CMultiColumnCombo(QWidget* parent) : QComboBox(parent) {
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
  droppedWidth_ = 6 + columnCount * (dropped - 3);
  keyA_ = keyColumnA;
  keyB_ = keyColumnB;
  itemHeight_ = fontMetrics().height() - 1;
}

void CMultiColumnCombo::SetOwnerDrawn(bool on) {
  ownerDrawn_ = on;
  setItemDelegate(on ? static_cast<QAbstractItemDelegate*>(new MultiColumnDelegate(this))
                     : new QStyledItemDelegate(this));
  update();
}

void CMultiColumnCombo::SetColumnWidths(const std::vector<int>& widths) {
  for (std::size_t i = 0; i < widths.size() && i < widths_.size(); ++i) widths_[i] = widths[i];
  if (widths_.empty()) return;
  int total = widths_[0] + 7;
  for (std::size_t i = 1; i < widths_.size(); ++i)
    if (widths_[i] != 0) total += widths_[i] + 1;
  droppedWidth_ = total;
}

void CMultiColumnCombo::ResetContent() {
  clear();
  for (QStringList& column : columns_) column.clear();
}

void CMultiColumnCombo::AddRow(const QStringList& columns, const QString& comboString) {
  for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].append(columns.value(int(i)));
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

bool CMultiColumnCombo::EditTextMatches() const {
  return LookupBtoA(lineEdit() ? lineEdit()->text() : currentText()).has_value();
}

// Column A's text, or column B's when column A is hidden.
int CMultiColumnCombo::ShownColumn() const { return ColumnWidth(keyA_) != 0 ? keyA_ : keyB_; }

void CMultiColumnCombo::paintEvent(QPaintEvent* event) {
  if (!ownerDrawn_ || lineEdit() || columns_.empty()) return QComboBox::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int row = currentIndex();
  if (row < 0) return;
  const int column = ShownColumn();
  painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::Dark));
  painter.drawText(field.adjusted(1, 0, 0, 0), kTextFlags | Qt::AlignLeft, Cell(row, column));
}

void CMultiColumnCombo::showPopup() {
  if (droppedWidth_ > 0) view()->setMinimumWidth(droppedWidth_);
  QComboBox::showPopup();
}

}  // namespace controls
