/*
 * Keeps the small text tables behind the options, each found under the data root by
 * ResolveDataPath. Reading goes through ReadTextFile and ForEachLine, which take care of line ends
 * and blank lines. The default chapters are changed by appending or filtering lines, while the
 * symptom types and American words are built as one text in memory and replaced whole through
 * WriteWhole. RepertoryBase and FindAmericanWord search lists already loaded and touch no file.
 */
#include "suite/dataroot/OptionsFiles.h"

#include "platform/base/AppendedLines.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"
#include "suite/dataroot/TextTable.h"

namespace suite {

namespace {

constexpr const char* kDefaultChapters = "Datfile\\DefChap.dat";

// Without a colon, find returns npos and the whole line is the name.
std::string_view NameOfLine(std::string_view line) { return line.substr(0, line.find(':')); }

// The lines of `text` whose name is not `name` (ignoring case), each ended by a line feed.
std::optional<std::string> WithoutChapter(std::string_view text, std::string_view name) {
  // Kept lines come out with a line feed alone, whatever their line end was, and blank lines drop
  // out. Duplicates go together: taking "mind" out of "Mind:1:0", "Head:2:0", "MIND:3:0" leaves
  // only the line of "Head".
  std::string kept;
  ForEachLine(text, [&](std::string_view line) {
    if (!platform::EqualsNoCase(NameOfLine(line), name)) kept.append(line).append("\n");
  });
  return kept;
}

// Creates missing parent folders first. A standard exception from either step becomes false, so
// callers need no handler of their own.
bool WriteWhole(const std::filesystem::path& path, std::string_view text) {
  try {
    std::filesystem::create_directories(path.parent_path());
    platform::AtomicWriteFile(path, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool ContainsNoCase(const std::vector<std::string>& list, std::string_view text) {
  for (const std::string& entry : list)
    if (platform::EqualsNoCase(entry, text)) return true;
  return false;
}

std::vector<std::string> ReadDefaultChapterNames(const std::filesystem::path& dataRoot) {
  std::vector<std::string> names;
  // The names are copied into strings because the lines are views into text that does not outlive
  // this statement.
  if (auto text = ReadTextFile(platform::ResolveDataPath(dataRoot, kDefaultChapters)))
    ForEachLine(platform::WholeLines(*text, IsDefaultChapterLine),
                [&](std::string_view line) { names.emplace_back(NameOfLine(line)); });
  return names;
}

bool AppendDefaultChapter(const std::filesystem::path& dataRoot, std::string_view name, int position, int base) {
  // Name, position and base go out as one string with its line feed: "Mind", 3 and 40 add the line
  // "Mind:3:40".
  return platform::AppendLines(platform::ResolveDataPath(dataRoot, kDefaultChapters),
                               std::string(name) + ':' + std::to_string(position) + ':' + std::to_string(base) + '\n');
}

bool RemoveDefaultChapter(const std::filesystem::path& dataRoot, std::string_view name) {
  // Under the lock of the appenders, so that a chapter another program adds meanwhile is kept.
  return platform::RewriteLines(platform::ResolveDataPath(dataRoot, kDefaultChapters),
                                [&](std::string_view text) { return WithoutChapter(text, name); });
}

std::optional<std::vector<RepertoryFileRange>> ReadRepertoryRanges(const std::filesystem::path& dataRoot) {
  const auto text = ReadTextFile(platform::ResolveDataPath(dataRoot, "repdata\\fnamemap.txt"));
  if (!text) return std::nullopt;
  std::vector<RepertoryFileRange> ranges;
  ForEachLine(*text, [&](std::string_view line) {
    // With a count of 2 the second field is the whole rest of the line, so "A:12" gives 12, while
    // "A:12:5" is no number and is passed over, as is a line without a colon.
    auto f = SplitFields(line, ':', 2);
    if (!f) return;
    if (auto last = ParseDecimal((*f)[1])) ranges.push_back({std::string(platform::TrimView((*f)[0])), *last});
  });
  return ranges;
}

std::optional<int> RepertoryBase(const std::vector<RepertoryFileRange>& ranges, std::string_view name) {
  // The order of the file matters, as each base comes from the entry before. With last numbers 30
  // and 75, the second repertory has base 30 and its first chapter is file 31.
  for (std::size_t k = 0; k < ranges.size(); ++k)
    if (platform::EqualsNoCase(ranges[k].name, name)) return k == 0 ? 0 : ranges[k - 1].lastFileNumber;
  return std::nullopt;
}

bool WriteSymptomTypes(const std::filesystem::path& dataRoot, const std::vector<std::string>& types) {
  std::string text;
  for (const std::string& t : types) text += t + "\r\n";
  return WriteWhole(platform::ResolveDataPath(dataRoot, "datfile\\symptype.dat"), text);
}

bool WriteAmericanWords(const std::filesystem::path& dataRoot, const std::vector<AmericanWordPair>& pairs) {
  std::string text;
  // These lines end with a line feed alone, unlike those of the symptom types.
  for (const AmericanWordPair& p : pairs) text += p.normal + ":" + p.american + "\n";
  return WriteWhole(platform::ResolveDataPath(dataRoot, "Crosref\\AmxEng.txt"), text);
}

int FindAmericanWord(const std::vector<AmericanWordPair>& pairs, std::string_view prefix) {
  // The list need not be sorted; of several matches the one listed first wins.
  for (std::size_t i = 0; i < pairs.size(); ++i)
    if (platform::StartsWithNoCase(pairs[i].normal, prefix)) return int(i);
  return -1;
}

}  // namespace suite
