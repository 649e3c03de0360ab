/*
 * Connects the materia medica views and dialogs to the application object. RegisterMatMedViews
 * creates the host, then registers the command targets and view factories, whose lambdas call back
 * into it. The host answers lookups from the application's tables and passes state to views
 * through the shared view state, which is filled before a view is opened. It also owns the search
 * engine, the search dialog and the favourites dialog, and the search dialog is released before
 * the engine.
 */
#include "lumetra/materiamedica/ui/LumetraMatMedViews.h"

#include <algorithm>
#include <map>

#include "lumetra/materiamedica/ui/FavoritesDlg.h"
#include "lumetra/materiamedica/ui/FileDisp.h"
#include "lumetra/materiamedica/ui/KeyNotesDlg.h"
#include "lumetra/materiamedica/ui/MyBrowserView.h"
#include "lumetra/repertory/ui/SharedTargets.h"
#include "lumetra/shell/ViewKinds.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace lumetra {

namespace {

constexpr const char* kSearchEngineError = "Insufficient Memory for pMatSrCls";

// The kingdom filter dialog of a popup command of the search dialog (Plant, Animal, Mineral).
std::optional<std::string> KingdomFilterTarget(int command) {
  // Mineral is 2 and animal is 3. Any other command gives nullopt, which canFilter turns into
  // false and filter into no result.
  switch (command) {
    case CSearchMatMedDlg::kPlantFilter: return RepKingdomFilterTarget(1);
    case CSearchMatMedDlg::kMineralFilter: return RepKingdomFilterTarget(2);
    case CSearchMatMedDlg::kAnimalFilter: return RepKingdomFilterTarget(3);
    default: return std::nullopt;
  }
}

// The candidates whose remedies pass a kingdom filter dialog, in their order; nothing when it was cancelled.
std::optional<std::vector<std::string>> RunKingdomFilter(const platform::CommandTargets& targets,
                                                         const std::string& target, const MatMedTables& tables,
                                                         const std::vector<std::string>& candidates) {
  // Maps a topic title to its remedy number. emplace keeps the first entry, so when two topics
  // share a title the one met first decides.
  std::map<std::string, int> remedyOf;
  for (const auto& [number, topic] : tables.topics) remedyOf.emplace(topic.topic, topic.number);
  // Carries data both ways: the candidates' remedy numbers go in, and the accepted flag and the
  // remedies to drop come back. Execute has to finish the dialog before it returns, because the
  // result is read directly afterwards.
  FilterDialogRun run;
  for (const std::string& name : candidates)
    if (auto found = remedyOf.find(name); found != remedyOf.end()) run.resultRemedies.push_back(found->second);
  targets.Execute(target, 0, &run);
  // Cancelling gives nullopt, which differs from an empty list, where the filter was accepted but
  // no candidate passed.
  if (!run.accepted) return std::nullopt;
  std::vector<std::string> passing;
  for (const std::string& name : candidates) {
    // Candidates without a known remedy are left out too. With A as remedy 4, B as 7 and C
    // unknown, the dialog gets 4 and 7, and if it drops 7 only A passes.
    auto found = remedyOf.find(name);
    if (found != remedyOf.end() &&
        std::find(run.dropRemedies.begin(), run.dropRemedies.end(), found->second) == run.dropRemedies.end())
      passing.push_back(name);
  }
  return passing;
}

}  // namespace

Workspace& LumetraMatMedHost::ViewWorkspace() { return m_app.Workspace(); }
const MatMedCurrentTopic& LumetraMatMedHost::CurrentTopic() const { return m_app.m_currentTopic; }
MatMedViewState& LumetraMatMedHost::ViewState() { return m_app.m_matMedViews; }
std::filesystem::path LumetraMatMedHost::MatMedFolder() const { return m_app.m_szMatMedPath; }
std::filesystem::path LumetraMatMedHost::DataRoot() const { return m_app.m_szDataPath; }

// Builds a new list on each call from the first four fields of every remedy full name entry, in
// table order.
std::vector<MatMedBookInfo> LumetraMatMedHost::BookCatalogue() const {
  std::vector<MatMedBookInfo> books;
  for (const lumetra::RemedyFullName& entry : m_app.Tables().m_mapRemedyFullNames)
    books.push_back({entry.fields[0], entry.fields[1], entry.fields[2], entry.fields[3]});
  return books;
}

