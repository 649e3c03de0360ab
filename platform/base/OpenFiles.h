#pragma once
// The files of one folder that a reader uses again and again, each opened on first use and kept open, so that
// many reads at offsets cost no open each. Only plain file names (DataPath.h) are opened; letter case on disk
// does not matter. Safe to use from several threads: FileReader reads at offsets without a shared position.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/BinaryIO.h"

namespace platform {

class OpenFiles {
 public:
  explicit OpenFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The open file `name`; nullptr when `name` is not a plain file name or the file cannot be opened.
  const FileReader* Get(std::string_view name) const;

 private:
  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::unique_ptr<FileReader>> files_;  // by name in lower case
};

}  // namespace platform
