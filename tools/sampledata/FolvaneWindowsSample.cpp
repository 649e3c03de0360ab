// The pictures of Folvane's start-up window ("datfile\FolvaneStart.dat") and About box
// ("datfile\folvaneAbout.dat"): Windows bitmaps of a shelf of books under the program's name.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteShelfPicture(SampleContext& ctx, const char* name, const char* caption, QColor wall) {
  QImage picture(360, 120, QImage::Format_RGB32);
  picture.fill(wall);
  QPainter p(&picture);
  p.fillRect(0, 100, picture.width(), 8, QColor(110, 70, 40));  // the shelf
  for (int book = 0; book < 14; ++book) {
    const int height = 50 + (book * 17) % 30;
    p.fillRect(20 + book * 23, 100 - height, 19, height, QColor::fromHsv((book * 47) % 360, 150, 170));
  }
  QFont font("Arial");
  font.setPixelSize(26);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(250, 250, 245));
  p.drawText(QRect(0, 4, picture.width(), 36), Qt::AlignCenter, caption);
  p.end();
  const std::filesystem::path file = ctx.root / "datfile" / name;
  if (!picture.save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

void WriteFolvaneWindowPictures(SampleContext& ctx) {
  WriteShelfPicture(ctx, "FolvaneStart.dat", "Welcome to Folvane", QColor(30, 90, 70));
  WriteShelfPicture(ctx, "folvaneAbout.dat", "Folvane", QColor(40, 60, 110));
}

SampleRegistration reg(750, "start-up and About pictures of the library browser", WriteFolvaneWindowPictures);

}  // namespace
}  // namespace sampledata
