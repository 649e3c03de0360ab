#include "platform/base/OwnFiles.h"

#include <algorithm>
#include <mutex>
#include <string_view>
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

namespace {

// The files the programs read under a folder, as patterns of their paths there: parts separated by '/', letter
// case aside; '*' stands for any run of characters within a name, and a part "**" for any number of folders
// (none too).
using OwnFilePatterns = std::vector<std::string>;

// The path of the file a save to `target` would write, as its parts under `folder` (the last one the file's name,
// spelled as it is there when a file stands there already); empty when the target lies outside `folder`. A file or
// folders still to be made count as much as the ones that stand: the programs would read them once written.
std::vector<std::string> PathUnderFolder(const fs::path& folder, const fs::path& target) {
  const FileIdentity own = IdentityOf(folder, true);
  if (!own.Known()) return {};
  const fs::path file = LinkedFileOf(target);
  const std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..") return {};
  // The nearest folder on the way that stands, as the system resolves it; the folders after it are still to be
  // made (the system takes no "." or ".." after a folder that is not there, and neither does this).
  std::vector<std::string> toMake;
  std::error_code ec;
  fs::path standing = FolderOf(file), in;
  while ((in = fs::canonical(standing, ec)), ec) {
    const std::string part = standing.filename().string();
    if (part.empty() || part == "." || part == "..") return {};
    toMake.insert(toMake.begin(), part);
    standing = FolderOf(standing);
  }
  std::vector<std::string> parts;
  for (fs::path p = in; IdentityOf(p, true) != own; p = p.parent_path()) {
    if (p == p.parent_path()) return {};
    parts.insert(parts.begin(), p.filename().string());
  }
  parts.insert(parts.end(), toMake.begin(), toMake.end());
  parts.push_back(name);
  if (toMake.empty() && !fs::exists(fs::symlink_status(in / name, ec)))
    for (const fs::directory_entry& entry : fs::directory_iterator(in, ec))
      if (EqualsNoCase(entry.path().filename().string(), name)) {
        parts.back() = entry.path().filename().string();
        break;
      }
  return parts;
}

bool NameMatches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*')
    return NameMatches(pattern.substr(1), name) || (!name.empty() && NameMatches(pattern, name.substr(1)));
  return !name.empty() && AsciiLower(pattern.front()) == AsciiLower(name.front()) &&
         NameMatches(pattern.substr(1), name.substr(1));
}

// Parts of `pattern` from `p` on against parts of `path` from `q` on; "**" takes folders only, never the name.
bool PartsMatch(const std::vector<std::string_view>& pattern, std::size_t p, const std::vector<std::string>& path,
                std::size_t q) {
  if (p == pattern.size()) return q == path.size();
  if (pattern[p] == "**")
    return PartsMatch(pattern, p + 1, path, q) || (q + 1 < path.size() && PartsMatch(pattern, p, path, q + 1));
  return q < path.size() && NameMatches(pattern[p], path[q]) && PartsMatch(pattern, p + 1, path, q + 1);
}

std::vector<std::string_view> PatternParts(std::string_view pattern) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t slash = pattern.find('/', from);
    parts.push_back(pattern.substr(from, slash - from));
    if (slash == std::string_view::npos) return parts;
    from = slash + 1;
  }
}

// Whether `path`, a file's path under a folder as its parts, matches one of `patterns`.
bool MatchesOwnFile(const OwnFilePatterns& patterns, const std::vector<std::string>& path) {
  return !path.empty() && std::any_of(patterns.begin(), patterns.end(), [&path](const std::string& pattern) {
    return PartsMatch(PatternParts(pattern), 0, path, 0);
  });
}

std::string OwnFileUnderFolder(const fs::path& folder, const fs::path& target, const OwnFilePatterns& patterns) {
  const std::vector<std::string> path = PathUnderFolder(folder, target);
  return MatchesOwnFile(patterns, path) ? path.back() : std::string();
}

