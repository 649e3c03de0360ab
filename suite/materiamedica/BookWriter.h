#pragma once
// Writes materia medica books: each book's ".mat" and ".ndx" (BookFiles.h) and the folder's book list
// "fnamemap.txt" ("<book>.idx:<last topic number>") and topic list "filedesc.txt"
// ("<book>:<title> - <suffix>:<topic number>:<index position>:<remedy number>"), lines ended by CR LF. The
// installed books come with the data; this writer makes generated ones (sample data root, tests, benchmarks).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace suite {

struct BookTopicSource {
  std::string title;   // the remedy's name as the book writes it; no ":", CR or LF
  std::string suffix;  // written after " - " in the topic list; no ":", "-", CR or LF (the title is read up to
                       // the last "-" of the line's field)
  int remedyNumber = 0;
  std::string text;  // the unscrambled topic text: not empty, no zero byte
};

struct BookSource {
  std::string code;  // the base name of the book's files: a plain file name of at most 9 characters, no ":"
  std::vector<BookTopicSource> topics;
};

// Where a written topic lies.
struct WrittenTopic {
  std::string book;
  int number = 0;                    // topic numbers run on across the books, from 1
  std::uint32_t indexPosition = 0;   // of its line 0 in "<book>.ndx"
  std::uint32_t start = 0, end = 0;  // its bytes in "<book>.mat"
};

// Writes every book into `folder` (which must exist) and returns the topics in the order of the topic list.
// Throws std::invalid_argument for a book or topic the files cannot hold, platform::IoError when a file cannot
// be written.
std::vector<WrittenTopic> WriteMatMedBooks(const std::filesystem::path& folder, const std::vector<BookSource>& books);

}  // namespace suite
