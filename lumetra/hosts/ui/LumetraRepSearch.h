#pragma once
// The main program's side of the repertory word search: the host of the results view (kind 9), the search
// request that openers leave for it, and the targets through which other windows start a search.
#include <memory>

#include "suite/wordsearch/ui/RepSearchDlg.h"
#include "suite/wordsearch/ui/RepSearchHost.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraRepSearchHost : public RepSearchHost, public RepSearchLauncher {
 public:
  explicit LumetraRepSearchHost(CLumetraApp& app) : m_app(app) {}

  // Opens a results view on the search (an open one closes first).
  void StartSearch(RepSearchRequest request) override;
  void SearchMateriaMedica(MmSearchRequest request) override;
  // Shows the Repertory Search dialog, made on first use and kept for the program's run.
  void ShowSearchDialog();
  std::filesystem::path SettingsFile() const override;
  void SearchViewClosed() override;

  std::filesystem::path DataRoot() const override;
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override;
  std::vector<AmericanWordPair> SpellingPairs() const override;
  const CRemedyTable* RemedyTable() override;
  platform::ViewRegistry* ViewRegistry() override;
  platform::CommandTargets* Targets() override;
  CaseSession* Session() override;
  bool HasDrugRelations(const std::string& abbreviation) override;
  bool HasKeynotes(const std::string& abbreviation) override;
  void CloseRepertorisationViews() override;
  void Repertorise() override;
  void OpenChapter(const SearchHit& hit) override;
  void SetStatusText(int pane, const std::string& text) override;
  void ShowHelp(int context) override;

 private:
  CLumetraApp& m_app;
  std::unique_ptr<CRepSearchDlg> m_dialog;
  bool m_bFromDialog = false;  // the last search came from the dialog, which returns when nothing is found
};

// What RegisterRepertorySearch keeps alive: the host and the targets it registered.
struct RepertorySearchRegistration {
  std::unique_ptr<LumetraRepSearchHost> host;
  platform::TargetRegistration allRepertories;
  platform::TargetRegistration internalSearch;
  platform::TargetRegistration searchDialog;
};

// Makes the host of view kind 9 and registers the all-repertories and chapter searches of a rubric.
std::unique_ptr<RepertorySearchRegistration> RegisterRepertorySearch(CLumetraApp& app);

}  // namespace lumetra
