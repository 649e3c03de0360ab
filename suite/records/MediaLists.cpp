/*
 * Edits the colon-joined media lists, finds which patients list a name, and brings media files
 * into the shared folder. The list functions split the text, work on the names and join them
 * again, with MediaName deciding which names are equal. A new file is first copied into the adding
 * folder and then linked to its final name, while a lock on that folder keeps the clean-up away
 * from copies in use.
 */
#include "suite/records/MediaLists.h"

#include <unistd.h>

#include <algorithm>

#include "suite/materiamedica/TopicHtmlPage.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"
#include "platform/base/OwnFolders.h"
#include "platform/db/Statement.h"

namespace suite {

std::vector<std::string> SplitMediaList(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= list.size();) {
    // The end of the text counts as a last colon. "a::b" gives "a" from 0 to 1, skips the empty
    // part at 2, then takes "b" from 3 to 4; start becomes 5 and the loop ends.
    const std::size_t colon = std::min(list.find(':', start), list.size());
    if (colon > start) names.emplace_back(list.substr(start, colon - start));
    start = colon + 1;
  }
  return names;
}

std::string JoinMediaList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ":") + name;
  return list;
}

namespace {

// Two passes, so that with "A.jpg:a.jpg" a search for "a.jpg" finds the second entry and a removal
// takes that spelling, not its neighbour.
std::vector<std::string>::iterator FindMediaName(std::vector<std::string>& names, const MediaName& name) {
  auto found = std::ranges::find(names, name.Listed());
  if (found != names.end()) return found;
  return std::ranges::find_if(names, [&name](const std::string& listed) { return MediaName(listed) == name; });
}

}  // namespace

bool IsMediaName(std::string_view name) { return MediaName(name).Plain(); }

std::size_t CountMediaNames(std::string_view list) {
  std::set<MediaName> names;
  for (const std::string& name : SplitMediaList(list)) names.emplace(name);
  return names.size();
}

std::optional<std::size_t> FindMediaName(std::string_view list, const MediaName& name) {
  std::vector<std::string> names = SplitMediaList(list);
  auto found = FindMediaName(names, name);
  if (found == names.end()) return std::nullopt;
  return std::size_t(found - names.begin());
}

MediaAdd AddMediaName(std::string& list, const MediaName& name) {
  std::vector<std::string> names = SplitMediaList(list);
  if (!name.Plain()) return MediaAdd::BadName;
  if (FindMediaName(names, name) != names.end()) return MediaAdd::Listed;
  // The limit is on different names, not entries: "a.jpg:A.jpg:b.jpg:c.jpg:d.jpg" counts as four
  // and still takes one more.
  if (CountMediaNames(list) >= kMaxMediaFiles) return MediaAdd::Full;
  names.push_back(name.Listed());
  // Rejoining also drops empty parts, so "a.jpg::b.jpg" plus "c.jpg" becomes "a.jpg:b.jpg:c.jpg".
  // The refusals above return before this and leave the text untouched.
  list = JoinMediaList(names);
  return MediaAdd::Added;
}

bool RemoveMediaName(std::string& list, const MediaName& name) {
  std::vector<std::string> names = SplitMediaList(list);
  auto found = FindMediaName(names, name);
  if (found == names.end()) return false;
  names.erase(found);
  list = JoinMediaList(names);
  return true;
}

std::optional<std::filesystem::path> MediaFile(const std::filesystem::path& dataRoot, const MediaName& name) {
  if (!name.Plain()) return std::nullopt;
  return platform::ResolveDataPath(dataRoot, "Patdata\\" + MediaPlace(name));
}

std::string MediaPlace(const MediaName& name) { return "Media\\" + name.FileName(); }

bool PlaceLess::operator()(std::string_view a, std::string_view b) const { return platform::CompareNoCase(a, b) < 0; }

std::string BuildImagePage(const std::filesystem::path& image) {
  std::string url = "file://";
  for (const std::filesystem::path& part : image.relative_path()) url += "/" + suite::PercentEncode(part.string());
  return "<HTML><HEAD>"
         "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<TITLE></TITLE><BODY BGCOLOR=BLACK><TABLE WIDTH=100% BGCOLOR=BLACK CELLPADDING=0>"
         "<TR><TD VALIGN=\"CENTER\" ALIGN=\"CENTER\" BGCOLOR=BLACK ><IMG SRC=\"" +
         platform::EscapeHtml(url) + "\"></TD></TR></TABLE></BODY></HTML>";
}

