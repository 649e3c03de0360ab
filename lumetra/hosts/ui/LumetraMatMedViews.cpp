/*
 * Serves the materia medica views and dialogs from the application's tables and starts the search,
 * open and favourites dialogs. Most lookups go from an abbreviation to a remedy number and from
 * there to a record, with an empty result when a step fails. A search runs from the dialog through
 * the filter callbacks to a request, which is executed on the results target and opens the search
 * view. Registration ties the targets to one host, which owns the dialogs and the search engine
 * and must outlive the handlers that point to it.
 */
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "lumetra/hosts/ui/MatMedOptionsPage.h"

#include <algorithm>
#include <map>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SaveRepSheet.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/gui/ModelessDialog.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr const char* kSearchEngineError = "Insufficient Memory for pMatSrCls";

// A rubric as the book views hand it over ("[Haverell ] [Mind]ANXIETY - night") without its book and chapter.
std::string RubricWithoutSource(const std::string& text) {
  // Example: in "[Haverell ] [Mind]ANXIETY - night" the first bracket closes at 10 and the next
  // text starts at 12; the second closes at 17, which leaves "ANXIETY - night" from 18 on. At most
  // two groups are removed, so a third bracket would stay in the text.
  std::size_t at = 0;
  for (int part = 0; part < 2 && at < text.size() && text[at] == '['; ++part) {
    const std::size_t close = text.find(']', at);
    // A bracket that is not closed is taken as part of the rubric and kept.
    if (close == std::string::npos) break;
    at = text.find_first_not_of(' ', close + 1);
    // Nothing but blanks after the bracket means there is no rubric text.
    if (at == std::string::npos) return {};
  }
  return text.substr(at);
}

// The kingdom filter dialog of a popup command of the search dialog (Plant, Animal, Mineral).
std::optional<platform::TargetKey<FilterDialogRun*>> KingdomFilterTarget(int command) {
  // The numbers are the filter targets' own and do not follow the order Plant, Animal, Mineral:
  // mineral is 2 and animal is 3.
  switch (command) {
    case CSearchMatMedDlg::kPlantFilter: return RepKingdomFilterTarget(1);
    case CSearchMatMedDlg::kMineralFilter: return RepKingdomFilterTarget(2);
    case CSearchMatMedDlg::kAnimalFilter: return RepKingdomFilterTarget(3);
    default: return std::nullopt;
  }
}

// The remedy number of each topic title (the first topic of a title wins).
std::map<std::string, int> RemedyNumbersOfTopics(const MatMedTables& tables) {
  std::map<std::string, int> remedyOf;
  // The value is the remedy number inside the topic, not the key under which the topic is stored.
  for (const auto& [number, topic] : tables.topics) remedyOf.emplace(topic.topic, topic.number);
  return remedyOf;
}

// The candidates whose remedies pass a kingdom filter dialog, in their order; nothing when it was cancelled.
std::optional<std::vector<std::string>> RunKingdomFilter(const platform::CommandTargets& targets,
                                                         platform::TargetKey<FilterDialogRun*> target,
                                                         const MatMedTables& tables,
                                                         const std::vector<std::string>& candidates) {
  // The dialog works on remedy numbers while the candidates are titles, so the titles are
  // translated here and matched again afterwards.
  const std::map<std::string, int> remedyOf = RemedyNumbersOfTopics(tables);
  FilterDialogRun run;
  for (const std::string& name : candidates)
    if (auto found = remedyOf.find(name); found != remedyOf.end()) run.resultRemedies.push_back(found->second);
  targets.Execute(target, 0, &run);
  if (!run.accepted) return std::nullopt;
  // The dialog reports the remedies to remove, not those to keep. With candidates of remedies 5
  // and 7 and a drop list of 7, the first one passes; a title without a topic has no number and is
  // left out as well.
  std::vector<std::string> passing;
  for (const std::string& name : candidates) {
    auto found = remedyOf.find(name);
    if (found != remedyOf.end() &&
        std::find(run.dropRemedies.begin(), run.dropRemedies.end(), found->second) == run.dropRemedies.end())
      passing.push_back(name);
  }
  return passing;
}

}  // namespace

