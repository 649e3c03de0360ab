#pragma once
// Which repertorisation the analysis windows (symptom covered, drug list, graphs) read, and the graph the next
// graph view builds: set by the opener before it opens the window.
#include <vector>

#include "suite/repertorisation/RepResult.h"
#include "suite/workspace/ui/Workspace.h"

namespace suite {

struct AnalysisFlags {
  bool resultFromQuickRep = false;  // the quick repertorisation view's result, else the repertorisation view's
  bool graphOfResult = true;        // the graph view shows the result, else the recorded symptoms' miasms
};

// The result in display order of the source view; nullptr when that view is not open.
const std::vector<const RepResult*>* SourceResults(Workspace& workspace, const AnalysisFlags& flags);

}  // namespace suite
