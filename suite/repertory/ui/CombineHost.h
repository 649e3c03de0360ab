#pragma once
// What the combine dialogs need of the program: the remedy names, where the combined-symptom book lives, and
// recording into the current case (which belongs to a layer above the repertory).
#include <string>
#include <vector>

#include "suite/repertory/CombinedSymptoms.h"

namespace suite {

class CRemedyTable;

// The kind the user gives a combined symptom.
enum class CombinedKind { Mind = 0, General = 1, Other = 2 };

class CombineHost {
 public:
  virtual ~CombineHost() = default;
  virtual const CRemedyTable& Remedies() const = 0;
  virtual CombineStore Store() const = 0;
  // Why the symptom cannot be recorded, in order; empty when it can.
  virtual std::vector<std::string> RecordRefusals(const std::string& text, const std::string& remedyBytes) = 0;
  // Records it in the case (closing the repertorisation views first) and saves the case unless it is a speed
  // case.
  virtual void Record(const std::string& text, const std::string& remedyBytes, CombinedKind kind) = 0;
  virtual void Help(unsigned long topic) = 0;
};

}  // namespace suite
