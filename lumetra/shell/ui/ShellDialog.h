#pragma once
// Base of the shell's dialogs: F1 opens the dialog's help topic, and buttons are found by their object names.
#include <QDialog>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace lumetra {

class CShellDialog : public QDialog {
  Q_OBJECT
 public:
  using ShowHelp = std::function<void(unsigned long topic)>;

  // `showHelp` may be empty (F1 then does nothing).
  CShellDialog(unsigned long helpTopic, ShowHelp showHelp, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Adds a push button named `name` to the row.
  static QPushButton* AddButton(QHBoxLayout* row, const char* text, const char* name);

 private:
  unsigned long m_nHelpTopic;
  ShowHelp m_showHelp;
};

}  // namespace lumetra