// The query only narrows the rows: instr also matches "ba.jpg" when "a.jpg" is sought, so each
// column is split and compared again below. Without coalesce one NULL column would make the joined
// text NULL and lose the row.
std::vector<MediaHolder> MediaHoldersOf(platform::db::Database& db, const MediaName& name) {
  // SQLite's lower() folds ASCII letters only, as a media name is compared.
  platform::db::Statement st = db.Prepare(
      "SELECT \"REG_NO\", \"SOUND\", \"VIDEO\", \"IMAGE\" FROM \"MOREINFO\" WHERE "
      "instr(lower(coalesce(\"SOUND\", '') || ':' || coalesce(\"VIDEO\", '') || ':' || coalesce(\"IMAGE\", '')), "
      "lower(?1)) > 0 ORDER BY \"REG_NO\"");
  st.BindText(1, name.Listed());
  std::vector<MediaHolder> holders;
  constexpr const char* kColumns[] = {"SOUND", "VIDEO", "IMAGE"};
  while (st.Step())
    for (int k = 0; k < 3; ++k) {
      // Column 0 is REG_NO, hence k + 1 for the list. The count keeps a patient with several
      // matching rows from being reported twice for one column.
      const MediaHolder holder{long(st.ColumnInt(0)), kColumns[k]};
      if (FindMediaName(st.ColumnText(k + 1), name) && std::ranges::count(holders, holder) == 0)
        holders.push_back(holder);
    }
  return holders;
}

// Empty name parts add no space, and a number without a row in PBNEW yields the number alone.
std::string PatientNameLine(platform::db::Database& db, long regNo) {
  platform::db::Statement st = db.Prepare("SELECT \"FNAME\", \"MNAME\", \"LNAME\" FROM \"PBNEW\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  std::string line = std::to_string(regNo);
  if (st.Step())
    for (int i = 0; i < 3; ++i)
      if (!st.ColumnText(i).empty()) line += " " + st.ColumnText(i);
  return line;
}

std::filesystem::path MediaAddingFolder(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "Patdata\\Media\\.adding");
}

platform::FolderLock HoldMediaAddingFolder(const std::filesystem::path& dataRoot) {
  const std::filesystem::path folder = MediaAddingFolder(dataRoot);
  try {
    platform::MakeOwnerOnlyFolder(folder);
  } catch (const platform::IoError&) {
    // Unheld then: the copy or the setting aside into it fails and says why.
  }
  return platform::FolderLock(folder, platform::FolderLock::Mode::Shared);
}

void RemoveMediaTemporaries(const std::filesystem::path& dataRoot) {
  std::error_code ec;
  const std::filesystem::path folder = MediaAddingFolder(dataRoot);
  // symlink_status does not follow a link, so a link standing in the folder's place is not cleared
  // through.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) return;
  const platform::FolderLock unused(folder, platform::FolderLock::Mode::ExclusiveIfFree);
  if (!unused.Held()) return;  // another program's Add or Del is under way
  // The paths are gathered before the first removal, because deleting during a directory iteration
  // leaves it unspecified what the iterator still returns.
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) left.push_back(entry.path());
  for (const std::filesystem::path& file : left) std::filesystem::remove(file, ec);
}

std::optional<std::filesystem::path> CopyIntoMedia(const std::filesystem::path& dataRoot,
                                                   const std::filesystem::path& source, std::string* why) {
  const std::filesystem::path copy = MediaAddingFolder(dataRoot) / platform::UnguessableName();
  try {
    platform::MakeOwnerOnlyFolder(copy.parent_path());
    platform::CopyToNewFile(source, copy, 0600);
  } catch (const platform::IoError& e) {
    if (why) *why = e.Details().empty() ? e.what() : std::string(e.what()) + ": " + e.Details();
    return std::nullopt;
  }
  return copy;
}

// A hard link cannot cross file systems, so the copy must lie on the same one as the target.
bool PlaceMediaCopy(const std::filesystem::path& copy, const std::filesystem::path& target) {
  // A second name for the copy is refused where the name is taken: a file there is never replaced.
  if (::link(copy.c_str(), target.c_str()) != 0) return false;
  // The file already has its final name here, so a failed removal of the first name is ignored;
  // RemoveMediaTemporaries can clear it later.
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  return true;
}

}  // namespace suite
