#pragma once
// What Folvane reads of "LumetraD.ini" at start-up: the data root, the folder and word-index record size of each
// book kind, and whether the start-up window is skipped. Folvane writes no setting at start or end.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "folvane/shell/BookKinds.h"
#include "suite/dataroot/MatMedOpening.h"
#include "platform/base/Profile.h"

namespace folvane {

inline constexpr const char* kIndexFilesError = "Error in index files";
// Followed by the program title and ".".
inline constexpr const char* kCannotRunPrefix = "Error in index files. Cannot run ";
// A missing [PathForData] path: start-up goes on on "NULL\", the file reads then fail with their own messages.
inline constexpr const char* kMissingDataRoot = "Error reading INI File";
inline constexpr int kMinMatRecSize = 25;

struct FolvaneSettings {
  std::string dataRoot;                             // [PathForData] path + "\"
  std::array<std::string, kBookKindCount> folders;  // each + "\", in kBookKinds order
  std::array<int, kBookKindCount> recordSizes{};    // in kBookKinds order
  bool dataRootMissing = false;
};

struct FolvaneSettingsResult {
  std::optional<FolvaneSettings> settings;
  std::string error;  // the message when start-up must end
};

FolvaneSettingsResult ReadFolvaneSettings(const platform::ProfileFile& ini, const std::string& programTitle);

// [InitStart] Startinit non-zero: the main window opens without the start-up window.
bool SkipsStartupWindow(const platform::ProfileFile& ini);

// A folder as the settings hold it ("...\matmed\") as a path of the file system, without its trailing separators.
inline std::filesystem::path SettingsFolderPath(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// Folvane's topic views: [Display] Type "HTML" in any letter case opens the HTML view, anything else (empty and
// unknown too) the text view.
inline constexpr suite::TopicViewKinds kFolvaneTopicViews{kTextViewKind, kHtmlViewKind, true};

}  // namespace folvane
