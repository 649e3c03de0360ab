#pragma once
// "Select Path to copy Bundora files": a folder dialog whose Select button checks the folder typed or shown,
// offers to create a missing one with all its parents, and gives the folder with one trailing separator.
#include <QFileDialog>
#include <optional>
#include <string>

namespace lumetra {

class CSelectFolderDialog : public QFileDialog {
  Q_OBJECT
 public:
  explicit CSelectFolderDialog(const QString& initialFolder = {}, QWidget* parent = nullptr);

  // The chosen folder after Select, ending with one separator.
  const std::string& ChosenFolder() const { return chosen_; }
  // The folder check of Select on `typed` (empty: the folder shown): refuses an invalid path ("Invalid Folder"),
  // asks before creating a missing one, and ends the dialog when the folder is taken.
  bool TryFolder(const QString& typed);
  void accept() override;

 private:
  std::string chosen_;
};

// Runs the dialog (through the modal runner); the chosen folder, or nothing when it was cancelled.
std::optional<std::string> RunSelectFolder(QWidget* parent = nullptr);

}  // namespace lumetra
