#include "folvane/search/ui/JournalSearchCommands.h"

#include "folvane/search/CrossRefWords.h"
#include "folvane/search/ui/SearchJournalsDlg.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "lumetra/shell/ReportedError.h"
#include "lumetra/wordsearch/CrossRefFile.h"
#include "lumetra/wordsearch/WordWidener.h"
#include "platform/base/Prompt.h"

namespace folvane {
namespace {

// A folder of the settings ends with a backslash; the file system wants it without.
std::filesystem::path FolderPath(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// The item lines of a word's entry for the search's widening: an empty line ends them quietly.
lumetra::RelatedLineSource SearchLines(std::filesystem::path root) {
  return [root](const std::string& word) -> std::optional<std::vector<std::string>> {
    try {
      std::optional<CrossRefEntry> entry = ReadCrossRefEntry(root, word);
      if (!entry) return std::nullopt;
      return std::move(entry->lines);
    } catch (const lumetra::LookupError& e) {
      throw lumetra::ReportedError(platform::PromptRequest{e.text, e.caption});
    }
  };
}

// For More Options: the same lines, an empty line said with its message, a failure shown here.
lumetra::RelatedLineSource MoreOptionsLines(std::filesystem::path root) {
  return [root](const std::string& word) -> std::optional<std::vector<std::string>> {
    try {
      std::optional<CrossRefEntry> entry = ReadCrossRefEntry(root, word);
      if (!entry) return std::nullopt;
      if (entry->emptyLine) platform::Prompt(kThemeNotFound);
      return std::move(entry->lines);
    } catch (const lumetra::LookupError& e) {
      platform::Prompt(platform::PromptRequest{e.text, e.caption});
      return std::nullopt;
    }
  };
}

}  // namespace

JournalSearchCommands::JournalSearchCommands(CFolvaneApp& app, Spellings spellings)
    : m_app(app), m_spellings(std::move(spellings)) {
  m_target.Register(app.Workspace().Targets(), target::kSearchBook, [this](int id) { OnSearchBook(id); });
}

JournalSearchCommands::~JournalSearchCommands() = default;

void JournalSearchCommands::OnSearchBook(int commandId) {
  std::size_t kind = 0;
  while (kind < kBookKindCount && kBookKinds[kind].searchId != commandId) ++kind;
  if (kind == kBookKindCount) return;
  m_pSearchDlg.reset();
  m_bMatMedSearch = kind == kMatMedKind;
  m_bTherapSearch = kBookKinds[kind].name == "Therapeutics";
  m_app.MakeKindCurrent(kind, true);
  m_app.CloseAllViews();

  m_pSrCls.reset();
  try {
    m_pSrCls = std::make_shared<lumetra::CMatSrCls>(
        lumetra::MatSearchSetup{FolderPath(m_app.m_szBookFolder), m_app.m_nRecSize, m_app.m_bookIndex.tables, {}});
  } catch (const lumetra::MatSearchError& e) {
    platform::Prompt(platform::PromptRequest{e.what(), e.Caption()});
    return;
  }

  const std::filesystem::path root = FolderPath(m_app.m_szDataRoot);
  JournalSearchServices services;
  services.wordForms = [root, spellings = m_spellings](const std::string& word,
                                                       const std::function<bool(std::string_view)>& inIndex) {
    return lumetra::WordWidener(inIndex, spellings ? spellings() : std::vector<lumetra::AmericanWordPair>{}, root)
        .WordForms(word);
  };
  services.relatedLines = SearchLines(root);
  services.moreOptionsLines = MoreOptionsLines(root);
  platform::CommandTargets& targets = m_app.Workspace().Targets();
  services.canSearch = [&targets] { return targets.Has(kSearchResultsTarget); };
  services.startSearch = [&targets](const lumetra::MmSearchRequest& request) {
    targets.Execute(kSearchResultsTarget, 0, request);
  };
  services.help = [this](unsigned long data, int command) { m_app.WinHelp(data, command); };
  m_pSearchDlg = std::make_unique<CSearchJournalsDlg>(m_pSrCls, m_app.m_bookIndex.tables, std::move(services),
                                                      std::string(kBookKinds[kind].searchDialogTitle));
  m_pSearchDlg->show();
}

}  // namespace folvane
