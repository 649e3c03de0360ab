/*
 * Chooses, by one flag, which repertorisation view an analysis takes its sorted results from.
 */
#include "lumetra/repertorisation/ui/ResultSource.h"

#include "lumetra/repertorisation/ui/QuickRep.h"
#include "lumetra/repertorisation/ui/RepView.h"
#include "lumetra/shell/ViewKinds.h"

namespace lumetra {

// Null means the chosen view is not open; the other view is not tried instead. The list belongs to
// that view's engine.
const std::vector<const RepResult*>* SourceResults(Workspace& workspace, const AnalysisFlags& flags) {
  if (flags.resultFromQuickRep) {
    CQuickRep* quick = workspace.Views().FindAs<CQuickRep>(kQuickRep);
    return quick ? &quick->Engine().Sorted() : nullptr;
  }
  CRepView* view = workspace.Views().FindAs<CRepView>(kRepView);
  return view ? &view->Engine().Sorted() : nullptr;
}

}  // namespace lumetra
