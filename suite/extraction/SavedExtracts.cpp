/*
 * Converts saved extracts and user repertory names to and from single text lines, and reads or
 * appends those lines in two data files. Both readers go through ReadLinesInSlices and hand it a
 * test that tells whether a last line without a line feed is complete. Separators are not escaped
 * on writing, so a name has to pass IsStorableName before it is appended. IsExtractNameTaken looks
 * at a list loaded earlier, not at the file. No state is kept between calls.
 */
#include "suite/extraction/SavedExtracts.h"

#include <algorithm>
#include <fstream>

#include "platform/base/AppendedLines.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kFields = 6;

// Empty pieces are kept, so "a::b" gives "a", "" and "b", and an empty text gives one empty piece.
// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

}  // namespace

// Empty pieces are skipped: "Acon$$Bell$" gives two names.
std::vector<std::string> SavedExtract::RemedyNames() const {
  std::vector<std::string> names;
  for (std::string_view name : Split(remedies, '$'))
    if (!name.empty()) names.emplace_back(name);
  return names;
}

std::string SavedExtract::ListedRemedies() const {
  std::string listed;
  for (char c : remedies) listed += c == '$' ? std::string(" ,") : std::string(1, c);
  return listed;
}

std::string SavedExtractLine(const SavedExtract& e) {
  return e.name + ":" + e.chapterFile + ":" + e.chapterTitle + ":" + std::to_string(e.mode) + ":" +
         std::to_string(e.groupMinimum) + ":" + e.remedies + "\n";
}

// A mode or minimum that is not a number reads as 0 and does not reject the line, so an unreadable
// minimum makes a convert extract. An empty sixth field is accepted.
std::optional<SavedExtract> ParseSavedExtract(std::string_view line) {
  std::vector<std::string_view> fields = Split(line, ':');
  if (fields.size() < kFields) return std::nullopt;
  // The last field runs to the line's end.
  std::string remedies(fields[kFields - 1]);
  // Puts back the colons that Split took out: "a:b:c:1:0:x:y" has seven pieces, and the remedies
  // become "x:y".
  for (std::size_t i = kFields; i < fields.size(); ++i) remedies += ":" + std::string(fields[i]);
  SavedExtract e;
  e.name = fields[0];
  e.chapterFile = fields[1];
  e.chapterTitle = fields[2];
  e.mode = platform::ParseInteger<int>(fields[3]).value_or(0);
  e.groupMinimum = platform::ParseInteger<int>(fields[4]).value_or(0);
  e.remedies = platform::Trim(remedies);
  return e;
}

std::string SavedExtractRemedies(int mode, const std::vector<std::string>& names, int chosen) {
  if (mode == 4 || mode == 5 || mode == 6)
    return chosen >= 0 && std::size_t(chosen) < names.size() ? names[std::size_t(chosen)] : std::string();
  std::string joined;
  // An empty name inside the list leaves "$$", which RemedyNames skips when it reads the field
  // back.
  for (const std::string& name : names) joined += (joined.empty() ? "" : "$") + name;
  return joined;
}

std::vector<std::string> ReadLinesInSlices(std::istream& in, const std::function<bool(std::string_view)>& parsesWhole,
                                           std::size_t sliceBytes) {
  std::vector<std::string> lines;
  // A slice of zero bytes would read nothing and end the loop at once, so it is raised to one.
  std::string slice(std::max<std::size_t>(sliceBytes, 1), '\0');
  std::streamoff position = 0;
  while (true) {
    // The seek fails on a stream whose fail bit is set, so any state left by earlier use is
    // cleared first.
    in.clear();
    in.seekg(position);
    in.read(slice.data(), std::streamsize(slice.size()));
    const std::size_t got = std::size_t(in.gcount());
    if (got == 0) break;
    const std::string_view text(slice.data(), got);
    // A full slice ends after its last line feed; the next slice starts there. One without a line feed (a line
    // longer than a slice) is taken whole. The last slice ends after its last line feed, or after a last line
    // that parses whole; one that does not is the remains of an interrupted append.
    const bool full = got == slice.size();
    // In a full slice the unended tail must not be tested: a line cut at "...:Acon$Be" still has
    // six fields and would pass as complete.
    std::string_view whole =
        platform::WholeLines(text, [&](std::string_view line) { return !full && parsesWhole(line); });
    // Without this the position would not advance and the same slice would be read forever.
    if (full && whole.empty()) whole = text;
    // Split also returns the empty piece after the last line feed. It is dropped with the blank
    // lines, and the CR goes first so that a line of CR alone counts as blank.
    for (std::string_view line : Split(whole, '\n')) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty()) lines.emplace_back(line);
    }
    // Advances by the bytes used, not the bytes read. With slices of 10, "abcdef\nghijkl\n" uses 7
    // bytes first, and the next read starts at "g".
    position += std::streamoff(whole.size());
    if (got < slice.size()) break;
  }
  return lines;
}

