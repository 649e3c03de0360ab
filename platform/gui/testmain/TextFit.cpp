#include "platform/gui/testmain/TextFit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QTransform>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <climits>
#include <map>

namespace platform::testing {
namespace {

// The text as drawn: "&&" is one ampersand, any other "&" marks the next letter.
QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

std::string Name(const QWidget& w, const QString& text) {
  std::string name = w.metaObject()->className();
  if (!w.objectName().isEmpty()) name += " " + w.objectName().toStdString();
  if (!text.isEmpty()) name += " \"" + text.toStdString() + "\"";
  return name;
}

std::string TooWide(const QWidget& w, const QString& text, int needed, int has) {
  return Name(w, text) + ": text needs " + std::to_string(needed) + " px, has " + std::to_string(has);
}

void CheckLabel(const QLabel& label, std::vector<std::string>& out) {
  const QString text = label.text();
  if (text.isEmpty() || label.wordWrap()) return;
  int needed = 0;
  if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(text);
    needed = int(document.idealWidth());
  } else {
    needed = WidestLine(label.fontMetrics(), label.buddy() ? WithoutMnemonics(text) : text);
  }
  int indent = label.indent();
  if (indent < 0) indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2 : 0;
  const int has = label.contentsRect().width() - 2 * label.margin() - indent;
  if (needed > has) out.push_back(TooWide(label, text, needed, has));
}

void CheckButton(const QAbstractButton& button, std::vector<std::string>& out) {
  const QString text = WithoutMnemonics(button.text());
  if (text.isEmpty() || qobject_cast<const QToolButton*>(&button)) return;  // tool buttons show their icons
  const QStyle* style = button.style();
  int needed = WidestLine(button.fontMetrics(), text);
  if (!button.icon().isNull()) needed += button.iconSize().width() + 4;
  int has = button.width();
  if (qobject_cast<const QCheckBox*>(&button)) {
    needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
  } else if (qobject_cast<const QRadioButton*>(&button)) {
    needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
  } else {
    has -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  }
  if (needed > has) out.push_back(TooWide(button, button.text(), needed, has));
}

void CheckGroupBox(const QGroupBox& box, std::vector<std::string>& out) {
  const QString title = WithoutMnemonics(box.title());
  if (title.isEmpty()) return;
  int needed = box.fontMetrics().horizontalAdvance(title);
  if (box.isCheckable()) needed += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);
  if (needed > box.width()) out.push_back(TooWide(box, box.title(), needed, box.width()));
}

void CheckHeader(const QHeaderView& header, std::vector<std::string>& out) {
  if (!header.isVisible() || !header.model()) return;
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section) || header.sectionSize(section) == 0) continue;
    const QString text = header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const int needed = WidestLine(header.fontMetrics(), text) + 2 * margin;
    if (needed > header.sectionSize(section))
      out.push_back(TooWide(header, text, needed, header.sectionSize(section)));
  }
}

// How much wider than its cell an item's text is (negative: room to spare), by the width its delegate asks for.
struct CellWidth {
  QModelIndex index;
  int needed = 0, has = 0;
};

constexpr int kItemsLooked = 500;  // a long list is looked at in its first rows

// The options a view paints its items with. (initViewItemOption is protected; a member pointer taken through a
// derived class still names the view's own override.)
struct ViewOptionPeek : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};  // a long list is looked at in its first rows

