#pragma once
// The buttons of the shared open materia medica dialog that a program's reachability walk finds disabled, with
// the reason (platform/gui/testmain/ReachabilityWalk.h), for the programs that show the dialog.
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace suite {

// By the buttons' captions in the program's form of the dialog.
inline platform::testing::StaysDisabled OpenMatMedDlgChoiceButtons(const OpenMatMedForm& form) {
  using F = OpenMatMedForm;
  platform::testing::StaysDisabled table;
  for (int id : {F::kClearAll, F::kClear, F::kCompare, F::kFavorite, F::kOpen, F::kOpenAll})
    table["dialog suite::COpenMatMedDlg button " + form.buttons.at(id).caption] = "topics of the remedy list";
  if (!form.viewAll)
    for (int id : {F::kBooks, F::kAllRemedies})
      table["dialog suite::COpenMatMedDlg button " + form.buttons.at(id).caption] =
          "View All: the main program's list holds the default book's remedies only";
  return table;
}

// The main program's form.
inline platform::testing::StaysDisabled OpenMatMedDlgChoiceButtons() {
  OpenMatMedForm form;
  form.buttons = {{OpenMatMedForm::kClearAll, {"&Clear All", ""}}, {OpenMatMedForm::kClear, {"Cl&ear", ""}},
                  {OpenMatMedForm::kCompare, {"Co&mpare", ""}},    {OpenMatMedForm::kFavorite, {"Favor&ite", ""}},
                  {OpenMatMedForm::kOpen, {"Ope&n", ""}},          {OpenMatMedForm::kOpenAll, {"Open &All", ""}},
                  {OpenMatMedForm::kBooks, {"&Books", ""}},        {OpenMatMedForm::kAllRemedies, {"Reme&dies", ""}}};
  return OpenMatMedDlgChoiceButtons(form);
}

// `table` with the open dialog's entries added.
inline platform::testing::StaysDisabled WithOpenMatMedDlg(platform::testing::StaysDisabled table) {
  table.merge(OpenMatMedDlgChoiceButtons());
  return table;
}
inline platform::testing::StaysDisabled WithOpenMatMedDlg(platform::testing::StaysDisabled table,
                                                          const OpenMatMedForm& form) {
  table.merge(OpenMatMedDlgChoiceButtons(form));
  return table;
}

}  // namespace suite
