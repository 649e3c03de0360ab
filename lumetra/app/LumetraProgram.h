#pragma once
// The assembled program: the application object and every part that gives it views and command targets, made
// in the order they depend on each other and taken down in the reverse order; once they are made, each view kind
// gets its view in one place (LumetraViewKinds.h). main() runs it; the check that every command reaches its
// target builds the same.
#include <memory>

namespace lumetra {

class CLumetraApp;

class LumetraProgram {
 public:
  LumetraProgram();
  ~LumetraProgram();
  LumetraProgram(const LumetraProgram&) = delete;
  LumetraProgram& operator=(const LumetraProgram&) = delete;

  CLumetraApp& App() { return *m_app; }

 private:
  struct Parts;
  std::unique_ptr<CLumetraApp> m_app;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace lumetra
