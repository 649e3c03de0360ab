#pragma once
// The buttons of the shared open materia medica dialog that a program's reachability walk finds disabled, with
// the reason (platform/gui/testmain/ReachabilityWalk.h), for the programs that show the dialog.
#include "platform/gui/testmain/ReachabilityWalk.h"

namespace suite {

inline platform::testing::StaysDisabled OpenMatMedDlgChoiceButtons() {
  return {
      {"dialog suite::COpenMatMedDlg button &Clear All", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button Cl&ear", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button Co&mpare", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button Favor&ite", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button Ope&n", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button Open &All", "topics of the remedy list"},
      {"dialog suite::COpenMatMedDlg button &Books", "View All is given no action of its own"},
      {"dialog suite::COpenMatMedDlg button Reme&dies", "View All is given no action of its own"},
  };
}

// `table` with the open dialog's entries added.
inline platform::testing::StaysDisabled WithOpenMatMedDlg(platform::testing::StaysDisabled table) {
  table.merge(OpenMatMedDlgChoiceButtons());
  return table;
}

}  // namespace suite
