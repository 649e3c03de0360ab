#pragma once
// What the main program gives its book views: the workspace's registry, the kind of book opening, chapter lists and
// command targets, the shared tables and the current case; it keeps the last quick search for the finder.
#include <optional>

#include "suite/cases/CaseSession.h"
#include "suite/repertory/ui/BookViewHost.h"
#include "lumetra/shell/ui/LumetraTables.h"
#include "lumetra/shell/ui/LumetraWorkspace.h"

namespace lumetra {
using namespace suite;

// Where the chapter file `newPath` is in the list of open book paths (letter case aside), if it is open.
std::optional<std::size_t> OpenBookPosition(const OpenWindowLists& windows, const std::string& newPath);
// The chapter lists after the book view of `newPath` closed: the chapter leaves the open-book list and the
// book-view list; the lists of chapters to open lose its entry while `m_bUnlistChapters` is set, else their
// last entry.
void UnlistBookView(OpenWindowLists& windows, const std::string& newPath);
// Takes a chapter out of the open-book lists without closing its view, so that the next OpenView of the
// chapter opens another view on it (its file may have been rewritten); the chapter lists stay as they are.
void ForgetOpenBook(OpenWindowLists& windows, const std::filesystem::path& path);

// The name a book view shows for the case: "Speed Case" while no patient is open, else the patient's title,
// first, middle (when there is one) and last name, two blanks apart, and the visit's date while the case holds an
// earlier visit.
std::string CaseNameOf(CaseSession& session);

class LumetraBookHost : public BookViewHost {
 public:
  LumetraBookHost(LumetraWorkspace& workspace, LumetraTables& tables, CaseSession& session)
      : m_workspace(workspace), m_tables(tables), m_session(session) {}

  platform::ViewRegistry& Views() override { return m_workspace.Views(); }
  const CRemedyTable* RemedyTable() override { return m_tables.m_pRemedyTable.get(); }
  std::optional<ChapterDescription> DescribeChapter(const std::string& fileName) override;
  std::string BookViewCaption() override { return m_workspace.OpeningBookCaption(); }
  std::vector<LayoutCell>& LineCells() override { return m_tables.m_arrBookLineCells; }
  std::vector<LayoutCell>& RemedyCells() override { return m_tables.m_arrBookRemedyCells; }
  void BookViewOpened(const std::string& newPath, QWidget* view) override;
  void BookViewClosed(const std::string& newPath, QWidget*) override { UnlistBookView(m_workspace.Windows(), newPath); }
  std::string CaseName() override { return CaseNameOf(m_session); }
  int RecordedCount() override { return int(m_session.RecordingCount()); }
  int DeletedCount() override { return int(m_session.Case().deleted.size()); }
  bool HasDrugRelations(const std::string& abbreviation) override { return m_tables.GetDrugRelations(abbreviation); }
  bool HasKeynotes(const std::string& abbreviation) override;
  platform::CommandTargets& Targets() override { return m_workspace.Targets(); }
  void SetLastQuickSearch(const std::string& bookChapter) override { m_lastQuickSearch = bookChapter; }
  void PostCloseRepertorisationViews() override;

  // The "book->chapter" text the quick symptom finder starts on.
  const std::string& LastQuickSearch() const { return m_lastQuickSearch; }

 private:
  LumetraWorkspace& m_workspace;
  LumetraTables& m_tables;
  CaseSession& m_session;
  std::string m_lastQuickSearch;
};

}  // namespace lumetra
