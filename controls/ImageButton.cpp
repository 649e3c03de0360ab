/*
 * Draws a push button with an image, a caption and a classic bevel, and works out its layout and
 * size hints. LayoutInput gathers the button's present state into one structure; LayOutImageButton
 * turns it into positions for painting, and ImageButtonContentSize into a least size for the
 * hints, so both work from the same values. The image is either an icon or a bitmap, and setting
 * one successfully drops the other. Setters that affect the size call updateGeometry as well as
 * update.
 */
#include "controls/ImageButton.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>

namespace controls {

namespace {

// The disabled look: the image's shape (every pixel that is neither transparent nor white) drawn in the
// light colour one pixel down and right, and in the shadow colour on top.
QImage Embossed(const QImage& source, QColor light, QColor shadow) {
  QImage shape(source.size(), QImage::Format_ARGB32);
  shape.fill(Qt::transparent);
  QImage src = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      const QRgb p = src.pixel(x, y);
      // Only the alpha of this mask matters, since its black is replaced by the tint later. Pixels
      // under half opacity count as transparent.
      if (qAlpha(p) >= 128 && (p & 0xFFFFFF) != 0xFFFFFF) shape.setPixel(x, y, 0xFF000000);
    }
  }
  // One pixel larger each way, to hold the light copy that is drawn at (1, 1).
  QImage out(source.width() + 1, source.height() + 1, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  QPainter p(&out);
  auto tinted = [&shape](QColor colour) {
    QImage t = shape;
    QPainter tp(&t);
    // SourceIn keeps the mask's alpha and takes the colour from the fill, so only the shape gets
    // tinted.
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tp.fillRect(t.rect(), colour);
    return t;
  };
  p.drawImage(1, 1, tinted(light));
  p.drawImage(0, 0, tinted(shadow));
  return out;
}

QImage Mapped(const QImage& source, QColor from, QColor to) {
  QImage out = source.convertToFormat(QImage::Format_ARGB32);
  // Alpha is left out of the comparison, and a replaced pixel becomes opaque because rgb() carries
  // full alpha.
  const QRgb f = from.rgb() & 0xFFFFFF;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if ((out.pixel(x, y) & 0xFFFFFF) == f) out.setPixel(x, y, to.rgb());
  return out;
}

}  // namespace

ImageButtonLayout LayOutImageButton(const ImageButtonLayoutInput& in) {
  ImageButtonLayout out;
  // The default frame takes one pixel on each side, so the bevel and what is centred in it move
  // inwards.
  out.work = in.defaultFrame ? in.item.adjusted(1, 1, -1, -1) : in.item;
  const QRect& work = out.work;
  const int offset = in.pressed ? 1 : 0;
  const bool hasCaption = in.caption.width() > 0;

  if (in.autoLayout) {
    // An image beside a caption starts at the left margin; one without a caption is centred.
    const int x = hasCaption ? work.left() + in.margin : work.left() + ((work.width() - in.image.width()) >> 1);
    out.image = QPoint(x, work.top() + ((work.height() - in.image.height()) >> 1));
    int cx;
    if (in.hasImage) {
      // Centres the caption in the space right of the image. With item width 120, gap 8, image 16,
      // margin 4 and caption 60, 32 pixels are free and the caption starts at 28 + 16 = 44. At
      // width 80 the result would be negative; the limit of 0 keeps the caption at 28, clear of
      // the image.
      const int free = std::max(0, in.item.width() - in.gap - in.image.width() - in.margin - in.caption.width());
      cx = in.item.left() + in.gap + in.image.width() + in.margin + free / 2;
    } else {
      cx = work.left() + ((work.width() - in.caption.width()) >> 1);
    }
    out.caption = QPoint(cx, work.top() + ((work.height() - in.caption.height()) >> 1) - 1);
  } else {
    // The axes are handled separately: (-1, 5) for an image 20 wide in a button 100 wide gives
    // (40, 5). Centring here uses the whole button, not the area inside the default frame.
    auto centred = [&in](QPoint at, QSize size) {
      if (at.x() == -1) at.setX(in.item.left() + ((in.item.width() - size.width()) >> 1));
      if (at.y() == -1) at.setY(in.item.top() + ((in.item.height() - size.height()) >> 1));
      return at;
    };
    out.image = centred(in.fixedImage, in.image);
    out.caption = centred(in.fixedCaption, in.caption);
  }
  // The pressed shift comes last, so it applies to automatic and fixed positions alike.
  out.image += QPoint(offset, offset);
  out.caption += QPoint(offset, offset);

  const int side = std::min(work.width(), work.height());
  // Small buttons get a smaller inset so that the focus rectangle does not collapse: a side of 16
  // or more gives 3, 10 gives 2 and 3 gives 0.
  const int inset = side >= 16 ? 3 : side / 4;
  out.focus = work.adjusted(inset, inset, -inset, -inset);
  return out;
}

