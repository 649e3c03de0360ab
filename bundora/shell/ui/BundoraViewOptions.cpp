/*
 * Fills in the options under which the shared table and comparison views run here: view kind, lens
 * size, command numbers and the features switched on or off. The application's view factories call
 * these functions each time they make a view, so no options are shared between two views.
 */
#include "bundora/shell/ui/BundoraViewOptions.h"

#include "bundora/shell/ui/BundoraWorkspace.h"
#include "bundora/shell/ui/MainFrame.h"

namespace bundora {

suite::RepViewOptions RepTableOptions(std::string patientLine) {
  suite::RepViewOptions options;
  options.viewKind = kBundoraRepView;
  options.lensSize = 300;
  options.returnToCurrentVisitOnClose = false;
  options.patientLine = std::move(patientLine);
  options.reducedForm = true;
  options.magnifyCommand = CMainFrame::kMagnifyCommand;
  options.symptomListCommand = CMainFrame::kSymptomListCommand;
  options.remedyIds.drugList = kDrugListCommand;
  return options;
}

suite::CoverageViewOptions ComparisonOptions() {
  suite::CoverageViewOptions options;
  options.viewKind = kBundoraCompareView;
  options.magnifyCommand = CMainFrame::kMagnifyCommand;
  options.lensSize = 300;
  options.help = false;
  options.printing = false;
  options.reshowOnDestroy = true;
  return options;
}

}  // namespace bundora
