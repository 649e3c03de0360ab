#pragma once
// The open dialog's four remedy filters as Folvane shows them, served as its filter targets: the drug property
// filter (which remembers its ticks between openings), the plant and animal filters and the mineral filter. Each
// hands back its texts; the open dialog matches them against the property records.
#include <filesystem>
#include <functional>

#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "platform/gui/CommandTargets.h"

namespace folvane {

class FolvaneFilterDialogs {
 public:
  // `dataRoot` gives the data root when a dialog opens; `help` shows a help context.
  FolvaneFilterDialogs(platform::CommandTargets& targets, std::function<std::filesystem::path()> dataRoot,
                       std::function<void(unsigned long)> help);

  // The ticks of the drug filter's last OK, shown again at its next opening.
  const suite::PropertyFilterState& DrugFilterItems() const { return m_drugFilterItems; }

 private:
  suite::FilterDialogLook Look() const;
  void RunDrugFilter(suite::LibraryFilterRun& run);
  void RunKingdomFilter(suite::KingdomFilter filter, suite::LibraryFilterRun& run);

  std::function<std::filesystem::path()> m_dataRoot;
  std::function<void(unsigned long)> m_help;
  suite::PropertyFilterState m_drugFilterItems;
  platform::TargetRegistration m_drug;
  platform::TargetRegistration m_plant;
  platform::TargetRegistration m_animal;
  platform::TargetRegistration m_mineral;
};

}  // namespace folvane
