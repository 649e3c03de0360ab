#include "platform/gui/GeneratedPage.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/WebBrowser.h"

namespace platform {

bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure) {
  try {
    AtomicWriteFile(page, html);
  } catch (const std::exception&) {
    browser.ShowEmpty();
    Prompt(failure, PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  browser.Navigate(page.string());
  return true;
}

}  // namespace platform
