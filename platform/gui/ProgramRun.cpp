/*
 * Runs the event loop and turns end signals into an ordinary close. The signal handler only writes
 * a byte to a socket pair; a notifier on the other end wakes the event loop, which calls
 * EndWithoutInteraction(). From then on an empty scripted runner rejects new dialogs.
 */
#include "platform/gui/ProgramRun.h"

#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtPrompter.h"

namespace platform {

namespace {

bool UnattendedStart() {
  const char* quit = std::getenv("LUMETRA_QUIT_AFTER_START");
  return quit && *quit == '1';
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};
// The end of the socket pair the signal handler writes to; a handler may only do that much.
volatile std::sig_atomic_t gSignalWriteFd = -1;

// May interrupt code that is about to read errno, so errno is put back.
void OnEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  if (gSignalWriteFd >= 0) {
    const ssize_t written = ::write(gSignalWriteFd, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

void SetEndSignalAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

struct EndSignals::Watch {
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
};

EndSignals::EndSignals(std::function<void()> end) : m_watch(std::make_unique<Watch>()) {
  // On failure the descriptors stay -1, the signals keep their default action and the destructor
  // has nothing to undo.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_watch->fds) != 0) return;
  m_watch->notifier = std::make_unique<QSocketNotifier>(m_watch->fds[1], QSocketNotifier::Read);
  QObject::connect(m_watch->notifier.get(), &QSocketNotifier::activated, [this, end = std::move(end)] {
    char bytes[16];
    // Empties the non-blocking socket, so signals that came close together lead to one end() call.
    while (::read(m_watch->fds[1], bytes, sizeof bytes) > 0) {
    }
    end();
  });
  // Set before the handler is installed, so the first signal already finds its descriptor.
  gSignalWriteFd = m_watch->fds[0];
  SetEndSignalAction(OnEndSignal);
}

EndSignals::~EndSignals() {
  if (m_watch->fds[0] < 0) return;
  // Undone in reverse: the handler goes before its descriptor is withdrawn and closed, and the
  // notifier before the socket it watches.
  SetEndSignalAction(SIG_DFL);
  gSignalWriteFd = -1;
  m_watch->notifier.reset();
  ::close(m_watch->fds[0]);
  ::close(m_watch->fds[1]);
}

ProgramRun::ProgramRun(const QString& title)
    : m_unattended(UnattendedStart()), m_prompter(std::make_unique<QtPrompter>(title)) {
  if (m_unattended)
    m_cancelDialogs = std::make_unique<ScriptedModalRunner>();
  else
    SetPrompter(m_prompter.get());
}

ProgramRun::~ProgramRun() {
  // Withdrawn here because m_prompter is destroyed right after this body.
  if (!m_unattended) SetPrompter(nullptr);
}

void ProgramRun::Exec(QApplication& app, const std::function<void()>& atStart) {
  // A dialog's event loop may deliver the signal during start-up; quit() does not stop a loop that
  // starts later.
  if (m_ending) return;
  if (m_unattended)
    QTimer::singleShot(0, &app, &QApplication::quit);
  else if (atStart)
    QTimer::singleShot(0, &app, atStart);
  app.exec();
}

void ProgramRun::EndWithoutInteraction() {
  // A second signal may arrive while windows are still closing.
  if (m_ending) return;
  m_ending = true;
  if (!m_cancelDialogs) {
    SetPrompter(nullptr);  // questions take their default answer
    m_cancelDialogs = std::make_unique<ScriptedModalRunner>();
  }
  QApplication::closeAllWindows();
  QApplication::quit();
}

}  // namespace platform
