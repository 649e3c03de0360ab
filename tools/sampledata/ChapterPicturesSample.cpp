// The pictures of the chapter picker: "datfile\Haverell1.dat", one 35 x 35 icon per chapter of the sample
// HAVERELL book side by side on black (the picker cuts the strip and makes black transparent), and the four
// purpose pictures "selecrubric.dat", "spdcase1.dat", "convert.dat" and "group.dat", Windows bitmaps.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

constexpr int kIcon = 35;

void Save(const QImage& image, const std::filesystem::path& file) {
  if (!image.save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

QImage ChapterStrip(std::size_t chapters) {
  QImage strip(int(chapters) * kIcon, kIcon, QImage::Format_RGB32);
  strip.fill(Qt::black);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < chapters; ++i) {
    const QRect box(int(i) * kIcon + 3, 3, kIcon - 6, kIcon - 6);
    p.setBrush(QColor::fromHsv(int(i * 47 % 360), 160, 220));
    p.setPen(QPen(QColor(30, 30, 90), 2));
    p.drawRoundedRect(box, 6, 6);
    // One bar per chapter number, so that the icons differ beyond their colour (no fonts without a GUI).
    p.setPen(QPen(QColor(20, 20, 20), 2));
    for (std::size_t bar = 0; bar <= i; ++bar)
      p.drawLine(box.left() + 5 + int(bar) * 4, box.top() + 8, box.left() + 5 + int(bar) * 4, box.bottom() - 8);
  }
  return strip;
}

// A disc and `stripes` bars in the purpose's colour (no text: the generator runs without fonts).
QImage PurposePicture(int stripes, QColor colour) {
  QImage picture(240, 140, QImage::Format_RGB32);
  picture.fill(QColor(250, 250, 245));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(50, 70), 36, 36);
  p.setBrush(colour.darker(140));
  for (int i = 0; i < stripes; ++i) p.drawRect(100, 30 + i * 22, 120, 12);
  return picture;
}

void WriteChapterPictures(SampleContext& ctx) {
  const std::filesystem::path datfile = ctx.root / "datfile";
  std::filesystem::create_directories(datfile);
  for (const SampleBook& book : SampleRepertoryBooks(ctx.root))
    if (book.folder == "HAVERELL") Save(ChapterStrip(book.chapters.size()), datfile / "Haverell1.dat");
  Save(PurposePicture(1, QColor(60, 120, 200)), datfile / "selecrubric.dat");
  Save(PurposePicture(2, QColor(200, 90, 40)), datfile / "spdcase1.dat");
  Save(PurposePicture(3, QColor(70, 160, 90)), datfile / "convert.dat");
  Save(PurposePicture(4, QColor(150, 70, 170)), datfile / "group.dat");
}

SampleRegistration reg(745, "chapter picker pictures", WriteChapterPictures);

}  // namespace
}  // namespace sampledata