// For gap 8, image 16, margin 4 and caption 60 the width is 8 + 16 + 12 + 60 = 96.
// LayOutImageButton then has 8 pixels free and puts the caption at 32, which leaves 4 on its
// right. This sum and the one there must change together.
QSize ImageButtonContentSize(const ImageButtonLayoutInput& in) {
  // Fixed positions give an invalid size, which leaves QPushButton's own hint unchanged in
  // expandedTo.
  if (!in.autoLayout) return {};
  const int height = std::max(in.hasImage ? in.image.height() : 0, in.caption.height()) + 2 * in.margin;
  if (!in.hasImage) return {in.caption.width() + 2 * in.margin, height};
  if (in.caption.width() == 0) return {in.image.width() + 2 * in.margin, height};
  // The caption is centred in what is left right of the image: room for a margin on both of its sides.
  return {in.gap + in.image.width() + 3 * in.margin + in.caption.width(), height};
}

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent) {}

CImageButton::CImageButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

bool CImageButton::SetIcon(const QString& file, int width, int height) {
  QPixmap icon;
  // An empty name or an unreadable file leaves the pixmap null, and the overload below then clears
  // the icon.
  if (!file.isEmpty()) icon = QIcon(file).pixmap(width, height);
  return SetIcon(icon, width, height);
}

bool CImageButton::SetIcon(const QPixmap& icon, int width, int height) {
  if (icon.isNull()) {
    icon_ = QPixmap();
    return false;
  }
  // QIcon does not scale images up, so the pixmap may be smaller than asked for; this brings it to
  // the exact size, without keeping its proportions.
  icon_ = icon.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  imageSize_ = QSize(width, height);
  // HasBitmap and the layout go by the normal copy alone, so the disabled copy may stay.
  normal_ = QImage();
  updateGeometry();
  update();
  return true;
}

bool CImageButton::SetMappedBitmap(const QString& file, int width, int height, QColor colour, bool map) {
  return SetMappedBitmap(QImage(file), width, height, colour, map);
}

bool CImageButton::SetMappedBitmap(const QImage& bitmap, int width, int height, QColor colour, bool map) {
  // Rejects bad input before anything is changed, so the previous image stays in use.
  if (bitmap.isNull() || width <= 0 || height <= 0) return false;
  // The face colour is read from the palette now; a later palette change does not recolour the
  // stored copy.
  QImage normal = map ? Mapped(bitmap, colour, palette().color(QPalette::Button)) : bitmap;
  QImage disabled = map ? Mapped(bitmap, colour, Qt::white) : bitmap;
  // Fast scaling invents no blended colours. Smooth scaling would mix white with its neighbours,
  // and Embossed, which drops only exact white, would then draw those pixels as part of the shape.
  normal_ = normal.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  disabled_ = disabled.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  imageSize_ = QSize(width, height);
  // DrawImage prefers an icon, so the bitmap would stay hidden if one were kept.
  icon_ = QPixmap();
  updateGeometry();
  update();
  return true;
}

int CImageButton::SetImageGap(int gap) {
  const int previous = gap_;
  gap_ = gap;
  autoLayout_ = true;
  updateGeometry();
  update();
  return previous;
}

void CImageButton::SetFixedPositions(QPoint image, QPoint caption) {
  fixedImage_ = image;
  fixedCaption_ = caption;
  autoLayout_ = false;
  updateGeometry();
  update();
}

// The caption goes to its stored fixed point too, even if the layout was automatic until now; that
// point is (0, 0) unless it was set before.
QPoint CImageButton::SetIconPos(int x, int y) {
  const QPoint previous = fixedImage_;
  SetFixedPositions(QPoint(x, y), fixedCaption_);
  return previous;
}

QPoint CImageButton::SetTextPos(int x, int y) {
  const QPoint previous = fixedCaption_;
  SetFixedPositions(fixedImage_, QPoint(x, y));
  return previous;
}

bool CImageButton::SetDefault(bool frame) {
  const bool previous = defaultFrame_;
  setDefault(true);
  SetDefaultFrame(frame);
  return previous;
}

// With client 100 x 60, caption 40 x 14 and icon 32, the icon goes to (34, 6) and the caption to
// (30, 40). The shift is doubled inside the halving so that it counts in full: 5 moves the caption
// to 35.
IconAboveCaption PlaceIconAboveCaption(QSize client, QSize caption, int icon, int captionShift) {
  IconAboveCaption out;
  out.icon = QPoint((client.width() - icon) / 2, (client.height() - caption.height() - icon - 2) / 2);
  out.caption = QPoint((client.width() - caption.width() + 2 * captionShift) / 2, out.icon.y() + icon + 2);
  return out;
}

void CImageButton::SetCornerMark(bool on, QColor colour) {
  cornerMark_ = on;
  cornerColour_ = colour;
  update();
}

void CImageButton::SetDefaultFrame(bool on) {
  defaultFrame_ = on;
  update();
}