// The shown items of the view, in the order they show, with the width each asks for and the width it has.
std::vector<CellWidth> ShownCells(const QAbstractItemView& view) {
  std::vector<CellWidth> cells;
  const QAbstractItemModel* model = view.model();
  if (!model || !view.itemDelegate()) return cells;
  const auto* tree = qobject_cast<const QTreeView*>(&view);
  const auto* table = qobject_cast<const QTableView*>(&view);
  std::vector<QModelIndex> rows;
  if (tree) {
    for (QModelIndex row = model->index(0, 0, view.rootIndex()); row.isValid() && int(rows.size()) < kItemsLooked;
         row = tree->indexBelow(row))
      rows.push_back(row);
  } else {
    for (int r = 0; r < model->rowCount(view.rootIndex()) && r < kItemsLooked; ++r)
      rows.push_back(model->index(r, 0, view.rootIndex()));
  }
  QStyleOptionViewItem option;
  constexpr void (QAbstractItemView::*init)(QStyleOptionViewItem*) const = &ViewOptionPeek::initViewItemOption;
  (view.*init)(&option);  // the options the view paints its items with
  for (const QModelIndex& row : rows) {
    const int columns = (tree || table) ? model->columnCount(row.parent()) : 1;
    for (int c = 0; c < columns; ++c) {
      if ((tree && tree->isColumnHidden(c)) || (table && table->isColumnHidden(c))) continue;
      const QModelIndex index = row.sibling(row.row(), c);
      if (model->data(index, Qt::DisplayRole).toString().isEmpty()) continue;
      option.rect = view.visualRect(index);
      if (option.rect.isEmpty()) continue;
      const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
      cells.push_back({index, needed, option.rect.width()});
    }
  }
  return cells;
}

// The texts a widget draws, as it draws them (cut texts end in "\u2026"), with the font each is drawn in: the
// widget is rendered into this device, which keeps the texts and draws nothing.
class DrawnTexts : public QPaintDevice {
 public:
  struct Text {
    QString text;
    QFont font;
    QPointF at;  // where it starts, in the widget's coordinates
  };

  explicit DrawnTexts(QWidget& widget) : size_(widget.size()) {
    QPainter painter(this);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  ~DrawnTexts() override = default;
  const std::vector<Text>& Texts() const { return engine_.texts; }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // Laid out as on the screen: the widget's size at the screen's resolution.
  int metric(PaintDeviceMetric m) const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? int(screen->logicalDotsPerInch()) : 96;
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / (10 * dpi);
      case PdmHeightMM: return size_.height() * 254 / (10 * dpi);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return dpi;  // the resolutions
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Shapes draw nothing here (the defaults of the two polygon forms call each other).
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      // An ellipsis drawn in a font of its own ends the text before it.
      if (item.text() == QString(QChar(0x2026)) && !texts.empty()) {
        texts.back().text += item.text();
        return;
      }
      texts.push_back({item.text(), item.font(), transform.map(at)});
    }
    QTransform transform;
    Type type() const override { return QPaintEngine::User; }
    std::vector<Text> texts;
  };
  QSize size_;
  mutable Engine engine_;
};

constexpr QChar kEllipsis(0x2026);

// How the cells of `cells` that the view paints now are seen. In a tree or a table (`columns`) what the user sees of
// a cell is its part inside the viewport, and that is the width it has: a text painted whole fits when all of it
// lies in that part, and a text that runs past the viewport's edge lacks what lies beyond. (A list without columns
// scrolls its items: there the cell is the item.) A text painted cut lacks besides the width of what was left out,
// in the font it was painted in. A cell whose painted text is not found (drawn as shapes, or not drawn) asks for
// the width its delegate asks for, and has what is seen of it. Cells the view does not paint (scrolled away) keep
// the width their delegate asks for.
void MeasureAsPainted(const QAbstractItemView& view, bool columns, std::vector<CellWidth>& cells) {
  DrawnTexts drawn(*view.viewport());
  const QRect viewport = view.viewport()->rect();
  for (CellWidth& cell : cells) {
    const QString text = cell.index.data(Qt::DisplayRole).toString();
    const QRect place = view.visualRect(cell.index);
    const QRect seen = columns ? place.intersected(viewport) : place;
    if (text.contains('\n') || !place.intersects(viewport)) continue;
    // What lies past the viewport's edge is not seen, whether or not the painter was given a text to draw there.
    cell.has = seen.width();
    for (const DrawnTexts::Text& d : drawn.Texts()) {
      // Only what is drawn in the cell itself: another cell may show a text that starts the same way.
      if (d.at.x() < place.left() || d.at.x() > place.right() || d.at.y() < place.top() || d.at.y() > place.bottom())
        continue;
      const bool whole = d.text == text;
      const bool cut = !whole && d.text.endsWith(kEllipsis) && text.startsWith(d.text.chopped(1)) &&
                       d.text.size() <= text.size();
      if (!whole && !cut) continue;
      const QFontMetrics metrics(d.font);
      const int start = int(d.at.x()), end = start + metrics.horizontalAdvance(d.text);
      int lacks = std::max(0, seen.left() - start) + std::max(0, end - (seen.right() + 1));
      if (cut) lacks += std::max(1, metrics.horizontalAdvance(text) - metrics.horizontalAdvance(d.text));
      cell.has = seen.width();
      cell.needed = lacks > 0 ? std::max(cell.needed, cell.has + lacks) : std::min(cell.needed, cell.has);
      break;
    }
  }
}

