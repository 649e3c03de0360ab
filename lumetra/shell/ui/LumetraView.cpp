/*
 * Answers true to kHelp alone and leaves other commands unhandled.
 */
#include "lumetra/shell/ui/LumetraView.h"

#include "suite/workspace/ui/CommandIds.h"

namespace lumetra {
using namespace suite;

bool CLumetraView::OnCommand(int id) { return id == cmd::kHelp; }

}  // namespace lumetra
