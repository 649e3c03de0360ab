#pragma once
// Saving a search's result list as a user repertory, as the results views do it: the save runs behind a
// progress window and its messages are shown once the window is gone. The window is the caller's (the
// progress dialog of the shell), handed in through SaveProgress.
#include <string>

#include "suite/repertory/RepSrCls.h"

namespace suite {

// A progress window: opened with its number of steps and its text, stepped, closed.
class SaveProgress {
 public:
  virtual ~SaveProgress() = default;
  virtual void Begin(int steps, const std::string& text) = 0;
  virtual void Step() = 0;
  virtual void End() = 0;
};

// The progress text of the save.
inline const std::string kCreatingUserRepertoryText = std::string("Creating User Repertory. ") + " Please Wait...";

// Runs engine.SaveAsUserRepertory(name, mode) behind `progress`: Begin with the result count + 1 steps and
// kCreatingUserRepertoryText, one Step per result, End; then shows every message the engine holds through the
// prompt service (a message with a caption, as "Error opening file !" with the file's path, without an icon).
// `name` is cut at its first "." as the save does. Returns true when the chapter was written.
bool RunSaveAsUserRepertory(CRepSrCls& engine, std::string& name, int mode, SaveProgress& progress);

}  // namespace suite
