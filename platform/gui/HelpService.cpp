/*
 * Opens a help file through one replaceable viewer shared by the whole program. Show checks the
 * file before it calls the viewer, so a missing file and a failed viewer get different messages.
 */
#include "platform/gui/HelpService.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/base/Prompt.h"

namespace platform {
namespace {

// The desktop knows no topic numbers of a compiled help file: the file itself is opened.
bool OpenWithDesktop(const std::filesystem::path& file, HelpCommand, unsigned long) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

HelpService::Viewer& CurrentViewer() {
  // Built at first use, so SetViewer and Show may be called in either order.
  static HelpService::Viewer viewer = OpenWithDesktop;
  return viewer;
}

}  // namespace

bool HelpService::Show(const std::filesystem::path& file, HelpCommand command, unsigned long topic) {
  std::error_code ec;
  // With the error code this check does not throw: a path that cannot be examined counts as not
  // installed.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Prompt("Help is not installed: the help file " + file.filename().string() + " was not found.", PromptButtons::Ok,
           PromptIcon::Information);
    return false;
  }
  if (CurrentViewer()(file, command, topic)) return true;
  Prompt("The help file " + file.string() + " could not be opened.", PromptButtons::Ok, PromptIcon::Warning);
  return false;
}

void HelpService::SetViewer(Viewer viewer) { CurrentViewer() = viewer ? std::move(viewer) : OpenWithDesktop; }

}  // namespace platform
