#pragma once
// CFileExistsDlg: "File already exists.\nReplace, Append or Cancel ?", asked before a user repertory
// chapter or an extract is saved under a name that exists.
#include <QDialog>

namespace controls {

class CFileExistsDlg : public QDialog {
  Q_OBJECT

 public:
  // The dialog's results; closing it any other way is Cancel.
  static constexpr int kReplace = QDialog::Accepted;
  static constexpr int kAppend = 1007;
  static constexpr int kCancel = QDialog::Rejected;

  explicit CFileExistsDlg(QWidget* parent = nullptr);

  // Runs the question through the modal runner and returns kReplace, kAppend or kCancel.
  static int Ask(QWidget* parent);
};

}  // namespace controls
