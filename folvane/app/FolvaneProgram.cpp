#include "folvane/app/FolvaneProgram.h"

#include "folvane/search/ui/JournalSearchCommands.h"

namespace folvane {

FolvaneProgram::FolvaneProgram() : m_search(std::make_unique<JournalSearchCommands>(m_app)) {}

FolvaneProgram::~FolvaneProgram() = default;

}  // namespace folvane
