/*
 * Keeps the lists of open books in step with the book views and words the heading those views
 * show. A book's index in m_arrOpenBookPaths is also its index in m_mapBookViews, so entries are
 * removed from both together. The path must be listed before BookViewOpened is called, which
 * stores the widget and ties its repaint to the session's heading notice.
 */
#include "lumetra/shell/ui/LumetraBookHost.h"

#include <QWidget>
#include <algorithm>

#include "platform/base/Text.h"

namespace lumetra {

std::optional<std::size_t> OpenBookPosition(const OpenWindowLists& windows, const std::string& newPath) {
  const auto& open = windows.m_arrOpenBookPaths;
  auto it =
      std::find_if(open.begin(), open.end(), [&](const std::string& p) { return platform::EqualsNoCase(p, newPath); });
  if (it == open.end()) return std::nullopt;
  return std::size_t(it - open.begin());
}

namespace {

template <class T>
void EraseAt(std::vector<T>& list, std::size_t i) {
  // The view list grows only when a view reports itself, so it can be shorter than the path list;
  // an index past the end is ignored.
  if (i < list.size()) list.erase(list.begin() + std::ptrdiff_t(i));
}

template <class T>
void PopLast(std::vector<T>& list) {
  if (!list.empty()) list.pop_back();
}

}  // namespace

void UnlistBookView(OpenWindowLists& windows, const std::string& newPath) {
  // Looked up once, before the path is erased, as the same index serves the other lists.
  const std::optional<std::size_t> i = OpenBookPosition(windows, newPath);
  if (!i) return;
  EraseAt(windows.m_arrOpenBookPaths, *i);
  EraseAt(windows.m_mapBookViews, *i);
  // With books A, B and C listed and B closing, a set flag removes index 1 from the chapter lists;
  // otherwise they lose index 2.
  if (windows.m_bUnlistChapters) {
    EraseAt(windows.m_mapChapterPaths, *i);
    EraseAt(windows.m_mapChapterCaptions, *i);
  } else {
    PopLast(windows.m_mapChapterPaths);
    PopLast(windows.m_mapChapterCaptions);
  }
}

void ForgetOpenBook(OpenWindowLists& windows, const std::filesystem::path& path) {
  const std::optional<std::size_t> i = OpenBookPosition(windows, path.string());
  if (!i) return;
  EraseAt(windows.m_arrOpenBookPaths, *i);
  EraseAt(windows.m_mapBookViews, *i);
}

std::string CaseNameOf(CaseSession& session) {
  if (!session.Case().PatientOpen()) return "Speed Case";
  const PatientInfo& p = session.Patient();
  std::string name = p.title + "  " + p.firstName + "  ";
  // An empty middle name is skipped with its blanks, or four blanks would stand before the last
  // name.
  if (!p.middleName.empty()) name += p.middleName + "  ";
  name += p.lastName;
  // What is recorded now goes into an earlier visit: the heading says which. A visit held for reading is not
  // one: a Record there goes into today's.
  if (const CaseDate visit = session.RecordingVisit(); visit != session.Case().today)
    name += "   Visit Date : " + visit.Text();
  return name;
}

std::optional<ChapterDescription> LumetraBookHost::DescribeChapter(const std::string& fileName) {
  return lumetra::DescribeChapter(m_tables.m_mapRepFileDesc, fileName);
}

bool LumetraBookHost::HasKeynotes(const std::string& abbreviation) {
  // A copy goes to the lookup, so the caller's text cannot change.
  std::string remedy = abbreviation;
  return m_tables.HasKeynotes(remedy);
}

void LumetraBookHost::PostCloseRepertorisationViews() {
  m_workspace.PostCloseView(kRepView);
  m_workspace.PostCloseView(kQuickRep);
}

void LumetraBookHost::BookViewOpened(const std::string& newPath, QWidget* view) {
  OpenWindowLists& windows = m_workspace.Windows();
  const std::optional<std::size_t> i = OpenBookPosition(windows, newPath);
  if (!i) return;
  // For index 2 in a list of one, the size becomes 3 and index 1 stays null until its own view
  // reports.
  if (windows.m_mapBookViews.size() <= *i) windows.m_mapBookViews.resize(*i + 1);
  windows.m_mapBookViews[*i] = view;
  if (!view) return;
  // The heading names the case's patient and visit as they are now, not at the view's next repaint.
  const Notice::Id id = m_session.headingChanged.Subscribe([view] { view->update(); });
  // The notice holds a raw view pointer, so the subscription must end with the widget. The session
  // is captured by reference and has to outlive the view, which is why ~CLumetraApp drops the
  // frame first.
  QObject::connect(view, &QObject::destroyed, [&session = m_session, id] { session.headingChanged.Unsubscribe(id); });
}

}  // namespace lumetra
