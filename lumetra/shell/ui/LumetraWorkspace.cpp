/*
 * Opens, finds and closes the program's view windows. OpenView selects the template of a kind,
 * then takes one of three paths: the chapter loop, the selection view or a plain document in the
 * MDI area. The chapter lists in m_windows are shared state: ShowChapterAt adds to them,
 * OpenRepertoryBooks turns them into windows, and BookViewOf finds those windows again by resolved
 * path. No view opens here until SetArea has supplied an area.
 */
#include "lumetra/shell/ui/LumetraWorkspace.h"

#include <algorithm>
#include <fstream>

#include <QScopedValueRollback>

#include "lumetra/shell/ui/ChildFrame.h"
#include "lumetra/shell/ui/LumetraBookHost.h"
#include "lumetra/shell/ui/LumetraDoc.h"
#include "suite/repertory/ChapterPicker.h"
#include "suite/repertory/ui/KestromView.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace lumetra {

namespace {

// " File Not Found" takes 15 of these characters, so an entry of up to 32 keeps the message whole;
// a longer one is cut at the end.
constexpr std::size_t kFileNotFoundMessageLength = 47;
constexpr char kTooManyWindows[] = "Too many windows are Open !!! Can't Open another Window";

// Takes a child frame or a view inside one. A null pointer, such as a QPointer whose window has
// gone, and a widget without a frame are ignored.
void SendClose(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<platform::MdiChildFrame*>(window);
  if (!frame) frame = platform::MdiChildFrame::Of(window);
  if (frame) frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
}

void PostClose(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<platform::MdiChildFrame*>(window);
  if (!frame) frame = platform::MdiChildFrame::Of(window);
  if (frame) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
}

// A chapter entry ("<book folder>\\<chapter file>") names a file under "repdata\\" only when each of its parts
// is a plain name: an entry read from a data file cannot reach outside the data root.
bool IsPlainChapterEntry(std::string_view entry) {
  // Empty parts are skipped, so a doubled separator does no harm, but an empty entry or one made
  // of separators alone leaves `any` false and is refused.
  bool any = false;
  while (!entry.empty()) {
    std::size_t cut = entry.find_first_of("\\/");
    std::string_view part = entry.substr(0, cut);
    if (!part.empty()) {
      if (!platform::IsPlainFileName(part)) return false;
      any = true;
    }
    entry = cut == std::string_view::npos ? std::string_view() : entry.substr(cut + 1);
  }
  return any;
}

void CloseEach(std::vector<QPointer<QWidget>>& windows, void (*close)(QWidget*)) {
  // The list is emptied before the first close, so a closing window that edits it does not disturb
  // this loop. A window destroyed by an earlier close reads as null here.
  std::vector<QPointer<QWidget>> snapshot = std::move(windows);
  windows.clear();
  for (auto& w : snapshot) close(w.data());
}

}  // namespace

LumetraWorkspace::LumetraWorkspace(const std::filesystem::path& dataRoot) : m_dataRoot(dataRoot) {
  RegisterTemplates();
}

void LumetraWorkspace::SetArea(QMdiArea* area, std::function<void()> beforeOpen) {
  m_area = area;
  m_beforeOpen = std::move(beforeOpen);
}

void LumetraWorkspace::RegisterTemplates() {
  for (int kind = 1; kind <= kViewKindCount; ++kind) {
    m_templates.Add(std::make_unique<platform::DocTemplate>(
        "Lumetra", [] { return std::make_unique<CLumetraDoc>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new CChildFrame(std::move(doc)); }));
  }
}

void LumetraWorkspace::SetViewFactory(int kind, ViewFactory factory, std::function<void()> open) {
  platform::DocTemplate* t = m_templates.At(kind);
  if (!t) return;
  // Read before the move below, after which the factory's own state tells nothing reliable.
  const bool opens = bool(factory);
  t->SetViewFactory(std::move(factory));
  if (!opens) return m_targets.Unregister(ViewTarget(kind), this);
  if (!open) open = [this, kind] { OpenView(kind); };
  m_targets.Register(ViewTarget(kind), this, [open = std::move(open)](int) { open(); });
}

void LumetraWorkspace::OpenView(int kind, const platform::ViewRequest& request) {
  if (kind < 0 || kind > kViewKindCount) return;
  if (m_beforeOpen) m_beforeOpen();
  // Kind 0 runs the hook but keeps the current template. Other kinds select theirs even when, like
  // kLumetraView, they then open nothing; OpenRepertoryBooks depends on this selection.
  if (kind > 0) m_pCurTemplate = m_templates.At(kind);
  if (kind <= kLumetraView) return;
  if (kind == kKestromView) return OpenRepertoryBooks();
  if (kind == kRepListView) return OpenRepListView();
  if (!m_area || !m_pCurTemplate) return;
  m_pCurTemplate->OpenDocumentFile(*m_area, {}, request);
}

void LumetraWorkspace::OpenVisitView(int kind) {
  OpenView(kind);
  // The QPointer turns null by itself once that view is destroyed, which makes QuickRepAllowed
  // true again.
  if (kind == kRepView) m_visitRepertorisation = m_viewRegistry.Find(kRepView);
}

