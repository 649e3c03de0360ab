#pragma once
// Which repertorisation the analysis windows read: the dialogs (symptom covered, drug list) that the
// repertorisation views run, and the graph view, which is opened with what it is drawn from (GraphRequest).
#include <vector>

#include "suite/repertorisation/RepResult.h"
#include "suite/workspace/ui/Workspace.h"

namespace suite {

// The source of the dialogs, set by the repertorisation view that runs them.
struct AnalysisFlags {
  bool resultFromQuickRep = false;  // the quick repertorisation view's result, else the repertorisation view's
};

// What a graph view (kGrshowView) is opened with.
struct GraphRequest {
  bool resultFromQuickRep = false;  // the quick repertorisation view's result, else the repertorisation view's
  bool graphOfResult = true;        // the result, else the recorded symptoms' miasms
};

// The result in display order of the source view; nullptr when that view is not open.
const std::vector<const RepResult*>* SourceResults(Workspace& workspace, bool resultFromQuickRep);

}  // namespace suite
