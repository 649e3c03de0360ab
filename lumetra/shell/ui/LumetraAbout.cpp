/*
 * Puts together the About box's content; CreditPicture goes along as a function, so a picture is
 * drawn when asked for by name.
 */
#include "lumetra/shell/ui/LumetraAbout.h"

#include "lumetra/shell/AboutCredits.h"

namespace lumetra {

QImage CreditPicture(const std::string& name) {
  // The name must match exactly, letter case included.
  if (name != "IDB_BITMAP4") return {};
  return controls::DrawnLogo("Lumetra", QColor(40, 70, 140), QColor(250, 250, 255));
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
