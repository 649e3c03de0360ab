#pragma once
// Look-ups the word searches, keynote and relation displays and picture buttons ask the application for. Each
// table is built from its file on first use and then answers from memory.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/BinaryIO.h"

namespace suite {

// Whether `word` is one of `stopWords`, compared without regard to case.
bool IsStopWord(std::string_view word, std::span<const std::string_view> stopWords);
// The fifteen words the word searches skip ("a", "the", "with", ...), compared without regard to case.
bool IsStopWord(std::string_view word);

// A remedy name in its normal form: all lower case, first letter upper case ("ACON" -> "Acon").
std::string NormalRemedyName(std::string_view name);

// Where a remedy's keynote text lies in "datfile\keynote.dat".
struct KeynoteSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// "datfile\keynote.idx": lines "Name:offset:length" CR LF, names in their normal form.
class KeynoteIndex {
 public:
  // Reads the index; nullopt when the file cannot be read.
  static std::optional<KeynoteIndex> Load(const std::filesystem::path& dataRoot);
  std::optional<KeynoteSpan> Find(std::string_view normalName) const;
  std::size_t Size() const { return spans_.size(); }

 private:
  std::map<std::string, KeynoteSpan, std::less<>> spans_;
};

// The remedy pictures "MetMad\Remedy\<name>.jpg", names matched without regard to case.
class RemedyPictures {
 public:
  explicit RemedyPictures(const std::filesystem::path& dataRoot);
  bool Has(std::string_view remedy) const;

 private:
  std::set<std::string, std::less<>> files_;  // lower case
};

// The relations of remedies: "datfile\drgrel.sym" lists the remedies in 10-byte records (the abbreviation
// padded with blanks), "datfile\drgrel.ndx" holds one u32 per record, the offset in "datfile\drgrel.dat" where
// that record's text ends; a record's text begins where the one before ends (the first at 0). Without an entry
// for the last record, its text runs to the end of the file.
class DrugRelations {
 public:
  // Reads the names and offsets and opens the text. A missing file throws ReportedError "Error opening file"
  // with the file's path as caption.
  static DrugRelations Load(const std::filesystem::path& dataRoot);
  // The relation text of a remedy abbreviation (trailing blanks, line ends, full stops and colons ignored,
  // letter case too); nullopt when the remedy is not listed.
  std::optional<std::string> Find(std::string_view abbreviation) const;

 private:
  std::map<std::string, std::size_t, std::less<>> records_;  // lower-case name -> record number
  std::vector<std::uint32_t> ends_;
  platform::FileReader text_;
};

}  // namespace suite
