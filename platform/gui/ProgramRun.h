#pragma once
// The event loop of a program of the suite around its application object.
// LUMETRA_QUIT_AFTER_START=1 runs the start-up without a user (the start-up tests, and a sibling program that a
// test starts): messages go to stderr and take their default answer, every dialog is cancelled, and the
// program quits once its window is up. Otherwise messages are shown in boxes captioned with the program's title.
#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class QtPrompter;
class ScriptedModalRunner;

class ProgramRun {
 public:
  explicit ProgramRun(const QString& title);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Unattended() const { return m_unattended; }
  // Runs the event loop; `atStart` runs first thing in it, unless the start is unattended.
  void Exec(QApplication& app, const std::function<void()>& atStart = {});

 private:
  bool m_unattended;
  std::unique_ptr<QtPrompter> m_prompter;
  std::unique_ptr<ScriptedModalRunner> m_cancelDialogs;
};

// The whole life of an assembled program `Program`, whose App() has InitInstance() (false ends the program at
// once) and ExitInstance() (the exit status). `atStart` runs first thing in the event loop, as Exec says.
template <class Program>
int RunProgram(QApplication& app, const QString& title, const std::function<void(Program&)>& atStart = {}) {
  ProgramRun run(title);
  Program program;
  auto& application = program.App();
  if (application.InitInstance())
    run.Exec(app, atStart ? std::function<void()>([&] { atStart(program); }) : std::function<void()>());
  return application.ExitInstance();
}

}  // namespace platform
