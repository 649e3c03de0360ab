#pragma once
// The practice's diagnosis list "datfile/diaglst.dat": names each followed by ":", with nothing between them
// and no line breaks ("Anaemia:Asthma:").
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

// Longest name an entry holds (name, ":" and a terminating zero fitted 100 bytes).
inline constexpr std::size_t kDiagnosisNameLimit = 98;

// The names the list shows: in file order, empty entries left out, and a name that repeats the entry just
// before it in the file shown once; then sorted, letter case aside. A piece runs to its ":", or over 100
// bytes (the last of them dropped), or to the end of the file; one last stray byte is ignored.
std::vector<std::string> DiagnosisListNames(std::string_view bytes);

// Why a name cannot be an entry (it would not read back as one); empty when it can.
std::string DiagnosisNameProblem(std::string_view name);

// The file with an entry appended, and with every entry that equals `name` exactly taken out (other
// entries, such as "Common Cold" for "Cold", stay whole).
std::string WithDiagnosisAdded(std::string_view bytes, std::string_view name);
std::string WithDiagnosisRemoved(std::string_view bytes, std::string_view name);

// A failure with the message the user is shown.
struct DiagnosisListError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The list file under the data root. The program never creates it: it is installed with the list.
class DiagnosisListFile {
 public:
  explicit DiagnosisListFile(const std::filesystem::path& dataRoot);

  // Throws DiagnosisListError "Error reading diaglst.dat file" or "Error diaglst.dat file truncated to zero".
  std::vector<std::string> Read() const;
  // Rewritten whole (temporary file and rename) from the list as it is then, under its lock, so that another
  // window's change stays; throws DiagnosisListError "Error reading diaglst.dat file" when it is not there or
  // cannot be written, and nothing is written then. Add writes nothing and returns false when the list holds the
  // name already, letter case aside.
  bool Add(std::string_view name) const;
  void Remove(std::string_view name) const;

 private:
  std::string Bytes() const;
  void Write(const std::string& bytes) const;

  std::filesystem::path m_path;
};

}  // namespace carnelio
