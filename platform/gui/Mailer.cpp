/*
 * Cuts the list at each semicolon and trims the pieces, so "a; ;b" gives "a" and "b".
 */
#include "platform/gui/Mailer.h"

#include "platform/base/Text.h"

namespace platform {

std::vector<std::string> SplitRecipients(std::string_view list) {
  std::vector<std::string> recipients;
  while (true) {
    const std::size_t semicolon = list.find(';');
    // Without a semicolon, npos as the length takes the whole rest.
    std::string address = Trim(list.substr(0, semicolon));
    if (!address.empty()) recipients.push_back(std::move(address));
    if (semicolon == std::string_view::npos) return recipients;
    list.remove_prefix(semicolon + 1);
  }
}

}  // namespace platform
