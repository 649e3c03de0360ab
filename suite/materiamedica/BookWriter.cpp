/*
 * Turns book sources held in memory into the scrambled text files, line indexes and two lists of a
 * book folder. WriteMatMedBooks checks every book first, so a bad one throws before a file is
 * touched. It then builds each book's text and index side by side, because the index stores
 * offsets into that text, and writes the two lists after the books they name.
 */
#include "suite/materiamedica/BookWriter.h"

#include <stdexcept>

#include "suite/materiamedica/TopicCipher.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace suite {
namespace {

constexpr std::size_t kMaxBookCodeChars = 9;

void CheckField(const std::string& value, const char* what) {
  // The lists separate fields with ":" and lines with CR LF, so these characters inside a value
  // would shift what follows. The explicit length 4 keeps the zero byte in the searched set.
  if (value.find_first_of(std::string_view(":\r\n\0", 4)) != std::string::npos)
    throw std::invalid_argument(std::string(what) + " \"" + value + "\" cannot be written to the topic list");
}

void CheckBook(const BookSource& book) {
  if (!platform::IsPlainFileName(book.code) || book.code.size() > kMaxBookCodeChars)
    throw std::invalid_argument("\"" + book.code + "\" cannot name a book's files");
  CheckField(book.code, "the book code");
  for (const BookTopicSource& topic : book.topics) {
    CheckField(topic.title, "the topic title");
    CheckField(topic.suffix, "the topic suffix");
    // Readers cut the title before the field's last "-": one in the suffix would cut the title short.
    if (topic.suffix.find('-') != std::string::npos)
      throw std::invalid_argument("the topic suffix \"" + topic.suffix + "\" may not hold \"-\"");
    if (topic.text.empty() || topic.text.find('\0') != std::string::npos)
      throw std::invalid_argument("the topic \"" + topic.title + "\" has no text or a zero byte in it");
  }
}

}  // namespace

std::vector<WrittenTopic> WriteMatMedBooks(const std::filesystem::path& folder, const std::vector<BookSource>& books) {
  for (const BookSource& book : books) CheckBook(book);
  std::vector<WrittenTopic> written;
  std::string bookList, topicList;
  // Not reset between books: two books of 3 and 2 topics end at 3 and 5 in the book list.
  int number = 0;
  for (const BookSource& book : books) {
    std::string text;
    platform::ByteWriter ndx;
    for (const BookTopicSource& topic : book.topics) {
      WrittenTopic w{book.code, ++number, std::uint32_t(ndx.Size()), std::uint32_t(text.size()), 0};
      // One entry for each line of the topic: the offset at which it begins.
      for (std::size_t line = 0; line < topic.text.size();) {
        // Offsets count from the start of the book's text: a topic "a\nbc\n" added at byte 10
        // gives the entries 10 and 12, and none for the end after its last line feed.
        ndx.U32(std::uint32_t(text.size() + line));
        std::size_t lineFeed = topic.text.find('\n', line);
        if (lineFeed == std::string::npos) break;
        line = lineFeed + 1;
      }
      text += topic.text;
      w.end = std::uint32_t(text.size());
      topicList += book.code + ":" + topic.title + " - " + topic.suffix + ":" + std::to_string(w.number) + ":" +
                   std::to_string(w.indexPosition) + ":" + std::to_string(topic.remedyNumber) + "\r\n";
      written.push_back(std::move(w));
    }
    bookList += book.code + ".idx:" + std::to_string(number) + "\r\n";
    platform::AtomicWriteFile(folder / (book.code + ".mat"), Encrypt(text));
    platform::AtomicWriteFile(folder / (book.code + ".ndx"), ndx.Data());
  }
  platform::AtomicWriteFile(folder / "fnamemap.txt", bookList);
  platform::AtomicWriteFile(folder / "filedesc.txt", topicList);
  return written;
}

}  // namespace suite
