#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <memory>

#include "controls/ToolbarImages.h"
#include "platform/base/TempDir.h"

namespace {

void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 24-bit Windows bitmap of 4 x 1 pixels, written field by field: red, button-face grey, blue, green.
const std::vector<unsigned char> kStripBmp = {
    'B',  'M',  66, 0, 0,    0,    0,   0,   0,   0, 54, 0, 0,   0,  // file header: size 66, pixels at 54
    40,   0,    0,  0, 4,    0,    0,   0,   1,   0, 0,  0,          // info header: 40 bytes, width 4, height 1
    1,    0,    24, 0, 0,    0,    0,   0,   12,  0, 0,  0,  // 1 plane, 24 bits, no compression, 12 bytes of pixels
    0x13, 0x0B, 0,  0, 0x13, 0x0B, 0,   0,   0,   0, 0,  0, 0,   0,
    0,    0,    0,  0, 255,  192,  192, 192, 255, 0, 0,  0, 255, 0,  // blue-green-red order
};

}  // namespace

TEST(ToolbarImages, StripIsReadByContentAndCutIntoImages) {
  platform::TempDir tmp;
  WriteBytes(tmp / "Toolbar.dat", kStripBmp);
  std::vector<QPixmap> images = controls::LoadToolbarImages(tmp / "Toolbar.dat", 3, QSize(2, 1));
  ASSERT_EQ(images.size(), 3u);
  QImage first = images[0].toImage(), second = images[1].toImage();
  EXPECT_EQ(first.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(first.pixelColor(1, 0).alpha(), 0);  // the button face is transparent
  EXPECT_EQ(second.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(second.pixelColor(1, 0), QColor(0, 255, 0));
  EXPECT_TRUE(images[2].isNull());  // the strip holds two images only

  // Another format under the same extension is read as well.
  QImage png(4, 1, QImage::Format_RGB32);
  png.fill(QColor(0, 0, 255));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  png.save(&buffer, "PNG");
  WriteBytes(tmp / "palette.dat", std::vector<unsigned char>(buffer.data().begin(), buffer.data().end()));
  EXPECT_EQ(controls::LoadToolbarImages(tmp / "palette.dat", 2, QSize(2, 1))[1].toImage().pixelColor(0, 0),
            QColor(0, 0, 255));

  std::vector<QPixmap> missing = controls::LoadToolbarImages(tmp / "none.dat", 20, QSize(25, 24));
  EXPECT_EQ(missing.size(), 20u);
  EXPECT_TRUE(missing[0].isNull());
}
