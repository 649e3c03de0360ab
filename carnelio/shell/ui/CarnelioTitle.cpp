/*
 * Builds the caption label without a parent, so the caller must give it to a layout or window that
 * will delete it.
 */
#include "carnelio/shell/ui/CarnelioTitle.h"

#include <QLabel>

namespace carnelio {

QLabel* MakeTitleStatic(const QString& text) {
  auto* title = new QLabel(text);
  title->setObjectName("titleStatic");
  title->setProperty("controlId", 1567);
  QFont font("Arial");
  // A pixel size keeps the height independent of the screen's logical DPI.
  font.setPixelSize(20);
  font.setBold(true);
  title->setFont(font);
  title->setAutoFillBackground(true);
  title->setStyleSheet("background: rgb(240,240,240);");
  return title;
}

}  // namespace carnelio
