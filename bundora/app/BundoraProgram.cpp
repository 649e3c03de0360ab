/*
 * Creates the CBundoraApp with the program and keeps it in m_app.
 */
#include "bundora/app/BundoraProgram.h"

#include "bundora/shell/ui/BundoraApp.h"

namespace bundora {

BundoraProgram::BundoraProgram() : m_app(std::make_unique<CBundoraApp>()) {}

BundoraProgram::~BundoraProgram() = default;

}  // namespace bundora
