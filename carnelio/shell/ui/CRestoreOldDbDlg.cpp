/*
 * Asks for a folder and answers with a result code for Yes, No or Cancel. The path field is
 * read-only, so within the dialog the folder changes through Browse, and the caller reads it from
 * Folder afterwards. No restoring happens here; that is left to whoever reads the code.
 */
#include "carnelio/shell/ui/CRestoreOldDbDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "carnelio/shell/ui/BackupDialogLook.h"

namespace carnelio {

CRestoreOldDbDlg::CRestoreOldDbDlg(const std::string& folder, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent), m_folder(folder) {
  setObjectName("CRestoreOldDbDlg");
  setWindowTitle("Restore Lumetra 7.0 Database");
  PaintBackupDialog(*this);
  m_folderEdit = new QLineEdit(QString::fromStdString(folder));
  m_folderEdit->setObjectName("folderEdit");
  m_folderEdit->setReadOnly(true);
  m_folderEdit->setPalette(QPalette());  // the field keeps the system's window colour
  auto* browse = new QPushButton("&Browse");
  browse->setObjectName("browseButton");
  connect(browse, &QPushButton::clicked, this, &CRestoreOldDbDlg::OnBrowse);
  auto* path = new QHBoxLayout;
  path->addWidget(m_folderEdit, 1);
  path->addWidget(browse);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (auto [caption, name, result] : {std::tuple{"&Yes", "yesButton", kIdYes}, std::tuple{"&No", "noButton", kIdNo},
                                       std::tuple{"&Cancel", "cancelButton", kIdCancel}}) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // The code is copied into the handler, so each button keeps its own: "&No" ends the dialog
    // with 7. A reference to the loop variable would dangle by the time of the click.
    connect(button, &QPushButton::clicked, this, [this, result = result] { done(result); });
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Select Lumetra 7.0 database path :");
  label->setObjectName("pathLabel");
  layout->addWidget(label);
  layout->addLayout(path);
  layout->addLayout(buttons);
  resize(460, 130);
}

// The picker starts at the top of the file system.
void CRestoreOldDbDlg::OnBrowse() {
  // A picker that returns nothing leaves the folder and the field as they were. Otherwise both
  // change together, so the field shows what Folder returns.
  if (std::optional<std::string> folder = PickFixedFolder(this, "/", kCannotRestoreFromRemovable, m_probe)) {
    m_folder = *folder;
    m_folderEdit->setText(QString::fromStdString(m_folder));
  }
}

}  // namespace carnelio
