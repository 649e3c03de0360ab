#pragma once
// A path split into drive, folder, file name and extension: the folder keeps its trailing separator and the
// extension its leading "."; the drive is empty on this platform. "/data/tips.txt" gives "", "/data/", "tips"
// and ".txt".
#include <filesystem>
#include <string>

namespace lumetra {

class CSplitPath {
 public:
  explicit CSplitPath(const std::filesystem::path& path);

  const std::string& Drive() const { return drive_; }
  const std::string& Dir() const { return dir_; }
  const std::string& Fname() const { return fname_; }
  const std::string& Ext() const { return ext_; }

 private:
  std::string drive_, dir_, fname_, ext_;
};

}  // namespace lumetra
