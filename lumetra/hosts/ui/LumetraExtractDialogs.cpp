/*
 * Runs the extraction dialogs and the saved-extract lists for the main program. The menu commands
 * open the chapter picker, whose chosen paths and titles are held by the chapter host and read by
 * the dialogs from there; a dialog or a saved list then hands its request to RunExtraction, which
 * marks where it came from and passes it to the comparison host's driver. The two modeless dialogs
 * are owned here, made when first shown and given up when they close. Targets registered at
 * start-up lead to these methods, so the object must outlive them.
 */
#include "lumetra/hosts/ui/LumetraExtractDialogs.h"

#include "suite/extraction/ui/FavoriteExtractDlg.h"
#include "lumetra/hosts/ui/LumetraCompareViews.h"
#include "suite/extraction/ui/SaveExtractDlg.h"
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ModelessDialog.h"

namespace lumetra {
using namespace suite;
namespace {

constexpr int kHelpCommand = 15;
// The chapter picker's view purposes of the two dialogs.

}  // namespace

LumetraExtractDialogs::LumetraExtractDialogs(CLumetraApp& app, LumetraChapterViewsHost& chapters,
                                             LumetraCompareHost& compare, LumetraMatMedHost& matMed)
    : m_app(app), m_chapters(chapters), m_compare(compare), m_matMed(matMed) {}

LumetraExtractDialogs::~LumetraExtractDialogs() = default;

std::filesystem::path LumetraExtractDialogs::DataRoot() const { return m_app.m_szDataPath; }

std::vector<std::string> LumetraExtractDialogs::RemedyNames() const {
  std::vector<std::string> names;
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  if (!table) return names;
  // Numbers without a record are skipped, so a name's position in the result is not its remedy
  // number; RemedyNumber gives that.
  for (int key = 0; key < table->RecordCount(); ++key)
    if (const RemedyData* data = table->Find(key)) names.push_back(data->abbreviation);
  return names;
}

std::optional<int> LumetraExtractDialogs::RemedyNumber(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return std::nullopt;
  return number;
}

const std::vector<FullPropEntry>& LumetraExtractDialogs::FullProps() const { return m_app.Tables().m_mapFullProp; }

// These are the chapter host's own lists, handed out by reference, so a change made through them
// is seen by the picker's side as well.
std::vector<std::string>& LumetraExtractDialogs::ChapterPaths() { return m_chapters.m_mapExtractChapterPaths; }
std::vector<std::string>& LumetraExtractDialogs::ChapterTitles() { return m_chapters.m_mapExtractChapterCaptions; }

void LumetraExtractDialogs::OnConvertRepToMatMed(bool group) {
  LumetraWorkspace& workspace = m_app.Workspace();
  workspace.CloseView(kRepListView);
  const ChapterPickerOpening opening =
      group ? ChapterPickerOpening{ChapterPickerOpening::kGroupSymptoms, ChapterPickerOpening::kForGroup}
            : ChapterPickerOpening{ChapterPickerOpening::kConvert, ChapterPickerOpening::kForConvert};
  workspace.Targets().Execute(kChapterPickerTarget, 0, opening);
}

void LumetraExtractDialogs::PickChapters(bool group) {
  if (!group) {
    OnConvertRepToMatMed(false);
    return;
  }
  // Select Chapter of the Group Symptom dialog opens the picker directly, with no picture of its own.
  m_app.Workspace().Targets().Execute(
      kChapterPickerTarget, 0,
      ChapterPickerOpening{ChapterPickerOpening::kRubricSelection, ChapterPickerOpening::kForGroup});
}

void LumetraExtractDialogs::RunExtraction(ExtractRequest request, std::vector<std::string> remedyNames,
                                          ExtractOrigin origin) {
  // The request was taken by value, so names and origin can be filled in here without touching the
  // caller's copy.
  request.remedyNames = std::move(remedyNames);
  request.origin.m_bGroupSymptoms = request.selection.group;
  // The origin tells where the result came from: 1 and 2 for the two saved lists, -1 for both
  // dialogs. The number alone does not tell the dialogs apart; the group flag set above goes with
  // it.
  switch (origin) {
    case ExtractOrigin::ConvertDialog:
    case ExtractOrigin::GroupDialog: request.origin.m_nExtractOrigin = -1; break;
    case ExtractOrigin::FavoriteConvert: request.origin.m_nExtractOrigin = 1; break;
    case ExtractOrigin::FavoriteGroup: request.origin.m_nExtractOrigin = 2; break;
  }
  m_compare.Driver().OpenExtractResult(request);
}

void LumetraExtractDialogs::DialogClosed(bool group) {
  // Releasing the slot empties it at once, although the dialog itself is deleted later from the
  // event loop. A ShowDialog in between therefore makes a new dialog and does not show the dying
  // one.
  std::unique_ptr<CRepToMatMedDlg>& slot = group ? m_pGroupSymptomDlg : m_pRepToMatMedDlg;
  // The dialog is closing from its own handler: it goes once that has returned.
  if (slot) slot.release()->deleteLater();
  // Both dialogs work on the same two lists, so closing either one empties them. Paths and titles
  // are cleared together to keep them in step.
  ChapterPaths().clear();
  ChapterTitles().clear();
}

MatMedViewHost& LumetraExtractDialogs::MatMed() { return m_matMed; }

FilterDialogLook LumetraExtractDialogs::FilterLook() const {
  return FilterDialogLook{m_app.m_szDataPath, QColor(243, 243, 243),
                          [this](unsigned long context) { m_app.WinHelp(context, kHelpCommand); }};
}

bool LumetraExtractDialogs::OpenRemedyTopic(const std::string& book, const std::string& remedy, bool group) {
  TopicOpening opening;
  // A remedy that cannot be queued for this book returns before any view state is changed.
  if (!QueueRemedyTopic(m_app.Tables().m_matMedTables, opening.topics, book, remedy)) return false;
  // The marks are set before the book is opened: the topic comes from a tool dialog, and 1 names
  // the Group Symptom dialog, 0 the convert dialog.
  m_app.m_matMedViews.m_bTopicFromTool = true;
  m_app.m_matMedViews.m_nToolDlgToShow = group ? 1 : 0;
  m_app.OpenMatMedBook(std::move(opening));
  return true;
}

void LumetraExtractDialogs::ShowHelp(unsigned long topic) { m_app.WinHelp(topic, kHelpCommand); }

void LumetraExtractDialogs::ShowDialog(bool group) {
  std::unique_ptr<CRepToMatMedDlg>& slot = group ? m_pGroupSymptomDlg : m_pRepToMatMedDlg;
  // Made without a parent window: the program holds the dialog until it is closed.
  if (!slot) {
    if (group)
      slot = std::make_unique<CGroupSymptomDlg>(*this);
    else
      slot = std::make_unique<CRepToMatMedDlg>(*this);
  }
  // Done for a new dialog and a kept one alike, so that chapters picked since the last showing
  // appear.
  slot->RefreshChapterList();
  platform::ShowModeless(*slot);
}

void LumetraExtractDialogs::RunFavorites(int commandId) {
  // Any id other than the group one opens the convert list, so callers that execute the target
  // must pass the right command id.
  const bool group = commandId == cmd::kFavoriteGroupSymptom;
  CFavoriteExtractDlg dialog(group ? kFavoriteGroupTitle : kFavoriteConvertTitle, *this, m_app.MainFrame());
  platform::RunModal(dialog);
}

std::unique_ptr<LumetraExtractDialogs> RegisterExtractDialogs(CLumetraApp& app, LumetraChapterViewsHost& chapters,
                                                              LumetraCompareHost& compare, LumetraMatMedHost& matMed) {
  auto dialogs = std::make_unique<LumetraExtractDialogs>(app, chapters, compare, matMed);
  // The handlers below keep this plain pointer; it stays valid after the return because the object
  // does not move with its unique_ptr.
  LumetraExtractDialogs* d = dialogs.get();
  platform::CommandTargets& targets = app.Workspace().Targets();
  d->m_convertTarget.Register(targets, kConvertRepToMatMedTarget, [d](int) { d->OnConvertRepToMatMed(false); });
  d->m_groupTarget.Register(targets, kGroupSymptomsTarget, [d](int) { d->OnConvertRepToMatMed(true); });
  d->m_convertDlgTarget.Register(targets, kRepToMatMedDlgTarget, [d](int) { d->ShowDialog(false); });
  d->m_groupDlgTarget.Register(targets, kGroupSymptomDlgTarget, [d](int) { d->ShowDialog(true); });
  d->m_favoriteTarget.Register(targets, kFavoriteExtractTarget, [d](int id) { d->RunFavorites(id); });
  d->m_namingTarget.Register(targets, kUserRepertoryNameTarget, [d, &app](int, const UserRepertoryNaming& naming) {
    NameUserRepertory(
        app.m_szDataPath, [d](unsigned long topic) { d->ShowHelp(topic); }, naming.save, app.MainFrame());
  });
  return dialogs;
}

}  // namespace lumetra
