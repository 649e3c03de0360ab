/*
 * Finds a program beside the running executable, checks that its file is there and starts it
 * detached, turning a failure at either step into an error prompt and a false result.
 */
#include "platform/gui/Launcher.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/base/Prompt.h"

namespace platform {

std::filesystem::path SiblingProgramPath(const std::string& program) {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / program;
}

bool LaunchProgram(const std::filesystem::path& executable, const std::string& program) {
  std::error_code ec;
  // With the error_code overload a failed lookup does not throw; it counts as not installed.
  if (!std::filesystem::is_regular_file(executable, ec)) {
    Prompt("Cannot start " + program + ": the program is not installed (" + executable.string() + " not found).",
           PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  if (!QProcess::startDetached(QString::fromStdString(executable.string()), {})) {
    Prompt("Cannot start " + program + " (" + executable.string() + ").", PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  return true;
}

bool LaunchSiblingProgram(const std::string& program) { return LaunchProgram(SiblingProgramPath(program), program); }

}  // namespace platform
