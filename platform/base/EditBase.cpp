/*
 * Runs a save in a loop until it writes, is refused or the user gives way. Only ChangedMeanwhile
 * is caught, so another exception from the save reaches the caller. The question shows the text
 * that exception carries, shortened by ShownText.
 */
#include "platform/base/EditBase.h"

#include "platform/base/Prompt.h"

namespace platform {
namespace {

constexpr std::size_t kShownLength = 1500;

std::string WithVerb(const std::string& what) {
  if (what.ends_with(" was") || what.ends_with(" were")) return what;
  return what + " was";
}

PromptAnswer AskChangedMeanwhile(const std::string& what, const std::string& now) {
  return Prompt(
      PromptRequest{WithVerb(what) + kChangedMeanwhile + "\n\n" + ShownText(now) + "\n\n" + kChangedMeanwhileChoice,
                    {},
                    PromptButtons::YesNoCancel,
                    PromptIcon::Warning,
                    2});
}

}  // namespace

std::string ShownText(const std::string& text) {
  // The mark comes on top of the limit: 1501 bytes come back as 1500 plus " ...", 1504 in all.
  if (text.size() <= kShownLength) return text;
  return text.substr(0, kShownLength) + " ...";
}

SaveOutcome SaveOverBase(EditBaseOf& base, const std::string& what, bool offerNew, const std::function<bool()>& save) {
  for (;;) {
    try {
      return save() ? SaveOutcome::Saved : SaveOutcome::NotSaved;
    } catch (const ChangedMeanwhile& changed) {
      switch (AskChangedMeanwhile(what, changed.Now())) {
        // Without the new base the next round would compare with the old one and throw again.
        case PromptAnswer::Yes: base.TakeWhatWasFound(); break;  // and write again, over what was found
        case PromptAnswer::No:
          if (offerNew && Prompt(kChangedMeanwhileAsNew, PromptButtons::YesNo, PromptIcon::Question) ==
                              PromptAnswer::Yes)
            return SaveOutcome::SaveAsNew;
          return SaveOutcome::KeepTheirs;
        default: return SaveOutcome::NotSaved;
      }
    }
  }
}

}  // namespace platform
