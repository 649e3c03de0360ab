/*
 * Connects the word tools to the main program. The constructor registers one command target for
 * each tool in a fixed table and one for word meanings; a window that executes a target hands over
 * its selected rubric, which goes to the tool's dialog. The other methods let the tools read the
 * open case, record a found rubric in it, and open chapters, the symptom list or a materia medica
 * search through the workspace. The Can... methods ask whether the target behind such an action is
 * registered.
 */
#include "lumetra/hosts/ui/LumetraWordTools.h"

#include "suite/dataroot/ReportedError.h"
#include "suite/repertory/ChapterPicker.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/FoundRubric.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/ui/WordMeaningDlg.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {
using namespace suite;

namespace {
constexpr int kHelpTopicCommand = 15;
}

// The table is a function-local static, so its entries keep their addresses until the program
// ends. The handlers made in the constructor rely on this, as they refer to the entries and don't
// copy them.
const std::vector<WordToolTarget>& WordToolTargets() {
  static const std::vector<WordToolTarget> targets{{kCrossReferencesTarget, kCrossReferenceTool, "xrmind"},
                                                   {kThemesTarget, kThemesTool, "themes"},
                                                   {kSimilarWordsTarget, kSimilarWordsTool, "symwords"},
                                                   {kSynonymsTarget, kSynonymsTool, "synonyms"}};
  return targets;
}

// Cuts a chapter path down to its last folder and file name and adds ".new": "D:\data\Book\Mind"
// has its last separators at 7 and 12 and gives "Book\Mind.new". Both slash forms count as
// separators, but the result is joined with a backslash.
std::string BookFolderChapter(const std::string& chapterPath) {
  const std::size_t file = chapterPath.find_last_of("/\\");
  // A path with no separator, or with its only one at the very start, has no folder name and gives
  // an empty string. The test for 0 also keeps file - 1 below from wrapping round.
  if (file == std::string::npos || file == 0) return {};
  const std::size_t folder = chapterPath.find_last_of("/\\", file - 1);
  // With a single separator the folder starts at 0, so "Book\Mind" gives "Book\Mind.new".
  const std::size_t start = folder == std::string::npos ? 0 : folder + 1;
  return chapterPath.substr(start, file - start) + "\\" + chapterPath.substr(file + 1) + ".new";
}

// Each handler captures this, so the host must stay alive while its targets can be executed. The
// registrations are held by pointer and keep their addresses as the vector grows.
LumetraWordToolsHost::LumetraWordToolsHost(CLumetraApp& app) : m_app(app) {
  for (const WordToolTarget& tool : WordToolTargets()) {
    auto& registration = m_targets.emplace_back(std::make_unique<platform::TargetRegistration>());
    registration->Register(m_app.Workspace().Targets(), tool.key,
                           [this, &tool](int, const BookSelection& selection) { RunTool(tool, selection); });
  }
  auto& meaning = m_targets.emplace_back(std::make_unique<platform::TargetRegistration>());
  meaning->Register(m_app.Workspace().Targets(), kWordMeaningTarget,
                    [this](int, const BookSelection& selection) { ShowWordMeanings(*this, selection.rubricText); });
}

void LumetraWordToolsHost::RunTool(const WordToolTarget& tool, const BookSelection& selection) {
  m_dialogs.ShowWordTool(tool.mode, {selection.rubricText, BookFolderChapter(selection.chapterPath)}, tool.setName);
}

// Takes the first match. The folder is compared without regard to case, the description exactly,
// so "mind" would not match. Without a match the path is empty.
std::string LumetraWordToolsHost::CurrentChapterPath() const {
  // The word tools view browses the cross references of the Mind chapter of the default repertory.
  for (const auto& [file, chapter] : m_app.Tables().m_mapRepFileDesc)
    if (platform::EqualsNoCase(chapter.folder, kDefaultRepertory) && chapter.description == "Mind")
      return chapter.folder + "\\" + chapter.fileName;
  return {};
}

