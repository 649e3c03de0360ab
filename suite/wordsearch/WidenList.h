#pragma once
// The widening lists "repdata\rep-syno.txt" (synonyms) and "repdata\rep-simi.txt" (similar words): records
// of 125 bytes, five fields of 25 bytes, each a word ended and padded by zero bytes (an empty field is all
// zero). The first field is the key; records are sorted by it, ignoring case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

class WidenList {
 public:
  static constexpr std::size_t kRecordSize = 125;
  static constexpr std::size_t kFieldSize = 25;
  static constexpr const char* kSynonymFile = "rep-syno.txt";
  static constexpr const char* kSimilarFile = "rep-simi.txt";

  // Reads "repdata\<fileName>"; nothing when it cannot be read (the caller shows "Error opening file").
  static std::optional<WidenList> Load(const std::filesystem::path& dataRoot, std::string_view fileName);
  explicit WidenList(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t RecordCount() const { return bytes_.size() / kRecordSize; }
  // The non-empty fields of the record whose key equals `word` ignoring case (binary search); empty on a miss.
  std::vector<std::string> Find(std::string_view word) const;

 private:
  std::string Field(std::size_t record, std::size_t field) const;
  std::string bytes_;
};

}  // namespace suite
