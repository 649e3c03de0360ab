// The pictures of Folvane's start-up window ("datfile\FolvaneStart.dat") and About box
// ("datfile\folvaneAbout.dat"): Windows bitmaps of a shelf of books. (No text: the generator runs without a
// window system, which fonts need.)
#include <QColor>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteShelfPicture(SampleContext& ctx, const char* name, QColor wall) {
  QImage picture(360, 120, QImage::Format_RGB32);
  picture.fill(wall);
  QPainter p(&picture);
  p.fillRect(0, 100, picture.width(), 8, QColor(110, 70, 40));  // the shelf
  for (int book = 0; book < 14; ++book) {
    const int height = 50 + (book * 17) % 30;
    p.fillRect(20 + book * 23, 100 - height, 19, height, QColor::fromHsv((book * 47) % 360, 150, 170));
  }
  p.end();
  const std::filesystem::path file = ctx.root / "datfile" / name;
  if (!picture.save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

void WriteFolvaneWindowPictures(SampleContext& ctx) {
  WriteShelfPicture(ctx, "FolvaneStart.dat", QColor(30, 90, 70));
  WriteShelfPicture(ctx, "folvaneAbout.dat", QColor(40, 60, 110));
}

SampleRegistration reg(750, "start-up and About pictures of the library browser", WriteFolvaneWindowPictures);

}  // namespace
}  // namespace sampledata
