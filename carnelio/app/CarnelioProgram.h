#pragma once
// Carnelio assembled: the application object, which builds the views of its right pane and registers the
// targets of its commands as it starts. main() runs it; the check that every command reaches its target
// builds the same.
#include <memory>

namespace platform {
class OwnFileRuleRegistration;
}

namespace carnelio {

class CCarnelioApp;

class CarnelioProgram {
 public:
  CarnelioProgram();
  ~CarnelioProgram();
  CarnelioProgram(const CarnelioProgram&) = delete;
  CarnelioProgram& operator=(const CarnelioProgram&) = delete;

  CCarnelioApp& App() { return *m_app; }

 private:
  std::unique_ptr<CCarnelioApp> m_app;
  std::unique_ptr<platform::OwnFileRuleRegistration> m_ownFiles;  // no Save of a text replaces a data file
};

}  // namespace carnelio
