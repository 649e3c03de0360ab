#pragma once
// A patient's media files: the MOREINFO fields SOUND, VIDEO and IMAGE each list file names of one kind, joined
// by ":", of files in the media folder "Patdata\Media" that all patients share. A name is a MediaName: two names
// that differ only in ASCII case are one name.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "suite/records/MediaName.h"
#include "platform/base/FileLock.h"
#include "platform/db/Database.h"

namespace suite {

inline constexpr std::size_t kMaxMediaFiles = 5;

// The names of a list in order; empty parts are skipped.
std::vector<std::string> SplitMediaList(std::string_view list);
std::string JoinMediaList(const std::vector<std::string>& names);

// A name a list may hold: MediaName::Plain.
bool IsMediaName(std::string_view name);

// The different names of a list: a name listed twice, in any letter case, counts once.
std::size_t CountMediaNames(std::string_view list);
// The place of `name` among the list's names (as SplitMediaList gives them): the one spelt alike, else the first in
// another letter case; nothing when the list does not hold it.
std::optional<std::size_t> FindMediaName(std::string_view list, const MediaName& name);

enum class MediaAdd { Added, Listed, Full, BadName };
// Appends `name` to `list` unless the list holds it already (Listed: the list stays as it is), has five names
// already or the name may not be held.
MediaAdd AddMediaName(std::string& list, const MediaName& name);
// Removes `name` from `list`, the one spelt alike first; false when the list does not hold it.
bool RemoveMediaName(std::string& list, const MediaName& name);

// The file of a name in the data root's media folder (nullopt for a name a list may not hold).
std::optional<std::filesystem::path> MediaFile(const std::filesystem::path& dataRoot, const MediaName& name);
// Its file's place under a Patdata folder, as a backup names the files it holds: "Media\<file name>".
std::string MediaPlace(const MediaName& name);
// Places under a Patdata folder told apart as their files are found: without regard to ASCII case.
struct PlaceLess {
  bool operator()(std::string_view a, std::string_view b) const;
};
using MediaPlaces = std::set<std::string, PlaceLess>;

// A list that names a media file: the patient and the MOREINFO column ("SOUND", "VIDEO" or "IMAGE").
struct MediaHolder {
  long regNo = 0;
  std::string column;
  bool operator==(const MediaHolder&) const = default;
};
// Every list of every patient that names `name`. A media name has one owner: each road that gives, takes or moves
// a name asks here, inside the transaction that writes the lists, so that no other window lists it between.
std::vector<MediaHolder> MediaHoldersOf(platform::db::Database& db, const MediaName& name);
// "<regno> <names>" of the patient, for messages that name him.
std::string PatientNameLine(platform::db::Database& db, long regNo);

// An Add copies its file first into a folder inside the media folder, where no list can name a file, and gives it
// its name once the list names it; a start removes what an Add broken off left there.
// An Add or a Del holds the folder (shared) while a file of its own is there; a start clears the folder only while
// no running program holds it.
std::filesystem::path MediaAddingFolder(const std::filesystem::path& dataRoot);
platform::FolderLock HoldMediaAddingFolder(const std::filesystem::path& dataRoot);
void RemoveMediaTemporaries(const std::filesystem::path& dataRoot);

// Copies `source` to a new file of the adding folder, which is made owner-only when missing; the copy is readable by
// its owner only from its first byte. Returns the copy, or nothing (and no partial copy) on failure, with the cause
// in `why` when given.
[[nodiscard]] std::optional<std::filesystem::path> CopyIntoMedia(const std::filesystem::path& dataRoot,
                                                                 const std::filesystem::path& source,
                                                                 std::string* why = nullptr);
// Gives the copy the name `target` unless a file or link holds that name already. False when it did not.
[[nodiscard]] bool PlaceMediaCopy(const std::filesystem::path& copy, const std::filesystem::path& target);

// The page that shows an image file alone, centred on black; its path goes in as an escaped file URL.
std::string BuildImagePage(const std::filesystem::path& image);

}  // namespace suite
