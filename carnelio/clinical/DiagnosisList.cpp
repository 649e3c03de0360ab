/*
 * Reads and changes a list of names kept as one run of colon-ended entries. Entries cuts the bytes
 * into positions, from which both the shown names and the removal of a name are worked out, so the
 * two agree on where an entry ends. The text functions touch no file; DiagnosisListFile wraps
 * them, and its Add and Remove take the lock, read, change and write in that order.
 */
#include "carnelio/clinical/DiagnosisList.h"

#include <algorithm>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Text.h"

namespace carnelio {
namespace {

constexpr const char* kReadError = "Error reading diaglst.dat file";

// The entries in file order, each as [begin, end) of its name and whether a ":" follows.
struct Entry {
  // next is where the following entry starts: just past the colon, or past the byte dropped from
  // an overlong piece.
  std::size_t begin, end, next;
};

std::vector<Entry> Entries(std::string_view bytes) {
  std::vector<Entry> entries;
  std::size_t pos = 0;
  while (pos + 1 < bytes.size()) {
    // At most 100 bytes are searched for the colon. Without one, a full window gives a 99-byte
    // name and moves on by 100, while a shorter window is the unfinished end of the file and is
    // kept whole.
    const std::size_t window = std::min(bytes.size() - pos, kDiagnosisNameLimit + 2);
    const std::size_t colon = bytes.substr(pos, window).find(':');
    if (colon != std::string_view::npos) {
      entries.push_back({pos, pos + colon, pos + colon + 1});
    } else {
      const bool full = window == kDiagnosisNameLimit + 2;
      entries.push_back({pos, pos + window - (full ? 1 : 0), pos + window});
    }
    pos = entries.back().next;
  }
  return entries;
}

}  // namespace

std::vector<std::string> DiagnosisListNames(std::string_view bytes) {
  std::vector<std::string> names;
  std::string_view before;
  bool first = true;
  for (const Entry& e : Entries(bytes)) {
    std::string_view name = bytes.substr(e.begin, e.end - e.begin);
    // The comparison is with the entry just before, in exact case: "Cold:Cold:Flu:Cold:" gives
    // Cold, Flu, Cold, and sorting then puts the two Colds side by side.
    if (!name.empty() && (first || name != before)) names.emplace_back(name);
    before = name;
    first = false;
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return platform::CompareNoCase(a, b) < 0; });
  return names;
}

std::string DiagnosisNameProblem(std::string_view name) {
  if (name.find(':') != std::string_view::npos) return "A diagnosis name cannot contain ':'.";
  if (name.size() > kDiagnosisNameLimit)
    return "A diagnosis name can have at most " + std::to_string(kDiagnosisNameLimit) + " characters.";
  return {};
}

std::string WithDiagnosisAdded(std::string_view bytes, std::string_view name) {
  std::string out(bytes);
  return out.append(name).append(":");
}

// kept marks the first byte not yet copied. Removing "Cold" from "Cold:Flu:Cold:" copies nothing
// at the first match, "Flu:" at the second and an empty tail, so the bytes of other entries pass
// through unchanged.
std::string WithDiagnosisRemoved(std::string_view bytes, std::string_view name) {
  std::string out;
  std::size_t kept = 0;
  for (const Entry& e : Entries(bytes)) {
    if (bytes.substr(e.begin, e.end - e.begin) != name) continue;
    out.append(bytes.substr(kept, e.begin - kept));
    kept = e.next;
  }
  out.append(bytes.substr(std::min(kept, bytes.size())));
  return out;
}

DiagnosisListFile::DiagnosisListFile(const std::filesystem::path& dataRoot)
    : m_path(platform::ResolveDataPath(dataRoot, "datfile\\diaglst.dat")) {}

std::string DiagnosisListFile::Bytes() const {
  try {
    return platform::ReadFileText(m_path);
  } catch (const std::exception&) {
    throw DiagnosisListError(kReadError);
  }
}

std::vector<std::string> DiagnosisListFile::Read() const {
  const std::string bytes = Bytes();
  // Tested on the raw bytes, so a file that has content but yields no names returns an empty list
  // instead of this error.
  if (bytes.empty()) throw DiagnosisListError("Error diaglst.dat file truncated to zero");
  return DiagnosisListNames(bytes);
}

void DiagnosisListFile::Write(const std::string& bytes) const {
  try {
    platform::AtomicWriteFile(m_path, bytes);
  } catch (const std::exception&) {
    throw DiagnosisListError(kReadError);
  }
}

// Each change holds the list's lock from the read to the write, so that a change of another program is not lost.
bool DiagnosisListFile::Add(std::string_view name) const {
  platform::FileLock lock(m_path);
  const std::string bytes = Bytes();
  for (const std::string& listed : DiagnosisListNames(bytes))
    if (platform::EqualsNoCase(listed, name)) return false;
  Write(WithDiagnosisAdded(bytes, name));
  return true;
}

void DiagnosisListFile::Remove(std::string_view name) const {
  platform::FileLock lock(m_path);
  Write(WithDiagnosisRemoved(Bytes(), name));
}

}  // namespace carnelio
