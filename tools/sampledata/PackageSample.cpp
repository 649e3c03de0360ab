// An unpacked case package ("Package\") as Bundora finds it: the list of two patients with the physician,
// their recorded cases, the first patient's case record and follow-ups, and the tables every package carries.
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

namespace fs = std::filesystem;

// A source that is absent or not a regular file is skipped without an error, so the package simply
// lacks it. The error code only keeps that test from throwing; a copy that fails still throws.
void Copy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::is_regular_file(from, ec)) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Gathers its content from the sample root and does not create the database, so the patients and
// their case files must be written beforehand.
void WritePackage(SampleContext& ctx) {
  const fs::path package = ctx.root / "Package";
  // Patient cases: the owner's only, as a package extracts them.
  fs::create_directories(package);
  // This replaces the whole mode, so group and others lose whatever access the creation of the
  // folder gave them. It is done before any patient file goes in.
  fs::permissions(package, fs::perms::owner_all);
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  std::string patDet;
  for (long regNo : {1L, 2L}) {
    const auto patient = suite::CNewDAOPatientSet(db).SelectFirst(suite::PatientFilter::ByRegNo(regNo));
    // A number without a patient adds neither a list line nor case files.
    if (!patient) continue;
    // The list is passed through: each call takes the text so far and returns it with this patient
    // added.
    patDet = suite::AppendPatDet(patDet, "Dr. Anselm K. Darrow", suite::PatDetLine(*patient));
    const std::string number = std::to_string(regNo);
    for (const char* extension : {".rsy", ".cas"})
      Copy(platform::ResolveDataPath(ctx.root, "Patdata\\" + number + extension), package / (number + extension));
  }
  // The octal mode 0600 gives read and write to the owner alone.
  platform::AtomicWriteFile(package / suite::kPatDetFile, patDet, 0600);
  std::vector<suite::FollowUpFields> followUps;
  // The 1 selected here is the same number that names "1.flw".
  for (const suite::FollowUpVisit& visit : suite::CFollowRec(db).Select(1))
    followUps.push_back(suite::FollowUpFieldsOf(visit));
  platform::AtomicWriteFile(package / "1.flw", suite::FollowUpFileText(followUps), 0600);
  // The package is flat, so only the part after the last backslash is kept: "a\b.dat" is stored as
  // "b.dat". A name without a backslash stays whole, because npos + 1 wraps to 0.
  for (const std::string& table : suite::PackageTables())
    Copy(platform::ResolveDataPath(ctx.root, table), package / table.substr(table.find_last_of('\\') + 1));
}

SampleRegistration reg(950, "case package folder", WritePackage);

}  // namespace

// Returns false and leaves the package untouched when no viewer lies beside the programs.
// Otherwise the "Package" folder must already exist, since copy_file creates no folders; a failed
// copy throws. An earlier copy of the viewer is replaced.
bool AddPackagedViewer(const fs::path& root, const fs::path& programFolder) {
  const fs::path viewer = suite::PackagePrograms::Beside(programFolder).viewer;
  std::error_code ec;
  if (!fs::is_regular_file(viewer, ec)) return false;
  const fs::path target = root / "Package" / suite::kPackViewerName;
  fs::copy_file(viewer, target, fs::copy_options::overwrite_existing);
  // Mode 0750, set outright rather than inherited from the source, so the copy is executable in
  // any case.
  fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return true;
}
}  // namespace sampledata