// What the programs name and read under the data root: a file of the user's own saved beside them matches none.
const OwnFilePatterns& SuiteDataRootFiles() {
  static const OwnFilePatterns files = [] {
    OwnFilePatterns own = {
        // Locks, temporaries, journals and set-aside copies beside the files they serve.
        "**/*.lock", "**/.*", "**/.*/**/*", "**/*.journal",
        // At the top: help, programs, the quotes and the element tables.
        "*.chm", "*.exe", "Tips.tip", "lanth.txt", "period.txt", "othergrp.txt", "rep.txt",
        // Remedy tables and pictures, kingdom tables, saved picks, selections and toolbars.
        "datfile/*.dat", "datfile/*.idx", "datfile/*.ndx", "datfile/*.sym", "datfile/fulldrug.txt",
        "datfile/DrgMark.txt",
        // Repertory books (four files a chapter, user repertories among them), the word index and its postings,
        // the book and chapter lists, comparisons and saved extracts.
        "repdata/**/*.sec", "repdata/**/*.new", "repdata/**/*.ndx", "repdata/**/*.sym", "repdata/*.hdr",
        "repdata/*.idx", "repdata/*.sdx", "repdata/*.cdx", "repdata/CompFile.txt", "repdata/SaveExtract.txt",
        "repdata/crosdesc.txt", "repdata/filedesc.txt", "repdata/fnamemap.txt", "repdata/rep-syno.txt",
        "repdata/rep-simi.txt", "repdata/Combsym/Reference.txt", "repdata/User/User.txt",
        // Cross references and word meanings.
        "Crosref/*.src", "Crosref/*.ndx", "Crosref/*.xrf", "Crosref/*.dat", "Crosref/AmxEng.txt",
        // Materia medica and library books, each folder with its topic offsets, index and lists.
        "*/*.mat", "*/*.ndx", "*/*.idx", "*/*.sdx", "*/*.cdx", "*/fnamemap.txt", "*/filedesc.txt",
        "*/FullProp.txt", "*/fullnameNew.txt",
        // The pages made for the HTML views, with what they show.
        "MetMad/**/*.htm", "MetMad/**/*.html", "MetMad/**/*.js", "MetMad/**/*.dat", "MetMad/**/*.jpg",
        "MetMad/**/*.png",
        // Evaluations, instruction sheets, report templates, tables of a dBase import.
        "iipresc/*.txt", "iipresc/*.dat", "patins/*/*.txt", "patins/*/*.dat", "reports/*.tpl", "**/*.dbf",
        // A case package being gathered.
        "tempLumetra*/*"};
    // The patients (database, case files, media, reports), and the same in the backup of them.
    for (const char* prefix : {"", "Backup/"})
      for (const char* file : {"Patdata/Patdata.db*", "Patdata/*.rsy", "Patdata/*.cas", "Patdata/*.flw",
                               "Patdata/*.dat", "Patdata/Media/*", "Patdata/Reports/*.rep", "Patdata/Reports/*.res"})
        own.push_back(std::string(prefix) + file);
    return own;
  }();
  return files;
}

// The settings files, Lumetra's profile and the programs' instance locks.
const OwnFilePatterns& SuiteSettingsFiles() {
  static const OwnFilePatterns files = {"*.ini", "*.lock", "**/.*"};
  return files;
}

}  // namespace

std::string FileUnderFolder(const fs::path& folder, const fs::path& target) {
  const std::vector<std::string> path = PathUnderFolder(folder, target);
  return path.empty() ? std::string() : path.back();
}

OwnFileRule DataRootFiles(std::function<fs::path()> dataRoot) {
  return [dataRoot = std::move(dataRoot)](const fs::path& target) -> OwnFile {
    const fs::path root = dataRoot();
    if (std::string name = root.empty() ? std::string() : OwnFileUnderFolder(root, target, SuiteDataRootFiles());
        !name.empty())
      return {std::move(name), "the data folder"};
    if (std::string name = OwnFileUnderFolder(ConfigDir(), target, SuiteSettingsFiles()); !name.empty())
      return {std::move(name), "the settings folder"};
    return {};
  };
}

}  // namespace platform
