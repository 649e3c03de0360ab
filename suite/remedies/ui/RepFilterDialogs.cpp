/*
 * Registers one command handler per filter dialog; each opens its dialog modally and writes the
 * outcome into the `FilterDialogRun` it was handed. The run carries data both ways: earlier
 * selections or result remedies go in, and the accepted flag and the choice come out. The choice
 * fields are written after OK alone, so a cancelled dialog changes just `accepted`. The plant and
 * animal handlers share `RunKingdomFilter`, and the dialogs take their look from `Look`.
 */
#include "suite/remedies/ui/RepFilterDialogs.h"

#include "suite/remedies/ui/AuthorFilterDlg.h"
#include "suite/remedies/ui/DrugMarkFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "suite/remedies/ui/RepDrugFilterDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

// The handlers capture `this`, and `m_dataRoot` is a reference. The object must therefore stay at
// its address while the targets are registered, and the caller's path must outlive it.
RepFilterDialogs::RepFilterDialogs(platform::CommandTargets& targets, const std::filesystem::path& dataRoot,
                                   std::function<void(unsigned long)> help, FilterDialogsBuild build)
    : m_dataRoot(dataRoot), m_help(std::move(help)), m_build(build) {
  m_drugMark.Register(targets, kDrugMarkFilterTarget, [this](int, FilterDialogRun* const& run) {
    if (!run) return;
    CDrugMarkFilterDlg dialog(Look());
    run->accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (run->accepted) run->drugMarkMask = dialog.GradeMask();
  });
  m_author.Register(targets, kAuthorFilterTarget, [this](int, FilterDialogRun* const& run) {
    if (!run) return;
    CAuthorFilterDlg dialog(Look());
    run->accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (run->accepted) run->authorCodes = dialog.AuthorCodes();
  });
  m_drugFilter.Register(targets, kRepDrugFilterTarget, [this](int, FilterDialogRun* const& run) {
    if (!run) return;
    // `propertySelections` is input and output: it presets the ticks here and is replaced by the
    // new choice after OK, so the next opening starts from it.
    CRepDrugFilterDlg dialog(Look(), run->propertySelections);
    run->accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (!run->accepted) return;
    PropertyChoice choice = dialog.Choice();
    run->propertySelections = std::move(choice.selections);
    run->requiredBits = choice.mask;
    run->propertyDescription = std::move(choice.description);
    run->kingdomChoice = choice.kingdom;
  });
  m_plant.Register(targets, RepKingdomFilterTarget(1), [this](int, FilterDialogRun* const& run) {
    if (run) RunKingdomFilter(KingdomFilterVariant::RepPlant, *run);
  });
  m_animal.Register(targets, RepKingdomFilterTarget(3), [this](int, FilterDialogRun* const& run) {
    if (run) RunKingdomFilter(KingdomFilterVariant::RepAnimal, *run);
  });
  // Kingdom numbers in the targets are 1 plant, 2 mineral, 3 animal. Mineral has a dialog class of
  // its own and so does not go through `RunKingdomFilter`.
  m_mineral.Register(targets, RepKingdomFilterTarget(2), [this](int, FilterDialogRun* const& run) {
    if (!run) return;
    CMineralFilterDlg dialog(MineralFilterVariant::Rep, Look(), run->resultRemedies);
    run->accepted = platform::RunModal(dialog) == QDialog::Accepted;
    if (!run->accepted) return;
    // Nothing chosen keeps every remedy.
    if (!dialog.Result().noSelection) run->dropRemedies = dialog.Result().drop;
    // Written even when nothing was chosen; in that case `dropRemedies` stays as the caller passed
    // it.
    run->kingdomDescription = MineralDescription(dialog.Result());
  });
}

void RepFilterDialogs::RunKingdomFilter(KingdomFilterVariant variant, FilterDialogRun& run) {
  CKingdomFilterDlg dialog(variant, Look(), run.resultRemedies);
  // The short circuit keeps a dialog that failed to load from being shown; the caller sees it as
  // not accepted, just like Cancel.
  run.accepted = dialog.Loaded() && platform::RunModal(dialog) == QDialog::Accepted;
  if (!run.accepted) return;
  run.dropRemedies = dialog.DropList();
  run.kingdomDescription = KingdomDescription(dialog.Kind(), dialog.ClassText(), dialog.TypeText());
}

FilterDialogLook RepFilterDialogs::Look() const {
  FilterDialogLook look{m_dataRoot, QColor(243, 243, 243), m_help};
  if (m_build == FilterDialogsBuild::CaseViewer) {
    look.files = platform::FileLocator::BareNamesIn(m_dataRoot);
    look.caseViewer = true;
  }
  return look;
}

}  // namespace suite