std::string CutItem(const QAbstractItemView& view, const CellWidth& cell) {
  return Name(view, cell.index.data(Qt::DisplayRole).toString()) + ": item text needs " +
         std::to_string(cell.needed) + " px, has " + std::to_string(cell.has);
}

// A list or a grid of icons cuts an item that is narrower than its text. A column of a tree or a table is cut
// where it is narrower than its longest text while the view has the room it lacks: to spare in its other
// columns or free beside them.
void CheckItems(const QAbstractItemView& view, std::vector<std::string>& out) {
  const QHeaderView* header = nullptr;
  if (auto* tree = qobject_cast<const QTreeView*>(&view)) header = tree->header();
  if (auto* table = qobject_cast<const QTableView*>(&view)) header = table->horizontalHeader();
  std::vector<CellWidth> cells = ShownCells(view);
  MeasureAsPainted(view, header != nullptr, cells);
  if (!header) {
    for (const CellWidth& cell : cells)
      if (cell.needed > cell.has) out.push_back(CutItem(view, cell));
    return;
  }
  std::map<int, const CellWidth*> worst;  // by column, the cell with the least room to spare
  for (const CellWidth& cell : cells) {
    const CellWidth*& w = worst[cell.index.column()];
    if (!w || cell.needed - cell.has > w->needed - w->has) w = &cell;
  }
  int room = std::max(0, view.viewport()->width() - header->length());
  for (const auto& [column, cell] : worst) room += std::max(0, cell->has - cell->needed);
  for (const auto& [column, cell] : worst)
    if (cell->needed > cell->has && cell->needed - cell->has <= room) out.push_back(CutItem(view, *cell));
}

void CheckItemView(const QAbstractItemView& view, std::vector<std::string>& out) {
  if (auto* tree = qobject_cast<const QTreeView*>(&view)) CheckHeader(*tree->header(), out);
  if (auto* table = qobject_cast<const QTableView*>(&view)) CheckHeader(*table->horizontalHeader(), out);
  // The file dialog is the toolkit's own, and so are the widths of its columns.
  if (!qobject_cast<const QFileDialog*>(view.window())) CheckItems(view, out);
}

// Widgets that hold and scroll their own children, or draw parts of their own: looked at as one control.
bool HoldsItsOwnChildren(const QWidget& w) {
  return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QTabBar*>(&w) ||
         qobject_cast<const QToolBar*>(&w) || qobject_cast<const QMenuBar*>(&w) ||
         qobject_cast<const QStatusBar*>(&w);
}

void Walk(QWidget& window, QWidget& parent, std::vector<std::string>& out) {
  for (QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || !w->isVisibleTo(&window)) continue;
    const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().contains(inWindow)) {
      out.push_back(Name(*w, {}) + ": lies outside its window (" + std::to_string(inWindow.right()) + "," +
                    std::to_string(inWindow.bottom()) + " in " + std::to_string(window.width()) + "x" +
                    std::to_string(window.height()) + ")");
    }
    if (auto* label = qobject_cast<QLabel*>(w)) CheckLabel(*label, out);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) CheckButton(*button, out);
    if (auto* box = qobject_cast<QGroupBox*>(w)) CheckGroupBox(*box, out);
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) CheckItemView(*view, out);
    if (!HoldsItsOwnChildren(*w)) Walk(window, *w, out);
  }
}

}  // namespace

std::vector<std::string> UnfitControls(QWidget& window) {
  std::vector<std::string> out;
  Walk(window, window, out);
  return out;
}

}  // namespace platform::testing
