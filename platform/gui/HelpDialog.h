#pragma once
// Base of the dialogs that answer F1 with a help topic: F1 hands the dialog's topic to the program's help.
// A dialog with one topic gives it at construction; one whose topic depends on its state overrides HelpTopic.
#include <QDialog>
#include <functional>

namespace platform {

class HelpDialog : public QDialog {
  Q_OBJECT
 public:
  using ShowHelp = std::function<void(unsigned long topic)>;

  // `showHelp` may be empty: F1 then does nothing.
  HelpDialog(unsigned long helpTopic, ShowHelp showHelp, QWidget* parent);

  virtual unsigned long HelpTopic() const { return helpTopic_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  unsigned long helpTopic_;
  ShowHelp showHelp_;
};

}  // namespace platform
