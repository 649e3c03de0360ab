/*
 * Replaces the standard accept step of a Qt folder dialog with its own check. Select calls accept,
 * which hands the first selected path to TryFolder; that resolves it against the folder shown,
 * asks about creating a missing one, and stores the result in chosen_ before ending the dialog.
 * RunSelectFolder wraps the whole exchange and returns the folder or nothing.
 */
#include "suite/patients/ui/CSelectFolderDialog.h"

#include <filesystem>

#include "suite/patients/FolderChoice.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

CSelectFolderDialog::CSelectFolderDialog(const QString& initialFolder, QWidget* parent, SelectFolderOptions options)
    : QFileDialog(parent), options_(std::move(options)) {
  setObjectName("CSelectFolderDialog");
  setWindowTitle(options_.caption);
  // Qt's own dialog is needed because the hiding below looks up child widgets by name, and a
  // native dialog has none. A name that is not found is skipped.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::ShowDirsOnly, !options_.showFiles);
  setFileMode(QFileDialog::Directory);
  setAcceptMode(QFileDialog::AcceptOpen);
  setLabelText(QFileDialog::Accept, "Select");
  setLabelText(QFileDialog::FileName, "Current Folder");
  if (!initialFolder.isEmpty()) setDirectory(initialFolder);
  // A folder has no file type to choose.
  for (const char* name : {"fileTypeCombo", "fileTypeLabel"})
    if (QWidget* child = findChild<QWidget*>(name)) child->hide();
}

bool CSelectFolderDialog::TryFolder(const QString& typed) {
  const FolderCheck check =
      CheckPackageFolder(platform::PathFromQString(typed), platform::PathFromQString(directory().absolutePath()));
  if (!check.valid) {
    platform::Prompt("Invalid Folder", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(check.path, ec)) {
    const auto answer =
        platform::Prompt(platform::PathForDisplay(check.path) + (options_.createSingleFolder ? "\n" : "\n\n") +
                             "This path does not exist. Do you want to create it?",
                         platform::PromptButtons::YesNo, platform::PromptIcon::Question);
    if (answer != platform::PromptAnswer::Yes && options_.createSingleFolder) return false;
    if (answer == platform::PromptAnswer::Yes) {
      if (options_.createSingleFolder)
        std::filesystem::create_directory(check.path, ec);
      else
        std::filesystem::create_directories(check.path, ec);
      // Success is judged by whether the folder is there now, not by the create call. With both a
      // and a/b missing, creating a/b alone fails and is reported here, while the variant with
      // parents makes both.
      if (!std::filesystem::is_directory(check.path, ec)) {
        platform::Prompt("Could not create folder:\n" + platform::PathForDisplay(check.path));
        return false;
      }
    }
  }
  chosen_ = check.folder();
  // Ends the dialog through QDialog directly. The class's own accept would call TryFolder again
  // without end, and QFileDialog's would apply its own checks to the path.
  QDialog::accept();
  return true;
}

void CSelectFolderDialog::accept() {
  const QStringList files = selectedFiles();
  // When the folder is refused nothing more happens, so the dialog stays open for another try.
  TryFolder(files.isEmpty() ? QString() : files.front());
}

std::optional<std::string> RunSelectFolder(QWidget* parent, const QString& initialFolder,
                                           const SelectFolderOptions& options) {
  CSelectFolderDialog dialog(initialFolder, parent, options);
  if (platform::RunModal(dialog) != QDialog::Accepted || dialog.ChosenFolder().empty()) return std::nullopt;
  return dialog.ChosenFolder();
}

}  // namespace suite
