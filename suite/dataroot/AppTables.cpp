/*
 * Fills the start-up tables from text files and computes the fixed cells of the comparison view.
 * Most loaders follow one path: resolve the file under its root, read the whole text, split it
 * into fields line by line and append what parses to the caller's container. Failures go one of
 * two ways: the repertory loaders show a message at once, while the others return their messages
 * so that the caller can show them later, which matters while a file lock is held. Containers are
 * not cleared first, so loading twice into the same vector doubles its entries.
 */
#include "suite/dataroot/AppTables.h"

#include <limits>
#include <string_view>

#include "suite/materiamedica/BookFiles.h"
#include "suite/repertory/ChapterCatalog.h"
#include "suite/dataroot/TextTable.h"
#include "platform/base/AppendedLines.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileSet.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr const char* kOpenError = "Error opening file !";

// The file's text; when it cannot be read, nullopt and the message noted in `messages`.
std::optional<std::string> ReadOrNote(const std::filesystem::path& path, const std::string& message, bool pathAsCaption,
                                      TableMessages& messages) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text)
    messages.push_back({message, pathAsCaption ? path.string() : std::string(), platform::PromptButtons::Ok,
                        platform::PromptIcon::None, 0});
  return text;
}

// Shows the message before it returns, so it must not be called while a lock on the files is held;
// ReadOrNote is the one to use there.
std::optional<std::string> ReadOrReport(const std::filesystem::path& path, const std::string& message,
                                        bool pathAsCaption) {
  TableMessages messages;
  std::optional<std::string> text = ReadOrNote(path, message, pathAsCaption, messages);
  for (const platform::PromptRequest& m : messages) platform::Prompt(m);
  return text;
}

// The reader's own error text becomes the message; the path is added as caption only on request.
void NoteMissing(const BookFileError& e, bool pathAsCaption, TableMessages& messages) {
  messages.push_back({e.what(), pathAsCaption ? e.Path().string() : std::string(), platform::PromptButtons::Ok,
                      platform::PromptIcon::None, 0});
}

