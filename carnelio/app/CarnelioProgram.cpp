#include "carnelio/app/CarnelioProgram.h"

#include "carnelio/shell/ui/CarnelioApp.h"

namespace carnelio {

CarnelioProgram::CarnelioProgram() : m_app(std::make_unique<CCarnelioApp>()) {}

CarnelioProgram::~CarnelioProgram() = default;

}  // namespace carnelio