SavedExtractsRead ReadSavedExtracts(const std::filesystem::path& dataRoot, std::optional<bool> group) {
  SavedExtractsRead read;
  // Binary mode keeps byte counts equal to file offsets, which the seeks in ReadLinesInSlices rely
  // on.
  std::ifstream in(platform::ResolveDataPath(dataRoot, kSaveExtractFile), std::ios::binary);
  if (!in) {
    read.error = kExtractReadError;
    return read;
  }
  const auto parses = [](std::string_view line) { return ParseSavedExtract(line).has_value(); };
  for (const std::string& line : ReadLinesInSlices(in, parses)) {
    std::optional<SavedExtract> e = ParseSavedExtract(line);
    // Lines that do not parse are skipped without setting an error.
    if (e && (!group || e->IsGroup() == *group)) read.extracts.push_back(std::move(*e));
  }
  return read;
}

bool IsExtractNameTaken(const std::vector<SavedExtract>& extracts, std::string_view name, bool group) {
  return std::any_of(extracts.begin(), extracts.end(),
                     [&](const SavedExtract& e) { return e.name == name && e.IsGroup() == group; });
}

// An empty name passes here; UserRepertoryResultName tests for it separately.
bool IsStorableName(std::string_view name) { return name.find_first_of(":$*\r\n") == std::string_view::npos; }

std::string AppendSavedExtract(const std::filesystem::path& dataRoot, const SavedExtract& extract) {
  // The file belongs to the installed data: it is never created here.
  const bool ok = platform::AppendLines(platform::ResolveDataPath(dataRoot, kSaveExtractFile),
                                        SavedExtractLine(extract), 0644, /*create=*/false);
  return ok ? std::string() : std::string(kExtractAppendError);
}

std::optional<std::string> UserRepertoryResultName(std::string_view name) {
  if (name.empty() || !IsStorableName(name)) return std::nullopt;
  std::string result = "r" + platform::AsciiLowerCopy(name);
  if (!platform::IsPlainFileName(UserRepertoryFileName(result))) return std::nullopt;
  return result;
}

std::string UserRepertoryFileName(const std::string& resultName) {
  return resultName.substr(0, resultName.find('.')) + ".new";
}

std::optional<std::vector<std::string>> ReadUserRepertoryNames(const std::filesystem::path& dataRoot) {
  std::ifstream in(platform::ResolveDataPath(dataRoot, kUserRepertoryList), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> names;
  // The "*" is enough to accept an unended last line, because the name in front of it is then
  // complete.
  const auto parses = [](std::string_view line) { return line.find('*') != std::string_view::npos; };
  for (const std::string& line : ReadLinesInSlices(in, parses)) names.push_back(line.substr(0, line.find('*')));
  return names;
}

bool AppendUserRepertory(const std::filesystem::path& dataRoot, const std::string& name,
                         const std::string& resultName) {
  const std::filesystem::path path = platform::ResolveDataPath(dataRoot, kUserRepertoryList);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  return platform::AppendLines(path, name + '*' + resultName + ".new\r\n", 0644, false);
}

}  // namespace suite
