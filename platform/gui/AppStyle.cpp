/*
 * Gives a program its common look: ApplyAppStyle registers font substitutes, then installs the
 * Fusion-based AppStyle, the shared palette, the interface font and a window icon drawn in code.
 * From then on Qt calls the AppStyle overrides while it lays out and paints widgets; what they
 * don't handle goes on to Fusion.
 */
#include "platform/gui/AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

namespace platform {
namespace {

// The faces the screens name, mapped onto the metric-compatible Liberation faces.
void SubstituteWindowsFaces() {
  // Qt turns to a substitute only when the named family is not installed, so a real Arial still
  // wins.
  for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "Arial", "Ariel",
                           "Verdana", "Tahoma"})
    QFont::insertSubstitution(face, kInterfaceFace);
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  for (const char* face : {"Courier New", "Courier"}) QFont::insertSubstitution(face, "Liberation Mono");
}

struct IconLook {
  QColor tile;
  QChar letter;
};

IconLook LookOf(SuiteProgram program) {
  switch (program) {
    case SuiteProgram::Lumetra: return {QColor(2, 56, 142), 'L'};
    case SuiteProgram::Folvane: return {QColor(30, 120, 70), 'F'};
    case SuiteProgram::Carnelio: return {QColor(160, 40, 50), 'C'};
    case SuiteProgram::Bundora: return {QColor(190, 120, 20), 'B'};
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new program lacks its look.
  return {Qt::darkGray, '?'};
}

QPixmap IconPixmap(const IconLook& look, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps a thin outline inside the pixmap: at size 16 the pen is 16 / 32 +
  // 0.5 = 1 pixel wide and covers exactly the outermost pixels.
  const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
  p.setPen(QPen(look.tile.darker(140), size / 32.0 + 0.5));
  p.setBrush(look.tile);
  p.drawRoundedRect(tile, size / 6.0, size / 6.0);
  QFont font(kInterfaceFace);
  font.setBold(true);
  // Multiplying first matters in integer arithmetic: 16 * 2 / 3 gives 10, whereas 2 / 3 alone
  // would be 0.
  font.setPixelSize(size * 2 / 3);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(tile, Qt::AlignCenter, look.letter);
  return pixmap;
}

}  // namespace

QColor SelectionColour() { return QColor(48, 140, 198); }

QPalette SuitePalette() {
  // The factory hands over ownership; this style lives just long enough for its palette to be
  // copied.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  QPalette palette = fusion->standardPalette();
  // The selection looks the same whether or not its window is active, in every list of every program.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, SelectionColour());
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  return palette;
}

QIcon ProgramIcon(SuiteProgram program) {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(IconPixmap(LookOf(program), size));
  return icon;
}

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  // Both casts yield null for a null argument, so painting without a widget or option falls
  // through to the base style.
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element == PE_PanelLineEdit && edit && edit->isReadOnly() && frame) {
    // The option is const, so a copy carries the change: a read-only field is filled with the
    // window colour instead of the editable one.
    QStyleOptionFrame panel = *frame;
    panel.palette.setBrush(QPalette::Base, panel.palette.brush(QPalette::Window));
    return QProxyStyle::drawPrimitive(element, &panel, painter, widget);
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // An option or widget can influence the icon, so only requests without either are cached.
  if (option || widget) return QProxyStyle::standardIcon(icon, option, widget);
  auto known = m_icons.find(icon);
  if (known == m_icons.end()) known = m_icons.emplace(icon, QProxyStyle::standardIcon(icon)).first;
  return known->second;
}

void ApplyAppStyle(QApplication& app, SuiteProgram program) {
  SubstituteWindowsFaces();
  // QApplication takes ownership of the style.
  QApplication::setStyle(new AppStyle);
  QApplication::setPalette(SuitePalette());
  QApplication::setFont(QFont(kInterfaceFace, kInterfacePointSize));
  app.setWindowIcon(ProgramIcon(program));
}

}  // namespace platform
