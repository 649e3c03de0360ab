#pragma once
// What the remedy filter dialogs share: the title picture from "datfile\" (a missing file leaves it empty),
// the program's background colour, F1 help on the dialog's own context, and where their tables are found.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/base/FileLocator.h"

namespace suite {

struct FilterDialogLook {
  std::filesystem::path dataRoot;
  QColor background = QColor(243, 243, 243);
  std::function<void(unsigned long context)> help;
  // Where the kingdom tables are found; unset: under `dataRoot`. The case viewer finds them by bare name in its
  // package folder.
  std::optional<platform::FileLocator> files = std::nullopt;
  // The case viewer's build: no title pictures, and its own wording of the mineral filter's line message.
  bool caseViewer = false;

  platform::FileLocator Tables() const { return files ? *files : platform::FileLocator::UnderDataRoot(dataRoot); }
};

// A picture of "datfile\<file>" of the data root, its format taken from the content; null when missing.
QPixmap ReadDataPicture(const std::filesystem::path& dataRoot, const char* file);
// The dialog's title picture, read from "datfile\<file>" of the data root.
QLabel* MakeTitlePicture(QDialog& dialog, const FilterDialogLook& look, const char* file);
// The OK and Cancel buttons, accepting and rejecting the dialog.
QWidget* MakeOkCancel(QDialog& dialog, const QString& okText);
// Colours the dialog and installs F1.
void ApplyFilterLook(QDialog& dialog, const FilterDialogLook& look, unsigned long helpContext);

}  // namespace suite
