#pragma once
// Modal dialogs run through RunModal(). In the program it is QDialog::exec(). A test pushes handlers with
// ScriptedModalRunner: each RunModal() call hands its dialog to the next handler, which fills fields, presses
// buttons or calls slots, and returns the dialog's result (QDialog::Accepted or Rejected) without an event loop.
#include <QDialog>
#include <deque>
#include <functional>

namespace platform {

using ModalHandler = std::function<int(QDialog&)>;

int RunModal(QDialog& dialog);

class ScriptedModalRunner {
 public:
  ScriptedModalRunner();   // installs itself
  ~ScriptedModalRunner();  // restores the real runner
  ScriptedModalRunner(const ScriptedModalRunner&) = delete;
  ScriptedModalRunner& operator=(const ScriptedModalRunner&) = delete;

  void Queue(ModalHandler handler) { handlers_.push_back(std::move(handler)); }
  // Number of dialogs run so far, and the class names of them, in order.
  int Runs() const { return int(classNames_.size()); }
  const std::vector<QString>& ClassNames() const { return classNames_; }

  int Run(QDialog& dialog);

 private:
  std::deque<ModalHandler> handlers_;
  std::vector<QString> classNames_;
  ScriptedModalRunner* previous_ = nullptr;
};

}  // namespace platform
