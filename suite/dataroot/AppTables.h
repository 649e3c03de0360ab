#pragma once
// The small tables the main program loads once at start-up and many views read: chapter descriptions of the
// repertory books, the materia medica books and topics, remedy properties, remedy full names, American word
// forms, the default chapters, and the fixed layout cells of the book and comparison views.
//
// Text tables are lines of fields ("a:b:c" or "a*b*c") ending with CR LF. A loader that cannot open its file
// tells the user with its own message and leaves its table empty; a line that lacks a field or carries a
// number that is not one is skipped, and the rest of the file is still read.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/BookTables.h"
#include "suite/repertory/BookChapter.h"
#include "suite/repertory/LayoutCell.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"

namespace suite {

// The messages a loader leaves for the user, in the order it met them (empty when every file was read). The
// interface shows them; the loader shows nothing itself.
using TableMessages = std::vector<platform::PromptRequest>;

// One line of "repdata\filedesc.txt": a chapter file of a repertory book.
struct RepFileDesc {
  std::string fileName;  // lower case, with its extension ("hvmind.new")
  std::string description;
  std::string folder;  // the book folder under "repdata"
  int fileNumber = 0;
  std::string crossRefDescription;  // from "crosdesc.txt"; empty when the chapter has none
  // 0 for the first book folder of the file, one more each time a line's folder differs (ignoring case) from
  // the line before: a folder that comes back later gets a new index.
  int bookIndex = 0;
};
using RepFileDescMap = std::map<std::string, RepFileDesc>;  // by lower-case file name
// The chapter description of a chapter file ("hvmind.new"), as a book view identifies its chapter by.
std::optional<ChapterDescription> DescribeChapter(const RepFileDescMap& descs, const std::string& fileName);

// Reads "repdata\filedesc.txt" into `descs` and then "repdata\crosdesc.txt", which gives chapters their
// cross-reference descriptions; each chapter that gets one is also copied to `crossRefs`.
void LoadRepertoryDescriptions(const std::filesystem::path& dataRoot, RepFileDescMap& descs,
                               std::vector<RepFileDesc>& crossRefs);

// A chapter that can be opened in a book view, by its chapter file number.
struct ChapterRecord {
  std::string fileName;  // lower case
  std::string description;
  std::string folder;
  bool selected = false;
};
using ChapterTable = std::map<int, ChapterRecord>;

// Fills `chapters` from "repdata\filedesc.txt" (the word index's "fnamemap.txt" must be there too); false
// after a message when either is missing.
bool LoadChapterTable(const std::filesystem::path& dataRoot, ChapterTable& chapters);
// The chapter file numbers listed in "Datfile\DefChap.dat" ("text:a:b" lines name chapter a + b); nullopt,
// silently, when the file is missing.
std::optional<std::vector<int>> ReadDefaultChapterNumbers(const std::filesystem::path& dataRoot);
// Whether a line of that file is "text:a:b" with two numbers.
bool IsDefaultChapterLine(std::string_view line);
// Marks chapter `fileNumber` selected and adds "<folder>\<file>" to `paths` and "<folder>-><description>"
// to `captions`; false when there is no such chapter or it is selected already.
bool SelectChapter(ChapterTable& chapters, int fileNumber, std::vector<std::string>& paths,
                   std::vector<std::string>& captions);

// The materia medica books ("fnamemap.txt" of the materia medica folder) and their topics ("filedesc.txt"),
// read with the readers of suite/materiamedica/BookTables.h.
TableMessages LoadMatMedBookNames(const std::filesystem::path& matMedPath, MatMedTables& tables);

// "FullProp.txt" of the materia medica folder: eight '*'-separated texts per remedy, one entry per line (the line
// number is the remedy number; a line without eight fields gives an entry of empty texts).
struct FullPropEntry {
  std::array<std::string, 8> fields;
};
TableMessages LoadFullProp(const std::filesystem::path& matMedPath, std::vector<FullPropEntry>& entries);

// The remedy name table ("drug.dat", "drugl.dat", with `readFullNames` "fulldrug.txt") and "FullProp.txt", read
// from one save of the remedy properties: under one shared lock of the property files, so a program saving them
// meanwhile waits until all are read. Nothing is shown under the lock (a message box there would hold another
// program's save until the user answers): each part keeps its messages for the caller to show afterwards.
struct RemedyTables {
  CRemedyTable table;  // LoadMessages(): what went wrong with its files
  std::vector<FullPropEntry> fullProp;
  TableMessages fullPropMessages;
};
RemedyTables ReadRemedyTables(const std::filesystem::path& dataRoot, const std::filesystem::path& matMedPath,
                              bool readFullNames = true);

// "matmed\fullnameNew.txt", the book catalogue: code, title, author and kind of each book, by position.
struct RemedyFullName {
  std::array<std::string, 4> fields;
};
TableMessages LoadRemedyFullNames(const std::filesystem::path& dataRoot, std::vector<RemedyFullName>& entries);

// "Crosref\AmxEng.txt": "normal:american" word pairs, by position.
struct AmericanWordPair {
  std::string normal;
  std::string american;
};
TableMessages LoadAmericanWords(const std::filesystem::path& dataRoot, std::vector<AmericanWordPair>& pairs);

std::vector<LayoutCell> CompareNameCells();  // 17 name cells
std::vector<LayoutCell> CompareGridCells();  // 51: seventeen rows of three columns

}  // namespace suite
