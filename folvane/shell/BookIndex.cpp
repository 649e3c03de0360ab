#include "folvane/shell/BookIndex.h"

#include <map>
#include <optional>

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

// Topic number -> the number of the book its code names (without regard to case); 0 for a code not listed.
void FillTopicBooks(BookIndex& index) {
  std::map<std::string, int, std::less<>> numbers;
  for (std::size_t i = 0; i < index.tables.books.size(); ++i)
    numbers.emplace(platform::AsciiLowerCopy(index.tables.books[i].name), int(i));
  index.topicBook.assign(suite::kMatMedTopicLimit, 0);
  for (const auto& [number, topic] : index.tables.topics)
    if (auto it = numbers.find(platform::AsciiLowerCopy(topic.book)); it != numbers.end())
      index.topicBook[std::size_t(number)] = it->second;
}

}  // namespace

void LoadBookIndex(const std::filesystem::path& folder, BookIndex& index, std::vector<std::string>& messages) {
  index = BookIndex{};
  platform::Bytes letters;
  try {
    letters = platform::ReadFileBytes(FileOf(folder, "comb.cdx"));
  } catch (const platform::IoError&) {
  }
  // A letter table cut short is as unusable as a missing one. It serves only the word search: the books and
  // their topics are still listed.
  const bool lettersRead = letters.size() >= kLetterCount * 4;
  if (!lettersRead) messages.push_back(kCombCdxOpenError);
  std::optional<std::string> fnamemap = ReadText(FileOf(folder, "fnamemap.txt"));
  if (!fnamemap) return messages.push_back(kFnamemapOpenError);
  std::size_t extraBooks = 0;
  index.tables.books = suite::ParseMatMedBookList(*fnamemap, &extraBooks);
  if (extraBooks > 0) return messages.push_back(kTooManyBooks);

  std::optional<std::string> filedesc = ReadText(FileOf(folder, "filedesc.txt"));
  if (!filedesc) return messages.push_back(kFiledescOpenError);
  std::size_t outOfRange = 0;
  index.tables.topics = suite::ParseMatMedTopicList(*filedesc, &outOfRange);
  if (outOfRange > 0) messages.push_back(kTopicOutOfRange);
  FillTopicBooks(index);
  if (!lettersRead) return;

  platform::ByteReader reader(std::span<const std::uint8_t>(letters.data(), letters.size()));
  for (std::uint32_t& offset : index.letterIndex) offset = reader.U32();
}

}  // namespace folvane
