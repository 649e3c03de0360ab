/*
 * Asks a three-way question and returns the answer as the dialog's result code. Replace and Append
 * end the dialog with their own codes through done(), while Cancel, Escape and the close box go
 * through reject() and give kCancel.
 */
#include "controls/FileExistsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"

namespace controls {

CFileExistsDlg::CFileExistsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Message");
  auto* text = new QLabel("File already exists.\nReplace, Append or Cancel ?", this);
  auto* replace = new QPushButton("&Replace", this);
  auto* append = new QPushButton("&Append", this);
  auto* cancel = new QPushButton("&Cancel", this);
  replace->setObjectName("replace");
  append->setObjectName("append");
  cancel->setObjectName("cancel");
  // Enter therefore chooses Replace unless another button has the focus.
  replace->setDefault(true);
  connect(replace, &QPushButton::clicked, this, [this] { done(kReplace); });
  // kAppend is 1007, distinct from Qt's Accepted (1) and Rejected (0), so callers must compare
  // codes and not test for nonzero.
  connect(append, &QPushButton::clicked, this, [this] { done(kAppend); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(replace);
  buttons->addWidget(append);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
}

int CFileExistsDlg::Ask(QWidget* parent) {
  CFileExistsDlg dialog(parent);
  return platform::RunModal(dialog);
}

}  // namespace controls
