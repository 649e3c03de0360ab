#include "folvane/app/FolvaneProgram.h"

#include "folvane/search/ui/JournalSearchCommands.h"

namespace folvane {

// The word forms of a search take the American spellings of the start-up tables.
FolvaneProgram::FolvaneProgram()
    : m_search(std::make_unique<JournalSearchCommands>(m_app, [this] { return m_app.m_tables.m_crossRefWords; })) {}

FolvaneProgram::~FolvaneProgram() = default;

}  // namespace folvane
