#pragma once
// Folvane's seven Search commands: each makes its book kind current, gives it a new search engine and a new
// Search Journals dialog titled by the kind, and shows the dialog. The dialog hands its search to the results
// view (view kind 2) through kSearchResultsTarget, which each search opens anew.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/dataroot/AppTables.h"
#include "platform/gui/CommandTargets.h"

namespace folvane {

class CFolvaneApp;
class CSearchJournalsDlg;

// The results view of a search takes its request here.
inline constexpr platform::TargetKey<suite::MmSearchRequest> kSearchResultsTarget{"FolvaneSearchResults"};

class JournalSearchCommands {
 public:
  // The normal and American spellings of words, for the word forms; nothing gives none.
  using Spellings = std::function<std::vector<suite::AmericanWordPair>()>;

  // Registers the Search commands' target in the application's workspace.
  explicit JournalSearchCommands(CFolvaneApp& app, Spellings spellings = {});
  ~JournalSearchCommands();
  JournalSearchCommands(const JournalSearchCommands&) = delete;
  JournalSearchCommands& operator=(const JournalSearchCommands&) = delete;

  // Search <kind>, by its command id.
  void OnSearchBook(int commandId);

  CSearchJournalsDlg* SearchDialog() const { return m_pSearchDlg.get(); }
  const std::shared_ptr<suite::CMatSrCls>& Engine() const { return m_pSrCls; }
  bool m_bMatMedSearch = false;
  bool m_bTherapSearch = false;

 private:
  CFolvaneApp& m_app;
  Spellings m_spellings;
  std::shared_ptr<suite::CMatSrCls> m_pSrCls;
  std::unique_ptr<CSearchJournalsDlg> m_pSearchDlg;
  bool m_bDialogReturns = false;  // the dialog comes back when its results view closes
  platform::TargetRegistration m_target;
  platform::TargetRegistration m_resultsTarget;
};

}  // namespace folvane
