#include "folvane/shell/ui/FolvaneFilterDialogs.h"

#include "lumetra/remedies/ui/KingdomFilterDlg.h"
#include "lumetra/remedies/ui/MineralFilterDlg.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {

using lumetra::KingdomFilter;
using lumetra::LibraryFilterRun;

FolvaneFilterDialogs::FolvaneFilterDialogs(platform::CommandTargets& targets,
                                           std::function<std::filesystem::path()> dataRoot,
                                           std::function<void(unsigned long)> help)
    : m_dataRoot(std::move(dataRoot)), m_help(std::move(help)) {
  m_drug.Register(targets, lumetra::LibraryFilterTarget(KingdomFilter::none),
                  [this](int, LibraryFilterRun* const& run) {
                    if (run) RunDrugFilter(*run);
                  });
  const std::pair<platform::TargetRegistration*, KingdomFilter> kingdoms[] = {
      {&m_plant, KingdomFilter::plant}, {&m_animal, KingdomFilter::animal}, {&m_mineral, KingdomFilter::mineral}};
  for (const auto& [registration, filter] : kingdoms)
    registration->Register(targets, lumetra::LibraryFilterTarget(filter),
                           [this, f = filter](int, LibraryFilterRun* const& run) {
                             if (run) RunKingdomFilter(f, *run);
                           });
}

lumetra::FilterDialogLook FolvaneFilterDialogs::Look() const {
  return lumetra::FilterDialogLook{m_dataRoot(), QColor(243, 243, 243), m_help};
}

void FolvaneFilterDialogs::RunDrugFilter(LibraryFilterRun& run) {
  lumetra::CDrugFilterDlg dialog(Look(), m_drugFilterItems, nullptr, lumetra::DrugFilterVariant::Library);
  run.accepted = platform::RunModal(dialog) == QDialog::Accepted;
  if (!run.accepted) return;
  run.single = dialog.KingdomText();
  run.names = dialog.PropertyNames();
}

void FolvaneFilterDialogs::RunKingdomFilter(KingdomFilter filter, LibraryFilterRun& run) {
  if (filter == KingdomFilter::mineral) {
    lumetra::CMineralFilterDlg dialog(lumetra::MineralFilterVariant::Library, Look(), {});
    run.accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (!run.accepted) return;
    run.single = dialog.Result().groupText;
    run.names = dialog.Result().elementsText;
    return;
  }
  // A class list that cannot be read has been reported; the filter counts as cancelled.
  lumetra::CKingdomFilterDlg dialog(filter == KingdomFilter::plant ? lumetra::KingdomFilterVariant::LibraryPlant
                                                                   : lumetra::KingdomFilterVariant::LibraryAnimal,
                                    Look(), {});
  run.accepted = dialog.Loaded() && platform::RunModal(dialog) == QDialog::Accepted;
  if (!run.accepted) return;
  run.single = dialog.ClassText();
  run.names = dialog.TypeText();
}

}  // namespace folvane
