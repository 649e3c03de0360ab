/*
 * Ties the application object to a rule about its data root's files.
 */
#include "carnelio/app/CarnelioProgram.h"

#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "platform/base/OwnFiles.h"

namespace carnelio {

CarnelioProgram::CarnelioProgram()
    : m_app(std::make_unique<CCarnelioApp>()),
      m_ownFiles(std::make_unique<platform::OwnFileRuleRegistration>(
          kProgramName, platform::DataRootFiles([this] { return std::filesystem::path(m_app->Context().m_szDataRoot); }))) {}

// Both held types are complete here; m_ownFiles is destroyed first, as its lambda reads m_app.
CarnelioProgram::~CarnelioProgram() = default;

}  // namespace carnelio
