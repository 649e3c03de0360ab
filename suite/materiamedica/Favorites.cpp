/*
 * Reads and changes a text file of favourites. The reading functions build on ParseFavoriteLine,
 * which decides what counts as a favourite, and give an empty list for an unreadable file. Adding
 * and deleting hand a callback to RewriteFavoriteLines, which locks, reads, filters, lets the
 * callback edit the lines and writes the result; they turn an IoError from there into a
 * FavoritesError with the text to show.
 */
#include "suite/materiamedica/Favorites.h"

#include <algorithm>
#include <system_error>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

std::string_view RightTrim(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // A final line feed adds no empty line, and a CR stays on its line: "a\r\nb\n" gives "a\r" and
  // "b".
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  return lines;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool IsFavoriteLine(const std::string& line) { return ParseFavoriteLine(line).has_value(); }

std::string FormatLine(const FavoriteEntry& e) { return e.topic + ":" + e.book + ":" + e.author + ":" + e.kind; }

}  // namespace

std::filesystem::path FavoritesPath(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "Datfile\\Favorite.dat");
}

std::string FavoriteStoredText(std::string_view text) {
  std::string stored(text);
  std::replace(stored.begin(), stored.end(), '\'', '`');
  return stored;
}

std::optional<FavoriteEntry> ParseFavoriteLine(std::string_view line) {
  // Trimmed before the control character test, which a CR at the line's end would otherwise fail;
  // a tab inside the line still does.
  line = RightTrim(line);
  // Exactly three colons mean that each find in the loop below succeeds and that the rest is the
  // kind.
  if (std::count(line.begin(), line.end(), ':') != 3 || std::any_of(line.begin(), line.end(), IsControl))
    return std::nullopt;
  FavoriteEntry e;
  for (std::string* field : {&e.topic, &e.book, &e.author}) {
    const std::size_t colon = line.find(':');
    *field = std::string(line.substr(0, colon));
    line = line.substr(colon + 1);
  }
  e.kind = std::string(line);
  // The author alone may be empty: "Fear:Notes::Materia Medica" is a favourite.
  if (e.topic.empty() || e.book.empty() || e.kind.empty()) return std::nullopt;
  return e;
}

FavoritesRead ReadFavoriteText(std::string_view fileText) {
  FavoritesRead read;
  for (const std::string& line : SplitLines(fileText)) {
    if (std::optional<FavoriteEntry> entry = ParseFavoriteLine(line))
      read.entries.push_back(std::move(*entry));
    else if (!RightTrim(line).empty())
      read.damaged = true;
  }
  return read;
}

std::vector<FavoriteEntry> ParseFavorites(std::string_view fileText) { return ReadFavoriteText(fileText).entries; }

FavoritesRead ReadFavoritesFile(const std::filesystem::path& file) {
  try {
    return ReadFavoriteText(platform::ReadFileText(file));
  } catch (const platform::IoError&) {
    // The damaged flag stays false, so a missing file is not reported as one with damaged lines.
    return {};
  }
}

std::vector<FavoriteEntry> LoadAllFavorites(const std::filesystem::path& file) {
  return ReadFavoritesFile(file).entries;
}

bool IsMatMedFavorite(const FavoriteEntry& entry) { return platform::EqualsNoCase(entry.kind, kMatMedFavoriteKind); }

std::vector<FavoriteEntry> LoadMatMedFavorites(const std::filesystem::path& file) {
  std::vector<FavoriteEntry> entries = LoadAllFavorites(file);
  std::erase_if(entries, [](const FavoriteEntry& e) { return !IsMatMedFavorite(e); });
  return entries;
}

bool SameFavorite(const FavoriteEntry& a, const FavoriteEntry& b) {
  return platform::EqualsNoCase(a.topic, b.topic) && platform::EqualsNoCase(a.book, b.book) &&
         platform::EqualsNoCase(a.author, b.author) && platform::EqualsNoCase(RightTrim(a.kind), RightTrim(b.kind));
}

void RewriteFavoriteLines(const std::filesystem::path& file,
                          const std::function<bool(std::vector<std::string>& lines)>& change) {
  std::error_code ec;
  // The lock file lies beside the favourites, so the folder has to come first. An error here is
  // ignored; the lock below decides.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Held from before the read until after the write, so that a change by another holder of the
  // lock cannot fall in between and be lost.
  platform::FileLock lock(file);
  if (!lock.Held()) throw platform::IoError("cannot lock " + file.string());
  std::string text;
  // A missing file starts as empty text, but one that exists and cannot be read throws: going on
  // would replace its favourites with the new line alone.
  if (std::filesystem::exists(file, ec)) text = platform::ReadFileText(file);
  std::vector<std::string> lines = SplitLines(text);
  // The callbacks rely on this filter when they dereference the result of ParseFavoriteLine
  // without a test.
  std::erase_if(lines, [](const std::string& line) { return !IsFavoriteLine(line); });
  // Nothing is written then, so damaged lines stay in the file until a real change.
  if (!change(lines)) return;
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  platform::AtomicWriteFile(file, out, 0644);
}

AddFavoriteResult AddMatMedFavorite(const std::filesystem::path& file, std::string_view topic, std::string_view book,
                                    std::string_view author, std::string_view kind) {
  // Put into stored form before the comparison: "Lady's Slipper" lies in the file with a grave
  // accent, and its duplicate would otherwise go unnoticed.
  const FavoriteEntry entry{FavoriteStoredText(topic), FavoriteStoredText(book), std::string(author),
                            std::string(kind)};
  AddFavoriteResult result = AddFavoriteResult::added;
  try {
    RewriteFavoriteLines(file, [&](std::vector<std::string>& lines) {
      for (const std::string& line : lines)
        if (SameFavorite(*ParseFavoriteLine(line), entry)) {
          result = AddFavoriteResult::duplicate;
          return false;
        }
      lines.push_back(FormatLine(entry));
      return true;
    });
  } catch (const platform::IoError& e) {  // the reason goes with it: a full disk, a file that may only be read
    throw FavoritesError("Could not add Favorite\n" + std::string(e.what()));
  }
  return result;
}

std::size_t DeleteFavorite(const std::filesystem::path& file, const FavoriteEntry& entry) {
  std::size_t removed = 0;
  try {
    RewriteFavoriteLines(file, [&](std::vector<std::string>& lines) {
      removed = std::erase_if(lines, [&](const std::string& line) { return SameFavorite(*ParseFavoriteLine(line), entry); });
      // Without a match the file is not rewritten.
      return removed > 0;
    });
  } catch (const platform::IoError& e) {
    throw FavoritesError("Could not Delete Topic\n" + std::string(e.what()));
  }
  return removed;
}

}  // namespace suite
