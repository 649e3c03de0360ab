#pragma once
// CImageButton: the push button of the dialogs and form views. It shows a small icon or bitmap, optionally
// beside its caption, and draws its own pressed (content 1 px right and down), disabled (embossed grey) and
// focus states, an optional default frame and an optional triangular corner mark.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace controls {

// Where the parts of an image button go; computed without drawing so that it can be checked directly.
struct ImageButtonLayoutInput {
  QRect item;  // the whole button
  bool defaultFrame = false;
  bool pressed = false;
  bool autoLayout = true;
  bool hasImage = false;
  QSize image;
  QSize caption;  // extent of the caption; width 0 when there is none
  int margin = 4;
  int gap = 8;
  QPoint fixedImage;    // used when autoLayout is off
  QPoint fixedCaption;  // used when autoLayout is off
};

struct ImageButtonLayout {
  QRect work;      // the frame's rectangle
  QPoint image;    // top-left of the image
  QPoint caption;  // top-left of the caption
  QRect focus;     // the focus rectangle
};

// With the automatic layout off, a fixed coordinate of -1 centres the image or the caption on that axis.
ImageButtonLayout LayOutImageButton(const ImageButtonLayoutInput& in);

// An icon of size `icon` above the caption of extent `caption`, both centred in a button client of size
// `client`, 2 pixels apart; `captionShift` moves the caption that many pixels right.
struct IconAboveCaption {
  QPoint icon, caption;
};
IconAboveCaption PlaceIconAboveCaption(QSize client, QSize caption, int icon, int captionShift = 0);
// The least size that shows the image and the whole caption as LayOutImageButton places them.
QSize ImageButtonContentSize(const ImageButtonLayoutInput& in);

class CImageButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CImageButton(QWidget* parent = nullptr);
  explicit CImageButton(const QString& caption, QWidget* parent = nullptr);

  // An icon from an image file or Qt resource, at width x height. Returns false when there is none; the
  // icon is then cleared and any bitmap stays in use.
  bool SetIcon(const QString& file, int width, int height);
  bool SetIcon(const QPixmap& icon, int width, int height);
  // A bitmap scaled to width x height. With `map`, the pixels of `colour` become the button face in the
  // normal copy and white in the disabled copy (white is the background of the embossed disabled look).
  bool SetMappedBitmap(const QString& file, int width, int height, QColor colour, bool map);
  bool SetMappedBitmap(const QImage& bitmap, int width, int height, QColor colour, bool map);
  bool SetBitmap(const QString& file, int width, int height) { return SetMappedBitmap(file, width, height, {}, false); }
  bool SetBitmap(const QImage& bitmap, int width, int height) {
    return SetMappedBitmap(bitmap, width, height, {}, false);
  }

  // Sets the image-caption gap and turns the automatic layout on; returns the previous gap.
  int SetImageGap(int gap);
  // Fixed top-left positions of image and caption; turns the automatic layout off.
  void SetFixedPositions(QPoint image, QPoint caption);
  // The icon's or the caption's fixed top-left alone (-1: centred on that axis); turns the automatic layout off
  // and returns the previous point.
  QPoint SetIconPos(int x, int y);
  QPoint SetTextPos(int x, int y);
  // Makes the button its dialog's default button whatever `frame` says, then draws the default frame or not;
  // returns the previous frame flag.
  bool SetDefault(bool frame);
  void SetCornerMark(bool on, QColor colour = Qt::red);
  void SetDefaultFrame(bool on);

  bool HasIcon() const { return !icon_.isNull(); }
  bool HasBitmap() const { return !normal_.isNull(); }

  // Wide enough for the image beside the whole caption.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawFrame(QPainter& painter, const QRect& work, bool pressed) const;
  void DrawCornerMark(QPainter& painter, const QRect& work, int offset) const;
  void DrawImage(QPainter& painter, QPoint at, bool disabled) const;
  void DrawCaption(QPainter& painter, const QRect& box, const QRect& clip, bool disabled) const;
  ImageButtonLayoutInput LayoutInput(const QRect& item) const;

  bool autoLayout_ = true;
  QPoint fixedImage_;
  QPoint fixedCaption_;
  int margin_ = 4;
  int gap_ = 8;
  QPixmap icon_;
  QImage normal_;
  QImage disabled_;
  QSize imageSize_;
  bool cornerMark_ = false;
  QColor cornerColour_ = Qt::red;
  bool defaultFrame_ = false;
};

}  // namespace controls
