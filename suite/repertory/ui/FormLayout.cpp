/*
 * Turns design coordinates into widget geometry for forms laid out on a common design, and toggles
 * a magnifier laid over a view.
 */
#include "suite/repertory/ui/FormLayout.h"

#include <QGuiApplication>
#include <QScreen>

#include "controls/Magnifier.h"
#include "suite/repertory/QuickFinder.h"

namespace suite {

QSize FormScreenSize(QSize given) {
  if (given.isValid()) return given;
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return {800, 600};
}

void PlaceControls(const std::vector<FormPlace>& places, QSize screen, const std::function<QWidget*(int)>& control) {
  for (const FormPlace& place : places) {
    const LayoutCell c = ScaleFromFormDesign(place.cell, screen.width(), screen.height());
    if (QWidget* w = control(place.id)) w->setGeometry(c.left, c.top, c.right - c.left, c.bottom - c.top);
  }
}

void ToggleMagnifier(controls::CMagnifierWnd& magnifier, const QWidget& view) {
  magnifier.setGeometry(view.rect());
  // isHidden reads the widget's own flag, so the toggle also works while the parent window is not
  // on screen.
  magnifier.setVisible(magnifier.isHidden());
  if (!magnifier.isHidden()) magnifier.raise();
}

}  // namespace suite
