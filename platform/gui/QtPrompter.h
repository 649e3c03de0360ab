#pragma once
// The program's prompter: a QMessageBox with the request's text, caption, buttons, icon and default button.
#include <QString>

#include "platform/base/Prompt.h"

class QWidget;

namespace platform {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QString defaultCaption) : defaultCaption_(std::move(defaultCaption)) {}
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  QString defaultCaption_;
};

}  // namespace platform
