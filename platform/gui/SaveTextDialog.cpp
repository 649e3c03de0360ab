/*
 * Runs a modal save dialog and returns the chosen path once the own-file check lets it through;
 * nothing is written here.
 */
#include "platform/gui/SaveTextDialog.h"

#include <QFileDialog>

#include "platform/base/OwnFiles.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace platform {

std::optional<std::filesystem::path> AskSaveTextPath(QWidget* parent, const QString& fileName,
                                                     const QStringList& filters) {
  QFileDialog dialog(parent, "Save As", fileName);
  dialog.setObjectName("saveAsDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Completes a name typed without an extension: "notes" comes back from selectedFiles() as
  // "notes.txt".
  dialog.setDefaultSuffix("txt");
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The emptiness test also guards front() below, which needs at least one entry.
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path path = PathFromQString(dialog.selectedFiles().front());
  if (RefusedAsOwnFile(path)) return std::nullopt;
  return path;
}

}  // namespace platform
