// The button pictures of the main window: "datfile\Toolbar.dat" (25 images of 24 x 24) for the main toolbar
// and "datfile\palette.dat" (20 images of 25 x 24) for the Methods palette, each a strip of images side by
// side, stored as 24-bit Windows bitmaps. Each picture is a simple coloured shape on the button face.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kFace{192, 192, 192};  // the button face: transparent on the buttons
constexpr Rgb kOutline{32, 32, 64};
constexpr std::array<Rgb, 8> kColours = {Rgb{200, 40, 40},  Rgb{40, 120, 200}, Rgb{40, 160, 70},   Rgb{230, 170, 30},
                                         Rgb{140, 60, 170}, Rgb{20, 150, 150}, Rgb{220, 100, 150}, Rgb{110, 80, 40}};

// Whether (x, y), relative to the picture's centre, lies inside shape `kind` of radius r (+ 1 for the outline).
bool Inside(int kind, int x, int y, int r) {
  switch (kind % 4) {
    case 0: return x * x + y * y <= r * r;                             // disc
    case 1: return std::abs(x) <= r - 1 && std::abs(y) <= r - 1;       // square
    case 2: return y >= -r && y <= r - 2 && 2 * std::abs(x) <= y + r;  // triangle
    default: return std::abs(x) + std::abs(y) <= r;                    // diamond
  }
}

Rgb PixelOf(int image, int x, int y, int width, int height) {
  const int cx = x - width / 2, cy = y - height / 2;
  const int r = 8 + image % 3;
  if (Inside(image, cx, cy, r - 1)) return kColours[image % kColours.size()];
  if (Inside(image, cx, cy, r)) return kOutline;
  return kFace;
}

void WriteStrip(const std::filesystem::path& file, int count, int width, int height) {
  const int stripWidth = count * width;
  const int stride = (stripWidth * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = std::uint32_t(stride) * height;
  platform::AtomicWriteFile(file, [&](platform::ByteWriter& w) {
    w.Text("BM");
    w.U32(14 + 40 + pixelBytes);
    w.U32(0);
    w.U32(14 + 40);
    w.U32(40);
    w.I32(stripWidth);
    w.I32(height);  // positive: the bottom row comes first
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(pixelBytes);
    w.U32(2835);  // 72 dpi
    w.U32(2835);
    w.U32(0);
    w.U32(0);
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < stripWidth; ++x) {
        Rgb p = PixelOf(x / width, x % width, y, width, height);
        w.U8(p.b);
        w.U8(p.g);
        w.U8(p.r);
      }
      for (int pad = stripWidth * 3; pad < stride; ++pad) w.U8(0);
    }
  });
}

void WriteToolbarBitmaps(SampleContext& ctx) {
  std::filesystem::path datfile = platform::ResolveDataPath(ctx.root, "datfile");
  std::filesystem::create_directories(datfile);
  WriteStrip(datfile / "Toolbar.dat", 25, 24, 24);
  WriteStrip(datfile / "palette.dat", 20, 25, 24);
}

SampleRegistration reg(150, "toolbar bitmaps", WriteToolbarBitmaps);

}  // namespace
}  // namespace sampledata
