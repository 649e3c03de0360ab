#pragma once
// Folvane assembled: the application object and every part that gives it views, dialogs and command targets.
#include <memory>

#include "folvane/shell/ui/FolvaneApp.h"
#include "platform/gui/CommandTargets.h"

namespace folvane {

class JournalSearchCommands;

class FolvaneProgram {
 public:
  FolvaneProgram();
  ~FolvaneProgram();
  FolvaneProgram(const FolvaneProgram&) = delete;
  FolvaneProgram& operator=(const FolvaneProgram&) = delete;

  CFolvaneApp& App() { return m_app; }
  JournalSearchCommands& Search() { return *m_search; }

 private:
  CFolvaneApp m_app;
  std::unique_ptr<JournalSearchCommands> m_search;  // the Search commands and their dialog
  platform::TargetRegistration m_viewOptions;       // View/Options: the drug-mark ranges
};

}  // namespace folvane
