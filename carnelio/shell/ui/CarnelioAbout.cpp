#include "carnelio/shell/ui/CarnelioAbout.h"

#include <QPainter>

#include "carnelio/shell/AboutCredits.h"

namespace carnelio {

QImage CarnelioPicture(const std::string& name) {
  if (name != kCarnelioLogo) return {};
  QImage image(240, 60, QImage::Format_RGB32);
  image.fill(QColor(120, 30, 40));
  QPainter p(&image);
  p.setPen(QColor(255, 240, 225));
  QFont f("Arial");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, "Carnelio");
  return image;
}

controls::AboutContent CarnelioAboutContent() {
  return controls::AboutContent{.title = "About Carnelio",
                                .credits = CarnelioCredits(),
                                .picture = CarnelioPicture,
                                .webPage = kCarnelioWebPage,
                                .mail = kCarnelioMail,
                                .mailText = kCarnelioMailText};
}

}  // namespace carnelio
