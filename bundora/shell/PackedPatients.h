#pragma once
// The patients of an unpacked case package, as "PatDet.txt" lists them, and the package's files named by a
// patient's registration number.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bundora {

struct PackedPatient {
  std::string regNo, name, age, visitDate;
};

struct PackedPatientList {
  std::string physician;  // the first line, trailing blanks cut
  std::vector<PackedPatient> patients;
};

// Each patient line splits at ':' into registration number, name, age and first visit date (the rest of the
// line, trailing blanks cut). A registration number already listed is left out, compared whole.
PackedPatientList ReadPackedPatients(std::string_view patDetText);

// The package file of a patient: the registration number and `extension` ("12.rsy"); empty when the number
// is not all digits.
std::string PackageFileName(const std::string& regNo, std::string_view extension);

// The folder of the package: the program's own folder when it holds "PatDet.txt", else the folder it was
// started in.
std::filesystem::path PackageFolder(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& startFolder);

}  // namespace bundora
