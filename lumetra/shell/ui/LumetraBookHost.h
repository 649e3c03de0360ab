#pragma once
// What the main program gives its book views: the workspace's registry, go-to request and chapter lists,
// the shared tables and the current case.
#include "lumetra/cases/CaseSession.h"
#include "lumetra/repertory/ui/BookViewHost.h"
#include "lumetra/shell/ui/LumetraTables.h"
#include "lumetra/shell/ui/LumetraWorkspace.h"

namespace lumetra {

// The chapter lists after the book view of `newPath` closed: the chapter leaves the open-book list and the
// book-view list; the lists of chapters to open lose its entry while `m_bUnlistChapters` is set, else their
// last entry.
void UnlistBookView(OpenWindowLists& windows, const std::string& newPath);

// The name a book view shows for the case: "Speed Case" while no patient is open, else the patient's title,
// first, middle (when there is one) and last name, two blanks apart.
std::string CaseNameOf(CaseSession& session);

class LumetraBookHost : public BookViewHost {
 public:
  LumetraBookHost(LumetraWorkspace& workspace, LumetraTables& tables, CaseSession& session)
      : m_workspace(workspace), m_tables(tables), m_session(session) {}

  platform::ViewRegistry& Views() override { return m_workspace.Views(); }
  GoToRequest& GoTo() override { return m_workspace.m_goToRequest; }
  const CRemedyTable* RemedyTable() override { return m_tables.m_pRemedyTable.get(); }
  std::optional<ChapterDescription> DescribeChapter(const std::string& fileName) override;
  std::string BookViewCaption() override { return m_workspace.m_strBookViewCaption; }
  std::vector<LayoutCell>& LineCells() override { return m_tables.m_arrBookLineCells; }
  std::vector<LayoutCell>& RemedyCells() override { return m_tables.m_arrBookRemedyCells; }
  void BookViewOpened(const std::string& newPath, QWidget* view) override;
  void BookViewClosed(const std::string& newPath, QWidget*) override { UnlistBookView(m_workspace.Windows(), newPath); }
  std::string CaseName() override { return CaseNameOf(m_session); }
  int RecordedCount() override { return int(m_session.Case().RecordedCount()); }
  bool HasDrugRelations(const std::string& abbreviation) override { return m_tables.GetDrugRelations(abbreviation); }
  platform::CommandTargets* Targets() override { return &m_workspace.Targets(); }

 private:
  LumetraWorkspace& m_workspace;
  LumetraTables& m_tables;
  CaseSession& m_session;
};

}  // namespace lumetra
