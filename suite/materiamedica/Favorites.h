#pragma once
// The favourites file "Datfile\Favorite.dat", shared with the library browser: one favourite per line, four
// fields "topic:book:author:kind" separated by ":". This program lists and adds only the kind "Materia Medica"
// and leaves lines of the browser's other kinds as they are. Every change rewrites the whole file under the
// lock file "Favorite.dat.lock" (the browser takes it too) through a temporary file and a rename, so a crash
// never loses the favourites already stored.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::string_view kMatMedFavoriteKind = "Materia Medica";
inline constexpr std::size_t kMaxFavoriteFieldChars = 1499;

struct FavoriteEntry {
  std::string topic;
  std::string book;
  std::string author;
  std::string kind;
};

// A change of the file that could not be made; what() is the message to show.
class FavoritesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `dataRoot`/Datfile/Favorite.dat
std::filesystem::path FavoritesPath(const std::filesystem::path& dataRoot);

// Titles are stored with every apostrophe as a grave accent.
std::string FavoriteStoredText(std::string_view text);

// A line of the file as a favourite: four fields, topic, book and kind not empty, no control character; the
// kind without trailing white space (a CR before the LF included). Nothing for a line that is not a favourite.
std::optional<FavoriteEntry> ParseFavoriteLine(std::string_view line);

// What a favourites file holds: its favourites in file order, and whether it has damaged lines (lines that are
// not favourites; blank lines are neither).
struct FavoritesRead {
  std::vector<FavoriteEntry> entries;
  bool damaged = false;
};
FavoritesRead ReadFavoriteText(std::string_view fileText);
// The favourites of the file's text, damaged lines left out.
std::vector<FavoriteEntry> ParseFavorites(std::string_view fileText);

// Said once for a file that has damaged lines.
inline constexpr const char* kDamagedFavorites =
    "Some lines of the favourites file Favorite.dat are damaged and are not listed; the next change of the "
    "favourites leaves them out of the file.";

// Every favourite of the file, of every kind, with whether it has damaged lines. A missing or unreadable file
// gives none.
FavoritesRead ReadFavoritesFile(const std::filesystem::path& file);

// Whether a favourite is of kind "Materia Medica" (in any letter case).
bool IsMatMedFavorite(const FavoriteEntry& entry);
// The favourites of kind "Materia Medica". A missing or unreadable file gives none.
std::vector<FavoriteEntry> LoadMatMedFavorites(const std::filesystem::path& file);
// Every favourite of the file, of every kind, in file order. A missing or unreadable file gives none.
std::vector<FavoriteEntry> LoadAllFavorites(const std::filesystem::path& file);

// Whether two favourites are the same: every field equal ignoring case, the kinds right-trimmed.
bool SameFavorite(const FavoriteEntry& a, const FavoriteEntry& b);

enum class AddFavoriteResult { added, duplicate };
// Appends a favourite of the kind ("Materia Medica" unless given) for `topic` in `book` (titles stored as
// FavoriteStoredText). Throws FavoritesError("Could not add Favorite") when the file cannot be written.
AddFavoriteResult AddMatMedFavorite(const std::filesystem::path& file, std::string_view topic, std::string_view book,
                                    std::string_view author, std::string_view kind = kMatMedFavoriteKind);

// Removes every line that is the same favourite as `entry`; returns how many were removed. Throws
// FavoritesError("Could not Delete Topic") when the file cannot be read or written; it is then unchanged.
std::size_t DeleteFavorite(const std::filesystem::path& file, const FavoriteEntry& entry);

// The locked rewrite every change goes through: `change` edits the file's favourite lines (without their line
// ends; damaged and blank lines are left out) and returns whether anything is to be written. When it throws, the
// file keeps its old content.
void RewriteFavoriteLines(const std::filesystem::path& file,
                          const std::function<bool(std::vector<std::string>& lines)>& change);

}  // namespace suite
