/*
 * Ties the engine's save to a progress window through a scope object, then prompts whatever
 * messages the engine gathered, whether the save succeeded or failed.
 */
#include "suite/repertory/ui/UserRepertorySaveRunner.h"

#include "platform/base/Prompt.h"

namespace suite {
namespace {

// Closes the progress window however the save ends.
class ProgressScope {
 public:
  ProgressScope(SaveProgress& progress, int steps) : progress_(progress) {
    progress_.Begin(steps, kCreatingUserRepertoryText);
  }
  ~ProgressScope() { progress_.End(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  SaveProgress& progress_;
};

}  // namespace

bool RunSaveAsUserRepertory(CRepSrCls& engine, std::string& name, int mode, SaveProgress& progress) {
  bool saved = false;
  {
    // The inner block ends this scope, and with it the window, before the prompts below; 5 results
    // open it with 6 steps.
    ProgressScope scope(progress, engine.ResultCount() + 1);
    saved = engine.SaveAsUserRepertory(name, mode, [&progress] { progress.Step(); });
  }
  for (const EngineMessage& m : engine.TakeMessages())
    platform::Prompt(m.text, platform::PromptButtons::Ok,
                     m.caption.empty() ? platform::PromptIcon::Warning : platform::PromptIcon::None, m.caption);
  return saved;
}

}  // namespace suite
