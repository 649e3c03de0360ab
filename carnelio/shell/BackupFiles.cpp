#include "carnelio/shell/BackupFiles.h"

#include <sys/stat.h>

#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CRepInfoRS.h"
#include "carnelio/shell/RecordDeletion.h"
#include "lumetra/patients/PatientDetailsRules.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace carnelio {
namespace {

std::filesystem::path Under(const std::filesystem::path& folder, const std::string& name) {
  return platform::ResolveDataPath(folder, name);
}

// Copies `from` to a hidden file beside `place` and returns that file.
std::filesystem::path CopyBeside(const std::filesystem::path& from, const std::filesystem::path& place) {
  MakeOwnerOnlyFolder(place.parent_path());
  const std::filesystem::path copy = place.parent_path() / ("." + place.filename().string() + ".copy");
  try {
    platform::WriteFileSynced(copy, platform::ReadFileBytes(from), 0600);  // owner-only from the start
  } catch (const platform::IoError&) {
    throw FileCopyError("Unable to copy the file:\n" + from.string());
  }
  return copy;
}

}  // namespace

std::vector<std::string> PatientFileNames(platform::db::Database& db, long regNo) {
  const std::string stem = lumetra::CaseFileRegno(std::to_string(regNo));
  std::vector<std::string> names{stem + ".cas", stem + ".rsy"};
  if (std::optional<MoreInfoRecord> info = CMoreInfoRS(db).SelectByRegNo(regNo))
    for (const std::string& media : MediaNames(info->sound, info->video, info->image))
      if (platform::IsPlainFileName(media)) names.push_back("Media\\" + media);
  for (const ReportRecord& report : CRepInfoRS(db).Select(regNo)) names.push_back(ReportFileName(report.rptId));
  return names;
}

std::string ReportFileName(long rptId) { return "Reports\\" + std::to_string(rptId) + ".rep"; }
std::string PhysicianResumeName(long iddr) { return "Reports\\" + std::to_string(iddr) + ".res"; }

void MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return;
  MakeOwnerOnlyFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, ec))
    throw FileCopyError("Unable to create the folder:\n" + folder.string());
}

void CopyFiles(const std::vector<std::string>& names, const std::filesystem::path& from,
               const std::filesystem::path& to) {
  StagedFiles files(from, to);
  for (const std::string& name : names) files.Stage(name, name);
  files.Commit();
}

void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw FileCopyError("Unable to write the file:\n" + to.string());
  platform::SyncFolderOf(to);
}

StagedFiles::~StagedFiles() {
  std::error_code ec;
  for (const auto& [copy, place] : m_staged) std::filesystem::remove(copy, ec);
}

void StagedFiles::Stage(const std::string& name, const std::string& as) {
  const std::filesystem::path source = Under(m_from, name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) return;
  const std::filesystem::path place = Under(m_to, as);
  m_staged.emplace_back(CopyBeside(source, place), place);
}

void StagedFiles::Commit() {
  for (const auto& [copy, place] : m_staged) ReplaceFile(copy, place);
  m_staged.clear();
}

}  // namespace carnelio
