#include "platform/gui/InstanceGuard.h"

#include "platform/base/Prompt.h"

namespace platform {

bool CInstanceGuard::Init(const std::string& title, const std::filesystem::path& lockFolder, bool& otherInstance) {
  const std::string programTitle = title.substr(0, title.find('\n'));
  m_className = programTitle + " Class";
  m_instance = std::make_unique<platform::SingleInstance>(QString::fromStdString(m_className), lockFolder);
  if (m_instance->TryLock()) return true;
  if (m_instance->LockUnusable()) {
    platform::Prompt("Failed to register window class!", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  // From here on another instance runs: a start that ends here leaves the settings to it.
  otherInstance = true;
  // The other instance is still starting or already ending: this start ends without a word.
  if (!m_instance->OtherServes()) return false;
  platform::PromptRequest ask;
  ask.text = programTitle + " already running.\n Do you want to start new one?";
  ask.buttons = platform::PromptButtons::YesNo;
  ask.icon = platform::PromptIcon::Information;
  ask.defaultButton = 1;
  if (platform::Prompt(ask) == platform::PromptAnswer::Yes) return true;
  m_instance->ActivateOther();
  return false;
}

void CInstanceGuard::ServeWindow(QWidget* mainWindow) {
  if (m_instance) m_instance->Serve(mainWindow);
}

bool CInstanceGuard::IsOnlyInstance() { return m_instance && m_instance->TryLock(); }

}  // namespace platform
