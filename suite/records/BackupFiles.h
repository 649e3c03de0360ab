#pragma once
// The files that go with a patient's or a physician's rows, named as they lie under a Patdata folder
// ("12.cas", "Media\\x-ray.jpg", "Reports\\3.rep"), and their copying between a data root and a backup folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/db/Database.h"

namespace suite {

class FileCopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The patient's case record, recorded case, media (plain names only) and reports.
std::vector<std::string> PatientFileNames(platform::db::Database& db, long regNo);
std::string ReportFileName(long rptId);
std::string PhysicianResumeName(long iddr);

// The files under a Patdata folder as one listing of it and of its Media and Reports folders gives them, so that
// whether a name of PatientFileNames is there costs no look-up of its own. Letter case is not compared.
class PatdataListing {
 public:
  explicit PatdataListing(const std::filesystem::path& patdata);
  bool Holds(const std::string& name) const { return m_names.count(Folded(name)) > 0; }

 private:
  static std::string Folded(std::string_view name);
  std::unordered_set<std::string> m_names;
};

// Creates the folder (and its parents) readable by its owner only when it is missing. Throws FileCopyError.
void MakeOwnerOnlyFolder(const std::filesystem::path& folder);
// Renames `from` over `to` and flushes the folder. Throws FileCopyError.
void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace suite
