#pragma once
// The case commands of the main program's book views: Record Rubric files the rubric in the current case
// and saves it at once unless it is a speed case; Repertorise hands over to the repertorisation.
#include <functional>

#include "lumetra/cases/CaseSession.h"
#include "lumetra/cases/RecordRubric.h"
#include "lumetra/repertory/ui/BookCommands.h"
#include "lumetra/shell/ui/LumetraWorkspace.h"

namespace lumetra {

class LumetraBookCommands : public BookCommands {
 public:
  using HelpRunner = std::function<void(unsigned long data, int command)>;

  // `repertorise` is the program's Repertorisation command, `help` its help; `messages` word the refusals.
  LumetraBookCommands(LumetraWorkspace& workspace, CaseSession& session, std::function<void()> repertorise,
                      HelpRunner help, RecordMessages messages = {})
      : m_workspace(workspace),
        m_session(session),
        m_repertorise(std::move(repertorise)),
        m_help(std::move(help)),
        m_messages(std::move(messages)) {}

  bool RecordRubric(const BookRubric& rubric) override;
  void Repertorise() override;
  void Help(unsigned long data, int command) override {
    if (m_help) m_help(data, command);
  }

 private:
  LumetraWorkspace& m_workspace;
  CaseSession& m_session;
  std::function<void()> m_repertorise;
  HelpRunner m_help;
  RecordMessages m_messages;
};

}  // namespace lumetra