void LumetraWorkspace::OpenRepertoryBooks() {
  const std::vector<std::string>& paths = m_windows.m_mapChapterPaths;
  std::vector<std::string>& open = m_windows.m_arrOpenBookPaths;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The limit counts positions in the list, not windows opened: index 12, the thirteenth entry,
    // ends the loop even if earlier entries were skipped.
    if (i >= kMaxOpenChapters) {
      platform::Prompt(kTooManyWindows);
      return;
    }
    const std::string& entry = paths[i];
    std::string path =
        IsPlainChapterEntry(entry) ? platform::ResolveDataPath(m_dataRoot, "repdata\\" + entry).string() : "";
    if (!path.empty() && std::find(open.begin(), open.end(), path) != open.end()) continue;
    if (path.empty() || !std::ifstream(path, std::ios::binary)) {
      std::string message = entry + " File Not Found";
      platform::Prompt(message.substr(0, kFileNotFoundMessageLength));
      continue;
    }
    // Listed before the book view opens, which finds its chapter there; a chapter no window shows is not open.
    open.push_back(path);
    if (!m_area || !m_pCurTemplate || !m_pCurTemplate->OpenDocumentFile(*m_area, path)) open.pop_back();
  }
}

void LumetraWorkspace::OpenUserMadeBooks(const std::string& bookCaption) {
  // Puts the former caption back when this returns or throws, so `bookCaption` is seen only while
  // OpenView runs.
  const QScopedValueRollback opening(m_openingBookCaption, bookCaption);
  OpenView(kKestromView);
}

CKestromView* LumetraWorkspace::BookViewOf(const std::string& entry) const {
  const std::optional<std::size_t> i =
      OpenBookPosition(m_windows, platform::ResolveDataPath(m_dataRoot, "repdata\\" + entry).string());
  // Paths and book views are matched by position, so the two lists must stay in step. The range
  // check covers a path listed before its view is.
  if (!i || *i >= m_windows.m_mapBookViews.size()) return nullptr;
  return qobject_cast<CKestromView*>(m_windows.m_mapBookViews[*i].data());
}

void LumetraWorkspace::ForgetUnopenedChapters() {
  std::vector<std::string>& paths = m_windows.m_mapChapterPaths;
  std::vector<std::string>& captions = m_windows.m_mapChapterCaptions;
  // Runs from the end so that an erase does not move entries still to be visited: of three
  // chapters with only index 1 open, 2 goes, 1 stays and 0 goes. A caption shares its path's index
  // and goes with it.
  for (std::size_t i = paths.size(); i-- > 0;) {
    if (BookViewOf(paths[i])) continue;
    paths.erase(paths.begin() + std::ptrdiff_t(i));
    if (i < captions.size()) captions.erase(captions.begin() + std::ptrdiff_t(i));
  }
}

CKestromView* LumetraWorkspace::BringChapterForward(const std::string& entry) {
  CKestromView* view = BookViewOf(entry);
  if (platform::MdiChildFrame* frame = platform::MdiChildFrame::Of(view); frame && m_area)
    m_area->setActiveSubWindow(frame);
  return view;
}

void LumetraWorkspace::ShowChapterAt(const std::string& entry, const std::string& caption, int rubric) {
  CKestromView* view = BringChapterForward(entry);
  if (!view) {
    std::vector<std::string>& paths = m_windows.m_mapChapterPaths;
    const bool listed =
        std::any_of(paths.begin(), paths.end(), [&entry](const std::string& p) { return platform::EqualsNoCase(p, entry); });
    if (!listed) {
      // A chapter listed after the twelfth would never open.
      if (paths.size() >= std::size_t(kMaxOpenChapters)) {
        platform::Prompt(kTooManyWindows);
        return;
      }
      paths.push_back(entry);
      m_windows.m_mapChapterCaptions.push_back(caption);
    }
    // Runs over the whole chapter list, so other listed chapters without a window open too. The
    // view stays null if this chapter could not be opened, and then no rubric is sought.
    OpenView(kKestromView);
    view = BookViewOf(entry);
  }
  if (view) view->GoTo(rubric);
}

void LumetraWorkspace::OpenRepListView() {
  PostCloseView(kRepView);
  PostCloseView(kQuickRep);
  PostCloseView(kRepserView);
  if (platform::DocTemplate* t = m_templates.At(kRepListView); t && m_area) t->OpenDocumentFile(*m_area);
}

void LumetraWorkspace::CloseAllViews() {
  const QScopedValueRollback closingAll(m_closingAll, true);
  // Book views closed here keep their chapters listed, so that the same books can be opened again.
  m_windows.m_bUnlistChapters = false;
  CloseEach(m_windows.m_mapBookViews, SendClose);
  m_windows.m_bUnlistChapters = true;

  // Closing one view may close another: every view is watched before the first one goes.
  std::vector<QPointer<QWidget>> registered;
  for (const auto& [kind, view] : m_viewRegistry.Entries()) registered.emplace_back(view);
  for (const QPointer<QWidget>& view : registered)
    if (view) SendClose(view.data());
  m_viewRegistry.Clear();

  // Sent, not posted: each learns that the program closes it while Close All runs.
  CloseEach(m_windows.m_mapCompareWindows, SendClose);
  CloseEach(m_windows.m_mapTextViews, SendClose);
  CloseEach(m_windows.m_mapHtmlViews, SendClose);
}

void LumetraWorkspace::CloseView(int kind) {
  // QPointers, because closing one view may destroy another of the same kind.
  std::vector<QPointer<QWidget>> views;
  for (QWidget* view : m_viewRegistry.All(kind)) views.emplace_back(view);
  CloseEach(views, SendClose);
}

void LumetraWorkspace::PostCloseView(int kind) {
  for (QWidget* view : m_viewRegistry.All(kind)) PostClose(view);
}

}  // namespace lumetra
