#include "platform/gui/testmain/TextFit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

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

void CheckItemView(const QAbstractItemView& view, std::vector<std::string>& out) {
  if (auto* tree = qobject_cast<const QTreeView*>(&view)) CheckHeader(*tree->header(), out);
  if (auto* table = qobject_cast<const QTableView*>(&view)) CheckHeader(*table->horizontalHeader(), out);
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
