#pragma once
// The lists that name the materia medica books and their topics, read once at start-up:
//   "fnamemap.txt" of the materia medica folder   "<book>.idx:<last topic number>", one book a line, in order;
//   "filedesc.txt" of the materia medica folder   "<book>:<title> - <suffix>:<topic number>:<index position>:
//                                                 <remedy number>", one topic a line;
//   "matmed\fullnameNew.txt" under the data root  "<book>:<title>:<author>:<kind>", the book catalogue.
// Lines end with CR LF (or LF alone). A line that lacks a field or carries a number that is not one is skipped,
// and the rest of the file is still read. A file that cannot be read throws BookFileError (Missing()).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMaxMatMedBooks = 200;
inline constexpr int kMatMedTopicLimit = 20000;  // topic numbers run from 0 to 19999

struct MatMedBookName {
  std::string name;   // the book's file name up to its first full stop: the book code
  int lastTopic = 0;  // the number of the book's last topic; topic numbers run on across the books
};
struct MatMedTopic {
  std::string book;
  std::string topic;                // cut before its last '-'
  std::uint32_t indexPosition = 0;  // byte position in the book's ".ndx" of the topic's start offset
  bool chosen = false;
  int number = 0;  // the line's last field: the topic's remedy
};
struct MatMedTables {
  std::vector<MatMedBookName> books;
  std::map<int, MatMedTopic> topics;  // by topic number
};

// One book of the catalogue; materia medica books have the kind "Materia Medica".
struct MatMedBookInfo {
  std::string code, title, author;
  std::string kind;  // without trailing blanks and line ends
};
inline constexpr const char* kMatMedBookKind = "Materia Medica";
inline constexpr const char* kCatalogueOpenError = "Error Opening matmed\\fullnameNew.txt file !";

// "fnamemap.txt" of `matMedFolder`: at most 200 books.
std::vector<MatMedBookName> ReadMatMedBookList(const std::filesystem::path& matMedFolder);
// "filedesc.txt" of `matMedFolder`; topic numbers outside 0..19999 are skipped.
std::map<int, MatMedTopic> ReadMatMedTopicList(const std::filesystem::path& matMedFolder);
// The same lists from the text of their files; `dropped`, when given, counts the lines left out for a limit: the
// books past the 200th, the topics numbered outside 0..19999.
std::vector<MatMedBookName> ParseMatMedBookList(std::string_view text, std::size_t* dropped = nullptr);
std::map<int, MatMedTopic> ParseMatMedTopicList(std::string_view text, std::size_t* dropped = nullptr);
// "matmed\fullnameNew.txt" of `dataRoot`, in file order. The error carries kCatalogueOpenError.
std::vector<MatMedBookInfo> ReadBookCatalogue(const std::filesystem::path& dataRoot);

}  // namespace suite
