/*
 * Creates a push button, gives it the object name it is found by and appends it to a row.
 */
#include "controls/ShellDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace controls {

QPushButton* CShellDialog::AddButton(QHBoxLayout* row, const char* text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  row->addWidget(button);
  return button;
}

}  // namespace controls
