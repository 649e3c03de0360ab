/*
 * Ties the search commands to the search dialog and the results view. A command makes its book
 * kind current and opens a new dialog; the dialog's startSearch executes the results target, whose
 * handler completes the request and opens a view through the factory set in the constructor. The
 * kind flags and m_bDialogReturns are shared between these steps: they choose the result columns
 * and whether the dialog comes back afterwards.
 */
#include "folvane/search/ui/JournalSearchCommands.h"

#include "folvane/search/CrossRefWords.h"
#include "folvane/search/JournalRun.h"
#include "folvane/search/ui/SearchJournalsDlg.h"
#include "folvane/search/ui/SearchWaitDlg.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/dataroot/ReportedError.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/WordWidener.h"
#include "platform/base/Prompt.h"

namespace folvane {
namespace {

// The item lines of a word's entry for the search's widening: an empty line ends them quietly.
suite::RelatedLineSource SearchLines(std::filesystem::path root) {
  // The root is captured by value, because the returned function is called long after this one has
  // ended.
  return [root](const std::string& word) -> std::optional<std::vector<std::string>> {
    try {
      std::optional<CrossRefEntry> entry = ReadCrossRefEntry(root, word);
      // No value means that the word has no entry, which differs from an entry without lines.
      if (!entry) return std::nullopt;
      return std::move(entry->lines);
    } catch (const suite::LookupError& e) {
      // Rethrown with the same text and caption, so the failure ends the widening instead of
      // passing for a word without an entry.
      throw suite::ReportedError(platform::PromptRequest{e.text, e.caption});
    }
  };
}

// For More Options: the same lines, an empty line said with its message, a failure shown here.
suite::RelatedLineSource MoreOptionsLines(std::filesystem::path root) {
  return [root](const std::string& word) -> std::optional<std::vector<std::string>> {
    try {
      std::optional<CrossRefEntry> entry = ReadCrossRefEntry(root, word);
      if (!entry) return std::nullopt;
      // The message does not end the lookup: the lines read before the empty line are still
      // returned.
      if (entry->emptyLine) platform::Prompt(kThemeNotFound);
      return std::move(entry->lines);
    } catch (const suite::LookupError& e) {
      platform::Prompt(platform::PromptRequest{e.text, e.caption});
      // Once shown, a failure counts as no entry, so the caller can go on.
      return std::nullopt;
    }
  };
}

}  // namespace

JournalSearchCommands::JournalSearchCommands(CFolvaneApp& app, Spellings spellings)
    : m_app(app), m_spellings(std::move(spellings)) {
  m_target.Register(app.Workspace().Targets(), target::kSearchBook, [this](int id) { OnSearchBook(id); });
  // Clearing the flag as well as hiding the dialog keeps a results view that closes later from
  // showing it again.
  app.m_leaveSearchDialog = [this] {
    if (m_pSearchDlg) m_pSearchDlg->hide();
    m_bDialogReturns = false;
  };
  // Each search opens a new results view, which runs the request over the current kind.
  app.Templates().At(kSearchViewKind)->SetViewFactory([this](const platform::ViewRequest& request) -> QWidget* {
    FolvaneMatMedHost* host = m_app.MatMedHost();
    if (!host) return nullptr;
    // Set before the view is built from this host, so that the style is already in place for it.
    host->m_searchResultsStyle = [this](suite::MatMedProgramStyle& style) {
      style.noSearchHits = kNoResults;
      style.makeWaitDialog = [this](int books, const std::string& query) -> std::unique_ptr<controls::CPleaseWaitDlg> {
        return std::make_unique<CSearchWaitDlg>(books, query, m_app.MainFrame());
      };
    };
    return new suite::CSearchFV(*host, request.Or<suite::MmSearchRequest>());
  });
  m_resultsTarget.Register(app.Workspace().Targets(), kSearchResultsTarget,
                           [this](int, suite::MmSearchRequest search) {
                             // The dialog's request does not say which kind is searched, so the
                             // flags set by OnSearchBook are added here.
                             search.remedyTools = m_bMatMedSearch;
                             search.columns = m_bMatMedSearch   ? suite::MmResultColumns::MateriaMedica
                                              : m_bTherapSearch ? suite::MmResultColumns::Therapeutics
                                                                : suite::MmResultColumns::Topics;
                             // The dialog comes back when the results view goes.
                             search.showStartingDialog = [this] {
                               // Both members are read when the view goes, not when the search
                               // starts, so a dialog that has been replaced or dropped in between
                               // is handled.
                               if (m_pSearchDlg && m_bDialogReturns) m_pSearchDlg->show();
                             };
                             m_app.OpenView(kSearchViewKind, std::move(search));
                           });
}

// The callback holds this object's pointer, so the app must not keep it any longer.
JournalSearchCommands::~JournalSearchCommands() { m_app.m_leaveSearchDialog = nullptr; }

void JournalSearchCommands::OnSearchBook(int commandId) {
  std::size_t kind = 0;
  while (kind < kBookKindCount && kBookKinds[kind].searchId != commandId) ++kind;
  // An unknown command leaves before anything is changed.
  if (kind == kBookKindCount) return;
  // The old dialog goes before the views are closed. A results view that closes then finds no
  // dialog to bring back.
  m_pSearchDlg.reset();
  m_bMatMedSearch = kind == kMatMedKind;
  m_bTherapSearch = kBookKinds[kind].name == "Therapeutics";
  m_app.MakeKindCurrent(kind, true);
  m_app.CloseAllViews();
  if (FolvaneMatMedHost* host = m_app.MatMedHost()) host->HideOpenDialog();

  // Built only after the kind has been made current, since the folder, record size and tables come
  // from the app's current state.
  m_pSrCls.reset();
  try {
    m_pSrCls = std::make_shared<suite::CMatSrCls>(suite::MatSearchSetup{
        SettingsFolderPath(m_app.m_szBookFolder), m_app.m_nRecSize, m_app.m_bookIndex.tables, {}});
  } catch (const suite::MatSearchError& e) {
    platform::Prompt(platform::PromptRequest{e.what(), e.Caption()});
    // Leaves m_pSrCls and m_pSearchDlg empty: the command ends without a dialog, with the old
    // views already closed.
    return;
  }

  const std::filesystem::path root = SettingsFolderPath(m_app.m_szDataRoot);
  JournalSearchServices services;
  // The widener is made anew for each word, so spellings() is asked every time; without such a
  // function the word pairs are simply empty.
  services.wordForms = [root, spellings = m_spellings](const std::string& word,
                                                       const std::function<bool(std::string_view)>& inIndex) {
    return suite::WordWidener(inIndex, spellings ? spellings() : std::vector<suite::AmericanWordPair>{}, root)
        .WordForms(word);
  };
  services.relatedLines = SearchLines(root);
  services.moreOptionsLines = MoreOptionsLines(root);
  platform::CommandTargets& targets = m_app.Workspace().Targets();
  // A search can start only while the results target is registered.
  services.canSearch = [&targets] { return targets.Has(kSearchResultsTarget); };
  services.startSearch = [&targets](const suite::MmSearchRequest& request) {
    targets.Execute(kSearchResultsTarget, 0, request);
  };
  services.help = [this](unsigned long data, int command) { m_app.WinHelp(data, command); };
  m_pSearchDlg = std::make_unique<CSearchJournalsDlg>(m_pSrCls, m_app.m_bookIndex.tables, std::move(services),
                                                      std::string(kBookKinds[kind].searchDialogTitle));
  // Set anew for each dialog, since leaving an earlier one may have cleared it.
  m_bDialogReturns = true;
  m_pSearchDlg->show();
}

}  // namespace folvane
