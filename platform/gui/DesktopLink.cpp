/*
 * Passes an address to a replaceable handler, but only after its scheme has matched one of three;
 * a file: address, for instance, returns false without the handler being called.
 */
#include "platform/gui/DesktopLink.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/gui/HtmlLinks.h"

namespace platform {
namespace {

bool OpenWithDesktop(const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

DesktopLinkHandler& CurrentHandler() {
  static DesktopLinkHandler handler = OpenWithDesktop;
  return handler;
}

}  // namespace

bool OpenDesktopLink(const std::string& url) {
  std::string scheme = AddressScheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  return CurrentHandler()(url);
}

void SetDesktopLinkHandler(DesktopLinkHandler handler) {
  // An empty function is swapped for the default, because calling an empty std::function throws.
  CurrentHandler() = handler ? std::move(handler) : OpenWithDesktop;
}

}  // namespace platform
