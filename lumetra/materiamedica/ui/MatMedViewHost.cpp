/*
 * Tracks closing topic views and brings back the dialog they were opened from. TopicViewClosing
 * counts a view out, and ShowOriginDialog runs the target of the dialog to show, or nothing if its
 * key is unset.
 */
#include "lumetra/materiamedica/ui/MatMedViewHost.h"

#include "lumetra/repertory/ui/SharedTargets.h"

namespace lumetra {

platform::TargetKey<void> OriginDialogTarget(OriginDialog dialog) {
  switch (dialog) {
    case OriginDialog::OpenMatMed: return kOpenMatMedDlgTarget;
    case OriginDialog::Favorites: return kFavoritesDlgTarget;
    case OriginDialog::RepToMatMed: return kRepToMatMedDlgTarget;
    case OriginDialog::GroupSymptom: return kGroupSymptomDlgTarget;
    case OriginDialog::None: break;
  }
  return {};
}

bool TopicViewClosing(MatMedViewHost& host) {
  MatMedViewState& state = host.ViewState();
  // Never goes below 0. With two views open, the first close leaves 1 and returns false.
  if (state.m_nMatMedViews > 0) --state.m_nMatMedViews;
  return state.m_nMatMedViews == 0 && state.m_bRestoreSearchDlg;
}

void ShowOriginDialog(MatMedViewHost& host) {
  if (const platform::TargetKey<void> target = OriginDialogTarget(DialogToReshow(host.ViewState())); target.IsSet())
    host.ViewWorkspace().Targets().Execute(target, 0);
}

}  // namespace lumetra