// The text without trailing blanks and line-end characters.
std::string TrimLineEnd(std::string_view s) {
  // When nothing but blanks and line ends is found, the length becomes 0 and the result is empty.
  std::size_t end = s.find_last_not_of(" \r\n");
  return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The chapter file number a + b of a "text:a:b" line of "Datfile\DefChap.dat".
std::optional<int> DefaultChapterNumberOfLine(std::string_view line) {
  auto f = SplitFields(line, ':', 3);
  if (!f) return std::nullopt;
  auto a = ParseDecimal((*f)[1]);
  auto b = ParseDecimal((*f)[2]);
  int number = 0;
  // A sum that does not fit an int rejects the line, just as a bad number does. "Mind:100:3" gives
  // 103.
  if (!a || !b || __builtin_add_overflow(*a, *b, &number)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<ChapterDescription> DescribeChapter(const RepFileDescMap& descs, const std::string& fileName) {
  // The lookup is exact and the keys are lower case, so a name with capitals is not found.
  auto it = descs.find(fileName);
  if (it == descs.end()) return std::nullopt;
  const RepFileDesc& d = it->second;
  return ChapterDescription{d.folder, d.description, d.fileNumber, d.crossRefDescription};
}

// Works in two passes, because a cross-reference only points at a chapter by its position in the
// catalogue. If the second file cannot be read, the descriptions from the first stay in place and
// no cross-references are added.
void LoadRepertoryDescriptions(const std::filesystem::path& dataRoot, RepFileDescMap& descs,
                               std::vector<RepFileDesc>& crossRefs) {
  auto text = ReadOrReport(platform::ResolveDataPath(dataRoot, ChapterCatalog::kFile), kOpenError, true);
  if (!text) return;
  ChapterCatalog catalog = ChapterCatalog::Parse(*text);
  auto descOf = [](const CatalogChapter& c) {
    return RepFileDesc{c.fileName, c.description, c.folder, c.number, {}, c.bookIndex};
  };
  // A file name that occurs twice keeps the description of its later line.
  for (const CatalogChapter& c : catalog.Chapters()) descs[c.fileName] = descOf(c);

  auto cross = ReadOrReport(platform::ResolveDataPath(dataRoot, ChapterCatalog::kCrossRefFile), kOpenError, true);
  if (!cross) return;
  catalog.AddCrossReferences(*cross);
  // A chapter with two references gets two entries in crossRefs, each with its own text, while
  // descs keeps only the last one.
  for (const CrossReference& ref : catalog.CrossReferences()) {
    RepFileDesc copy = descOf(catalog.Chapters()[ref.chapter]);
    copy.crossRefDescription = ref.description;
    // Must come before the push_back, which moves copy and its file name away.
    descs[copy.fileName].crossRefDescription = ref.description;
    crossRefs.push_back(std::move(copy));
  }
}

bool LoadChapterTable(const std::filesystem::path& dataRoot, ChapterTable& chapters) {
  auto mapPath = platform::ResolveDataPath(dataRoot, "repdata\\fnamemap.txt");
  std::error_code ec;
  // Only the presence of this file is checked; nothing is read from it here.
  if (!std::filesystem::is_regular_file(mapPath, ec)) {
    platform::Prompt(kOpenError, platform::PromptButtons::Ok, platform::PromptIcon::None, mapPath.string());
    return false;
  }
  auto text = ReadOrReport(platform::ResolveDataPath(dataRoot, ChapterCatalog::kFile), kOpenError, true);
  if (!text) return false;
  const ChapterCatalog catalog = ChapterCatalog::Parse(*text);
  // A repeated number overwrites the earlier chapter, and loading again clears the selected mark
  // of each chapter it writes.
  for (const CatalogChapter& c : catalog.Chapters())
    chapters[c.number] = ChapterRecord{c.fileName, c.description, c.folder, false};
  return true;
}

std::optional<std::vector<int>> ReadDefaultChapterNumbers(const std::filesystem::path& dataRoot) {
  auto text = ReadTextFile(platform::ResolveDataPath(dataRoot, "Datfile\\DefChap.dat"));
  if (!text) return std::nullopt;
  std::vector<int> numbers;
  ForEachLine(platform::WholeLines(*text, IsDefaultChapterLine), [&](std::string_view line) {
    if (auto number = DefaultChapterNumberOfLine(line)) numbers.push_back(*number);
  });
  return numbers;
}

// Uses the same parser as ReadDefaultChapterNumbers, so the test for a whole line and the reading
// of it cannot disagree.
bool IsDefaultChapterLine(std::string_view line) { return DefaultChapterNumberOfLine(line).has_value(); }

bool SelectChapter(ChapterTable& chapters, int fileNumber, std::vector<std::string>& paths,
                   std::vector<std::string>& captions) {
  auto found = chapters.find(fileNumber);
  // Turning away a chapter already selected keeps it from being listed twice. Nothing has been
  // changed when false is returned.
  if (found == chapters.end() || found->second.selected) return false;
  ChapterRecord& c = found->second;
  c.selected = true;
  // Both lists grow together, so entries added here stay paired: folder "kent" with file
  // "mind.new" and description "Mind" adds "kent\mind.new" and "kent->Mind".
  paths.push_back(c.folder + "\\" + c.fileName);
  captions.push_back(c.folder + "->" + c.description);
  return true;
}

// Each list has its own try block, so a failure in the books does not stop the topics from being
// read. A list that fails keeps what the table held before, and both failures can be reported in
// one call.
TableMessages LoadMatMedBookNames(const std::filesystem::path& matMedPath, MatMedTables& tables) {
  TableMessages messages;
  try {
    tables.books = ReadMatMedBookList(matMedPath);
  } catch (const BookFileError& e) {
    NoteMissing(e, true, messages);
  }
  try {
    tables.topics = ReadMatMedTopicList(matMedPath);
  } catch (const BookFileError& e) {
    NoteMissing(e, true, messages);
  }
  return messages;
}

TableMessages LoadFullProp(const std::filesystem::path& matMedPath, std::vector<FullPropEntry>& entries) {
  TableMessages messages;
  const std::filesystem::path path = platform::ResolveDataPath(matMedPath, "FullProp.txt");
  platform::CompleteFileSetOf(path);
  auto text = ReadOrNote(path, "Error Opening FullProp.txt file !", false, messages);
  if (!text) return messages;
  // The line number is the remedy number: a blank or damaged line keeps its place as an empty record.
  ForEachNumberedLine(*text, [&](std::string_view line) {
    FullPropEntry e;
    if (auto f = SplitFields(line, '*', 8))
      for (std::size_t i = 0; i < e.fields.size(); ++i) e.fields[i] = std::string((*f)[i]);
    entries.push_back(std::move(e));
  });
  return messages;
}

RemedyTables ReadRemedyTables(const std::filesystem::path& dataRoot, const std::filesystem::path& matMedPath,
                              bool readFullNames) {
  // Declared first, so it is destroyed last and the lock covers both the remedy table and
  // FullProp.txt. Moving it below either read could mix the properties of two different saves.
  const platform::FileSetReading reading(PropertyFilesOf(dataRoot, matMedPath).Set());
  RemedyTables read{CRemedyTable(dataRoot, readFullNames), {}, {}};
  read.fullPropMessages = LoadFullProp(matMedPath, read.fullProp);
  return read;
}

TableMessages LoadRemedyFullNames(const std::filesystem::path& dataRoot, std::vector<RemedyFullName>& entries) {
  TableMessages messages;
  try {
    // The strings are moved into the four fields in the order code, title, author, kind, which
    // readers of the entry rely on by position. An error thrown while the catalogue is read leaves
    // entries unchanged.
    for (MatMedBookInfo& b : ReadBookCatalogue(dataRoot))
      entries.push_back({{std::move(b.code), std::move(b.title), std::move(b.author), std::move(b.kind)}});
  } catch (const BookFileError& e) {
    NoteMissing(e, false, messages);
  }
  return messages;
}

TableMessages LoadAmericanWords(const std::filesystem::path& dataRoot, std::vector<AmericanWordPair>& pairs) {
  TableMessages messages;
  auto text = ReadOrNote(platform::ResolveDataPath(dataRoot, "Crosref\\AmxEng.txt"),
                         "Error Opening Crosref\\AmxEng.txt file !", false, messages);
  if (!text) return messages;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 2);
    // Only the second word is trimmed, since it is the one that stands at the end of the line. A
    // line that does not split into two fields adds nothing.
    if (f) pairs.push_back({std::string((*f)[0]), TrimLineEnd((*f)[1])});
  });
  return messages;
}

std::vector<LayoutCell> CompareNameCells() {
  std::vector<LayoutCell> cells(17);
  for (int i = 0; i < 17; ++i) {
    cells[i].left = 10;
    cells[i].right = 360;
    // Rows are 15 apart and 13 high, which leaves a gap of 2: row 0 spans 50 to 63 and row 16
    // spans 290 to 303.
    cells[i].top = 50 + 15 * i;
    cells[i].bottom = cells[i].top + 13;
  }
  return cells;
}

std::vector<LayoutCell> CompareGridCells() {
  std::vector<LayoutCell> cells(51);
  for (int j = 0; j < 51; ++j) {
    // Cells run row by row: cell 7 is row 2, column 1, with left 440 and right 520. Its top is 13
    // * 3 + 40 + 2 = 81, one below the name cell of that row at 80.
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

}  // namespace suite
