#include "lumetra/repertorisation/ui/ResultSource.h"

#include "lumetra/repertorisation/ui/RepView.h"
#include "lumetra/shell/ViewKinds.h"

namespace lumetra {

const std::vector<const RepResult*>* SourceResults(Workspace& workspace, const AnalysisFlags& flags) {
  if (flags.resultFromQuickRep) return nullptr;  // the quick repertorisation view is not part of the program yet
  CRepView* view = workspace.Views().FindAs<CRepView>(kRepView);
  return view ? &view->Engine().Sorted() : nullptr;
}

}  // namespace lumetra
