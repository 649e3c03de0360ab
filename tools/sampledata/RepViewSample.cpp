// The title picture of the repertorisation view: "datfile\repertory.dat", a Windows bitmap banner.
#include <QColor>
#include <QImage>
#include <stdexcept>

#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteRepertorisationPicture(SampleContext& ctx) {
  QImage banner(640, 48, QImage::Format_RGB32);
  for (int y = 0; y < banner.height(); ++y)
    for (int x = 0; x < banner.width(); ++x) {
      const int fade = 255 * x / banner.width();
      const bool stripe = (x / 24 + y / 12) % 2 == 0 && y > 8 && y < 40 && x % 24 < 18;
      banner.setPixelColor(x, y, stripe ? QColor(192, 32, 23) : QColor(fade / 3, 70 + fade / 4, 160 + fade / 3));
    }
  const std::filesystem::path file = ctx.root / "datfile" / "repertory.dat";
  if (!banner.save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

SampleRegistration reg(740, "repertorisation picture", WriteRepertorisationPicture);

}  // namespace
}  // namespace sampledata
