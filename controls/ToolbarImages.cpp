/*
 * Reads an image strip, makes one grey transparent and cuts the strip into equal pictures. The
 * result has a fixed length, so callers can index it even after a failed read.
 */
#include "controls/ToolbarImages.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>

namespace controls {

std::vector<QPixmap> LoadToolbarImages(const std::filesystem::path& file, int count, QSize size) {
  std::vector<QPixmap> images(std::max(count, 0));
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  QImage strip = reader.read();
  if (strip.isNull()) return images;
  // The loop below needs 32-bit pixels with an alpha channel; writing 0 makes a pixel fully
  // transparent.
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb face = qRgb(192, 192, 192);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (face & 0xFFFFFF)) line[x] = 0;
  }
  for (int i = 0; i < count; ++i) {
    int left = i * size.width();
    // A strip 100 pixels wide yields six 16-pixel images, since a seventh would end at 112.
    if (left + size.width() > strip.width() || size.height() > strip.height()) break;
    images[i] = QPixmap::fromImage(strip.copy(left, 0, size.width(), size.height()));
  }
  return images;
}

}  // namespace controls
