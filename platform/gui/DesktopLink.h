#pragma once
// Links that leave the program: http, https and mailto addresses go to the desktop's handler (the browser or
// mail program the user chose). Nothing else is handed out. Tests replace the handler.
#include <functional>
#include <string>

namespace platform {

using DesktopLinkHandler = std::function<bool(const std::string& url)>;

// Hands `url` to the handler when its scheme is http, https or mailto; false for any other address or when
// the handler fails.
bool OpenDesktopLink(const std::string& url);

// Replaces the handler (nullptr restores the desktop's).
void SetDesktopLinkHandler(DesktopLinkHandler handler);

}  // namespace platform
