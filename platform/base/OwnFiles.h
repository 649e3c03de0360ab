#pragma once
// The files a program reads (its data, its settings, the case package it runs in): no Save of a text the user
// writes replaces one of them. While it runs the program installs one rule that names them; every Save of a
// text asks it before writing, and refuses with the file's name.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The program's own file a save would replace: its name as it is there, and the place it belongs to ("the case
// package", "the data folder", ...). An empty name: the file is none of the program's.
struct OwnFile {
  std::string name;
  std::string place;
};
using OwnFileRule = std::function<OwnFile(const std::filesystem::path& target)>;

// Installs the program's rule while it lives; `program` names the program in the refusal. Where two programs run
// in one process (tests), a save refused by either is refused.
class OwnFileRuleRegistration {
 public:
  OwnFileRuleRegistration(std::string program, OwnFileRule rule);
  ~OwnFileRuleRegistration();
  OwnFileRuleRegistration(const OwnFileRuleRegistration&) = delete;
  OwnFileRuleRegistration& operator=(const OwnFileRuleRegistration&) = delete;
};

// Whether a save of a text to `target` must not go ahead, because it would replace one of the program's own
// files: true after saying which one. False when no rule is installed.
bool RefusedAsOwnFile(const std::filesystem::path& target);

// The name of the file that a save to `target` would write in `folder` or in a folder under it, through links and
// letter case aside (the data is found without regard to letter case), whether a file stands there yet or not;
// empty when it writes none there.
std::string FileUnderFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

// The rule of a program over a data root: the files the programs of the suite read under the data root and under
// the settings folder (the programs share both), by the names the programs read, whether a file stands there yet
// or not; a file of the user's own saved there under another name is none of them.
// `dataRoot` is asked each time, as it may change while the program runs.
OwnFileRule DataRootFiles(std::function<std::filesystem::path()> dataRoot);

}  // namespace platform
