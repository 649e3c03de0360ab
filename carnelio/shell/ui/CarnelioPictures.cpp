/*
 * Paints two small bitmaps with QPainter whenever they are asked for, so neither needs an image
 * file; each call returns a new image by value.
 */
#include "carnelio/shell/ui/CarnelioPictures.h"

#include <QPainter>

#include "carnelio/shell/AboutCredits.h"

namespace carnelio {

QImage CarnelioPicture(const std::string& name) {
  if (name != kCarnelioLogo) return {};
  QImage image(240, 60, QImage::Format_RGB32);
  image.fill(QColor(120, 30, 40));
  QPainter p(&image);
  p.setPen(QColor(255, 240, 225));
  QFont f("Arial");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, "Carnelio");
  return image;
}

QImage SplashTile() {
  QImage tile(48, 48, QImage::Format_RGB32);
  tile.fill(QColor(248, 236, 230));
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 70, 80, 90));
  p.drawEllipse(QPointF(24, 24), 14, 14);
  p.setBrush(QColor(120, 30, 40, 60));
  // Only a quarter of each corner circle falls inside the tile; where tiles meet, two quarters
  // face each other across the shared corner point.
  p.drawEllipse(QPointF(0, 0), 8, 8);
  p.drawEllipse(QPointF(48, 48), 8, 8);
  return tile;
}

}  // namespace carnelio
