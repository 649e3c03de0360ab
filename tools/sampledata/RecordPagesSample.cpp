// The banner pictures of Carnelio's record pages ("MetMad\WMark.jpg" and the wider "MetMad\WMarkLrg.jpg"):
// a pale band with a faint wave, light enough for the page name over it.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteBanner(const std::filesystem::path& file, int width) {
  QImage image(width, 55, QImage::Format_RGB32);
  image.fill(QColor(236, 242, 250));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 214, 234), 3));
  QPainterPath wave(QPointF(0, 40));
  for (int x = 0; x < width; x += 60) wave.cubicTo(x + 20, 20, x + 40, 55, x + 60, 35);
  p.drawPath(wave);
  p.end();
  if (!image.save(QString::fromStdString(file.string()), "JPG"))
    throw platform::IoError("cannot write " + file.string());
}

void WriteRecordPageBanners(SampleContext& ctx) {
  WriteBanner(ctx.root / "MetMad" / "WMark.jpg", 430);
  WriteBanner(ctx.root / "MetMad" / "WMarkLrg.jpg", 674);
}

SampleRegistration reg(910, "record page banners", WriteRecordPageBanners);

}  // namespace
}  // namespace sampledata
