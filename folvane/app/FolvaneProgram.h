#pragma once
// Folvane assembled: the application object and every part that gives it views, dialogs and command targets,
// made in the order they depend on each other and taken down in the reverse order.
#include <memory>

namespace platform {
class OwnFileRuleRegistration;
class TargetRegistration;
}

namespace folvane {

class CFolvaneApp;
class FolvaneAppCommands;
class JournalSearchCommands;

class FolvaneProgram {
 public:
  FolvaneProgram();
  ~FolvaneProgram();
  FolvaneProgram(const FolvaneProgram&) = delete;
  FolvaneProgram& operator=(const FolvaneProgram&) = delete;

  CFolvaneApp& App() { return *m_app; }
  JournalSearchCommands& Search() { return *m_search; }

 private:
  std::unique_ptr<CFolvaneApp> m_app;
  std::unique_ptr<FolvaneAppCommands> m_commands;                   // the commands the application serves itself
  std::unique_ptr<JournalSearchCommands> m_search;                  // the Search commands and their dialog
  std::unique_ptr<platform::TargetRegistration> m_viewOptions;      // View/Options: the drug-mark ranges
  std::unique_ptr<platform::TargetRegistration> m_saveAsRepertory;  // the results view's Save As Repertory
  std::unique_ptr<platform::OwnFileRuleRegistration> m_ownFiles;    // no Save of a text replaces a data file
};

}  // namespace folvane
