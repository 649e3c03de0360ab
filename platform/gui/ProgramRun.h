#pragma once
// The event loop of a program of the suite around its application object.
// LUMETRA_QUIT_AFTER_START=1 runs the start-up without a user (the start-up tests, and a sibling program that a
// test starts): messages go to stderr and take their default answer, every dialog is cancelled, and the
// program quits once its window is up. Otherwise messages are shown in boxes captioned with the program's title.
// SIGTERM and SIGHUP (a logout without a session manager, kill) end the program through its own close, as a
// session that ends without interaction: each window closes as it does on Exit, its questions take their
// default answer and its dialogs are cancelled, and the application object's end runs as after Exit.
#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class QtPrompter;
class ScriptedModalRunner;

// Watches SIGTERM and SIGHUP for as long as it lives and runs `end` on the user-interface thread, from the event
// loop, once one arrives; before, or after it goes, the signals keep their default action.
class EndSignals {
 public:
  explicit EndSignals(std::function<void()> end);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> m_watch;
};

class ProgramRun {
 public:
  explicit ProgramRun(const QString& title);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Unattended() const { return m_unattended; }
  // Runs the event loop; `atStart` runs first thing in it, unless the start is unattended. Not at all once an
  // end signal came during the start-up.
  void Exec(QApplication& app, const std::function<void()>& atStart = {});

 private:
  // An end signal: no more questions for the user; every window closes, and the event loops end.
  void EndWithoutInteraction();

  bool m_unattended;
  bool m_ending = false;
  std::unique_ptr<QtPrompter> m_prompter;
  std::unique_ptr<ScriptedModalRunner> m_cancelDialogs;
  EndSignals m_endSignals{[this] { EndWithoutInteraction(); }};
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
