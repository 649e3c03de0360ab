#include "folvane/app/FolvaneProgram.h"

#include "folvane/search/ui/DrugMarkOptionsDlg.h"
#include "folvane/search/ui/JournalSearchCommands.h"
#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "platform/gui/CommandTargets.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {

// The word forms of a search take the American spellings of the start-up tables.
FolvaneProgram::FolvaneProgram()
    : m_app(std::make_unique<CFolvaneApp>()),
      m_search(std::make_unique<JournalSearchCommands>(*m_app, [this] { return m_app->m_tables.m_crossRefWords; })),
      m_viewOptions(std::make_unique<platform::TargetRegistration>()) {
  m_viewOptions->Register(m_app->Workspace().Targets(), target::kViewOptions, [this](int) {
    CDrugMarkOptionsDlg dialog(SettingsFolderPath(m_app->m_szDataRoot));
    platform::RunModal(dialog);
  });
}

FolvaneProgram::~FolvaneProgram() = default;

}  // namespace folvane
