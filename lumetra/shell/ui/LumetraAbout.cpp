#include "lumetra/shell/ui/LumetraAbout.h"

#include <QPainter>

#include "lumetra/shell/AboutCredits.h"

namespace lumetra {

QImage CreditPicture(const std::string& name) {
  if (name != "IDB_BITMAP4") return {};
  QImage image(240, 60, QImage::Format_RGB32);
  image.fill(QColor(40, 70, 140));
  QPainter p(&image);
  p.setPen(QColor(250, 250, 255));
  QFont f("Arial");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, "Lumetra");
  return image;
}

controls::AboutContent LumetraAboutContent() {
  return controls::AboutContent{.title = "About Kestrom Lumetra 8.0",
                                .credits = AboutCredits(),
                                .picture = CreditPicture,
                                .webPage = kProjectWebPage,
                                .mail = kProjectMail,
                                .mailText = "support@lumetra.example.org"};
}

}  // namespace lumetra
