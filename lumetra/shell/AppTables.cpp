/*
 * Loads the program's text tables from the data folders into maps and vectors, and computes the
 * fixed pixel cells of the book and compare pages. Each loader resolves a path, reads the whole
 * text, then splits it line by line and skips lines that do not parse. The repertory and chapter
 * loaders show a read failure at once, while those returning TableMessages leave showing it to
 * their caller. Results go into containers the caller passes in, which are added to and not
 * cleared first. SelectChapter works on the table that LoadChapterTable fills, so that load has to
 * come first.
 */
#include "lumetra/shell/AppTables.h"

#include <string_view>

#include "lumetra/shell/TextTable.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace lumetra {
namespace {

constexpr const char* kOpenError = "Error opening file !";

// One "name:folder:description:number" line of "repdata\filedesc.txt".
struct ChapterLine {
  std::string fileName, folder, description;
  int number = 0;
};
// Gives nullopt when the line does not split or the last field is not a number.
// "Chap.NEW:Haverell:Mind:7" gives file name "chap.new", folder "Haverell", description "Mind" and
// number 7. Only the file name is lower-cased, as it serves as a lookup key.
std::optional<ChapterLine> ParseChapterLine(std::string_view line) {
  auto f = SplitFields(line, ':', 4);
  if (!f) return std::nullopt;
  auto number = ParseDecimal((*f)[3]);
  if (!number) return std::nullopt;
  return ChapterLine{platform::AsciiLowerCopy((*f)[0]), std::string((*f)[1]), std::string((*f)[2]), *number};
}

// The file's text; when it cannot be read, nullopt and the message noted in `messages`.
std::optional<std::string> ReadOrNote(const std::filesystem::path& path, const std::string& message, bool pathAsCaption,
                                      TableMessages& messages) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text)
    messages.push_back({message, pathAsCaption ? path.string() : std::string(), platform::PromptButtons::Ok,
                        platform::PromptIcon::None, 0});
  return text;
}

// Shows the noted message before returning, so a caller that gets nullopt has nothing left to
// report.
std::optional<std::string> ReadOrReport(const std::filesystem::path& path, const std::string& message,
                                        bool pathAsCaption) {
  TableMessages messages;
  std::optional<std::string> text = ReadOrNote(path, message, pathAsCaption, messages);
  for (const platform::PromptRequest& m : messages) platform::Prompt(m);
  return text;
}

// The text without trailing blanks and line-end characters.
std::string TrimLineEnd(std::string_view s) {
  // A string of nothing but blanks and line ends gives npos and becomes empty. "Aconite \r\n"
  // becomes "Aconite"; leading and inner blanks stay.
  std::size_t end = s.find_last_not_of(" \r\n");
  return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

// Fills descs from the first file, then adds the cross-reference texts from the second. The order
// matters, because a cross-reference is kept only for a file name already in descs. When the first
// file cannot be read, the second is not tried.
void LoadRepertoryDescriptions(const std::filesystem::path& dataRoot, RepFileDescMap& descs,
                               std::vector<RepFileDesc>& crossRefs) {
  auto descPath = platform::ResolveDataPath(dataRoot, "repdata\\filedesc.txt");
  auto text = ReadOrReport(descPath, kOpenError, true);
  if (!text) return;
  int bookIndex = 0;
  std::string previousFolder;
  bool first = true;
  ForEachLine(*text, [&](std::string_view line) {
    auto parsed = ParseChapterLine(line);
    if (!parsed) return;
    // Counts runs of equal folders, ignoring case, so the lines of one book have to stand
    // together: folders A, a, B give 0, 0, 1, but A, B, A give 0, 1, 2. The first flag keeps the
    // first parsed line at 0, as it differs from the empty previousFolder.
    if (!first && !platform::EqualsNoCase(parsed->folder, previousFolder)) ++bookIndex;
    first = false;
    previousFolder = parsed->folder;
    // The values are positional and put the description before the folder, the reverse of their
    // order in the line.
    RepFileDesc d{parsed->fileName, parsed->description, parsed->folder, parsed->number, {}, bookIndex};
    // std::move is only a cast, so the key is read from d before the assignment empties it. A
    // repeated file name replaces the earlier entry.
    descs[d.fileName] = std::move(d);
  });

  auto crossPath = platform::ResolveDataPath(dataRoot, "repdata\\crosdesc.txt");
  auto cross = ReadOrReport(crossPath, kOpenError, true);
  if (!cross) return;
  ForEachLine(*cross, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 2);
    if (!f) return;
    // The name is lower-cased to match the keys, which ParseChapterLine lower-cased.
    auto found = descs.find(platform::AsciiLowerCopy((*f)[0]));
    if (found == descs.end()) return;
    // Set before the push_back, since crossRefs receives a copy and would otherwise lack the
    // description.
    found->second.crossRefDescription = std::string((*f)[1]);
    crossRefs.push_back(found->second);
  });
}