// The candidates whose remedies pass the drug-property filter dialog, in their order; nothing when it was
// cancelled or nothing was chosen.
std::optional<std::vector<std::string>> LumetraMatMedHost::RunPropertyFilter(
    const platform::CommandTargets& targets, const MatMedTables& tables, const std::vector<std::string>& candidates) {
  // The selections are kept in the host, so they last beyond this call and beyond a single search
  // dialog.
  std::optional<PropertyFilter> filter = AskPropertyFilter(targets, m_searchPropertySelections);
  // An empty filter counts as a cancelled one: the caller gets no list at all, which differs from
  // an empty list, where a filter ran and nothing passed.
  if (!filter || filter->Empty()) return std::nullopt;
  const std::map<std::string, int> remedyOf = RemedyNumbersOfTopics(tables);
  std::vector<std::string> passing;
  for (const std::string& name : candidates) {
    auto found = remedyOf.find(name);
    if (found == remedyOf.end()) continue;
    // A remedy without a property record cannot be tested and does not pass.
    if (std::optional<DrugPropertyFields> record = DrugProperties(found->second); record && filter->Passes(*record))
      passing.push_back(name);
  }
  return passing;
}

Workspace& LumetraMatMedHost::ViewWorkspace() { return m_app.Workspace(); }
const MatMedCurrentTopic& LumetraMatMedHost::CurrentTopic() const { return m_app.m_currentTopic; }
MatMedViewState& LumetraMatMedHost::ViewState() { return m_app.m_matMedViews; }
std::filesystem::path LumetraMatMedHost::MatMedFolder() const { return m_app.m_szMatMedPath; }
std::filesystem::path LumetraMatMedHost::DataRoot() const { return m_app.m_szDataPath; }

std::vector<MatMedBookInfo> LumetraMatMedHost::BookCatalogue() const {
  std::vector<MatMedBookInfo> books;
  // The entries of this table are used as book records here, and their four fields are handed on
  // in the same order.
  for (const lumetra::RemedyFullName& entry : m_app.Tables().m_mapRemedyFullNames)
    books.push_back({entry.fields[0], entry.fields[1], entry.fields[2], entry.fields[3]});
  return books;
}

