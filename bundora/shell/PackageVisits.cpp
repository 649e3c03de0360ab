/*
 * Finds a patient's case file by registration number, lists its visits and reads one of them into
 * the session. The list carries each visit's offset, and LoadPackageVisit goes back to the file
 * with it, so an offset fits only the file it was listed from. Both ways in form the path through
 * CaseFile.
 */
#include "bundora/shell/PackageVisits.h"

#include "bundora/shell/PackedPatients.h"
#include "suite/cases/PreviousVisits.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace bundora {

namespace fs = std::filesystem;

namespace {

// A file no longer than this holds no visit, so the list is refused at 8 bytes and read from 9.
constexpr std::size_t kRsyHeader = 8;

fs::path CaseFile(const fs::path& folder, const std::string& regNo) {
  // A number that is not all digits gives an empty path, which both callers test before they read.
  const std::string name = PackageFileName(regNo, ".rsy");
  return name.empty() ? fs::path() : platform::ResolveDataPath(folder, name);
}

}  // namespace

PackageVisitList LoadPackageVisitList(const fs::path& folder, const std::string& regNo) {
  PackageVisitList list;
  platform::Bytes bytes;
  try {
    const fs::path file = CaseFile(folder, regNo);
    // Thrown into the catch below, so that a bad number and an unreadable file give the same
    // message.
    if (file.empty()) throw platform::IoError("no file name");
    bytes = platform::ReadFileBytes(file);
  } catch (const std::exception&) {
    list.message = "Cannot read recorded symptom File";
    return list;
  }
  if (bytes.size() <= kRsyHeader) {
    list.message = "Symptoms not available";
    return list;
  }
  list.visits = suite::ListRsyVisits(bytes);
  return list;
}

PackageVisitLoad LoadPackageVisit(suite::CaseSession& session, const fs::path& folder, const std::string& regNo,
                                  const suite::RsyVisit& visit) {
  suite::RecordedCase& rc = session.Case();
  const fs::path file = CaseFile(folder, regNo);
  const suite::VisitReadStatus status =
      file.empty() ? suite::VisitReadStatus::CannotOpen : suite::ReadPreviousVisit(rc, file, visit.offset);
  if (status != suite::VisitReadStatus::Ok) rc.previousSymptoms.clear();  // nothing half read is shown
  // Runs after a failure too, then with the list emptied above and no date, so the clearing has to
  // come first.
  suite::RecordVisitSymptoms(rc, status == suite::VisitReadStatus::Ok ? visit.date.Text() : std::string());
  // The third list holds every symptom neither of the mind nor general, whatever its letter.
  rc.particular.clear();
  // Of the kinds M, X and F, the last two land here.
  for (const suite::SymptomPtr& symptom : rc.recorded)
    if (symptom && symptom->kind != suite::kClassMind && symptom->kind != suite::kClassGeneral)
      rc.particular.push_back(symptom);
  switch (status) {
    case suite::VisitReadStatus::Ok: return {true, {}};
    case suite::VisitReadStatus::CannotOpen:
      return {false, "The visit's file " + PackageFileName(regNo, ".rsy") +
                         " is missing from the package; its symptoms cannot be shown."};
    case suite::VisitReadStatus::NoSymptoms: return {false, "Symptoms not available"};
    case suite::VisitReadStatus::NoRemedies: return {false, "Error in Remedy Count"};
    case suite::VisitReadStatus::BadSymptom: return {false, "Error in Symptom"};
  }
  // A status that matches no case above fails with an empty message.
  return {false, {}};
}

}  // namespace bundora
