/*
 * Connects the application object with its command sets, two workspace command targets and the
 * rule for its own files. The application is made first, since the other parts are given it or
 * reach through it. The callbacks read the data root, word table and view host when they run, not
 * when the program is built, so they see later changes.
 */
#include "folvane/app/FolvaneProgram.h"

#include "folvane/search/ui/DrugMarkOptionsDlg.h"
#include "folvane/search/ui/JournalSearchCommands.h"
#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/AppCommands.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/materiamedica/ui/SaveRepSheet.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/OwnFiles.h"
#include "platform/gui/CommandTargets.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {

// The word forms of a search take the American spellings of the start-up tables.
FolvaneProgram::FolvaneProgram()
    : m_app(std::make_unique<CFolvaneApp>()),
      m_commands(std::make_unique<FolvaneAppCommands>(*m_app)),
      m_search(std::make_unique<JournalSearchCommands>(*m_app, [this] { return m_app->m_tables.m_crossRefWords; })),
      m_viewOptions(std::make_unique<platform::TargetRegistration>()),
      m_saveAsRepertory(std::make_unique<platform::TargetRegistration>()),
      m_ownFiles(std::make_unique<platform::OwnFileRuleRegistration>(
          kProgramName, platform::DataRootFiles([this] { return SettingsFolderPath(m_app->m_szDataRoot); }))) {
  // Each request builds a new dialog on the settings folder of the data root as it stands then.
  m_viewOptions->Register(m_app->Workspace().Targets(), target::kViewOptions, [this](int) {
    CDrugMarkOptionsDlg dialog(SettingsFolderPath(m_app->m_szDataRoot));
    platform::RunModal(dialog);
  });
  m_saveAsRepertory->Register(m_app->Workspace().Targets(), suite::kSaveMmSearchAsRepTarget,
                              [this](int, const suite::MmSearchResults& results) {
                                // The host may be null; the request then ends without saving.
                                if (FolvaneMatMedHost* host = m_app->MatMedHost())
                                  suite::RunSaveAsRepertory(*host, results, m_app->MainFrame());
                              });
}

// Defined here because the header just forward-declares the member types, and unique_ptr needs
// them complete to delete them.
FolvaneProgram::~FolvaneProgram() = default;

}  // namespace folvane