std::filesystem::path LumetraWordToolsHost::DataRoot() const { return m_app.m_szDataPath; }

std::unique_ptr<CRepSrCls> LumetraWordToolsHost::CreateSearchEngine() {
  return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
}

// Pairs each recorded symptom's text with the number of its remedies, in the order of the case.
std::vector<RecordedSymptomLine> LumetraWordToolsHost::RecordedSymptoms() const {
  std::vector<RecordedSymptomLine> lines;
  for (const SymptomPtr& s : m_app.Session().Case().recorded)
    lines.push_back({s->text, static_cast<int>(s->Remedies().size())});
  return lines;
}

bool LumetraWordToolsHost::HasDeletedSymptoms() const { return !m_app.Session().Case().deleted.empty(); }

platform::ViewRegistry* LumetraWordToolsHost::ViewRegistry() { return &m_app.Workspace().Views(); }

bool LumetraWordToolsHost::CanShowRubric() const {
  return m_app.Workspace().Targets().Has(LumetraWorkspace::ViewTarget(kKestromView));
}

// The chapter path is passed twice, the second time in the place where the repertory search gives
// its "folder->chapter" text.
void LumetraWordToolsHost::ShowRubric(const std::string& chapterPath, int rubric) {
  m_app.Workspace().ShowChapterAt(chapterPath, chapterPath, rubric);
}

// Returns the reasons why the rubric was not recorded; an empty list means it was recorded and the
// session was told to save. Reading comes first, so a failure there leaves the case untouched.
std::vector<std::string> LumetraWordToolsHost::RecordFoundRubric(const std::string& chapterPath, int rubric) {
  RubricToRecord found;
  try {
    found = ReadFoundRubric(m_app.m_szDataPath, chapterPath, rubric, m_app.Tables().m_mapRepFileDesc);
  } catch (const std::exception&) {
    // An exception from reading becomes an ordinary refusal, so the caller has one way to report
    // both.
    return {"Error opening File"};
  }
  CaseSession& session = m_app.Session();
  std::vector<std::string> refusals = RecordRubric(session.Case(), found);
  // Saves only when nothing was refused.
  if (refusals.empty()) session.SaveKeepingChanges();
  return refusals;
}

void LumetraWordToolsHost::Repertorise() {
  m_app.SetVisitDateToday();
  m_app.OnRepertorisation();
}

bool LumetraWordToolsHost::CanShowSymptomList() const { return m_app.Workspace().Targets().Has(kSymptomListTarget); }

void LumetraWordToolsHost::ShowSymptomList(int selected) {
  m_app.Workspace().Targets().Execute(kSymptomListTarget, wordtools::kSymptomList, selected);
}

bool LumetraWordToolsHost::CanSearchMateriaMedica() const {
  return m_app.Workspace().Targets().Has(kMmSearchResultsTarget);
}

// Asks for a run on selected words, with the symptom text as those words.
void LumetraWordToolsHost::SearchMateriaMedica(const std::string& symptomText) {
  MmSearchRequest request;
  request.run = MmSearchRun::SelectedWords;
  request.symptomWords = symptomText;
  // The data folder is captured by value, so the callback doesn't depend on this host when the
  // search calls it.
  request.relatedWords = [root = DataRoot()](const std::string& word) { return VitalRelatedWords(root, word); };
  m_app.Workspace().Targets().Execute(kMmSearchResultsTarget, 0, request);
}

void LumetraWordToolsHost::CloseRepertorisationViews() {
  m_app.Workspace().CloseView(kRepView);
  m_app.Workspace().CloseView(kQuickRep);
}

void LumetraWordToolsHost::ShowHelp(int topic) { m_app.WinHelp(static_cast<unsigned long>(topic), kHelpTopicCommand); }

std::unique_ptr<LumetraWordToolsHost> RegisterWordTools(CLumetraApp& app) {
  return std::make_unique<LumetraWordToolsHost>(app);
}

}  // namespace lumetra
