#pragma once
// The remedy filter dialogs a repertorisation opens, offered to the program's windows as command targets
// (suite/repertory/ui/SharedTargets.h): each runs its dialog and hands the choice back in the caller's
// FilterDialogRun. Made once by the program, beside the repertorisation views.
#include "suite/remedies/ui/FilterDialogLook.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/CommandTable.h"

namespace suite {

// The main program's dialogs read their tables under the data root and show their title pictures; the case
// viewer's read them by bare name in its package folder and show no pictures.
enum class FilterDialogsBuild { MainProgram, CaseViewer };

class RepFilterDialogs {
 public:
  // `dataRoot` (the case viewer: its package folder) is read each time a dialog opens: the program sets it while
  // it starts.
  RepFilterDialogs(platform::CommandTargets& targets, const std::filesystem::path& dataRoot,
                   std::function<void(unsigned long)> help, FilterDialogsBuild build = FilterDialogsBuild::MainProgram);

 private:
  FilterDialogLook Look() const;
  void RunKingdomFilter(KingdomFilterVariant variant, FilterDialogRun& run);

  const std::filesystem::path& m_dataRoot;
  std::function<void(unsigned long)> m_help;
  FilterDialogsBuild m_build;
  platform::TargetRegistration m_drugMark;
  platform::TargetRegistration m_author;
  platform::TargetRegistration m_drugFilter;
  platform::TargetRegistration m_plant;
  platform::TargetRegistration m_animal;
  platform::TargetRegistration m_mineral;
};

}  // namespace suite
