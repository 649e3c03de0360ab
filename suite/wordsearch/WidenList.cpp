/*
 * Holds a whole widening list in memory and answers a word with its record by binary search, which
 * works only while the records stay sorted by their first field.
 */
#include "suite/wordsearch/WidenList.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

std::optional<WidenList> WidenList::Load(const std::filesystem::path& dataRoot, std::string_view fileName) {
  try {
    return WidenList(platform::ReadFileText(platform::ResolveDataPath(dataRoot, "repdata\\" + std::string(fileName))));
  } catch (const platform::IoError&) {
    return std::nullopt;
  }
}

std::string WidenList::Field(std::size_t record, std::size_t field) const {
  // A word that fills all 25 bytes has no zero, and find then yields npos, which keeps the whole
  // field.
  std::string_view f(bytes_.data() + record * kRecordSize + field * kFieldSize, kFieldSize);
  return std::string(f.substr(0, f.find('\0')));
}

std::vector<std::string> WidenList::Find(std::string_view word) const {
  std::size_t low = 0, high = RecordCount();
  while (low < high) {
    std::size_t mid = low + (high - low) / 2;
    int order = platform::CompareNoCase(Field(mid, 0), word);
    if (order < 0) {
      low = mid + 1;
    } else if (order > 0) {
      high = mid;
    } else {
      std::vector<std::string> words;
      // Field 0 is included, so the key leads the returned words.
      for (std::size_t f = 0; f < kRecordSize / kFieldSize; ++f)
        if (auto w = Field(mid, f); !w.empty()) words.push_back(std::move(w));
      return words;
    }
  }
  return {};
}

}  // namespace suite
