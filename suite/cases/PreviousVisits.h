#pragma once
// Symptoms of earlier visits: reading a visit of a case file into RecordedCase::previousSymptoms, making
// them the case of a visit, and forwarding chosen ones into today's case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/RecordedCase.h"
#include "suite/cases/RsyFormat.h"

namespace suite {

// How reading a visit ended.
enum class VisitReadStatus {
  Ok,
  CannotOpen,  // the file cannot be read
  NoSymptoms,  // the file is shorter than its header
  NoRemedies,  // a record without remedies stopped the reading
  BadSymptom,  // a record without room for its text stopped the reading
};

// Replaces rc.previousSymptoms with the symptoms of the visit block at `blockOffset` of the case file. The
// symptoms read before a damaged record stay.
VisitReadStatus ReadPreviousVisit(RecordedCase& rc, const std::filesystem::path& caseFile, std::uint32_t blockOffset);

// Appends the symptoms of every visit of a case file to rc.previousSymptoms, with the date of each symptom's
// visit in `dates`; stops at a damaged record. A missing file has no visits.
VisitReadStatus ReadAllVisits(RecordedCase& rc, const std::filesystem::path& caseFile, std::vector<std::string>& dates);

// Makes rc.previousSymptoms the recorded symptoms of the case, which then holds the visit of `visitDate`: its
// saves write that visit's block, found by its `place` among the file's visits where one is given. `readFromFile`
// tells that the symptoms are that visit's block as the file holds it; symptoms forwarded into a visit the file does
// not hold yet are not.
void RecordVisitSymptoms(RecordedCase& rc, const std::string& visitDate, bool readFromFile = true,
                         std::optional<std::size_t> place = std::nullopt);

// Whether the text is recorded in the case (letter case ignored).
bool RecordedInCase(const RecordedCase& rc, const std::string& text);
// Whether the text is recorded in the case or deleted from it (letter case ignored).
bool AlreadyInCase(const RecordedCase& rc, const std::string& text);

// What a forward added, or why it added nothing.
struct [[nodiscard]] ForwardOutcome {
  int added = 0;
  std::optional<std::string> refusal;
};

// Adds the previous symptoms at `lines` (in that order) to the end of the case, skipping those whose text is
// recorded or deleted already (letter case ignored). The case's beforeRecord is asked first, as a Record asks
// it: its refusal adds nothing.
ForwardOutcome ForwardSymptoms(RecordedCase& rc, const std::vector<int>& lines);

}  // namespace suite
