#pragma once
// Bundora assembled: the application object, which registers its view kinds and the targets of the shared
// views as it is made. main() runs it; the check that every command reaches its target builds the same.
#include <memory>

namespace bundora {

class CBundoraApp;

class BundoraProgram {
 public:
  BundoraProgram();
  ~BundoraProgram();
  BundoraProgram(const BundoraProgram&) = delete;
  BundoraProgram& operator=(const BundoraProgram&) = delete;

  CBundoraApp& App() { return *m_app; }

 private:
  std::unique_ptr<CBundoraApp> m_app;
};

}  // namespace bundora
