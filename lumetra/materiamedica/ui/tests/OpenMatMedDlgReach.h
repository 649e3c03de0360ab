#pragma once
// The buttons of the shared open materia medica dialog that a program's reachability test finds disabled, with
// the reason, in the names of platform/gui/testmain/CommandReach.h.
#include <set>
#include <string>

namespace lumetra {

inline std::set<std::string> OpenMatMedDlgChoiceButtons() {
  return {
      // Choices made inside the dialog: a book and a remedy; topics of the remedy list.
      "dialog lumetra::COpenMatMedDlg button &Clear All",
      "dialog lumetra::COpenMatMedDlg button Cl&ear",
      "dialog lumetra::COpenMatMedDlg button Co&mpare",
      "dialog lumetra::COpenMatMedDlg button Favor&ite",
      "dialog lumetra::COpenMatMedDlg button Ope&n",
      "dialog lumetra::COpenMatMedDlg button Open &All",
      // The View All buttons are given no action of their own.
      "dialog lumetra::COpenMatMedDlg button &Books",
      "dialog lumetra::COpenMatMedDlg button Reme&dies",
  };
}

}  // namespace lumetra
