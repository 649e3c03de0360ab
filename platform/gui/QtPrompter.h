#pragma once
// The program's prompter: a QMessageBox with the request's text, caption, buttons, icon and default button.
// Called from a worker thread, it shows the box on the GUI thread and blocks the worker until it is answered;
// the GUI thread must therefore not wait for that worker while the worker may prompt.
#include <QString>
#include <mutex>

#include "platform/base/Prompt.h"

class QWidget;

namespace platform {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QString defaultCaption) : defaultCaption_(std::move(defaultCaption)) {}
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  PromptAnswer Show(const PromptRequest& request) const;

  QString defaultCaption_;
  std::mutex workerTurn_;
};

}  // namespace platform
