#include "lumetra/shell/ui/LumetraView.h"

#include "lumetra/shell/ui/CommandIds.h"

namespace lumetra {

bool CLumetraView::OnCommand(int id) { return id == cmd::kHelp; }

}  // namespace lumetra