std::string LumetraMatMedHost::DrugName(std::string_view topicTitle) const {
  // Goes from title to number to property record and takes field 1 as the name. If either step
  // fails, the title itself is returned, so a caller has something to show.
  std::optional<int> number = RemedyNumber(std::string(topicTitle));
  std::optional<DrugPropertyFields> property = number ? DrugProperties(*number) : std::nullopt;
  return property ? (*property)[1] : std::string(topicTitle);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> LumetraMatMedHost::FindKeynotes(std::string& remedy) {
  LumetraTables& tables = m_app.Tables();
  // The lookup reports only whether it succeeded; the place is read from the tables' members right
  // after it. Another lookup must not come between the two.
  if (!tables.HasKeynotes(remedy)) return std::nullopt;
  return std::make_pair(tables.m_nKeynoteOffset, tables.m_nKeynoteLength);
}

std::optional<std::string> LumetraMatMedHost::FindDrugRelations(const std::string& remedy) {
  LumetraTables& tables = m_app.Tables();
  // As with the keynotes, the text is left in a member of the tables and is copied out here,
  // before a later lookup can replace it.
  if (!tables.GetDrugRelations(remedy)) return std::nullopt;
  return tables.m_strDrugRelation;
}

std::optional<int> LumetraMatMedHost::RemedyNumber(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  // The lookup wants a string it may modify, so it gets a copy of the caller's abbreviation.
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return std::nullopt;
  return number;
}

std::string LumetraMatMedHost::RemedyFullName(const std::string& abbreviation) const {
  std::string name = abbreviation;
  // Trailing characters are trimmed from a copy first, as they would spoil the match.
  CLumetraApp::TrimTrailing(name);
  std::optional<int> number = RemedyNumber(name);
  // The table can be used without a test of its own, because RemedyNumber gives a number only when
  // there is a table. An unknown remedy yields an empty name, unlike the comparison host, which
  // gives the abbreviation back.
  const RemedyData* remedy = number ? m_app.Tables().m_pRemedyTable->Find(*number) : nullptr;
  return remedy ? remedy->fullName : std::string();
}

std::optional<DrugPropertyFields> LumetraMatMedHost::DrugProperties(int remedyNumber) const {
  const std::vector<FullPropEntry>& table = m_app.Tables().m_mapFullProp;
  // The remedy number is the index into the table, so numbers outside it have no properties. The
  // negative test must come before the cast to an unsigned type.
  if (remedyNumber < 0 || std::size_t(remedyNumber) >= table.size()) return std::nullopt;
  return table[std::size_t(remedyNumber)].fields;
}

bool LumetraMatMedHost::HasRemedyPicture(const std::string& remedy) { return m_app.Tables().HasRemedyPicture(remedy); }

void LumetraMatMedHost::ShowHelp(unsigned long data, int command) { m_app.WinHelp(data, command); }

const MatMedTables& LumetraMatMedHost::TopicTables() const { return m_app.Tables().m_matMedTables; }

int LumetraMatMedHost::OpenTopics(const std::vector<int>& topicNumbers) {
  // Topics that give no open request are left out, and one given twice is queued once, since the
  // requests are keyed by topic number.
  TopicOpening opening;
  for (int number : topicNumbers)
    if (auto request = MakeOpenRequest(m_app.Tables().m_matMedTables, number))
      opening.topics[number] = std::move(*request);
  return m_app.OpenMatMedBook(std::move(opening));
}

const CRemedyTable* LumetraMatMedHost::RemedyTable() const { return m_app.Tables().m_pRemedyTable.get(); }
bool LumetraMatMedHost::LocateTopic(int topicNumber, const std::string& sectionAnchor) {
  MatMedTables& tables = m_app.Tables().m_matMedTables;
  std::optional<MatMedOpenRequest> request = MakeOpenRequest(tables, topicNumber);
  // Leaving here keeps the topic unmarked and also guards the next line, where at() would throw
  // for a number that is not in the table.
  if (!request) return false;
  // This changes the application's shared tables, not a copy, so the mark outlasts the call.
  tables.topics.at(topicNumber).chosen = true;
  TopicOpening opening;
  opening.topics[topicNumber] = std::move(*request);
  opening.firstWithoutView = true;
  opening.sectionAnchor = sectionAnchor;
  // Success means that exactly one book topic was opened; any other result counts as not located.
  return m_app.OpenMatMedBook(std::move(opening)) == 1;
}

void LumetraMatMedHost::SetStatusText(const std::string& text) {
  // The status text is dropped while there is no main frame.
  if (CMainFrame* frame = m_app.MainFrame()) frame->SetPaneText(0, platform::ToQString(text));
}

// The main program's open dialog: the default materia medica book, up to ten remedies, the repertorisation's
// filters, keynotes and relations looked up as a remedy is highlighted; Enter opens every selected remedy.
OpenMatMedForm LumetraOpenMatMedForm() {
  using F = OpenMatMedForm;
  OpenMatMedForm form;
  form.caption = "Open Materia Medicae";
  form.kind = kMatMedBookKind;
  form.helpTopic = 174;
  // The & marks the letter for the keyboard. The letters in this list are all different; a new
  // caption should keep it that way, since a shared letter no longer presses one button directly.
  form.buttons = {
      {F::kBooks, {"&Books", "View All Materia Medicae"}},
      {F::kAllRemedies, {"Reme&dies", "View All Remedies"}},
      {F::kKeynotes, {"&Keynotes", "View Keynotes of Selected Remedy"}},
      {F::kDrugProperty, {"Drug Propert&y", "View Drug Properties of Selected Remedy"}},
      {F::kDrugRelation, {"Dru&g Relation", "View Drug Relationship of Selected Remedy"}},
      {F::kDrugFilter, {"Drug &Filter", "Filter Remedies based on Drug Properties"}},
      {F::kFilterMenu, {"", "Click to view menu for Mineral, Plant and Animal filters"}},
      {F::kResetFilter, {"&Reset Filter", "Reset any applied filter"}},
      {F::kAddToList, {"Add To &List", "Add Highlighted Remedy to Selected Remedies"}},
      {F::kOpen, {"Ope&n", "Open Highlighted Remedy"}},
      {F::kSections, {"", "Click to view menu for Sections of Materia Medica"}},
      {F::kOpenAll, {"Open &All", "Open All Selected Remedies"}},
      {F::kFavorite, {"Favor&ite", "Add Remedy to My Favorites"}},
      {F::kClear, {"Cl&ear", "Clear Highlighted Remedy"}},
      {F::kClearAll, {"&Clear All", "Clear All Selected Remedies"}},
      {F::kCompare, {"Co&mpare", "Compare selected Remedies"}},
      {F::kClose, {"Close", "Close this screen"}},
  };
  form.booksGroup = "Materia Medicae";
  form.remediesGroup = "Remedies";
  form.selectedGroup = "Selected Remedies";
  form.searchGroup = "Search Remedy";
  form.remediesPrefix = "Remedies";
  form.maxTopics = kMaxSelectedTopics;
  form.tooManyTopics = kTooManyTopics;
  form.dblclkBooks = "Please double click the selected remedy.";
  form.noEntryToOpenAll = "Please select one Remedy from Selected Remedies";
  form.tooFewToCompare = "Select two or more Remedies to Compare.";
  form.noEntryForFavorite = "Please choose one Selected Remedies.";
  return form;
}

void LumetraMatMedHost::ShowOpenMatMedDlg(const std::string& remedy) {
  // A longer name is cut to its first 19 characters and a shorter one is passed whole.
  constexpr std::size_t kMaxRemedyChars = 19;
  // The remedy counts only when a dialog is made. One that is already open is just shown again and
  // keeps its own remedy, so a caller who wants another remedy has to remove the open dialog
  // first.
  if (!m_pOpenMatMedDlg) {
    // Close destroys the dialog once its handler has returned.
    auto dialog =
        std::make_unique<COpenMatMedDlg>(*this, LumetraOpenMatMedForm(), remedy.substr(0, kMaxRemedyChars), [this] {
          if (m_pOpenMatMedDlg) m_pOpenMatMedDlg.release()->deleteLater();
        });
    // When the dialog cannot set itself up, the local pointer destroys it and the member stays
    // empty, so the next command tries again from the start.
    if (!dialog->OnInitDialog()) return;
    m_pOpenMatMedDlg = std::move(dialog);
  }
  platform::ShowModeless(*m_pOpenMatMedDlg);
}

int LumetraMatMedHost::MatRecordSize() const { return m_app.m_nMatRecSize; }

void LumetraMatMedHost::MakeHitCurrent(const MatHitPlace& place, const std::vector<std::string>& highlightWords) {
  // The suite:: is needed: without it the name would find this member function, which hides the
  // free function of the same name.
  suite::MakeHitCurrent(m_app.m_currentTopic, place, highlightWords);
}

LumetraMatMedHost::LumetraMatMedHost(CLumetraApp& app) : m_app(app) {}
LumetraMatMedHost::~LumetraMatMedHost() {
  m_pSearchMatMedDlg.reset();  // before the engine it works on
}

void LumetraMatMedHost::OnSearchMatMed() {
  // Every search command starts afresh: the old dialog goes first, then the engine it shares, and
  // only then is a new engine made.
  if (m_pSearchMatMedDlg) m_pSearchMatMedDlg->hide();
  m_pSearchMatMedDlg.reset();
  // The pointer must be empty here, because the test after the try block takes an empty pointer as
  // the sign that the engine could not be made.
  m_pMatSrCls.reset();
  const MatMedTables& tables = m_app.Tables().m_matMedTables;
  try {
    m_pMatSrCls = std::make_shared<CMatSrCls>(MatSearchSetup{m_app.m_szMatMedPath, m_app.m_nMatRecSize, tables, {}});
  } catch (const MatSearchError& error) {
    // A search error shows its own text and then also reaches the general message below; running
    // out of memory shows only the general one.
    platform::Prompt(platform::PromptRequest{error.what(), error.Caption()});
  } catch (const std::bad_alloc&) {
  }
  if (!m_pMatSrCls) {
    platform::Prompt(kSearchEngineError);
    return;
  }
  MmSearchServices services;
  services.wordForms = m_wordServices.wordForms;
  services.relatedLines = m_wordServices.relatedLines;
  services.help = [this](unsigned long context) { m_app.WinHelp(context, 15); };
  // The callbacks outlive this function. They may hold targets and tables by reference because
  // both name objects of the application, not locals.
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  // Lets the dialog ask whether a filter command has a handler; a command that is no filter, or
  // whose target is not registered, gives false.
  services.canFilter = [&targets](int command) {
    if (command == CSearchMatMedDlg::kMoreFilters) return targets.Has(kRepDrugFilterTarget);
    const auto target = KingdomFilterTarget(command);
    return target && targets.Has(*target);
  };
  // More Filters goes to the drug properties and the three kingdom commands to their own dialogs.
  // Any other command gives no list, the same answer as a cancelled filter.
  services.filter = [this, &targets, &tables](int command, const std::vector<std::string>& candidates) {
    if (command == CSearchMatMedDlg::kMoreFilters) return RunPropertyFilter(targets, tables, candidates);
    const auto target = KingdomFilterTarget(command);
    return target ? RunKingdomFilter(targets, *target, tables, candidates) : std::nullopt;
  };
  services.startSearch = [this](const MmSearchChoice& choice) {
    // Cleared before the search starts, so topics opened from its results are not taken for ones
    // opened by a tool dialog, which sets this flag.
    m_app.m_matMedViews.m_bTopicFromTool = false;
    MmSearchRequest request = MakeMmSearchRequest(choice.query, MmBookListResult{choice.filterMode == 1, {}, {}},
                                                  choice.quick, choice.remedyNames);
    // The book list result above is given empty lists, so the chosen books are put into the
    // request here.
    request.bookFiles = choice.bookFiles;
    request.bookNumbers = choice.bookNumbers;
    // Closing the results shows the dialog again, which starts it afresh.
    request.showStartingDialog = [this] {
      if (m_pSearchMatMedDlg) platform::ShowModeless(*m_pSearchMatMedDlg);
    };
    m_app.Workspace().Targets().Execute(kMmSearchResultsTarget, 0, std::move(request));
  };
  // The dialog shares ownership of the engine with the host, and takes over the services, which
  // are not used here again.
  m_pSearchMatMedDlg = std::make_unique<CSearchMatMedDlg>(m_pMatSrCls, tables, std::move(services));
  platform::ShowModeless(*m_pSearchMatMedDlg);
}


std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app, MmWordServices wordServices) {
  auto host = std::make_unique<LumetraMatMedHost>(app);
  LumetraMatMedHost* h = host.get();
  // The word services are in place before the search target exists; each new search dialog gets
  // its own copy of them.
  h->SetWordServices(std::move(wordServices));
  h->m_bookListTarget.Register(app.Workspace().Targets(), kBookListTarget, [h](int) { ShowBookList(*h); });
  h->m_searchMatMedTarget.Register(app.Workspace().Targets(), kSearchMatMedTarget, [h](int) { h->OnSearchMatMed(); });
  h->m_openMatMedTarget.Register(app.Workspace().Targets(), kOpenMatMedDlgTarget,
                                 [h](int) { h->ShowOpenMatMedDlg({}); });
  h->m_openMatMedOnRemedyTarget.Register(app.Workspace().Targets(), kOpenMatMedOnRemedyTarget,
                                         [h](int, const std::string& remedy) {
                                           // One open on another remedy gives way to one on this remedy.
                                           if (h->m_pOpenMatMedDlg) {
                                             // Hidden at once, because deleteLater takes effect
                                             // only when the event loop runs and the old dialog
                                             // would otherwise still show beside the new one.
                                             h->m_pOpenMatMedDlg->hide();
                                             // Releasing empties the member, which is what makes
                                             // ShowOpenMatMedDlg create a dialog for the new
                                             // remedy.
                                             h->m_pOpenMatMedDlg.release()->deleteLater();
                                           }
                                           h->ShowOpenMatMedDlg(remedy);
                                         });
  h->m_searchResultsTarget.Register(app.Workspace().Targets(), kMmSearchResultsTarget,
                                    [h](int, const MmSearchRequest& request) {
                                      h->ViewWorkspace().OpenView(kSearchFV, request);
                                    });
  // Matmed Confirmation: the words of the rubric (without its book and chapter) for the selected remedy.
  h->m_confirmationTarget.Register(app.Workspace().Targets(), kMatMedConfirmationTarget,
                                   [h](int, const BookSelection& rubric) {
                                     // This opens the search view directly, without the search
                                     // dialog or its engine. A rubric of "[Haverell ]
                                     // [Mind]ANXIETY - night" searches for "ANXIETY - night" under
                                     // the selected remedy.
                                     MmSearchRequest request;
                                     request.run = MmSearchRun::SelectedWords;
                                     request.symptomWords = RubricWithoutSource(rubric.rubricText);
                                     request.selectedRemedy = rubric.remedy;
                                     h->ViewWorkspace().OpenView(kSearchFV, std::move(request));
                                   });
  h->m_saveAsRepertoryTarget.Register(
      app.Workspace().Targets(), kSaveMmSearchAsRepTarget,
      [h](int, const MmSearchResults& results) { RunSaveAsRepertory(*h, results, h->m_app.MainFrame()); });
  h->m_keyNotesTarget.Register(
      app.Workspace().Targets(), kKeyNotesTarget,
      [h](int commandId, const BookSelection& selection) { RunKeyNotesCommand(*h, commandId, selection.remedy); });
  // Each call adds one page to the application's options, so the registration belongs once in a
  // program run.
  app.m_optionsPages.push_back(MatMedOptionsPageMaker());
  // The dialog stays in the host after the command, which is how a closing topic view can bring
  // back the same one.
  h->m_favoritesTarget.Register(app.Workspace().Targets(), kFavoritesDlgTarget, [h](int commandId) {
    // The menu command always starts a fresh dialog, which reads the file again; a closing topic view shows
    // the one it came from.
    if (commandId == cmd::kFavoriteRemedies || !h->m_pFavoritesDlg)
      h->m_pFavoritesDlg = std::make_unique<CFavoritesDlg>(*h);
    platform::ShowModeless(*h->m_pFavoritesDlg);
  });
  return host;
}

}  // namespace lumetra
