// The gallery walk's check of a window: texts wider than their controls and controls outside the window are
// named, what fits is not, and what a list or a hidden page holds is left alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>

#include "platform/gui/testmain/TextFit.h"

namespace platform::testing {
namespace {

// A delegate that asks for less room than its texts are painted in.
class ShortMeasure : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Painting is inherited, so texts are drawn at full length while the hint stays at 40, below the
  // 60 pixels the column gets in its case.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {40, 20}; }
};

// A delegate that paints its texts as shapes, which leave no text for the check to read.
class PaintsShapes : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // addText turns the letters into outlines and fillPath draws them as a plain shape, so no text
    // drawing call is made.
    QPainterPath path;
    path.addText(QPointF(option.rect.left() + 3, option.rect.bottom() - 4), option.font, index.data().toString());
    painter->fillPath(path, Qt::black);
  }
};

// Each case gets a fresh dialog of 400 by 300 and the width of the text in that dialog's font.
// Sizes are set relative to that width where the margin matters, so the outcome does not hang on
// the font in use.
TEST(TextFit, NamesWhatIsCutOrOutsideAndNothingElse) {
  const QString text = "Recorded Symptoms :";
  // Two columns whose second starts past the middle of the viewport and runs beyond it.
  const auto pastTheViewport = [&](QDialog& d, int w) {
    auto* t = new QTreeWidget(&d);
    t->setHeaderLabels({"Book Name", "Type"});
    t->addTopLevelItem(new QTreeWidgetItem(QStringList{"Kent", text}));
    t->setGeometry(10, 10, 380, 200);
    // For a text 120 wide the first column takes 376 - 60 = 316 of a tree 380 wide, so about half
    // of the text shows. "Kent" needs far less than 316, which is the room to spare.
    t->setColumnWidth(0, 376 - w / 2);
    // The 40 extra let the text be painted without being shortened: the viewport's edge cuts it,
    // not its column.
    t->setColumnWidth(1, w + 40);
    return t;
  };
  // A case passes when UnfitControls finds nothing and `fits` is true, or finds something and
  // `fits` is false; `what` names the case in a failure.
  struct Case {
    const char* what;
    std::function<void(QDialog&, int textWidth)> build;
    bool fits;
  } cases[] = {
      {"a label as wide as its text", [&](QDialog& d, int w) { (new QLabel(text, &d))->setGeometry(10, 10, w, 20); },
       true},
      {"a label narrower than its text",
       [&](QDialog& d, int w) { (new QLabel(text, &d))->setGeometry(10, 10, w - 8, 20); }, false},
      {"a word-wrapped label",
       [&](QDialog& d, int w) {
         // Half the width is enough here because the text may break, and 60 pixels of height hold
         // the extra lines.
         auto* l = new QLabel(text, &d);
         l->setWordWrap(true);
         l->setGeometry(10, 10, w / 2, 60);
       },
       true},
      {"a button with room", [&](QDialog& d, int w) { (new QPushButton(text, &d))->setGeometry(10, 10, w + 20, 26); },
       true},
      {"a button narrower than its text",
       [&](QDialog& d, int w) { (new QPushButton(text, &d))->setGeometry(10, 10, w - 10, 26); }, false},
      {"a check box whose text runs past it",
       [&](QDialog& d, int w) { (new QCheckBox(text, &d))->setGeometry(10, 10, w, 20); }, false},
      {"a group box title cut",
       [&](QDialog& d, int w) { (new QGroupBox(text, &d))->setGeometry(10, 10, w / 2, 60); }, false},
      {"a column header cut",
       [&](QDialog& d, int) {
         // The tree has no rows, so only the header text can be found too wide for the 40 pixels.
         auto* t = new QTreeWidget(&d);
         t->setHeaderLabels({text, "Remedy"});
         t->setGeometry(10, 10, 300, 200);
         t->setColumnWidth(0, 40);
       },
       false},
      {"a control past the window's edge",
       [&](QDialog& d, int) { (new QPushButton("OK", &d))->setGeometry(350, 10, 80, 26); }, false},
      {"a column cut while its neighbour has room to spare",
       [&](QDialog& d, int) {
         // The long text has 60 pixels, while "3" sits in a column with most of the 380 to itself;
         // moving the divider would cure the cut.
         auto* t = new QTreeWidget(&d);
         t->setHeaderLabels({"Remedy", "Hits"});
         t->addTopLevelItem(new QTreeWidgetItem(QStringList{text, "3"}));
         t->setGeometry(10, 10, 380, 200);
         t->setColumnWidth(0, 60);
       },
       false},
      {"a column cut as painted, though its delegate asks for less than it has",
       [&](QDialog& d, int) {
         // Same sizes as the case before. The delegate's hint of 40 fits into 60, so a check that
         // trusted hints alone would miss this cut.
         auto* t = new QTreeWidget(&d);
         t->setItemDelegate(new ShortMeasure(t));
         t->setHeaderLabels({"Remedy", "Hits"});
         t->addTopLevelItem(new QTreeWidgetItem(QStringList{text, "3"}));
         t->setGeometry(10, 10, 380, 200);
         t->setColumnWidth(0, 60);
       },
       false},
      {"a last column running past the viewport, its text painted whole but not seen whole, while another column "
       "has room to spare",
       [&](QDialog& d, int w) { pastTheViewport(d, w); }, false},
      {"a last column running past the viewport, its text drawn where the check reads no text, while another "
       "column has room to spare",
       [&](QDialog& d, int w) {
         // The geometry of the case before with another painter. With no text to read, the finding
         // has to come from the column running past the viewport.
         QTreeWidget* t = pastTheViewport(d, w);
         t->setItemDelegate(new PaintsShapes(t));
       },
       false},
      {"a last column past the viewport whose text is seen whole",
       [&](QDialog& d, int w) {
         auto* t = new QTreeWidget(&d);
         t->setHeaderLabels({"Book Name", "Type"});
         t->addTopLevelItem(new QTreeWidgetItem(QStringList{"Kent", text}));
         t->setGeometry(10, 10, 380, 200);
         // The columns add up to 540, well past the viewport, yet the text starts at 340 - w and
         // so ends near 340, inside the 380.
         t->setColumnWidth(0, 340 - w);
         t->setColumnWidth(1, w + 200);
       },
       true},
      {"columns cut with no room to spare, or fitted to their texts",
       [&](QDialog& d, int w) {
         // Each column needs about w and the whole tree is only w wide, so no divider position
         // shows both texts.
         auto* cut = new QTreeWidget(&d);
         cut->setHeaderLabels({"Remedy", "Rubric"});
         cut->addTopLevelItem(new QTreeWidgetItem(QStringList{text, text}));
         cut->setGeometry(10, 10, w, 100);
         cut->setColumnWidth(0, w / 2);
         auto* fitted = new QTreeWidget(&d);
         fitted->setHeaderLabels({"Remedy", "Hits"});
         fitted->addTopLevelItem(new QTreeWidgetItem(QStringList{text, "3"}));
         fitted->setGeometry(10, 120, 380, 100);
         // Must follow the adding of the item: the column is fitted to the contents it has at the
         // time of the call.
         fitted->resizeColumnToContents(0);
       },
       true},
      {"an icon's name cut by its grid",
       [&](QDialog& d, int w) {
         // The view is wide enough, but each name gets only its grid cell, half as wide as the
         // text.
         auto* icons = new QListWidget(&d);
         icons->setViewMode(QListView::IconMode);
         icons->setGridSize(QSize(w / 2, 60));
         icons->addItem(text);
         icons->setGeometry(10, 10, 380, 200);
       },
       false},
      {"long texts inside a list, a hidden label outside",
       [&](QDialog& d, int) {
         auto* list = new QListWidget(&d);
         list->addItem(text.repeated(10));
         list->setGeometry(10, 10, 100, 100);
         // At 10 pixels wide this label would be named as cut if it were shown; the explicit hide
         // keeps it hidden when the dialog is shown.
         auto* hidden = new QLabel(text, &d);
         hidden->setGeometry(390, 10, 10, 10);
         hidden->hide();
       },
       true},
  };
  for (const Case& c : cases) {
    QDialog dialog;
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.resize(400, 300);
    // Built before the dialog is shown, because children added to a visible dialog stay hidden
    // until shown themselves, and hidden controls are left alone.
    c.build(dialog, dialog.fontMetrics().horizontalAdvance(text));
    dialog.show();
    const std::vector<std::string> unfit = UnfitControls(dialog);
    // The first finding goes into the message, so a case that should fit tells which control was
    // named.
    EXPECT_EQ(unfit.empty(), c.fits) << c.what << (unfit.empty() ? "" : ": " + unfit.front());
  }
}

}  // namespace
}  // namespace platform::testing