ImageButtonLayoutInput CImageButton::LayoutInput(const QRect& item) const {
  ImageButtonLayoutInput in;
  in.item = item;
  in.defaultFrame = defaultFrame_;
  in.pressed = isDown();
  in.autoLayout = autoLayout_;
  in.hasImage = !icon_.isNull() || !normal_.isNull();
  in.image = imageSize_;
  // Measured with the same mnemonic flag that DrawCaption uses, so the ampersand marking a
  // shortcut adds no width.
  in.caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
  in.margin = margin_;
  in.gap = gap_;
  in.fixedImage = fixedImage_;
  in.fixedCaption = fixedCaption_;
  return in;
}

QSize CImageButton::sizeHint() const {
  // Takes the larger value on each axis. The rectangle passed in has no effect on the content
  // size, so the hint does not depend on the button's present size.
  return QPushButton::sizeHint().expandedTo(ImageButtonContentSize(LayoutInput(rect())));
}

QSize CImageButton::minimumSizeHint() const {
  return QPushButton::minimumSizeHint().expandedTo(ImageButtonContentSize(LayoutInput(rect())));
}

void CImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool pressed = isDown();
  const bool disabled = !isEnabled();
  const ImageButtonLayoutInput in = LayoutInput(rect());
  const bool hasImage = in.hasImage;
  const ImageButtonLayout layout = LayOutImageButton(in);

  if (defaultFrame_) {
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced to keep it inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The frame must come first, because it fills the whole work area and would cover the other
  // parts.
  DrawFrame(painter, layout.work, pressed);
  // The mark is not part of the computed layout, so it gets its pressed shift here; image and
  // caption already have theirs.
  if (cornerMark_) DrawCornerMark(painter, layout.work, pressed ? 1 : 0);
  if (hasImage) DrawImage(painter, layout.image, disabled);
  if (!text().isEmpty()) DrawCaption(painter, QRect(layout.caption, in.caption), layout.work, disabled);
  if (!disabled && hasFocus()) {
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    // Dash lengths are in pen widths, so this gives one pixel on and one off.
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.focus.adjusted(0, 0, -1, -1));
  }
}

// The classic push-button bevel: raised, or sunken while pressed.
void CImageButton::DrawFrame(QPainter& painter, const QRect& work, bool pressed) const {
  const QPalette& pal = palette();
  painter.fillRect(work, pal.color(QPalette::Button));
  auto bevel = [&painter](const QRect& r, QColor topLeft, QColor bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the top-right and bottom-left corners, which both pairs of lines share,
    // take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  };
  const QRect outer = work;
  const QRect inner = work.adjusted(1, 1, -1, -1);
  if (pressed) {
    bevel(outer, pal.color(QPalette::Shadow), pal.color(QPalette::Light));
    bevel(inner, pal.color(QPalette::Dark), pal.color(QPalette::Midlight));
  } else {
    bevel(outer, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    bevel(inner, pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
  }
}

// Eight rows from one pixel inside the top-left corner, 7 px long and one shorter on each row down.
void CImageButton::DrawCornerMark(QPainter& painter, const QRect& work, int offset) const {
  painter.setPen(cornerColour_);
  const int x = work.left() + 1 + offset;
  const int y = work.top() + 1 + offset;
  for (int row = 0; row < 8; ++row) {
    const int length = 7 - row;
    // Both ends of a line are drawn, hence the - 1: row 0 covers x to x + 6. Row 7 has length 0
    // and is skipped.
    if (length > 0) painter.drawLine(x, y + row, x + length - 1, y + row);
  }
}

void CImageButton::DrawImage(QPainter& painter, QPoint at, bool disabled) const {
  const QPalette& pal = palette();
  if (!icon_.isNull()) {
    if (disabled)
      painter.drawImage(at, Embossed(icon_.toImage(), pal.color(QPalette::Light), pal.color(QPalette::Dark)));
    else
      painter.drawPixmap(at, icon_);
    return;
  }
  // The disabled copy has its mapped colour turned white, so that background drops out of the
  // embossed shape.
  if (disabled)
    painter.drawImage(at, Embossed(disabled_, pal.color(QPalette::Light), pal.color(QPalette::Dark)));
  else
    painter.drawImage(at, normal_);
}

void CImageButton::DrawCaption(QPainter& painter, const QRect& box, const QRect& clip, bool disabled) const {
  painter.save();
  // Keeps a long caption inside the work area. The save and restore around it lift the clip again
  // before the focus rectangle is drawn.
  painter.setClipRect(clip);
  // Widening the box to the clip's width keeps the text from being cut at its measured extent; it
  // is left-aligned, so it does not move.
  const QRect wide(box.topLeft(), QSize(std::max(box.width(), clip.width()), box.height()));
  const int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
  if (disabled) {
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(wide.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::Dark));
  } else {
    painter.setPen(palette().color(QPalette::ButtonText));
  }
  painter.drawText(wide, flags, text());
  painter.restore();
}

}  // namespace controls
