#pragma once
// The remedy filter dialogs a repertorisation opens, offered to the program's windows as command targets
// (lumetra/repertory/ui/SharedTargets.h): each runs its dialog and hands the choice back in the caller's
// FilterDialogRun. Made once by the program, beside the repertorisation views.
#include "lumetra/remedies/ui/FilterDialogLook.h"
#include "lumetra/remedies/ui/KingdomFilterDlg.h"
#include "lumetra/repertory/ui/SharedTargets.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {

class RepFilterDialogs {
 public:
  // `dataRoot` is read each time a dialog opens: the program sets it while it starts.
  RepFilterDialogs(platform::CommandTargets& targets, const std::filesystem::path& dataRoot,
                   std::function<void(unsigned long)> help);

 private:
  FilterDialogLook Look() const;
  void RunKingdomFilter(KingdomFilterVariant variant, FilterDialogRun& run);

  const std::filesystem::path& m_dataRoot;
  std::function<void(unsigned long)> m_help;
  platform::TargetRegistration m_drugMark;
  platform::TargetRegistration m_author;
  platform::TargetRegistration m_drugFilter;
  platform::TargetRegistration m_plant;
  platform::TargetRegistration m_animal;
  platform::TargetRegistration m_mineral;
};

}  // namespace lumetra
