#include "platform/gui/ProgramRun.h"

#include <QTimer>
#include <cstdlib>

#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtPrompter.h"

namespace platform {

namespace {

bool UnattendedStart() {
  const char* quit = std::getenv("LUMETRA_QUIT_AFTER_START");
  return quit && *quit == '1';
}

}  // namespace

ProgramRun::ProgramRun(const QString& title)
    : m_unattended(UnattendedStart()), m_prompter(std::make_unique<QtPrompter>(title)) {
  if (m_unattended)
    m_cancelDialogs = std::make_unique<ScriptedModalRunner>();
  else
    SetPrompter(m_prompter.get());
}

ProgramRun::~ProgramRun() {
  if (!m_unattended) SetPrompter(nullptr);
}

void ProgramRun::Exec(QApplication& app, const std::function<void()>& atStart) {
  if (m_unattended)
    QTimer::singleShot(0, &app, &QApplication::quit);
  else if (atStart)
    QTimer::singleShot(0, &app, atStart);
  app.exec();
}

}  // namespace platform
