#pragma once
// The repertorisation methods whose choice a filter dialog makes (Drug Filter, Drug Mark, Author and the three
// kingdoms). The dialogs belong to another subsystem and are reached through their targets; both
// repertorisation views run the methods through this one class.
#include <functional>
#include <optional>
#include <string>

#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/CommandTargets.h"

namespace suite {

struct RepWorkingLists;

class RepFilterRuns {
 public:
  // `showTable` puts the table as it stands on the screen (its counts and title too): a kingdom command
  // narrows the table to its kingdom before its dialog opens over it.
  RepFilterRuns(platform::CommandTargets& targets, RepEngine& engine, RepMethodCommands& methods,
                RepWorkingLists& lists, std::function<void()> showTable)
      : m_targets(targets), m_engine(engine), m_methods(methods), m_lists(lists), m_showTable(std::move(showTable)) {}

  // The dialog target of a filter method command (repmethod ids); an unset key for other commands.
  static platform::TargetKey<FilterDialogRun*> TargetOf(int methodId);
  bool Available(int methodId) const;
  // Runs the filter method: its dialog, then the method on the choice. The message to show after it (empty
  // when none); nothing when the method did not run (no dialog, or a kingdom with nothing to filter).
  std::optional<std::string> Run(int methodId);
  // The Drug Filter: the property dialog, then, when the choice names a kingdom, that kingdom's sub-filter.
  // `commandId` is the id the dialog is run with.
  std::string RunDrugFilter(int commandId);
  bool DrugFilterAvailable() const { return m_targets.Has(kRepDrugFilterTarget); }

 private:
  std::string RunKingdomSubFilter(int kingdom);

  platform::CommandTargets& m_targets;
  RepEngine& m_engine;
  RepMethodCommands& m_methods;
  RepWorkingLists& m_lists;
  std::function<void()> m_showTable;
};

}  // namespace suite