// Needs fnamemap.txt to exist but does not read it; the records come from filedesc.txt. Returns
// true once that text is read, even if no line parses.
bool LoadChapterTable(const std::filesystem::path& dataRoot, ChapterTable& chapters) {
  auto mapPath = platform::ResolveDataPath(dataRoot, "repdata\\fnamemap.txt");
  // With an error code is_regular_file() returns false on failure instead of throwing, so a bad
  // path ends in the same message as a missing file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(mapPath, ec)) {
    platform::Prompt(kOpenError, platform::PromptButtons::Ok, platform::PromptIcon::None, mapPath.string());
    return false;
  }
  auto text = ReadOrReport(platform::ResolveDataPath(dataRoot, "repdata\\filedesc.txt"), kOpenError, true);
  if (!text) return false;
  ForEachLine(*text, [&](std::string_view line) {
    if (auto parsed = ParseChapterLine(line))
      chapters[parsed->number] = ChapterRecord{parsed->fileName, parsed->description, parsed->folder, false};
  });
  return true;
}

// nullopt means the file could not be read, while an empty vector means that no line parsed; no
// message is shown for either. Each number is the sum of the second and third fields, so "x:3:4"
// gives 7.
std::optional<std::vector<int>> ReadDefaultChapterNumbers(const std::filesystem::path& dataRoot) {
  auto text = ReadTextFile(platform::ResolveDataPath(dataRoot, "Datfile\\DefChap.dat"));
  if (!text) return std::nullopt;
  std::vector<int> numbers;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 3);
    if (!f) return;
    auto a = ParseDecimal((*f)[1]);
    auto b = ParseDecimal((*f)[2]);
    if (a && b) numbers.push_back(*a + *b);
  });
  return numbers;
}

// Returns false and adds nothing for an unknown number or a chapter already selected, so a chapter
// is not listed twice. Each success adds one entry to both vectors, which keeps their new entries
// in step, for example "Haverell\chap.new" with "Haverell->Mind".
bool SelectChapter(ChapterTable& chapters, int fileNumber, std::vector<std::string>& paths,
                   std::vector<std::string>& captions) {
  auto found = chapters.find(fileNumber);
  if (found == chapters.end() || found->second.selected) return false;
  ChapterRecord& c = found->second;
  c.selected = true;
  paths.push_back(c.folder + "\\" + c.fileName);
  captions.push_back(c.folder + "->" + c.description);
  return true;
}

// Reads two independent files: a missing book list does not stop the topics from loading, so up to
// two messages can come back.
TableMessages LoadMatMedBookNames(const std::filesystem::path& matMedPath, MatMedTables& tables) {
  TableMessages messages;
  auto books = ReadOrNote(platform::ResolveDataPath(matMedPath, "fnamemap.txt"), kOpenError, true, messages);
  if (books) {
    ForEachLine(*books, [&](std::string_view line) {
      // Lines past the limit are dropped without a message.
      if (tables.books.size() >= kMaxMatMedBooks) return;
      auto f = SplitFields(line, ':', 2);
      if (!f) return;
      auto last = ParseDecimal((*f)[1]);
      if (!last) return;
      std::string_view file = (*f)[0];
      // The name is cut at its first dot; without one, find() gives npos and substr() keeps it
      // whole.
      tables.books.push_back({std::string(file.substr(0, file.find('.'))), *last});
    });
  }
  auto topics = ReadOrNote(platform::ResolveDataPath(matMedPath, "filedesc.txt"), kOpenError, true, messages);
  if (!topics) return messages;
  ForEachLine(*topics, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 5);
    if (!f) return;
    auto number = ParseDecimal((*f)[2]);
    auto position = ParseDecimal((*f)[3]);
    auto last = ParseDecimal((*f)[4]);
    // The empty checks come first so that the values can be dereferenced. The number picks the
    // slot in tables.topics and has to stay below the limit; a negative position would wrap to a
    // huge value in the unsigned cast below.
    if (!number || !position || !last || *number < 0 || *number >= kMatMedTopicLimit || *position < 0) return;
    std::string_view topic = (*f)[1];
    // Cuts from the last dash on, so "A-B-12" becomes "A-B". Without a dash rfind() gives npos,
    // and min() keeps the whole topic.
    topic = topic.substr(0, std::min(topic.size(), topic.rfind('-')));
    tables.topics[*number] =
        MatMedTopic{std::string((*f)[0]), std::string(topic), std::uint32_t(*position), false, *last};
  });
  return messages;
}

