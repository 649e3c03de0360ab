#include "folvane/shell/FolvaneSettings.h"

#include "suite/dataroot/AppSettings.h"

namespace folvane {
namespace {

// Folders are read whole, whatever their length; only the other values keep the size of their buffer.
constexpr std::size_t kValueBuffer = 100;

std::string Get(const platform::ProfileFile& ini, std::string_view section, std::string_view key) {
  return ini.GetString(section, key, "NULL", kValueBuffer);
}

std::string Folder(const platform::ProfileFile& ini, std::string_view key) {
  return ini.GetString("PathForData", key, "NULL") + "\\";
}

int RecordSize(const platform::ProfileFile& ini, std::string_view key) {
  return suite::LeadingNumber(Get(ini, "IndexSize", key));
}

}  // namespace

FolvaneSettingsResult ReadFolvaneSettings(const platform::ProfileFile& ini, const std::string& programTitle) {
  FolvaneSettings s;
  s.dataRoot = Folder(ini, "path");
  s.dataRootMissing = s.dataRoot == "NULL\\";
  s.folders[kMatMedKind] = Folder(ini, kBookKinds[kMatMedKind].folderKey);
  // Larger record sizes are accepted here as for the other kinds; the word index checks the size it reads.
  s.recordSizes[kMatMedKind] = RecordSize(ini, kBookKinds[kMatMedKind].recordSizeKey);
  if (s.recordSizes[kMatMedKind] < kMinMatRecSize) return {std::nullopt, kCannotRunPrefix + programTitle + "."};
  for (std::size_t kind : kSettingsOrder) {
    s.folders[kind] = Folder(ini, kBookKinds[kind].folderKey);
    s.recordSizes[kind] = RecordSize(ini, kBookKinds[kind].recordSizeKey);
    if (s.recordSizes[kind] <= kMinMatRecSize) return {std::nullopt, kIndexFilesError};
  }
  return {std::move(s), {}};
}

bool SkipsStartupWindow(const platform::ProfileFile& ini) {
  return suite::LeadingNumber(ini.GetString("InitStart", "Startinit", "", 50)) != 0;
}

}  // namespace folvane
