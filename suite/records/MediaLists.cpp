#include "suite/records/MediaLists.h"

#include <algorithm>

#include "suite/materiamedica/TopicHtmlPage.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Html.h"
#include "platform/base/OwnFolders.h"

namespace suite {

std::vector<std::string> SplitMediaList(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= list.size();) {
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

bool IsMediaName(std::string_view name) {
  return platform::IsPlainFileName(name) && name.find(':') == std::string_view::npos;
}

std::size_t CountMediaNames(std::string_view list) {
  std::vector<std::string> names = SplitMediaList(list);
  std::sort(names.begin(), names.end());
  return std::size_t(std::unique(names.begin(), names.end()) - names.begin());
}

MediaAdd AddMediaName(std::string& list, std::string_view name) {
  std::vector<std::string> names = SplitMediaList(list);
  if (!IsMediaName(name)) return MediaAdd::BadName;
  if (std::find(names.begin(), names.end(), name) != names.end()) return MediaAdd::Listed;
  if (CountMediaNames(list) >= kMaxMediaFiles) return MediaAdd::Full;
  names.emplace_back(name);
  list = JoinMediaList(names);
  return MediaAdd::Added;
}

bool RemoveMediaName(std::string& list, std::string_view name) {
  std::vector<std::string> names = SplitMediaList(list);
  auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return false;
  names.erase(found);
  list = JoinMediaList(names);
  return true;
}

std::optional<std::filesystem::path> MediaFile(const std::filesystem::path& dataRoot, std::string_view name) {
  if (!IsMediaName(name)) return std::nullopt;
  return platform::ResolveDataPath(dataRoot, "Patdata\\Media\\" + std::string(name));
}

std::string BuildImagePage(const std::filesystem::path& image) {
  std::string url = "file://";
  for (const std::filesystem::path& part : image.relative_path()) url += "/" + suite::PercentEncode(part.string());
  return "<HTML><HEAD>"
         "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<TITLE></TITLE><BODY BGCOLOR=BLACK><TABLE WIDTH=100% BGCOLOR=BLACK CELLPADDING=0>"
         "<TR><TD VALIGN=\"CENTER\" ALIGN=\"CENTER\" BGCOLOR=BLACK ><IMG SRC=\"" +
         platform::EscapeHtml(url) + "\"></TD></TR></TABLE></BODY></HTML>";
}

bool CopyIntoMedia(const std::filesystem::path& source, const std::filesystem::path& target, std::string* why) {
  try {
    platform::MakeOwnerOnlyFolder(target.parent_path());
    platform::CopyToNewFile(source, target, 0600);
  } catch (const platform::IoError& e) {
    if (why) *why = e.Details().empty() ? e.what() : std::string(e.what()) + ": " + e.Details();
    return false;
  }
  return true;
}

}  // namespace suite
