/*
 * Looks the source view up among the open views on each call and returns the address of its
 * engine's sorted list, so callers should fetch it anew, not keep it.
 */
#include "suite/repertorisation/ui/ResultSource.h"

#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/workspace/ViewKinds.h"

namespace suite {

const std::vector<const RepResult*>* SourceResults(Workspace& workspace, bool resultFromQuickRep) {
  if (resultFromQuickRep) {
    CQuickRep* quick = workspace.Views().FindAs<CQuickRep>(kQuickRep);
    return quick ? &quick->Engine().Sorted() : nullptr;
  }
  CRepView* view = workspace.Views().FindAs<CRepView>(kRepView);
  return view ? &view->Engine().Sorted() : nullptr;
}

}  // namespace suite
