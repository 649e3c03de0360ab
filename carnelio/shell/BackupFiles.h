#pragma once
// The files that go with a patient's or a physician's rows, named as they lie under a Patdata folder
// ("12.cas", "Media\\x-ray.jpg", "Reports\\3.rep"), and their copying between a data root and a backup folder.
// A copy is written beside its place and renamed into it, so a file is either the old one or the whole new one.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"

namespace carnelio {

class FileCopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The patient's case record, recorded case, media (plain names only) and reports.
std::vector<std::string> PatientFileNames(platform::db::Database& db, long regNo);
std::string ReportFileName(long rptId);
std::string PhysicianResumeName(long iddr);

// Creates the folder (and its parents) readable by its owner only when it is missing. Throws FileCopyError.
void MakeOwnerOnlyFolder(const std::filesystem::path& folder);
// Renames `from` over `to` and flushes the folder. Throws FileCopyError.
void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Files copied beside their places and then put in them, so that either every file is new or every file is as it
// was. Place() puts the copies in their places and sets the files they replace aside; Keep() then drops those.
// Without Keep() (a failure after Place(), or in it) every file is put back as it was and the copies are removed.
class StagedFiles {
 public:
  StagedFiles(std::filesystem::path from, std::filesystem::path to) : m_from(std::move(from)), m_to(std::move(to)) {}
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Copies `name` under the source folder, when it exists, next to `as` under the target folder.
  void Stage(const std::string& name, const std::string& as);
  // Throws FileCopyError; a place that holds a folder is not replaced.
  void Place();
  void Keep();

 private:
  struct Entry {
    std::filesystem::path copy, place, aside;
    bool setAside = false;  // the file that was in the place lies at `aside`
    bool placed = false;    // the copy lies in the place
  };
  void PutBack();

  std::filesystem::path m_from, m_to;
  std::vector<Entry> m_staged;
};

}  // namespace carnelio
