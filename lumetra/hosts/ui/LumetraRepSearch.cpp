/*
 * Runs the repertory word search for the main program: it opens and closes the results view, keeps
 * the search dialog and passes the view's wishes on to the application. A search reaches
 * StartSearch from another window through a command target, or as a query while the dialog is
 * hidden. In the second case a flag remembers the dialog, and SearchViewClosed uses it to bring
 * the dialog back.
 */
#include "lumetra/hosts/ui/LumetraRepSearch.h"

#include <algorithm>

#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModelessDialog.h"

namespace lumetra {
using namespace suite;

namespace {
constexpr int kHelpContextCommand = 15;  // a help topic
}  // namespace

// The kind is read for the flag before the request is moved into OpenView, so these two steps
// can't change places. The flag is set after the old view is closed, so that a SearchViewClosed
// for that view can't use up the new search's flag.
void LumetraRepSearchHost::StartSearch(RepSearchRequest request) {
  m_app.Workspace().CloseView(kRepserView);
  // True only for a query made while an existing dialog is hidden. A search of kind Internal, for
  // example, leaves it false, and closing its results shows no dialog.
  m_bFromDialog = m_dialog && m_dialog->isHidden() && request.kind == RepSearchRequest::Kind::Query;
  m_app.Workspace().OpenView(kRepserView, std::move(request));
}

void LumetraRepSearchHost::ShowSearchDialog() {
  m_app.Workspace().CloseView(kRepserView);
  // The engine is made together with the dialog, so later calls show the same dialog with the same
  // engine.
  if (!m_dialog) m_dialog = std::make_unique<CRepSearchDlg>(CreateSearchEngine(), *this);
  platform::ShowModeless(*m_dialog);
}

std::filesystem::path LumetraRepSearchHost::SettingsFile() const { return platform::SettingsFilePath(); }

void LumetraRepSearchHost::SearchViewClosed() {
  // The exchange clears the flag as it reads it, so one search brings the dialog back at most
  // once.
  if (std::exchange(m_bFromDialog, false) && m_dialog) platform::ShowModeless(*m_dialog);
}

std::filesystem::path LumetraRepSearchHost::DataRoot() const { return m_app.m_szDataPath; }

std::unique_ptr<CRepSrCls> LumetraRepSearchHost::CreateSearchEngine() {
  return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
}

std::vector<AmericanWordPair> LumetraRepSearchHost::SpellingPairs() const { return m_app.Tables().m_mapAmericanWords; }

const CRemedyTable* LumetraRepSearchHost::RemedyTable() { return m_app.Tables().m_pRemedyTable.get(); }

platform::ViewRegistry* LumetraRepSearchHost::ViewRegistry() { return &m_app.Workspace().Views(); }

platform::CommandTargets* LumetraRepSearchHost::Targets() { return &m_app.Workspace().Targets(); }

CaseSession* LumetraRepSearchHost::Session() { return &m_app.Session(); }

bool LumetraRepSearchHost::HasDrugRelations(const std::string& abbreviation) {
  return m_app.Tables().GetDrugRelations(abbreviation);
}

bool LumetraRepSearchHost::HasKeynotes(const std::string& abbreviation) {
  std::string remedy = abbreviation;
  return m_app.Tables().HasKeynotes(remedy);
}

void LumetraRepSearchHost::CloseRepertorisationViews() {
  m_app.Workspace().PostCloseView(kRepView);
  m_app.Workspace().PostCloseView(kQuickRep);
}

// The visit date is set first, so that the repertorisation already finds today's date.
void LumetraRepSearchHost::Repertorise() {
  m_app.SetVisitDateToday();
  m_app.OnRepertorisation();
}

// The second argument joins folder and chapter: folder "Book" and chapter "Mind" give
// "Book->Mind".
void LumetraRepSearchHost::OpenChapter(const SearchHit& hit) {
  m_app.Workspace().ShowChapterAt(hit.ChapterPath(), hit.folder + "->" + hit.chapter, hit.rubric);
}

void LumetraRepSearchHost::SetStatusText(int pane, const std::string& text) {
  // Without a main frame the text is dropped. It is held in code page 1252 and must become UTF-8
  // first, because fromStdString reads UTF-8.
  if (CMainFrame* frame = m_app.MainFrame())
    frame->SetPaneText(pane, QString::fromStdString(platform::Cp1252ToUtf8(text)));
}

void LumetraRepSearchHost::ShowHelp(int context) {
  m_app.WinHelp(static_cast<unsigned long>(context), kHelpContextCommand);
}

// Goes through the command target, so this host needs no pointer to the materia medica host.
void LumetraRepSearchHost::SearchMateriaMedica(MmSearchRequest request) {
  m_app.Workspace().Targets().Execute(kMmSearchResultsTarget, 0, request);
}

// The handlers hold a plain pointer to the host, so the caller must keep the returned object as
// long as the targets can be called. In that object the host is declared first and is therefore
// destroyed last, after the registrations whose handlers point to it.
std::unique_ptr<RepertorySearchRegistration> RegisterRepertorySearch(CLumetraApp& app) {
  auto registration = std::make_unique<RepertorySearchRegistration>();
  registration->host = std::make_unique<LumetraRepSearchHost>(app);
  LumetraRepSearchHost* host = registration->host.get();
  platform::CommandTargets& targets = app.Workspace().Targets();
  // Both searches start from the rubric a window hands over.
  auto searchFrom = [host](RepSearchRequest::Kind kind) {
    // Host pointer and kind are captured by value, since both handlers outlive the outer lambda
    // and this function.
    return [host, kind](int, const BookSelection& s) {
      RepSearchRequest request;
      request.kind = kind;
      request.rubricText = s.rubricText;
      request.fileNumber = s.fileNumber;
      host->StartSearch(std::move(request));
    };
  };
  registration->allRepertories.Register(targets, kAllRepertoriesSearchTarget,
                                        searchFrom(RepSearchRequest::Kind::AllRepertories));
  registration->internalSearch.Register(targets, kInternalSearchTarget, searchFrom(RepSearchRequest::Kind::Internal));
  registration->searchDialog.Register(targets, kRepertorySearchTarget, [host](int) { host->ShowSearchDialog(); });
  return registration;
}

}  // namespace lumetra
