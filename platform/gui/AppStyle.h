#pragma once
// The one look of the suite's four programs, set up by a single call at the start of every program's main:
// the Fusion style with a light palette, Liberation faces standing in for the Windows faces the screens name,
// one selection colour for every list, dialog buttons without icons, read-only edits drawn on the window
// colour, and the program's own window icon.
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QString>
#include <map>

class QApplication;

namespace platform {

enum class SuiteProgram { Lumetra, Folvane, Carnelio, Bundora };

// The face and size of every widget that does not name its own.
inline constexpr const char* kInterfaceFace = "Liberation Sans";
inline constexpr int kInterfacePointSize = 9;

// Sets style, palette, fonts and window icon for the whole application. Call once, before the first window.
void ApplyAppStyle(QApplication& app, SuiteProgram program);

// The light palette of the suite, with the one selection colour in every colour group.
QPalette SuitePalette();
QColor SelectionColour();
// The program's window icon, drawn at the usual sizes.
QIcon ProgramIcon(SuiteProgram program);

// Fusion with the suite's own rules: dialog buttons carry no icons, and a read-only line edit is drawn on the
// window colour, so that it does not look editable. A standard icon asked for without an option or a widget is
// read from its image once, not again by every window that shows it.
class AppStyle : public QProxyStyle {
  Q_OBJECT
 public:
  AppStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  QPalette standardPalette() const override { return SuitePalette(); }
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;

 private:
  mutable std::map<StandardPixmap, QIcon> m_icons;
};

}  // namespace platform
