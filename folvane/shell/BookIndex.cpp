#include "folvane/shell/BookIndex.h"

#include <optional>

#include "lumetra/materiamedica/BookFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace folvane {
namespace {

std::filesystem::path FileOf(const std::filesystem::path& folder, const char* name) {
  return platform::ResolveDataPath(folder, name);
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  try {
    return platform::ReadFileText(path);
  } catch (const platform::IoError&) {
    return std::nullopt;
  }
}

// Lines of `text` whose field `field` (0-based, ':'-separated) holds a number.
std::vector<long long> FieldNumbers(const std::string& text, std::size_t field) {
  std::vector<long long> numbers;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (std::size_t i = 0; i < field && !line.empty(); ++i) {
      std::size_t colon = line.find(':');
      line = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    }
    line = line.substr(0, line.find(':'));
    if (auto n = platform::ParseInteger<long long>(line)) numbers.push_back(*n);
    start = end + 1;
  }
  return numbers;
}

int BookNumberOf(const std::vector<lumetra::MatMedBookName>& books, const std::string& code) {
  for (std::size_t i = 0; i < books.size(); ++i)
    if (platform::EqualsNoCase(books[i].name, code)) return int(i);
  return 0;
}

}  // namespace

void LoadBookIndex(const std::filesystem::path& folder, BookIndex& index, std::vector<std::string>& messages) {
  index = BookIndex{};
  platform::Bytes letters;
  try {
    letters = platform::ReadFileBytes(FileOf(folder, "comb.cdx"));
  } catch (const platform::IoError&) {
  }
  // A letter table cut short is as unusable as a missing one.
  if (letters.size() < kLetterCount * 4) return messages.push_back(kCombCdxOpenError);
  std::optional<std::string> fnamemap = ReadText(FileOf(folder, "fnamemap.txt"));
  if (!fnamemap) return messages.push_back(kFnamemapOpenError);
  index.tables.books = lumetra::ReadMatMedBookList(folder);
  if (FieldNumbers(*fnamemap, 1).size() > lumetra::kMaxMatMedBooks) return messages.push_back(kTooManyBooks);

  std::optional<std::string> filedesc = ReadText(FileOf(folder, "filedesc.txt"));
  if (!filedesc) return messages.push_back(kFiledescOpenError);
  for (long long number : FieldNumbers(*filedesc, 2))
    if (number < 0 || number >= lumetra::kMatMedTopicLimit) {
      messages.push_back(kTopicOutOfRange);
      break;
    }
  index.tables.topics = lumetra::ReadMatMedTopicList(folder);
  index.topicBook.assign(lumetra::kMatMedTopicLimit, 0);
  for (const auto& [number, topic] : index.tables.topics)
    index.topicBook[std::size_t(number)] = BookNumberOf(index.tables.books, topic.book);

  platform::ByteReader reader(std::span<const std::uint8_t>(letters.data(), letters.size()));
  for (std::uint32_t& offset : index.letterIndex) offset = reader.U32();
}

}  // namespace folvane
