#include "carnelio/shell/BackupFiles.h"

#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CRepInfoRS.h"
#include "carnelio/shell/RecordDeletion.h"
#include "suite/patients/PatientDetailsRules.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"

namespace carnelio {
namespace {

std::filesystem::path Under(const std::filesystem::path& folder, const std::string& name) {
  return platform::ResolveDataPath(folder, name);
}

// Copies `from` to a new hidden file of our own beside `place`, owner-only from the start, and returns that file.
std::filesystem::path CopyBeside(const std::filesystem::path& from, const std::filesystem::path& place) {
  MakeOwnerOnlyFolder(place.parent_path());
  try {
    return platform::WriteTemporaryOf(place, platform::ReadFileBytes(from), 0600);
  } catch (const platform::IoError&) {
    throw FileCopyError("Unable to copy the file:\n" + from.string());
  }
}

// The file `source` names, a link followed only as a write would follow it (to a file of its folder's owner):
// a link that another account planted among the files copied is refused, and says why.
std::filesystem::path CopiedFileOf(const std::filesystem::path& source) {
  try {
    return platform::WrittenFileOf(source);
  } catch (const platform::IoError& e) {
    throw FileCopyError("Unable to copy the file:\n" + std::string(e.what()));
  }
}

}  // namespace

std::vector<std::string> PatientFileNames(platform::db::Database& db, long regNo) {
  const std::string stem = suite::CaseFileRegno(std::to_string(regNo));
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
  try {
    platform::MakeOwnerOnlyFolder(folder);
  } catch (const platform::IoError&) {
    throw FileCopyError("Unable to create the folder:\n" + folder.string());
  }
}

void ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) throw FileCopyError("Unable to write the file:\n" + to.string());
  platform::SyncFolderOf(to);
}

StagedFiles::~StagedFiles() {
  PutBack();
  std::error_code ec;
  for (const Entry& entry : m_staged)
    if (!entry.placed) std::filesystem::remove(entry.copy, ec);
}

void StagedFiles::Stage(const std::string& name, const std::string& as) {
  const std::filesystem::path source = CopiedFileOf(Under(m_from, name));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) return;
  const std::filesystem::path place = Under(m_to, as);
  // A name listed twice (two patients' shared media file) is copied once: a second copy would set the first aside.
  for (const Entry& entry : m_staged)
    if (entry.place == place) return;
  const std::filesystem::path aside = place.parent_path() / ("." + place.filename().string() + ".old");
  m_staged.push_back({CopyBeside(source, place), place, aside});
}

void StagedFiles::Place() {
  for (Entry& entry : m_staged) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(entry.place, ec);
    if (std::filesystem::exists(status)) {
      if (std::filesystem::is_directory(status))  // a folder is never set aside in a file's place
        throw FileCopyError("Unable to write the file:\n" + entry.place.string());
      ReplaceFile(entry.place, entry.aside);
      entry.setAside = true;
    }
    ReplaceFile(entry.copy, entry.place);
    entry.placed = true;
  }
}

void StagedFiles::Keep() {
  std::error_code ec;
  for (const Entry& entry : m_staged)
    if (entry.setAside) std::filesystem::remove(entry.aside, ec);
  m_staged.clear();
}

// Best effort, newest first: a failure here leaves the old file at its set-aside name rather than losing it.
void StagedFiles::PutBack() {
  for (auto entry = m_staged.rbegin(); entry != m_staged.rend(); ++entry) {
    std::error_code ec;
    if (entry->setAside)
      std::filesystem::rename(entry->aside, entry->place, ec);
    else if (entry->placed)
      std::filesystem::remove(entry->place, ec);
    if (entry->placed || entry->setAside) platform::SyncFolderOf(entry->place);
  }
}

}  // namespace carnelio
