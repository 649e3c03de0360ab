#pragma once
// The prompt service: every message box of the suite goes through Prompt(). The program installs a prompter
// that shows a real message box; tests install a ScriptedPrompter that records each prompt and returns queued
// answers. Texts are Windows-1252 like all other installed text.
//
// Prompt() may be called from any thread: the installed prompter is read atomically, the scripted prompter
// guards its queues, and the program's prompter shows the box on the GUI thread while the caller waits.
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct PromptRequest {
  std::string text;
  std::string caption;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  int defaultButton = 0;  // 0 = first button, 1 = second, 2 = third
  std::string details{};  // technical detail, shown behind a Details button
};

// A failure whose message speaks to the user and whose details (codes, the statement that failed) are for
// whoever looks further.
class DetailedError : public std::runtime_error {
 public:
  DetailedError(const std::string& message, std::string details)
      : std::runtime_error(message), details_(std::move(details)) {}
  const std::string& Details() const { return details_; }

 private:
  std::string details_;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual PromptAnswer Ask(const PromptRequest& request) = 0;
};

// The prompter in use; nullptr restores the fallback, which answers every prompt with its default button
// and writes the text to stderr (used only before a GUI exists).
void SetPrompter(Prompter* prompter);
Prompter* CurrentPrompter();
// Whether a prompter is installed, so that a question reaches someone: false under the fallback (before a GUI
// exists, an unattended run, a program ending on a signal), where questions take their default answer.
bool UserCanBeAsked();

PromptAnswer Prompt(const PromptRequest& request);
PromptAnswer Prompt(const std::string& text, PromptButtons buttons = PromptButtons::Ok,
                    PromptIcon icon = PromptIcon::None, const std::string& caption = {});

// Tells the user why a load or save failed, after `lead` when given: the error icon, the failure's message,
// and its details behind the Details button when it has any.
void PromptFailure(const std::exception& failure, const std::string& lead = {});
// The message PromptFailure shows, for a caller that shows it later or adds to it.
PromptRequest FailureRequest(const std::exception& failure, const std::string& lead = {});

// The answer a button set gives when its `index`-th button is pressed.
PromptAnswer AnswerOfButton(PromptButtons buttons, int index);

// Test double: records every request; answers from the queue, or with the default button when it is empty.
class ScriptedPrompter : public Prompter {
 public:
  ScriptedPrompter();            // installs itself
  ~ScriptedPrompter() override;  // restores the previous prompter
  ScriptedPrompter(const ScriptedPrompter&) = delete;
  ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

  void Queue(PromptAnswer answer);
  PromptAnswer Ask(const PromptRequest& request) override;

  // Read these once the prompting threads are done.
  const std::vector<PromptRequest>& Requests() const { return requests_; }
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<PromptAnswer> answers_;
  std::vector<PromptRequest> requests_;
  Prompter* previous_ = nullptr;
};

}  // namespace platform
