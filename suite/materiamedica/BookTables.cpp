/*
 * Turns the colon-separated lists of the materia medica into books, topics and catalogue entries.
 * ReadList loads a list whole, ForEachRecord splits it into fields, and a lambda per list converts
 * them and stores copies. The book and topic lists can also be parsed from text already in memory;
 * their file readers do not pass on a count of dropped entries.
 */
#include "suite/materiamedica/BookTables.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "suite/materiamedica/BookFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// The caller supplies the message because the catalogue reports a failed opening with a different
// one than the other lists.
std::string ReadList(const std::filesystem::path& path, const char* openError) {
  try {
    return platform::ReadFileText(path);
  } catch (const platform::IoError&) {
    throw BookFileError(openError, path, true);
  }
}

// Calls `take` with the N fields of each line of `text` that has them: the first N - 1 end at `delimiter`,
// the last runs to the line end. Empty lines and lines with fewer fields are passed over.
template <std::size_t N>
void ForEachRecord(std::string_view text, char delimiter,
                   const std::function<void(const std::array<std::string_view, N>&)>& take) {
  while (!text.empty()) {
    std::size_t lineFeed = text.find('\n');
    std::string_view rest = text.substr(0, lineFeed);
    // The line is taken off the text before it is examined, so skipping it with `continue` still
    // moves on. A last line without a line feed uses up the rest.
    text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    std::array<std::string_view, N> fields;
    std::size_t found = 0;
    for (; found + 1 < N; ++found) {
      std::size_t at = rest.find(delimiter);
      if (at == std::string_view::npos) break;
      fields[found] = rest.substr(0, at);
      rest.remove_prefix(at + 1);
    }
    // A record needs N - 1 delimiters. With N = 5, a line with three colons stops at found = 3 and
    // is skipped. Extra delimiters stay in the last field: with N = 2, "a:b:c" gives "a" and
    // "b:c".
    if (found + 1 < N) continue;
    fields[N - 1] = rest;
    take(fields);
  }
}

}  // namespace

// `dropped` may be null and is added to, not reset, so the caller sets it to 0 first. It counts
// valid entries beyond the limit; a line whose number cannot be read is passed over uncounted.
std::vector<MatMedBookName> ParseMatMedBookList(std::string_view text, std::size_t* dropped) {
  std::vector<MatMedBookName> books;
  ForEachRecord<2>(text, ':', [&](const std::array<std::string_view, 2>& f) {
    auto last = platform::ParseInteger<int>(f[1]);
    if (!last) return;
    if (books.size() >= kMaxMatMedBooks) {
      if (dropped) ++*dropped;
      return;
    }
    // The name ends at its first dot: "abc.mat:120" gives "abc" and 120. Without a dot, find()
    // returns npos and the whole field is kept.
    books.push_back({std::string(f[0].substr(0, f[0].find('.'))), *last});
  });
  return books;
}

std::vector<MatMedBookName> ReadMatMedBookList(const std::filesystem::path& matMedFolder) {
  return ParseMatMedBookList(ReadList(platform::ResolveDataPath(matMedFolder, "fnamemap.txt"), kBookFileOpenError));
}

std::map<int, MatMedTopic> ParseMatMedTopicList(std::string_view text, std::size_t* dropped) {
  std::map<int, MatMedTopic> topics;
  ForEachRecord<5>(text, ':', [&](const std::array<std::string_view, 5>& f) {
    auto number = platform::ParseInteger<int>(f[2]);
    auto position = platform::ParseInteger<std::uint32_t>(f[3]);
    auto remedy = platform::ParseInteger<int>(f[4]);
    if (!number || !position || !remedy) return;
    // Valid numbers run from 0 to kMatMedTopicLimit - 1; others are counted as dropped, unlike
    // lines with unreadable numbers.
    if (*number < 0 || *number >= kMatMedTopicLimit) {
      if (dropped) ++*dropped;
      return;
    }
    // Cuts the title at its last hyphen: "A-B-C" becomes "A-B". Without a hyphen, rfind() returns
    // npos, the largest value, and the minimum falls back to the full length.
    std::string_view title = f[1].substr(0, std::min(f[1].size(), f[1].rfind('-')));
    // When a number occurs twice, the later line replaces the earlier topic.
    topics[*number] = MatMedTopic{std::string(f[0]), std::string(title), *position, false, *remedy};
  });
  return topics;
}

std::map<int, MatMedTopic> ReadMatMedTopicList(const std::filesystem::path& matMedFolder) {
  return ParseMatMedTopicList(ReadList(platform::ResolveDataPath(matMedFolder, "filedesc.txt"), kBookFileOpenError));
}

// The last field loses its trailing spaces and carriage returns. If nothing else is in it, npos +
// 1 wraps to 0 and the field becomes empty.
std::vector<MatMedBookInfo> ReadBookCatalogue(const std::filesystem::path& dataRoot) {
  std::vector<MatMedBookInfo> books;
  std::string text = ReadList(platform::ResolveDataPath(dataRoot, "matmed\\fullnameNew.txt"), kCatalogueOpenError);
  ForEachRecord<4>(text, ':', [&](const std::array<std::string_view, 4>& f) {
    books.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2]),
                     std::string(f[3].substr(0, f[3].find_last_not_of(" \r\n") + 1))});
  });
  return books;
}

}  // namespace suite
