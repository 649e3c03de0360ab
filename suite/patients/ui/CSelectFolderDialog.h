#pragma once
// A folder dialog whose Select button checks the folder typed or shown, offers to create a missing one, and
// gives the folder with one trailing separator. By default it is "Select Path to copy Bundora files", which
// creates a missing folder with all its parents and takes the path even when it is not created; the options
// give a caption of its own, files listed beside the folders, and the stricter backup-folder rule.
#include <QFileDialog>
#include <optional>
#include <string>

namespace suite {

struct SelectFolderOptions {
  QString caption = "Select Path to copy Bundora files";
  bool showFiles = false;  // list the files of each folder too
  // A missing folder is created alone (its parent must exist), and No to creating it keeps the dialog open.
  bool createSingleFolder = false;
};

class CSelectFolderDialog : public QFileDialog {
  Q_OBJECT
 public:
  explicit CSelectFolderDialog(const QString& initialFolder = {}, QWidget* parent = nullptr,
                               SelectFolderOptions options = {});

  // The chosen folder after Select, ending with one separator.
  const std::string& ChosenFolder() const { return chosen_; }
  // The folder check of Select on `typed` (empty: the folder shown): refuses an invalid path ("Invalid Folder"),
  // asks before creating a missing one, and ends the dialog when the folder is taken.
  bool TryFolder(const QString& typed);
  void accept() override;

 private:
  SelectFolderOptions options_;
  std::string chosen_;
};

// Runs the dialog (through the modal runner); the chosen folder, or nothing when it was cancelled.
std::optional<std::string> RunSelectFolder(QWidget* parent = nullptr, const QString& initialFolder = {},
                                           const SelectFolderOptions& options = {});

}  // namespace suite
