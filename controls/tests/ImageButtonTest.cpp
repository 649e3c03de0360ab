/*
 * Checks the image button in two ways. LayOutImageButton and PlaceIconAboveCaption are called with
 * plain numbers and their points compared. The painted result is checked by giving a button a
 * picture of one flat colour, rendering it and looking for the box of pixels in that colour. The
 * expected boxes therefore follow from the button's size, the picture's size and the margin, and a
 * press shows as a shift of one pixel right and down.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "controls/ImageButton.h"

using namespace controls;

namespace {

QPixmap Solid(QColor colour, int size = 16) {
  QPixmap p(size, size);
  p.fill(colour);
  return p;
}

// Bounding box of the pixels of one colour in a rendered widget.
QRect BoxOf(QWidget& widget, QColor colour) {
  const QImage image = widget.grab().toImage();
  QRect box;
  // The match is exact, so blended pixels do not count, and a colour that is absent leaves the box
  // null, which the tests check with isNull. Image pixels equal widget coordinates only at a
  // device pixel ratio of 1.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(ImageButton, LayoutOfImageAndCaption) {
  ImageButtonLayoutInput in;
  in.item = QRect(0, 0, 100, 30);
  in.hasImage = true;
  in.image = QSize(16, 16);
  in.caption = QSize(40, 14);
  // Free width 100 - 8 - 16 - 4 - 40 = 32: the caption starts half of it right of gap, image and margin.
  ImageButtonLayout out = LayOutImageButton(in);
  EXPECT_EQ(out.image, QPoint(4, 7));
  EXPECT_EQ(out.caption, QPoint(8 + 16 + 4 + 16, 7));  // centred y one pixel up
  EXPECT_EQ(out.focus, QRect(3, 3, 94, 24));

  // The free width is now 100 - 8 - 16 - 4 - 90 = -18. No half of it is added, so the caption
  // starts at 8 + 16 + 4 = 28 and never slides over the image.
  in.caption = QSize(90, 14);  // too wide: right after image and gap
  EXPECT_EQ(LayOutImageButton(in).caption.x(), 28);

  // Without an image its width and gap drop out and the caption is centred: (100 - 40) / 2 = 30.
  in.hasImage = false;
  in.caption = QSize(40, 14);
  EXPECT_EQ(LayOutImageButton(in).caption.x(), 30);

  // Fixed points replace the computed ones, but the press still adds its pixel to both: (2, 3)
  // becomes (3, 4).
  in.autoLayout = false;
  in.fixedImage = QPoint(2, 3);
  in.fixedCaption = QPoint(20, 5);
  in.pressed = true;
  out = LayOutImageButton(in);
  EXPECT_EQ(out.image, QPoint(3, 4));
  EXPECT_EQ(out.caption, QPoint(21, 6));

  in.item = QRect(0, 0, 40, 12);  // small: the focus inset is a quarter of the shorter side
  EXPECT_EQ(LayOutImageButton(in).focus, QRect(3, 3, 34, 6));
}

TEST(ImageButton, SizeHintShowsTheWholeCaptionBesideTheImage) {
  // At the least size a layout gives it, every caption ends inside the button.
  struct Case {
    const char* caption;
    int gap;
    bool icon;
  };
  for (const Case& c : {Case{"Mor&e Options", 0, true}, Case{"S&tatistics", 8, true}, Case{"&OK", 8, true},
                        Case{"Remedy Properties", 8, false}}) {
    CImageButton button(c.caption);
    if (c.icon) button.SetIcon(Solid(Qt::red), 16, 16);
    button.SetImageGap(c.gap);
    EXPECT_GE(button.sizeHint().width(), button.minimumSizeHint().width()) << c.caption;
    // The minimum size is the tightest a layout may choose, so a hint that forgot the gap or the
    // icon would show up here.
    button.resize(button.minimumSizeHint());
    ImageButtonLayoutInput in;
    in.item = button.rect();
    in.hasImage = c.icon;
    in.image = QSize(16, 16);
    // Measured with the mnemonic flag so that the ampersand does not count as a drawn character.
    in.caption = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    in.gap = c.gap;
    const ImageButtonLayout out = LayOutImageButton(in);
    // QRect::right is the last column inside the rectangle, so 1 is added to get the edge that the
    // caption's end is compared with.
    EXPECT_LE(out.caption.x() + in.caption.width(), out.work.right() + 1 - in.margin) << c.caption;
    EXPECT_GE(out.caption.x(), c.icon ? out.image.x() + 16 : 0) << c.caption;
  }
}

TEST(ImageButton, IconCentredWithoutCaptionAndAtTheMarginWithOne) {
  CImageButton button;
  button.resize(60, 30);
  ASSERT_TRUE(button.SetIcon(Solid(Qt::red), 16, 16));
  button.SetImageGap(0);
  // Centred both ways: (60 - 16) / 2 = 22 and (30 - 16) / 2 = 7.
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(22, 7, 16, 16));
  button.setDown(true);
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(23, 8, 16, 16));
  button.setDown(false);

  // Adding a caption moves the icon from the centre to the margin at x = 4, while its height on
  // the button stays the same.
  button.setText("&Go");
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(4, 7, 16, 16));
  button.setDown(true);
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(5, 8, 16, 16));
}

TEST(ImageButton, DisabledDrawsGreyAndCornerMarkIsATriangle) {
  CImageButton button("Print");
  button.resize(80, 24);
  ASSERT_TRUE(button.SetIcon(Solid(Qt::red), 16, 16));
  button.setEnabled(false);
  EXPECT_TRUE(BoxOf(button, Qt::red).isNull());
  EXPECT_FALSE(BoxOf(button, button.palette().color(QPalette::Dark)).isNull());

  button.setEnabled(true);
  button.SetIcon(QPixmap(), 16, 16);
  button.SetCornerMark(true, Qt::blue);
  EXPECT_EQ(BoxOf(button, Qt::blue), QRect(1, 1, 7, 7));
  const QImage image = button.grab().toImage();
  // The box alone would fit a square as well. Row 1 reaches x = 7 and row 2 no longer does, which
  // shows the slanted side.
  EXPECT_EQ(image.pixelColor(7, 1), QColor(Qt::blue));
  EXPECT_NE(image.pixelColor(7, 2), QColor(Qt::blue));
}

TEST(ImageButton, MissingIconKeepsTheBitmapAndMappingReplacesTheColour) {
  CImageButton button;
  button.resize(40, 30);
  QImage bitmap(8, 8, QImage::Format_RGB32);
  bitmap.fill(Qt::magenta);
  // A 4 by 4 green block in the middle of the 8 by 8 bitmap. Drawn at 16 by 16 it doubles to 8 by
  // 8, starting 4 pixels inside a picture that is itself centred at (12, 7).
  for (int i = 2; i < 6; ++i)
    for (int j = 2; j < 6; ++j) bitmap.setPixelColor(i, j, Qt::darkGreen);
  ASSERT_TRUE(button.SetMappedBitmap(bitmap, 16, 16, Qt::magenta, true));
  EXPECT_TRUE(BoxOf(button, Qt::magenta).isNull());
  EXPECT_EQ(BoxOf(button, Qt::darkGreen), QRect(12 + 4, 7 + 4, 8, 8));

  // A failed load returns false and leaves the earlier bitmap in place, so the button does not go
  // blank.
  EXPECT_FALSE(button.SetIcon(QStringLiteral("/nonexistent/icon.png"), 16, 16));
  EXPECT_FALSE(button.HasIcon());
  EXPECT_TRUE(button.HasBitmap());
  EXPECT_EQ(BoxOf(button, Qt::darkGreen), QRect(16, 11, 8, 8));

  ASSERT_TRUE(button.SetBitmap(bitmap, 16, 16));  // not mapped: the colour stays
  EXPECT_FALSE(BoxOf(button, Qt::magenta).isNull());
}

TEST(ImageButton, SetImageGapGivesThePreviousGap) {
  CImageButton button;
  EXPECT_EQ(button.SetImageGap(0), 8);
  EXPECT_EQ(button.SetImageGap(2), 0);
}

TEST(ImageButton, FixedIconAndCaptionPointsAndTheDefaultButton) {
  CImageButton button;
  button.resize(40, 30);
  ASSERT_TRUE(button.SetIcon(Solid(Qt::red, 8), 8, 8));
  // (-1, 5): centred across, five pixels from the top; each setter returns the point before it.
  EXPECT_EQ(button.SetIconPos(-1, 5), QPoint());
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(16, 5, 8, 8));
  EXPECT_EQ(button.SetIconPos(2, -1), QPoint(-1, 5));
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(2, 11, 8, 8));
  EXPECT_EQ(button.SetTextPos(3, 4), QPoint());
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(2, 11, 8, 8)) << "the caption's point leaves the icon where it is";
  // Setting a gap drops the fixed points: the icon returns to (40 - 8) / 2 = 16 and (30 - 8) / 2 =
  // 11.
  button.SetImageGap(3);  // back to the automatic layout
  EXPECT_EQ(BoxOf(button, Qt::red), QRect(16, 11, 8, 8));

  // The default button whatever the frame flag says.
  EXPECT_FALSE(button.SetDefault(true));
  EXPECT_TRUE(button.isDefault());
  EXPECT_TRUE(button.SetDefault(false));
  EXPECT_TRUE(button.isDefault());
  EXPECT_NE(button.grab().toImage().pixelColor(0, 0), QColor(Qt::black)) << "no frame";

  // An icon above its caption: Show All's 16-pixel icon and a caption moved 5 pixels right.
  const IconAboveCaption show = PlaceIconAboveCaption(QSize(80, 50), QSize(40, 14), 16, 5);
  // Icon, a space of 2 and caption are centred as one block: (50 - 16 - 2 - 14) / 2 = 9, and the
  // caption follows at 9 + 16 + 2 = 27. The shift of 5 moves only the caption, from 20 to 25. With
  // a 24 pixel icon the block starts at 5 and the caption at 31.
  EXPECT_EQ(show.icon, QPoint(32, 9));
  EXPECT_EQ(show.caption, QPoint(25, 27));
  EXPECT_EQ(PlaceIconAboveCaption(QSize(80, 50), QSize(40, 14), 24).caption, QPoint(20, 31));
}
