#pragma once
// Base of the shell's dialogs: F1 opens the dialog's help topic, and buttons are found by their object names.
#include "platform/gui/HelpDialog.h"

class QHBoxLayout;
class QPushButton;

namespace controls {

class CShellDialog : public platform::HelpDialog {
  Q_OBJECT
 public:
  using platform::HelpDialog::HelpDialog;

 protected:
  // Adds a push button named `name` to the row.
  static QPushButton* AddButton(QHBoxLayout* row, const char* text, const char* name);
};

}  // namespace controls