TableMessages LoadFullProp(const std::filesystem::path& matMedPath, std::vector<FullPropEntry>& entries) {
  TableMessages messages;
  auto text = ReadOrNote(platform::ResolveDataPath(matMedPath, "FullProp.txt"), "Error Opening FullProp.txt file !",
                         false, messages);
  if (!text) return messages;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, '*', 8);
    if (!f) return;
    FullPropEntry e;
    // The loop runs over the entry's own array, so the field count asked of SplitFields must not
    // fall below that array's size.
    for (std::size_t i = 0; i < e.fields.size(); ++i) e.fields[i] = std::string((*f)[i]);
    entries.push_back(std::move(e));
  });
  return messages;
}

TableMessages LoadRemedyFullNames(const std::filesystem::path& dataRoot, std::vector<RemedyFullName>& entries) {
  TableMessages messages;
  auto text = ReadOrNote(platform::ResolveDataPath(dataRoot, "matmed\\fullnameNew.txt"),
                         "Error Opening matmed\\fullnameNew.txt file !", false, messages);
  if (!text) return messages;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 4);
    if (!f) return;
    RemedyFullName e;
    for (std::size_t i = 0; i < e.fields.size(); ++i) e.fields[i] = std::string((*f)[i]);
    // The last field can carry the end of the line, so only this one is trimmed.
    e.fields[3] = TrimLineEnd(e.fields[3]);
    entries.push_back(std::move(e));
  });
  return messages;
}

TableMessages LoadAmericanWords(const std::filesystem::path& dataRoot, std::vector<AmericanWordPair>& pairs) {
  TableMessages messages;
  auto text = ReadOrNote(platform::ResolveDataPath(dataRoot, "Crosref\\AmxEng.txt"),
                         "Error Opening Crosref\\AmxEng.txt file !", false, messages);
  if (!text) return messages;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 2);
    if (f) pairs.push_back({std::string((*f)[0]), TrimLineEnd((*f)[1])});
  });
  return messages;
}

// Two columns of 12 lines, numbered down the left column first. Cell 14 is column 1, row 2: left
// 248, right 495, top 143, bottom 159.
std::vector<LayoutCell> BookLineCells() {
  std::vector<LayoutCell> cells(24);
  for (int i = 0; i < 24; ++i) {
    int c = i / 12, r = i % 12;
    cells[i].left = 8 + 240 * c;
    cells[i].right = 255 + 240 * c;
    cells[i].top = 111 + 16 * r;
    cells[i].bottom = cells[i].top + 16;
  }
  return cells;
}

// Three rows of six, numbered across, unlike the line cells. Cell 7 is row 1, column 1: left 88,
// right 160, top 72, bottom 88.
std::vector<LayoutCell> BookRemedyCells() {
  std::vector<LayoutCell> cells(18);
  for (int j = 0; j < 18; ++j) {
    int r = j / 6, c = j % 6;
    cells[j].left = 8 + 80 * c;
    cells[j].right = 80 + 80 * c;
    cells[j].top = 56 + 16 * r;
    cells[j].bottom = cells[j].top + 16;
  }
  return cells;
}

std::vector<LayoutCell> CompareNameCells() {
  std::vector<LayoutCell> cells(17);
  for (int i = 0; i < 17; ++i) {
    cells[i].left = 10;
    cells[i].right = 360;
    // Rows are 15 apart and 13 high, which leaves a gap of 2: row 2 spans 80 to 93.
    cells[i].top = 50 + 15 * i;
    cells[i].bottom = cells[i].top + 13;
  }
  return cells;
}

// 17 rows of three columns, one row for each name cell, starting at 360 where the name cells end.
std::vector<LayoutCell> CompareGridCells() {
  std::vector<LayoutCell> cells(51);
  for (int j = 0; j < 51; ++j) {
    int r = j / 3, c = j % 3;
    cells[j].left = 360 + 80 * c;
    cells[j].right = cells[j].left + 80;
    // Row 0 starts at 50; the first cell of row 1 sits one pixel above the rest of its row.
    if (r == 0)
      cells[j].top = 50;
    else if (j == 3)
      cells[j].top = 65;
    else
      cells[j].top = 13 * (r + 1) + 40 + 2 * (r - 1);
    cells[j].bottom = cells[j].top + 13;
  }
  return cells;
}

}  // namespace lumetra
