/*
 * Carries out a login decision and reports the outcome. Any refusal is shown first, then the
 * action opens no dialog, the password dialog or the physician dialog. A dialog that is not
 * accepted gives the default LoginOutcome, whose result is Cancelled with no number or name.
 */
#include "suite/patients/ui/PhysicianLoginRunner.h"

#include "suite/patients/ui/CSelectPasswordDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

LoginOutcome RunPhysicianLogin(const PhysicianSettings& values, platform::db::Database& db,
                               platform::ProfileFile& settings, QWidget* parent, HelpRequest help) {
  LoginDecision decision = DecidePhysicianLogin(values, db);
  // The warning does not end the login: the action of the same decision is still carried out after
  // it.
  if (!decision.refusal.empty())
    platform::Prompt(decision.refusal, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  switch (decision.action) {
    case LoginAction::StartCarnelio: return {LoginResult::StartCarnelio, {}, {}};
    case LoginAction::UsePhysician: return {LoginResult::Proceed, decision.iddr, decision.name};
    case LoginAction::AskPassword: {
      CSelectPasswordDlg dialog(db, decision.iddr, parent);
      if (platform::RunModal(dialog) != QDialog::Accepted) return {};
      return {LoginResult::Proceed, decision.iddr, decision.name};
    }
    case LoginAction::ChoosePhysician: {
      // Until the settings are read the active physician is the configured one.
      CSelectPhysicianDlg dialog(db, settings, values.configuredIddr, parent);
      dialog.SetHelp(std::move(help));
      if (platform::RunModal(dialog) != QDialog::Accepted) return {};
      return {LoginResult::Proceed, dialog.SelectedIddr(), dialog.SelectedName()};
    }
  }
  // Each case above returns on every path, so only an action outside the four ends here, as
  // Cancelled.
  return {};
}

}  // namespace suite
