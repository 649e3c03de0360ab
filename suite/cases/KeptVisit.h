#pragma once
// What the program's end could not write of a patient's visit, where nobody could be asked (an end signal, a
// log-out): kept in a file beside the settings (not in the data root, whose disk may be what failed) until the
// patient's case is opened again, which offers it (CaseSession::OfferKeptVisit).
//
// The file, "unsaved-<regno>.case", is owner-only and of this program alone: the case file it belongs to, the
// visit (date and place), whether the file held the visit's block, the texts the block held as the window last
// read it (so a save of the kept visit merges what another window changed meanwhile as the window's own save
// would have), then the window's records in the case file's record form.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseDate.h"
#include "suite/cases/RecordedSymptom.h"

namespace suite {

struct KeptVisit {
  std::filesystem::path caseFile;
  CaseDate date;
  std::optional<std::size_t> place;
  bool blockInFile = false;
  std::vector<std::string> asRead;
  std::vector<RecordedSymptom> symptoms;
};

std::filesystem::path KeptVisitPath(const std::filesystem::path& folder, const std::string& regno);
// Writes the kept visit of `regno` into `folder`, replacing one kept before; false when it could not be written.
[[nodiscard]] bool KeepVisit(const std::filesystem::path& folder, const std::string& regno, const KeptVisit& visit);
// The visit kept for `regno`, or none (none kept, or a file that does not read whole).
std::optional<KeptVisit> ReadKeptVisit(const std::filesystem::path& folder, const std::string& regno);
void RemoveKeptVisit(const std::filesystem::path& folder, const std::string& regno);

}  // namespace suite
