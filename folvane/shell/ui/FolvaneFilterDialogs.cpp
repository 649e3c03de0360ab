/*
 * Runs the remedy filter dialogs modally when a filter target is called with a LibraryFilterRun.
 * The constructor registers a handler for each filter, and the handler fills the caller's run in
 * place. `accepted` is set whenever a filter runs, while `single` and `names` are written only
 * after OK, so a caller must test `accepted` first.
 */
#include "folvane/shell/ui/FolvaneFilterDialogs.h"

#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {

using suite::KingdomFilter;
using suite::LibraryFilterRun;

FolvaneFilterDialogs::FolvaneFilterDialogs(platform::CommandTargets& targets,
                                           std::function<std::filesystem::path()> dataRoot,
                                           std::function<void(unsigned long)> help)
    : m_dataRoot(std::move(dataRoot)), m_help(std::move(help)) {
  m_drug.Register(targets, suite::LibraryFilterTarget(KingdomFilter::none),
                  [this](int, LibraryFilterRun* const& run) {
                    if (run) RunDrugFilter(*run);
                  });
  const std::pair<platform::TargetRegistration*, KingdomFilter> kingdoms[] = {
      {&m_plant, KingdomFilter::plant}, {&m_animal, KingdomFilter::animal}, {&m_mineral, KingdomFilter::mineral}};
  // `f = filter` copies the kingdom into the handler, which is called long after this loop and its
  // local array are gone.
  for (const auto& [registration, filter] : kingdoms)
    registration->Register(targets, suite::LibraryFilterTarget(filter),
                           [this, f = filter](int, LibraryFilterRun* const& run) {
                             if (run) RunKingdomFilter(f, *run);
                           });
}

// Built anew for each dialog, so the data root is asked for at that opening and not at
// registration.
suite::FilterDialogLook FolvaneFilterDialogs::Look() const {
  return suite::FilterDialogLook{m_dataRoot(), QColor(243, 243, 243), m_help};
}

void FolvaneFilterDialogs::RunDrugFilter(LibraryFilterRun& run) {
  suite::CDrugFilterDlg dialog(Look(), m_drugFilterItems, nullptr, suite::DrugFilterVariant::Library);
  run.accepted = platform::RunModal(dialog) == QDialog::Accepted;
  if (!run.accepted) return;
  run.single = dialog.KingdomText();
  run.names = dialog.PropertyNames();
}

// The mineral dialog gives its group as `single` and its elements as `names`; the other dialog
// gives class and type. Any filter that is neither mineral nor plant opens as animal, so a further
// kingdom needs its own branch.
void FolvaneFilterDialogs::RunKingdomFilter(KingdomFilter filter, LibraryFilterRun& run) {
  if (filter == KingdomFilter::mineral) {
    suite::CMineralFilterDlg dialog(suite::MineralFilterVariant::Library, Look(), {});
    run.accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (!run.accepted) return;
    run.single = dialog.Result().groupText;
    run.names = dialog.Result().elementsText;
    return;
  }
  // A class list that cannot be read has been reported; the filter counts as cancelled.
  suite::CKingdomFilterDlg dialog(filter == KingdomFilter::plant ? suite::KingdomFilterVariant::LibraryPlant
                                                                   : suite::KingdomFilterVariant::LibraryAnimal,
                                    Look(), {});
  // The && keeps a dialog whose list did not load from being shown.
  run.accepted = dialog.Loaded() && platform::RunModal(dialog) == QDialog::Accepted;
  if (!run.accepted) return;
  run.single = dialog.ClassText();
  run.names = dialog.TypeText();
}

}  // namespace folvane
