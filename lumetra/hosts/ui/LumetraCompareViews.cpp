/*
 * Gives the comparison views what they need from the application and carries an extraction from a
 * command to an opened view. The extraction driver is built on first demand with a set of
 * callbacks, through which it loads records, steps a wait dialog and hands over a finished result
 * to become a comparison view. Remedy Extract turns a book selection into a request for one remedy
 * in one chapter and gives it to the same driver. Reshow leads back to the dialog or saved list a
 * result came from. The callbacks and the registered target hold the host's address, so it must
 * outlive them.
 */
#include "lumetra/hosts/ui/LumetraCompareViews.h"

#include <QWidget>

#include "controls/PleaseWaitDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/dataroot/ExtractRecords.h"
#include "suite/extraction/ui/CompareView.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "platform/base/Text.h"

namespace lumetra {
using namespace suite;
namespace {

constexpr std::uint32_t kAllGrades = 127;

}  // namespace

LumetraCompareHost::LumetraCompareHost(CLumetraApp& app) : m_app(app) {}
LumetraCompareHost::~LumetraCompareHost() = default;

CExtractionDriver& LumetraCompareHost::Driver() {
  if (!m_driver) m_driver = std::make_unique<CExtractionDriver>(m_app.m_szDataPath, Hooks());
  return *m_driver;
}

Workspace& LumetraCompareHost::ViewWorkspace() { return m_app.Workspace(); }
CaseSession& LumetraCompareHost::Session() { return m_app.Session(); }
std::filesystem::path LumetraCompareHost::DataRoot() const { return m_app.m_szDataPath; }
int LumetraCompareHost::RepRecSize() const { return m_app.m_nRepRecSize; }

int LumetraCompareHost::ChapterFileNumber(const std::string& chapterFile) const {
  const RepFileDescMap& descs = m_app.Tables().m_mapRepFileDesc;
  // The lookup uses a lower-cased copy, so the keys of the map have to be lower case for a chapter
  // to be found; -1 stands for an unknown chapter.
  auto it = descs.find(platform::AsciiLowerCopy(chapterFile));
  return it == descs.end() ? -1 : it->second.fileNumber;
}

std::string LumetraCompareHost::RemedyFullName(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return abbreviation;
  const std::vector<FullPropEntry>& properties = m_app.Tables().m_mapFullProp;
  // The remedy number doubles as the index into the property list. It is tested for a negative
  // value before the cast, which would otherwise turn -1 into a huge index; a failed lookup gives
  // the abbreviation back.
  if (number < 0 || std::size_t(number) >= properties.size()) return abbreviation;
  return properties[std::size_t(number)].fields[1];
}

void LumetraCompareHost::Repertorise() { m_app.OnRepertorisation(); }

void LumetraCompareHost::Reshow(CompareReshow dialog) {
  platform::TargetKey<void> target;
  switch (dialog) {
    case CompareReshow::ConvertDialog: target = kRepToMatMedDlgTarget; break;
    case CompareReshow::GroupSymptomDialog: target = kGroupSymptomDlgTarget; break;
    case CompareReshow::FavoriteConvert:
    case CompareReshow::FavoriteGroup: target = kFavoriteExtractTarget; break;
    case CompareReshow::None: return;
  }
  // Only the favourites target reads this id, to choose between its two lists. The handlers of the
  // two dialog targets ignore it, so the convert id does no harm there.
  const int list = dialog == CompareReshow::FavoriteGroup ? cmd::kFavoriteGroupSymptom : cmd::kFavoriteConvertRepToMM;
  m_app.Workspace().Targets().Execute(target, list);
}

bool LumetraCompareHost::ClosingAllViews() const { return m_app.Workspace().ClosingAllViews(); }

void LumetraCompareHost::ShowHelp(unsigned long data, int command) { m_app.WinHelp(data, command); }

ExtractionHooks LumetraCompareHost::Hooks() {
  ExtractionHooks hooks;
  hooks.loadRecords = [](const std::filesystem::path& path) {
    LoadedRecords loaded;
    ExtractProgress progress;
    LoadExtractRecords(path, loaded.records, progress);  // tells the user itself when the file is unreadable
    return loaded;
  };
  hooks.beginProgress = [this](int steps) {
    m_progress = std::make_unique<controls::CPleaseWaitDlg>(steps, "Extracting...", kProgramTitle, m_app.MainFrame());
    m_progress->show();
  };
  hooks.progress = [this](int step, const std::string&) {
    // A step reported while no wait dialog is up, before beginProgress or after endProgress, is
    // dropped.
    if (m_progress) m_progress->Step(step);
  };
  hooks.endProgress = [this] { m_progress.reset(); };
  hooks.openCompareView = [this](int, std::unique_ptr<CRepExtractor> result, const ExtractRequest& request) {
    m_app.Workspace().OpenView<kCompareView>({std::move(result), request.remedyNames, request.origin});
  };
  hooks.openCompareViews = [this] { return m_runs.m_nCompareViews; };
  hooks.showStartingDialog = [this](bool group) {
    Reshow(group ? CompareReshow::GroupSymptomDialog : CompareReshow::ConvertDialog);
  };
  hooks.abbreviation = [this](int remedy) {
    const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
    const RemedyData* data = table ? table->Find(remedy) : nullptr;
    return data ? data->abbreviation : std::string();
  };
  return hooks;
}

std::optional<std::string> RemedyExtractChapterFile(const std::string& chapterPath) {
  // Example: "data/Book/Mind.new" becomes "data\Book\Mind.new" with its last separators at 4 and
  // 9; the text from 5 on is "Book\Mind.new", which is cut at the dot and gets ".new" again.
  std::string path = chapterPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  const std::size_t file = path.find_last_of('\\');
  // A separator at 0 has no folder before it, and file - 1 below would wrap round and search the
  // whole string.
  if (file == std::string::npos || file == 0) return std::nullopt;
  const std::size_t folder = path.find_last_of('\\', file - 1);
  std::string chapter = path.substr(folder == std::string::npos ? 0 : folder + 1);
  chapter = chapter.substr(0, chapter.find('.'));
  // Two separators in a row, as in "a\\b.new", leave an empty folder name, so the rest starts with
  // a separator and is refused.
  if (chapter.find('\\') == 0 || chapter.empty()) return std::nullopt;
  return chapter + ".new";
}

void LumetraCompareHost::RunRemedyExtract(const BookSelection& selection) {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  std::string name = selection.remedy;
  int number = 0;
  const std::optional<std::string> file = RemedyExtractChapterFile(selection.chapterPath);
  // A missing table, an unusable chapter path or an unknown remedy ends the command without a
  // message.
  if (!table || !file || !table->FindByAbbreviation(number, name)) return;
  ExtractRequest request;
  request.modes = {int(ExtractMode::Complete), int(ExtractMode::SpecificPqrs)};
  request.selection.remedies = {number};
  request.selection.chosen = 0;
  request.selection.gradeMask = kAllGrades;
  request.single = ExtractChapter{*file, selection.documentTitle};
  request.directRun = true;
  request.origin.m_nExtractOrigin = kDirectExtractOrigin;  // no dialog to go back to
  request.remedyNames = {name};
  Driver().OpenExtractResult(request);
}

std::unique_ptr<LumetraCompareHost> RegisterCompareViews(CLumetraApp& app) {
  auto host = std::make_unique<LumetraCompareHost>(app);
  // The raw pointer stays valid when the unique_ptr is returned, because only the ownership moves
  // and not the host.
  LumetraCompareHost* h = host.get();
  h->m_remedyExtractTarget.Register(app.Workspace().Targets(), kRemedyExtractTarget,
                                    [h](int, const BookSelection& selection) { h->RunRemedyExtract(selection); });
  return host;
}

}  // namespace lumetra
