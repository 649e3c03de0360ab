/*
 * Splits the text of the patient list into records, and forms the package's file names and folder.
 * ParsePatDet separates the physician's line from the patient lines; each of these is then cut
 * from the left, and the remainder is the visit date. A number is not checked when it is listed,
 * only when PackageFileName is asked for a file.
 */
#include "bundora/shell/PackedPatients.h"

#include <algorithm>

#include "suite/patients/PackageFiles.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace bundora {

namespace fs = std::filesystem;

namespace {

std::string TrimRight(std::string_view text) {
  // A text of blanks alone finds no last character and gives an empty string.
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The text up to the next ':' (all of it when there is none); `rest` keeps what follows the ':'.
std::string NextPart(std::string_view& rest) {
  const std::size_t colon = rest.find(':');
  std::string part(rest.substr(0, colon));
  rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  return part;
}

}  // namespace

PackedPatientList ReadPackedPatients(std::string_view patDetText) {
  const suite::PatDetList list = suite::ParsePatDet(patDetText);
  PackedPatientList packed;
  packed.physician = TrimRight(list.physician);
  for (const std::string& line : list.lines) {
    std::string_view rest = line;
    PackedPatient p;
    // "12:Ann:40:1/3/2025" gives "12", "Ann" and "40"; a line short of colons leaves its later
    // parts empty.
    p.regNo = NextPart(rest);
    p.name = NextPart(rest);
    p.age = NextPart(rest);
    p.visitDate = TrimRight(rest);
    // The first line with a number wins. Numbers are compared as text, so "12" and "012" are two
    // patients.
    const bool listed = std::any_of(packed.patients.begin(), packed.patients.end(),
                                    [&](const PackedPatient& other) { return other.regNo == p.regNo; });
    if (!listed) packed.patients.push_back(std::move(p));
  }
  return packed;
}

std::string PackageFileName(const std::string& regNo, std::string_view extension) {
  // The number becomes part of a path, so "../12" must give no name.
  const bool digits =
      !regNo.empty() && std::all_of(regNo.begin(), regNo.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? regNo + std::string(extension) : std::string();
}

fs::path PackageFolder(const fs::path& programFolder, const fs::path& startFolder) {
  // With an error code a failed check counts as not found instead of throwing.
  std::error_code ec;
  const fs::path patDet = platform::ResolveDataPath(programFolder, suite::kPatDetFile);
  return fs::is_regular_file(patDet, ec) ? programFolder : startFolder;
}

}  // namespace bundora
