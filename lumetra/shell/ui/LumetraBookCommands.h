#pragma once
// The case commands of the main program's book views: Record Rubric files the rubric in the current case
// and saves it at once unless it is a speed case; Repertorise hands over to the repertorisation.
#include <functional>

#include "lumetra/cases/CaseSession.h"
#include "lumetra/repertory/ui/BookCommands.h"
#include "lumetra/shell/ui/LumetraWorkspace.h"

namespace lumetra {

class LumetraBookCommands : public BookCommands {
 public:
  // `repertorise` is the program's Repertorisation command.
  LumetraBookCommands(LumetraWorkspace& workspace, CaseSession& session, std::function<void()> repertorise)
      : m_workspace(workspace), m_session(session), m_repertorise(std::move(repertorise)) {}

  bool RecordRubric(const BookRubric& rubric) override;
  void Repertorise() override;

 private:
  LumetraWorkspace& m_workspace;
  CaseSession& m_session;
  std::function<void()> m_repertorise;
};

}  // namespace lumetra
