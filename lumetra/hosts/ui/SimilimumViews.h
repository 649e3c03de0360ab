#pragma once
// The advisor's part of the main program: it keeps the answers for the whole run (so &Result still
// evaluates what Similimum I gave after that view was closed), gives the workspace view kinds 7 and 8, and
// serves the Similimum command: the open Similimum I comes up, else a new one opens.
#include "suite/repertorisation/Similimum.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class SimilimumViews {
 public:
  explicit SimilimumViews(CLumetraApp& app);
  ~SimilimumViews();
  SimilimumViews(const SimilimumViews&) = delete;
  SimilimumViews& operator=(const SimilimumViews&) = delete;

  SimilimumAnswers& Answers() { return m_answers; }

 private:
  CLumetraApp& m_app;
  SimilimumAnswers m_answers;
  platform::TargetRegistration m_command;
};

}  // namespace lumetra
