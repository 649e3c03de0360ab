/*
 * Runs the repertorisation methods whose choice is made in a dialog reached through a command
 * target. Each run passes a pointer to a local FilterDialogRun to the target and reads the answer
 * back after Execute returns, then gives the matching method either the choice or nullopt when it
 * was not accepted. A kingdom command filters first and then offers a sub-filter on the remedies
 * that remain, and the Drug Filter can lead into that same sub-filter.
 */
#include "suite/repertorisation/ui/RepFilterRuns.h"

#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/RepWorkingLists.h"

namespace suite {

platform::TargetKey<FilterDialogRun*> RepFilterRuns::TargetOf(int methodId) {
  if (methodId == repmethod::kDrugMark) return kDrugMarkFilterTarget;
  if (methodId == repmethod::kAuthorFilter) return kAuthorFilterTarget;
  if (const int kingdom = KingdomOfCommand(methodId)) return RepKingdomFilterTarget(kingdom);
  return {};
}

bool RepFilterRuns::Available(int methodId) const {
  const platform::TargetKey<FilterDialogRun*> target = TargetOf(methodId);
  return target.IsSet() && m_targets.Has(target);
}

std::optional<std::string> RepFilterRuns::Run(int methodId) {
  FilterDialogRun run;
  if (methodId == repmethod::kDrugMark) {
    if (!m_targets.Execute(kDrugMarkFilterTarget, methodId, &run)) return std::nullopt;
    return m_methods.DrugMark(run.accepted ? std::optional<double>(run.drugMarkMask) : std::nullopt);
  }
  if (methodId == repmethod::kAuthorFilter) {
    if (!m_targets.Execute(kAuthorFilterTarget, methodId, &run)) return std::nullopt;
    return m_methods.AuthorFilter(run.accepted ? std::optional(run.authorCodes) : std::nullopt);
  }
  if (const int kingdom = KingdomOfCommand(methodId)) {
    // This has to come before the dialog, because RunKingdomSubFilter fills the dialog's remedy
    // list from the engine's current results.
    if (!m_methods.KingdomFilter(kingdom)) return std::nullopt;
    if (m_showTable) m_showTable();
    return RunKingdomSubFilter(kingdom);
  }
  return std::nullopt;
}

std::string RepFilterRuns::RunDrugFilter(int commandId) {
  FilterDialogRun run;
  // The dialog starts from the selections accepted last time. They are written back only after
  // acceptance, so cancelling keeps them.
  run.propertySelections = m_lists.drugFilterSelections;
  if (!m_targets.Execute(kRepDrugFilterTarget, commandId, &run)) return {};
  if (!run.accepted) return m_methods.DrugFilter(std::nullopt);
  m_lists.drugFilterSelections = run.propertySelections;
  m_lists.requiredRemedyBits = run.requiredBits;
  std::string message =
      m_methods.DrugFilter(RepMethodCommands::DrugFilterChoice{run.kingdomChoice, run.propertyDescription});
  // The sub-filter follows only when the Drug Filter gave no message, its flag is on, a kingdom
  // was chosen and that kingdom has a dialog. Otherwise the filter's own message is returned.
  if (message.empty() && m_engine.Flags().MethodDrugFilter && run.kingdomChoice != 0 &&
      m_targets.Has(RepKingdomFilterTarget(run.kingdomChoice)))
    return RunKingdomSubFilter(run.kingdomChoice);
  return message;
}

std::string RepFilterRuns::RunKingdomSubFilter(int kingdom) {
  FilterDialogRun run;
  for (const RepResult& r : m_engine.Results().Items()) run.resultRemedies.push_back(r.remedyNumber);
  if (!m_targets.Execute(RepKingdomFilterTarget(kingdom), 0, &run)) return {};
  if (!run.accepted) return m_methods.KingdomSubFilter(std::nullopt);
  return m_methods.KingdomSubFilter(
      RepMethodCommands::KingdomSubFilterChoice{run.dropRemedies, run.kingdomDescription});
}

}  // namespace suite
