/*
 * Works out which files belong to a patient or physician, lists what a Patdata folder holds, and
 * creates folders and moves files into place. File names and listing entries share one form,
 * relative with a backslash after the subfolder, so that Holds can match them. Failures to create
 * or rename become FileCopyError with a text fit for the user.
 */
#include "suite/records/BackupFiles.h"

#include "suite/records/MediaLists.h"
#include "suite/records/RecordDeletion.h"
#include "suite/patients/PatientDetailsRules.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/Text.h"

namespace suite {

// The names come from the number and the database rows alone; whether a file exists is not looked
// at.
std::vector<std::string> PatientFileNames(platform::db::Database& db, long regNo) {
  const std::string stem = suite::CaseFileRegno(std::to_string(regNo));
  std::vector<std::string> names{stem + ".cas", stem + ".rsy"};
  for (const std::string& listed : MediaNamesOf(db, regNo))
    if (const MediaName media(listed); media.Plain()) names.push_back(MediaPlace(media));
  for (long rptId : ReportIdsOf(db, regNo)) names.push_back(ReportFileName(rptId));
  return names;
}

std::string ReportFileName(long rptId) { return "Reports\\" + std::to_string(rptId) + ".rep"; }
std::string PhysicianResumeName(long iddr) { return "Reports\\" + std::to_string(iddr) + ".res"; }

PatdataListing::PatdataListing(const std::filesystem::path& patdata) {
  for (const char* sub : {"", "Media", "Reports"}) {
    const std::filesystem::path folder = *sub ? platform::ResolveDataPath(patdata, sub) : patdata;
    const std::string prefix = *sub ? std::string(sub) + "\\" : "";
    std::error_code ec;
    // With `ec` given, a folder that is missing or cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      m_names.insert(Folded(prefix + entry.path().filename().string()));
  }
}

std::string PatdataListing::Folded(std::string_view name) { return platform::AsciiLowerCopy(name); }

void MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
  try {
    // The platform:: prefix is needed: without it the function would call itself.
    platform::MakeOwnerOnlyFolder(folder);
  } catch (const platform::IoError& e) {
    const std::string why = e.Details().empty() ? "" : "\n" + e.Details();
    throw FileCopyError("Unable to create the folder:\n" + folder.string() + why);
  }
}

void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw FileCopyError("Unable to write the file:\n" + to.string());
  // The flush follows the rename because it is the changed folder entry that has to reach the
  // disk.
  platform::SyncFolderOf(to);
}

}  // namespace suite
