#include "platform/base/OwnFiles.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The rules of the programs running in this process (a test may run two), each with its program's name.
struct InstalledRules {
  std::mutex lock;
  std::vector<std::pair<const OwnFileRuleRegistration*, std::pair<std::string, OwnFileRule>>> rules;
};

InstalledRules& Installed() {
  static InstalledRules installed;
  return installed;
}

}  // namespace

OwnFileRuleRegistration::OwnFileRuleRegistration(std::string program, OwnFileRule rule) {
  InstalledRules& installed = Installed();
  std::lock_guard hold(installed.lock);
  installed.rules.push_back({this, {std::move(program), std::move(rule)}});
}

OwnFileRuleRegistration::~OwnFileRuleRegistration() {
  InstalledRules& installed = Installed();
  std::lock_guard hold(installed.lock);
  std::erase_if(installed.rules, [this](const auto& r) { return r.first == this; });
}

bool RefusedAsOwnFile(const fs::path& target) {
  std::vector<std::pair<std::string, OwnFileRule>> rules;
  {
    InstalledRules& installed = Installed();
    std::lock_guard hold(installed.lock);
    for (const auto& r : installed.rules) rules.push_back(r.second);
  }
  for (const auto& [program, rule] : rules) {
    const OwnFile own = rule(target);
    if (own.name.empty()) continue;
    Prompt(own.name + " is a file of " + own.place + ", which " + program +
               " reads; nothing was saved. Save it under another name or in another folder.",
           PromptButtons::Ok, PromptIcon::Warning);
    return true;
  }
  return false;
}

std::string FileUnderFolder(const fs::path& folder, const fs::path& target) {
  std::error_code ec;
  const fs::path file = LinkedFileOf(target);
  // The folder the file would be written in, as the system resolves it; none there, nothing to replace.
  const fs::path in = fs::canonical(FolderOf(file), ec);
  const FileIdentity own = IdentityOf(folder, true);
  if (ec || !own.Known()) return {};
  bool under = false;
  for (fs::path p = in; !under; p = p.parent_path()) {
    under = IdentityOf(p, true) == own;
    if (p == p.parent_path()) break;
  }
  if (!under) return {};
  const std::string name = file.filename().string();
  for (const fs::directory_entry& entry : fs::directory_iterator(in, ec))
    if (EqualsNoCase(entry.path().filename().string(), name)) return entry.path().filename().string();
  return {};
}

OwnFileRule DataRootFiles(std::function<fs::path()> dataRoot) {
  return [dataRoot = std::move(dataRoot)](const fs::path& target) -> OwnFile {
    const fs::path root = dataRoot();
    if (std::string name = root.empty() ? std::string() : FileUnderFolder(root, target); !name.empty())
      return {std::move(name), "the data folder"};
    if (std::string name = FileUnderFolder(ConfigDir(), target); !name.empty())
      return {std::move(name), "the settings folder"};
    return {};
  };
}

}  // namespace platform
