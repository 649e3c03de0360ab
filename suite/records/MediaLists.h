#pragma once
// A patient's media files: the MOREINFO fields SOUND, VIDEO and IMAGE each list file names of one kind, joined
// by ":", of files in the media folder "Patdata\Media" that all patients share.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMaxMediaFiles = 5;

// The names of a list in order; empty parts are skipped.
std::vector<std::string> SplitMediaList(std::string_view list);
std::string JoinMediaList(const std::vector<std::string>& names);

// A name a list may hold: a plain file name (no separator, "..", drive colon or control character) without ":".
bool IsMediaName(std::string_view name);

// The different names of a list: a name listed twice counts once.
std::size_t CountMediaNames(std::string_view list);

enum class MediaAdd { Added, Listed, Full, BadName };
// Appends `name` to `list` unless the list holds it already (Listed: the list stays as it is), has five names
// already or the name may not be held.
MediaAdd AddMediaName(std::string& list, std::string_view name);
// Removes `name` from `list`; false when the list does not hold it.
bool RemoveMediaName(std::string& list, std::string_view name);

// The file of a name in the data root's media folder (nullopt for a name a list may not hold).
std::optional<std::filesystem::path> MediaFile(const std::filesystem::path& dataRoot, std::string_view name);

// Copies `source` to `target` in the media folder, which is made owner-only when missing; the copy is readable by
// its owner only from its first byte and never written through a file or link already at `target`. False (and
// no partial copy) on failure, with the cause in `why` when given.
bool CopyIntoMedia(const std::filesystem::path& source, const std::filesystem::path& target,
                   std::string* why = nullptr);

// The page that shows an image file alone, centred on black; its path goes in as an escaped file URL.
std::string BuildImagePage(const std::filesystem::path& image);

}  // namespace suite
