/*
 * A dialog base that turns F1 into a call of the supplied help callback with the dialog's topic,
 * leaving other keys to QDialog.
 */
#include "lumetra/shell/ui/ShellDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace lumetra {

CShellDialog::CShellDialog(unsigned long helpTopic, ShowHelp showHelp, QWidget* parent)
    : QDialog(parent), m_nHelpTopic(helpTopic), m_showHelp(std::move(showHelp)) {}

void CShellDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_showHelp) return m_showHelp(m_nHelpTopic);
  QDialog::keyPressEvent(event);
}

QPushButton* CShellDialog::AddButton(QHBoxLayout* row, const char* text, const char* name) {
  // Created without a parent; Qt gives it one once the row belongs to a widget's layout.
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  row->addWidget(button);
  return button;
}

}  // namespace lumetra
