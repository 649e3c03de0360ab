/*
 * Answers questions about words, remedy names, keynote text, pictures and relations from the
 * suite's data files. The index, picture and relation classes each read their names or offsets
 * once, into maps or sets, and later queries search only those; the relation text itself stays on
 * disk and is read one piece per query. Keys are normalised before they are stored, so a caller
 * must bring a name into the same form or use a query that does so itself.
 */
#include "suite/dataroot/AppLookups.h"

#include <array>

#include "suite/dataroot/AppSettings.h"
#include "suite/dataroot/ReportedError.h"
#include "suite/dataroot/TextTable.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::array<std::string_view, 15> kStopWords = {"a",   "an",  "the", "is",  "are", "on", "and", "in",
                                                         "his", "her", "he",  "she", "or",  "of", "with"};
constexpr std::size_t kDrugNameRecord = 10;

[[noreturn]] void ThrowOpenError(const std::filesystem::path& path) {
  throw ReportedError(
      {"Error opening file", path.string(), platform::PromptButtons::Ok, platform::PromptIcon::None, 0});
}

// Turns the platform's IoError into the ReportedError that carries the message and the path as
// caption. ThrowOpenError never returns, so the catch branch needs no return value.
platform::Bytes ReadOrThrow(const std::filesystem::path& path) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const platform::IoError&) {
    ThrowOpenError(path);
  }
}

}  // namespace

bool IsStopWord(std::string_view word, std::span<const std::string_view> stopWords) {
  for (std::string_view stop : stopWords)
    if (platform::EqualsNoCase(word, stop)) return true;
  return false;
}

bool IsStopWord(std::string_view word) { return IsStopWord(word, kStopWords); }

std::string NormalRemedyName(std::string_view name) {
  std::string out = platform::AsciiLowerCopy(name);
  // Only an ASCII letter is raised, by its distance from 'a': "NUX-V" becomes "nux-v" and then
  // "Nux-v". A name that starts with a digit stays as it is.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
  return out;
}

std::optional<KeynoteIndex> KeynoteIndex::Load(const std::filesystem::path& dataRoot) {
  auto text = ReadTextFile(platform::ResolveDataPath(dataRoot, "datfile\\keynote.idx"));
  if (!text) return std::nullopt;
  KeynoteIndex index;
  ForEachLine(*text, [&](std::string_view line) {
    auto f = SplitFields(line, ':', 3);
    if (!f) return;
    auto offset = ParseDecimal((*f)[1]);
    auto length = ParseDecimal((*f)[2]);
    // Negative numbers are refused before the casts below, which would turn them into huge
    // unsigned offsets.
    if (!offset || !length || *offset < 0 || *length < 0) return;
    // The first line of a name counts, as a search from the start of the file finds it first.
    index.spans_.emplace(std::string((*f)[0]), KeynoteSpan{std::uint32_t(*offset), std::uint32_t(*length)});
  });
  return index;
}

std::optional<KeynoteSpan> KeynoteIndex::Find(std::string_view normalName) const {
  // The comparison is case-sensitive, so the name must have gone through NormalRemedyName first.
  auto found = spans_.find(normalName);
  if (found == spans_.end()) return std::nullopt;
  return found->second;
}

RemedyPictures::RemedyPictures(const std::filesystem::path& dataRoot) {
  // With the error code, a folder that cannot be opened gives an empty set instead of an
  // exception, and Has then answers false.
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(platform::ResolveDataPath(dataRoot, "MetMad\\Remedy"), ec))
    files_.insert(platform::AsciiLowerCopy(entry.path().filename().string()));
}

bool RemedyPictures::Has(std::string_view remedy) const {
  std::string file = platform::AsciiLowerCopy(remedy) + ".jpg";
  return platform::IsPlainFileName(file) && files_.count(file) != 0;
}

DrugRelations DrugRelations::Load(const std::filesystem::path& dataRoot) {
  const platform::Bytes names = ReadOrThrow(platform::ResolveDataPath(dataRoot, "datfile\\drgrel.sym"));
  const platform::Bytes ends = ReadOrThrow(platform::ResolveDataPath(dataRoot, "datfile\\drgrel.ndx"));
  auto textPath = platform::ResolveDataPath(dataRoot, "datfile\\drgrel.dat");
  DrugRelations rel;
  try {
    rel.text_ = platform::FileReader(textPath);
  } catch (const platform::IoError&) {
    ThrowOpenError(textPath);
  }
  // Four bytes make one entry; one to three left-over bytes at the end are ignored.
  platform::ByteReader offsets(ends);
  while (offsets.Remaining() >= 4) rel.ends_.push_back(offsets.U32());
  // The loop also takes a short last record: 25 bytes give records 0, 1 and 2, the last with 5
  // bytes.
  for (std::size_t r = 0; r * kDrugNameRecord < names.size(); ++r) {
    std::size_t start = r * kDrugNameRecord;
    std::size_t size = std::min(kDrugNameRecord, names.size() - start);
    std::string name(reinterpret_cast<const char*>(names.data() + start), size);
    name = name.substr(0, name.find(' '));
    TrimTrailing(name);
    // A blank record is not stored, but r still counts it, because r must stay in step with the
    // offsets in ends_. Of two equal names the first is kept.
    if (!name.empty()) rel.records_.emplace(platform::AsciiLowerCopy(name), r);
  }
  return rel;
}

std::optional<std::string> DrugRelations::Find(std::string_view abbreviation) const {
  std::string key(abbreviation);
  TrimTrailing(key);
  auto found = records_.find(platform::AsciiLowerCopy(key));
  if (found == records_.end()) return std::nullopt;
  std::size_t r = found->second;
  if (r > ends_.size()) return std::nullopt;  // not even its start is listed
  // With ends_ {120, 300} and a text of 450 bytes, record 0 is 0 to 120, record 1 is 120 to 300
  // and record 2 is 300 to 450. Record 3 was turned away above, having no start.
  std::uint64_t start = r == 0 ? 0 : ends_[r - 1];
  // An index may leave out the end of the last record: its text runs to the end of the file.
  std::uint64_t end = r < ends_.size() ? ends_[r] : text_.Size();
  if (end <= start || end > text_.Size()) end = text_.Size();
  // A listed remedy whose start is at or past the end of the file gives an empty text, which
  // differs from nullopt for one that is not listed.
  if (start >= end) return std::string();
  platform::Bytes bytes = text_.ReadAt(start, std::size_t(end - start));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace suite
