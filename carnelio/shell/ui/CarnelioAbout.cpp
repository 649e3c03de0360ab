/*
 * Gathers the title, credits, links and picture source of an About box into one value.
 */
#include "carnelio/shell/ui/CarnelioAbout.h"

#include "carnelio/shell/AboutCredits.h"

namespace carnelio {

QImage CarnelioPicture(const std::string& name) {
  if (name != kCarnelioLogo) return {};
  return controls::DrawnLogo("Carnelio", QColor(120, 30, 40), QColor(255, 240, 225));
}

controls::AboutContent CarnelioAboutContent() {
  // CarnelioPicture is handed over as a function and not called here, so a picture is drawn when
  // it is asked for by name.
  return controls::AboutContent{.title = "About Carnelio",
                                .credits = CarnelioCredits(),
                                .picture = CarnelioPicture,
                                .webPage = kCarnelioWebPage,
                                .mail = kCarnelioMail,
                                .mailText = kCarnelioMailText};
}

}  // namespace carnelio
