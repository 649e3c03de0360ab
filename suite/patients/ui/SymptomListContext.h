#pragma once
// What the recorded-symptom dialogs work on: the case session, the remedy names, the repertorisation's
// clipboards and the command targets of the windows they hand over to (word search, statistics, graph).
#include <filesystem>
#include <functional>
#include <string>

#include "suite/cases/CaseSession.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/repertory/ui/SharedTargets.h"

namespace suite {

class CRemedyTable;

// Targets the Recorded Symptoms List hands over to; a button is enabled while its target is registered.
// Each is run with the button's id; All Rep runs kAllRepertoriesSearchTarget on the chosen symptom.
inline constexpr platform::TargetKey<void> kRecordedStatisticsTarget{"recorded statistics"};  // statistics dialog
inline constexpr platform::TargetKey<void> kMiasmGraphTarget{"recorded miasm graph"};         // graph view
inline constexpr int kAllRepButton = 1228;
inline constexpr int kStatisticsButton = 2190;
inline constexpr int kGraphButton = 1232;

struct SymptomListContext {
  explicit SymptomListContext(CaseSession& caseSession) : session(caseSession) {}

  CaseSession& session;
  std::filesystem::path dataRoot;
  const CRemedyTable* remedies = nullptr;
  // The full remedy name of a remedy number from the property table; empty when it has none.
  std::function<std::string(int number)> fullName;
  SymptomClipboards* clipboards = nullptr;
  platform::CommandTargets* targets = nullptr;
  // Opens a help topic; may be empty.
  std::function<void(unsigned long topic)> showHelp;
  // The text the last All Rep asked to search in all repertories (a whole symptom line), for the
  // word-search target to take.
  std::string allRepQuery;
};

}  // namespace suite
