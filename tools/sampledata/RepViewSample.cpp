// The title pictures of the repertorisation views ("datfile\repertory.dat", "datfile\quick.dat") and of their
// method dialogs, Windows bitmap banners; and a list of symptom texts handed to quick repertorisation
// ("Patdata\temp.dat": one line ending in CR LF, the last without a line end).
#include <QColor>
#include <QImage>
#include <stdexcept>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteBanner(SampleContext& ctx, const char* name, int width, int height, QColor stripeColour) {
  QImage banner(width, height, QImage::Format_RGB32);
  for (int y = 0; y < banner.height(); ++y)
    for (int x = 0; x < banner.width(); ++x) {
      const int fade = 255 * x / banner.width();
      const bool stripe = (x / 24 + y / 12) % 2 == 0 && y > 8 && y < height - 8 && x % 24 < 18;
      banner.setPixelColor(x, y, stripe ? stripeColour : QColor(fade / 3, 70 + fade / 4, 160 + fade / 3));
    }
  const std::filesystem::path file = ctx.root / "datfile" / name;
  if (!banner.save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

void WriteRepertorisationPicture(SampleContext& ctx) {
  WriteBanner(ctx, "repertory.dat", 640, 48, QColor(192, 32, 23));
  WriteBanner(ctx, "quick.dat", 800, 40, QColor(23, 120, 192));
  const char* const methods[] = {"selsymp.dat",  "cross.dat",     "combine.dat",      "advcross.dat", "advcombine.dat",
                                 "elimin.dat",   "symptype1.dat", "weightage.dat",    "drugmark.dat", "authfiltr.dat",
                                 "drugfilt.dat", "plntfiltr.dat", "animalfiltr1.dat", "animalrem.dat"};
  int hue = 0;
  for (const char* name : methods) WriteBanner(ctx, name, 480, 40, QColor::fromHsv((hue += 40) % 360, 200, 200));
}

void WriteQuickHandOver(SampleContext& ctx) {
  platform::AtomicWriteFile(ctx.root / "Patdata" / "temp.dat",
                            std::string_view("fear of dark\r\nheadache morning\nthirst for cold water"), 0600);
}

SampleRegistration reg(740, "repertorisation picture", WriteRepertorisationPicture);
SampleRegistration regHandOver(745, "symptom texts for quick repertorisation", WriteQuickHandOver);

}  // namespace
}  // namespace sampledata
