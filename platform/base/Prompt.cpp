/*
 * Sends each prompt to one process-wide prompter, held as an atomic pointer that is null while
 * none is installed. Both Prompt() overloads and PromptFailure() end in the Ask() of whatever
 * CurrentPrompter() returns. The fallback and the scripted prompter share AnswerOfButton() to turn
 * a default button's position into an answer.
 */
#include "platform/base/Prompt.h"

#include <atomic>
#include <iostream>

namespace platform {
namespace {

class FallbackPrompter : public Prompter {
 public:
  PromptAnswer Ask(const PromptRequest& request) override {
    std::cerr << (request.caption.empty() ? "" : request.caption + ": ") << request.text << '\n';
    return AnswerOfButton(request.buttons, request.defaultButton);
  }
};

FallbackPrompter gFallback;
std::atomic<Prompter*> gPrompter = nullptr;

}  // namespace

void SetPrompter(Prompter* prompter) { gPrompter = prompter; }
Prompter* CurrentPrompter() {
  // Loaded once, so that a concurrent SetPrompter(nullptr) cannot slip in between the test and the
  // return. The pointer is not owned: a prompter must outlive the calls made through it.
  Prompter* p = gPrompter;
  return p ? p : &gFallback;
}
bool UserCanBeAsked() { return gPrompter != nullptr; }

PromptAnswer Prompt(const PromptRequest& request) { return CurrentPrompter()->Ask(request); }

PromptAnswer Prompt(const std::string& text, PromptButtons buttons, PromptIcon icon, const std::string& caption) {
  PromptRequest r;
  r.text = text;
  r.caption = caption;
  r.buttons = buttons;
  r.icon = icon;
  return Prompt(r);
}

PromptRequest FailureRequest(const std::exception& failure, const std::string& lead) {
  PromptRequest r;
  r.text = lead + failure.what();
  r.buttons = PromptButtons::Ok;
  r.icon = PromptIcon::Error;
  // The pointer cast gives null for other exceptions, which leaves the details empty.
  if (const auto* detailed = dynamic_cast<const DetailedError*>(&failure)) r.details = detailed->Details();
  return r;
}

void PromptFailure(const std::exception& failure, const std::string& lead) { Prompt(FailureRequest(failure, lead)); }

// An index past the set's buttons counts as the last one: YesNoCancel gives No for 1 and Cancel
// for 2 or 7.
PromptAnswer AnswerOfButton(PromptButtons buttons, int index) {
  using A = PromptAnswer;
  switch (buttons) {
    case PromptButtons::Ok: return A::Ok;
    case PromptButtons::OkCancel: return index == 0 ? A::Ok : A::Cancel;
    case PromptButtons::YesNo: return index == 0 ? A::Yes : A::No;
    case PromptButtons::YesNoCancel: return index == 0 ? A::Yes : index == 1 ? A::No : A::Cancel;
    case PromptButtons::RetryCancel: return index == 0 ? A::Retry : A::Cancel;
    case PromptButtons::AbortRetryIgnore: return index == 0 ? A::Abort : index == 1 ? A::Retry : A::Ignore;
  }
  return A::Ok;
}

// Nested instances must end in reverse order, since each puts back the pointer it found, null
// included.
ScriptedPrompter::ScriptedPrompter() : previous_(gPrompter) { SetPrompter(this); }
ScriptedPrompter::~ScriptedPrompter() { SetPrompter(previous_); }

void ScriptedPrompter::Queue(PromptAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

// Forgets the recorded requests only; queued answers stay for later prompts.
void ScriptedPrompter::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

PromptAnswer ScriptedPrompter::Ask(const PromptRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  // A queued answer is returned unchecked against the request's buttons.
  if (answers_.empty()) return AnswerOfButton(request.buttons, request.defaultButton);
  PromptAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> t;
  for (const auto& r : requests_) t.push_back(r.text);
  return t;
}

}  // namespace platform
