#include "platform/gui/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace platform {

namespace {

// The width the widest text of the column asks for. (QTreeView keeps its own override protected.)
int TextWidth(const QAbstractItemView& list, int column) { return list.sizeHintForColumn(column); }

int HeaderWidth(const QTreeView& list, int column) {
  return list.header()->isHidden() ? 0 : list.header()->sectionSizeHint(column);
}

// Refits the columns of its list after a change of the list's width or rows.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QTreeView& list, int fill) : QObject(&list), list_(list), fill_(fill) {
    list.viewport()->installEventFilter(this);
    QAbstractItemModel* model = list.model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, signal, this, &ColumnFitter::Schedule);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::Schedule);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::Schedule);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::Schedule);
    Fit();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A font the list takes on later (its style polished as it shows) changes the widths of its texts.
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) Fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Fit() {
    if (fitting_) return;  // a scroll bar that comes or goes resizes the list again
    fitting_ = true;
    FitColumnsToTexts(list_, fill_);
    fitting_ = false;
  }
  // Rows come one by one: they are fitted once, when the event loop next turns.
  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      Fit();
    });
  }

  QTreeView& list_;
  int fill_;
  bool scheduled_ = false, fitting_ = false;
};

}  // namespace

void KeepColumnsFitted(QTreeView& list, int fill) { new ColumnFitter(list, fill); }

void FitColumnsToTexts(QTreeView& list, int fill) {
  const int columns = list.header()->count();
  int others = 0;
  for (int c = 0; c < columns; ++c) {
    if (c == fill || list.isColumnHidden(c)) continue;
    const int width = std::max(TextWidth(list, c), HeaderWidth(list, c));
    list.setColumnWidth(c, width);
    others += width;
  }
  if (fill < 0 || fill >= columns) return;
  list.setColumnWidth(fill, std::max(HeaderWidth(list, fill), list.viewport()->width() - others));
}

void WidenToItems(QListView& list, int columns) {
  int needed = columns * (TextWidth(list, 0) + 2 * list.spacing()) + 2 * list.frameWidth();
  if (list.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) needed += list.verticalScrollBar()->sizeHint().width();
  if (needed > list.minimumWidth()) list.setMinimumWidth(needed);
}

}  // namespace platform
