#pragma once
// A failure an engine reports with the message box the user is to be shown: its exact text, caption and icon.
// The engine throws it; the interface catches it and shows Box() through the prompt service.
#include <stdexcept>
#include <utility>

#include "platform/base/Prompt.h"

namespace suite {

class ReportedError : public std::runtime_error {
 public:
  explicit ReportedError(platform::PromptRequest box) : std::runtime_error(box.text), box_(std::move(box)) {}
  const platform::PromptRequest& Box() const { return box_; }

 private:
  platform::PromptRequest box_;
};

}  // namespace suite