// Goes from title to remedy number to drug properties and returns property field 1. If either
// lookup fails, the title itself is returned.
std::string LumetraMatMedHost::DrugName(std::string_view topicTitle) const {
  std::optional<int> number = RemedyNumber(std::string(topicTitle));
  std::optional<DrugPropertyFields> property = number ? DrugProperties(*number) : std::nullopt;
  return property ? (*property)[1] : std::string(topicTitle);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> LumetraMatMedHost::FindKeynotes(std::string& remedy) {
  LumetraTables& tables = m_app.Tables();
  if (!tables.HasKeynotes(remedy)) return std::nullopt;
  // HasKeynotes leaves the position of its hit in the tables' members, so they are read at once,
  // before another lookup can replace them.
  return std::make_pair(tables.m_nKeynoteOffset, tables.m_nKeynoteLength);
}

std::optional<std::string> LumetraMatMedHost::FindDrugRelations(const std::string& remedy) {
  LumetraTables& tables = m_app.Tables();
  if (!tables.GetDrugRelations(remedy)) return std::nullopt;
  // The text is returned as a copy, because the member belongs to the shared tables and holds the
  // result of the lookup just made.
  return tables.m_strDrugRelation;
}

std::optional<int> LumetraMatMedHost::RemedyNumber(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  // The lookup gets a local copy, so the caller's string cannot be changed by it.
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return std::nullopt;
  return number;
}

std::string LumetraMatMedHost::RemedyFullName(const std::string& abbreviation) const {
  std::string name = abbreviation;
  CLumetraApp::TrimTrailing(name);
  std::optional<int> number = RemedyNumber(name);
  // A number can only come from an existing remedy table, so the pointer needs no check of its own
  // here. An unknown abbreviation ends in an empty string.
  const RemedyData* remedy = number ? m_app.Tables().m_pRemedyTable->Find(*number) : nullptr;
  return remedy ? remedy->fullName : std::string();
}

std::optional<DrugPropertyFields> LumetraMatMedHost::DrugProperties(int remedyNumber) const {
  const std::vector<FullPropEntry>& table = m_app.Tables().m_mapFullProp;
  // The remedy number is used directly as an index: with 3 entries, 0 to 2 are valid, and -1 or 3
  // gives nullopt. The sign is tested first because the cast would turn a negative number into a
  // huge one.
  if (remedyNumber < 0 || std::size_t(remedyNumber) >= table.size()) return std::nullopt;
  return table[std::size_t(remedyNumber)].fields;
}

bool LumetraMatMedHost::HasRemedyPicture(const std::string& remedy) { return m_app.Tables().HasRemedyPicture(remedy); }

void LumetraMatMedHost::ShowHelp(unsigned long data, int command) { m_app.WinHelp(data, command); }

const MatMedTables& LumetraMatMedHost::TopicTables() const { return m_app.Tables().m_matMedTables; }

// Queues one request per topic and then opens them with a single OpenMatMedBook call, whose result
// is returned. The queue is keyed by topic number, so a repeated number replaces its request, and
// numbers without a request are skipped.
int LumetraMatMedHost::OpenTopics(const std::vector<int>& topicNumbers) {
  for (int number : topicNumbers)
    if (auto request = MakeOpenRequest(m_app.Tables().m_matMedTables, number))
      m_app.m_mapTopicsToOpen[number] = std::move(*request);
  return m_app.OpenMatMedBook();
}

LumetraMatMedHost::LumetraMatMedHost(CLumetraApp& app) : m_app(app) {}
LumetraMatMedHost::~LumetraMatMedHost() {
  m_pSearchMatMedDlg.reset();  // before the engine it works on
}

void LumetraMatMedHost::OnSearchMatMed() {
  // The old dialog goes before the old engine, because it works on that engine.
  if (m_pSearchMatMedDlg) m_pSearchMatMedDlg->hide();
  m_pSearchMatMedDlg.reset();
  m_pMatSrCls.reset();
  const MatMedTables& tables = m_app.Tables().m_matMedTables;
  try {
    m_pMatSrCls = std::make_shared<CMatSrCls>(MatSearchSetup{m_app.m_szMatMedPath, m_app.m_nMatRecSize, tables, {}});
  } catch (const MatSearchError& error) {
    // This message gives the specific cause. Control then reaches the null check below, which
    // shows the general message and leaves without a dialog.
    platform::Prompt(platform::PromptRequest{error.what(), error.Caption()});
  } catch (const std::bad_alloc&) {
  }
  if (!m_pMatSrCls) {
    platform::Prompt(kSearchEngineError);
    return;
  }
  // These callbacks are kept by the dialog after this method returns, so they must not refer to
  // plain locals. The name tables is a reference into the application's data, not a local copy.
  MmSearchServices services;
  services.wordForms = m_wordServices.wordForms;
  services.relatedLines = m_wordServices.relatedLines;
  services.help = [this](unsigned long context) { m_app.WinHelp(context, 15); };
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  // A filter is available only when the command is one of the kingdoms and its dialog has been
  // registered as a target.
  services.canFilter = [&targets](int command) {
    const std::optional<std::string> target = KingdomFilterTarget(command);
    return target && targets.Has(*target);
  };
  services.filter = [&targets, &tables](int command, const std::vector<std::string>& candidates) {
    const std::optional<std::string> target = KingdomFilterTarget(command);
    return target ? RunKingdomFilter(targets, *target, tables, candidates) : std::nullopt;
  };
  services.startSearch = [this](const MmSearchChoice&) {
    // Cleared before the view opens, so the search view does not start with a flag left by an
    // earlier action.
    m_app.m_matMedViews.m_bTopicFromTool = false;
    m_app.Workspace().OpenView(kSearchFV);
  };
  m_pSearchMatMedDlg = std::make_unique<CSearchMatMedDlg>(m_pMatSrCls, tables, std::move(services));
  m_pSearchMatMedDlg->show();
}

// Copies the book list page over SymStat.html and opens the browser view on it. The source is read
// completely first, so a missing list leaves the previous SymStat.html untouched.
void LumetraMatMedHost::OnBookList() {
  platform::Bytes page;
  try {
    page = platform::ReadFileBytes(platform::ResolveDataPath(DataRoot(), "MetMad\\Compare\\BookList.htm"));
  } catch (const platform::IoError&) {
    platform::Prompt("Cannot Open File");
    return;
  }
  try {
    platform::AtomicWriteFile(platform::ResolveDataPath(DataRoot(), "MetMad\\Compare\\SymStat.html"), page);
  } catch (const platform::IoError&) {
    platform::Prompt("Unable to open file. Please try again.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return;
  }
  // Title and page mode must be in place before OpenView, since they are passed through the shared
  // state and not as arguments.
  ViewState().m_strPreviewTitle = "Book List";
  ViewState().m_nHtmlPageMode = 2;
  ViewWorkspace().OpenView(kMyBrowserView);
}

std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app, MmWordServices wordServices) {
  auto host = std::make_unique<LumetraMatMedHost>(app);
  // The lambdas keep this raw pointer. It stays valid when the unique_ptr is handed to the caller,
  // but not after the host is destroyed.
  LumetraMatMedHost* h = host.get();
  h->SetWordServices(std::move(wordServices));
  h->m_bookListTarget.Register(app.Workspace().Targets(), kBookListTarget, [h](int) { h->OnBookList(); });
  h->m_searchMatMedTarget.Register(app.Workspace().Targets(), kSearchMatMedTarget, [h](int) { h->OnSearchMatMed(); });
  app.Workspace().SetViewFactory(kFileDisp, [h] { return new CFileDisp(*h); });
  app.Workspace().SetViewFactory(kMyBrowserView, [h] { return new CMyBrowserView(*h); });
  h->m_keyNotesTarget.RegisterWithArgument(app.Workspace().Targets(), kKeyNotesTarget,
                                           [h](int commandId, const std::any& argument) {
                                             // The pointer form of any_cast gives null for another
                                             // type, so a command without a BookSelection is
                                             // ignored instead of throwing.
                                             if (auto* selection = std::any_cast<BookSelection>(&argument))
                                               RunKeyNotesCommand(*h, commandId, selection->remedy);
                                           });
  h->m_favoritesTarget.Register(app.Workspace().Targets(), kFavoritesDlgTarget, [h](int commandId) {
    // The menu command always starts a fresh dialog, which reads the file again; a closing topic view shows
    // the one it came from.
    if (commandId == cmd::kFavoriteRemedies || !h->m_pFavoritesDlg)
      h->m_pFavoritesDlg = std::make_unique<CFavoritesDlg>(*h);
    // raise brings forward a dialog that is already visible but covered, for which show alone does
    // nothing.
    h->m_pFavoritesDlg->show();
    h->m_pFavoritesDlg->raise();
  });
  return host;
}

}  // namespace lumetra
