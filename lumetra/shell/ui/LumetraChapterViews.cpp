/*
 * Gives the chapter picker, the finder and similar views their access to the application, mostly
 * by forwarding to the workspace, the tables or the session. The host itself keeps only the lists
 * of chapters picked for extraction, the picker's current opening and the picker's target
 * registration. RegisterChapterViews creates it and hooks it to the picker target, after which a
 * call on that target reaches OpenPicker.
 */
#include "lumetra/shell/ui/LumetraChapterViews.h"

#include <QAction>
#include <QMdiArea>
#include <QStyle>

#include "suite/cases/RecordRubric.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {
// Passed to WinHelp, which shows the contents for command 1 and a topic for this one.
constexpr int kHelpTopicCommand = 15;
}

platform::ViewRegistry& LumetraChapterViewsHost::Views() { return m_app.Workspace().Views(); }

platform::CommandTargets& LumetraChapterViewsHost::Targets() { return m_app.Workspace().Targets(); }

std::filesystem::path LumetraChapterViewsHost::DataRoot() const { return m_app.m_szDataPath; }

// Each call makes a new engine that the caller owns. It takes the data path and record size as
// they are now, so the settings must have been read before.
std::unique_ptr<CRepSrCls> LumetraChapterViewsHost::CreateSearchEngine() {
  return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
}

void LumetraChapterViewsHost::SetPaneText(int pane, const std::string& text) {
  // Without a main frame, before it is set or after it is cleared, the text is dropped.
  if (CMainFrame* frame = m_app.MainFrame()) frame->SetPaneText(pane, platform::ToQString(text));
}

// The picture of the Rubric Selection command that opens the picker, or a plain folder.
void LumetraChapterViewsHost::SetPaneIcon(bool shown) {
  CMainFrame* frame = m_app.MainFrame();
  if (!frame) return;
  // Stays null when nothing is to be shown, which clears the pane's picture.
  QIcon icon;
  if (shown) {
    QAction* selection = frame->Commands().Action(cmd::kRubricSelection);
    icon =
        selection && !selection->icon().isNull() ? selection->icon() : frame->style()->standardIcon(QStyle::SP_DirIcon);
  }
  frame->SetPaneIcon(icon);
}

void LumetraChapterViewsHost::Help(int topic) { m_app.WinHelp(static_cast<unsigned long>(topic), kHelpTopicCommand); }

void LumetraChapterViewsHost::OpenView(int kind) { m_app.Workspace().OpenView(kind); }



// Purpose 0 picks into the workspace's own lists, the ones its book views are opened from; any
// other value uses the host's separate lists, so those picks never mix with the chapters to open.
// The pointers refer to the live lists, so changes made through them take effect at once.
PickedLists LumetraChapterViewsHost::Picked(int viewPurpose) {
  OpenWindowLists& windows = m_app.Workspace().Windows();
  if (viewPurpose == 0) return {&windows.m_mapChapterPaths, &windows.m_mapChapterCaptions};
  return {&m_mapExtractChapterPaths, &m_mapExtractChapterCaptions};
}

// A QPointer turns null when its widget is destroyed, so check an entry before using it.
std::vector<QPointer<QWidget>>& LumetraChapterViewsHost::BookViews() {
  return m_app.Workspace().Windows().m_mapBookViews;
}

void LumetraChapterViewsHost::SetUnlistChapters(bool unlist) { m_app.Workspace().Windows().m_bUnlistChapters = unlist; }
void LumetraChapterViewsHost::ForgetUnopenedChapters() { m_app.Workspace().ForgetUnopenedChapters(); }

// An unknown file name gives nullopt, which callers can tell apart from a real file number 0.
std::optional<int> LumetraChapterViewsHost::FileNumberOf(const std::string& fileName) {
  const RepFileDescMap& descriptions = m_app.Tables().m_mapRepFileDesc;
  auto it = descriptions.find(fileName);
  if (it == descriptions.end()) return std::nullopt;
  return it->second.fileNumber;
}

void LumetraChapterViewsHost::ShowChapterAt(const std::string& shortPath, int rubric) {
  m_app.Workspace().ShowChapterAt(shortPath, shortPath, rubric);
}

void LumetraChapterViewsHost::BringChapterForward(const std::string& shortPath) {
  m_app.Workspace().BringChapterForward(shortPath);
}

int LumetraChapterViewsHost::RecordedCount() const { return int(m_app.Session().Case().RecordedCount()); }

int LumetraChapterViewsHost::DeletedCount() const { return int(m_app.Session().Case().deleted.size()); }

// Returns the refusals for the caller to show, whereas LumetraBookCommands::RecordRubric prompts
// them itself; an empty list means the rubric was recorded. The repertorisation views are not
// closed here: that is the separate CloseRepertorisationViews.
std::vector<std::string> LumetraChapterViewsHost::Record(const FinderRecord& rubric) {
  RubricToRecord record;
  record.text = rubric.text;
  record.remedyBytes = rubric.remedyBytes;
  record.level = rubric.level;
  record.book = rubric.bookCode;
  record.kind = ClassOfFileNumber(rubric.chapterPosition);
  record.sourceCaption = rubric.chapterPath;
  // The finder words two of its refusals its own way.
  RecordMessages messages;
  messages.alreadyRecorded = "Symptom already recorded";
  messages.noRemedy = "This symptom does not have any remedies listed";
  RecordedCase& recordedCase = m_app.Session().Case();
  std::vector<std::string> refusals = RecordRubric(recordedCase, record, messages);
  // A refused rubric is not followed by a save.
  if (refusals.empty()) m_app.Session().SaveKeepingChanges();
  return refusals;
}

void LumetraChapterViewsHost::CloseRepertorisationViews() {
  m_app.Workspace().PostCloseView(kRepView);
  m_app.Workspace().PostCloseView(kQuickRep);
}

void LumetraChapterViewsHost::Repertorise() { m_app.OnRepertorisation(); }

void LumetraChapterViewsHost::OpenPicker(const ChapterPickerOpening& opening) {
  // Set only while the view opens: the picker has to read it before OpenView returns. The reset
  // below keeps a later plain opening of the view from picking up this request.
  m_opening = opening;
  m_app.Workspace().OpenView(kRepListView);
  m_opening = {};
}

// The workspace the forms are shown in lies below the menus, tool bar and status bar: the whole screen would put
// their lowest row of buttons out of sight.
QSize LumetraChapterViewsHost::FormAreaSize() const {
  const QMdiArea* area = m_app.Workspace().Area();
  // With no area the size is a default QSize, whose isValid() is false, so callers can tell it
  // from a real one.
  return area ? area->viewport()->size() : QSize();
}

std::unique_ptr<LumetraChapterViewsHost> RegisterChapterViews(CLumetraApp& app) {
  auto host = std::make_unique<LumetraChapterViewsHost>(app);
  // The target's function holds this raw pointer, which stays valid when the unique_ptr is moved
  // to the caller. The registration is a member of the host, so the caller must keep the host for
  // as long as the picker is to be reachable.
  LumetraChapterViewsHost* h = host.get();
  h->m_pickerTarget.Register(app.Workspace().Targets(), kChapterPickerTarget,
                             [h](int, const ChapterPickerOpening& opening) { h->OpenPicker(opening); });
  return host;
}

}  // namespace lumetra
