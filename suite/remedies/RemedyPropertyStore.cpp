/*
 * Rewrites one remedy's fields in the property text and its word in the binary attribute file as a
 * single update. The save takes the lock, reads the record, compares its ticks with the edited
 * ones, builds both new contents in memory and hands them over in one replace. The helpers that
 * build contents work on buffers and touch no file; the read helper turns read failures into the
 * error type meant for the user.
 */
#include "suite/remedies/RemedyPropertyStore.h"

#include <array>

#include "suite/dataroot/TextTable.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileSet.h"

namespace suite {

namespace {

constexpr std::size_t kFullPropFields = 8;
constexpr std::size_t kKingdomField = 2;
constexpr std::size_t kBasicField = 3;
constexpr std::uint32_t kPropertyMask = 0x7FFFFFFFu;  // bits of properties 1..31

struct RecordFields {
  std::string_view kingdom;
  std::string_view basic;
};

// The running number counts the lines handed over, including those that are no record, so a
// malformed line does not shift the remedies after it. The lambda's return skips one line and the
// walk goes on. The result points into `text`, which must outlive it.
std::optional<RecordFields> FindRecord(std::string_view text, int index) {
  std::optional<RecordFields> found;
  int number = 0;
  ForEachNumberedLine(text, [&](std::string_view line) {
    if (number++ != index) return;
    if (auto fields = SplitFields(line, '*', kFullPropFields))
      found = RecordFields{(*fields)[kKingdomField], (*fields)[kBasicField]};
  });
  return found;
}

// Whether the two agree on the kingdoms (or on the other properties).
bool AgreeOn(bool kingdoms, const PropertyTicks& a, const PropertyTicks& b) {
  for (const RemedyProperty& p : RemedyProperties())
    if ((p.kingdom != 0) == kingdoms && a[std::size_t(p.number - 1)] != b[std::size_t(p.number - 1)]) return false;
  return true;
}

platform::Bytes ReadOrFail(const std::filesystem::path& path, const std::string& message) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const platform::IoError&) {
    throw PropertySaveError(message, path);
  } catch (const platform::FormatError&) {  // a short read
    throw PropertySaveError(message, path);
  }
}

}  // namespace

std::optional<std::string> ReplacePropertyFields(std::string_view text, int index, std::string_view kingdom,
                                                 std::string_view basicProperties) {
  std::optional<RecordFields> record = FindRecord(text, index);
  if (!record) return std::nullopt;
  // Both fields are views into `text`; the basic properties follow the kingdom after one '*'.
  const std::size_t kingdomAt = std::size_t(record->kingdom.data() - text.data());
  // For a first line "Ars*Arsenicum*Mineral*Chilly*..." kingdomAt is 14 and basicEnd is 28, so
  // bytes 14 to 27 give way to the new fields, which may be longer or shorter.
  const std::size_t basicEnd = std::size_t(record->basic.data() - text.data()) + record->basic.size();
  std::string out(text.substr(0, kingdomAt));
  out.append(kingdom).append("*").append(basicProperties);
  out.append(text.substr(basicEnd));
  return out;
}

platform::Bytes WithPropertyBits(platform::Bytes words, int number, std::uint32_t bits) {
  // Remedy 2 owns bytes 8 to 11, so an 8-byte file grows to 12. A negative number would convert to
  // a huge offset; the save looks up the record first, and no line has a negative number.
  const std::size_t at = std::size_t(number) * 4;
  if (words.size() < at + 4) words.resize(at + 4, 0);
  std::uint32_t word = 0;
  // The word is put together low byte first, whatever the byte order of the machine.
  for (int b = 0; b < 4; ++b) word |= std::uint32_t(words[at + std::size_t(b)]) << (8 * b);
  word = (word & ~kPropertyMask) | (bits & kPropertyMask);
  for (int b = 0; b < 4; ++b) words[at + std::size_t(b)] = std::uint8_t(word >> (8 * b));
  return words;
}

SavedProperties SaveRemedyProperties(const RemedyPropertyFiles& files, int index, const PropertyTicks& edited) {
  // One lock from the read to the write, so that a save of another program in between is not lost.
  platform::FileSetUpdate update(files.Set());
  const platform::Bytes propBytes = ReadOrFail(files.fullProp, "Error Opening FullProp.txt file !");
  const std::string_view text(reinterpret_cast<const char*>(propBytes.data()), propBytes.size());
  std::optional<RecordFields> record = FindRecord(text, index);
  if (!record) throw PropertySaveError("The remedy has no record in FullProp.txt", files.fullProp);
  const PropertyTicks current = DerivePropertyTicks(record->kingdom, record->basic);
  if (current == edited) return {false, current};

  // Composing would normalise the text, turning "plant" into "Plant" and an unlisted kingdom into
  // "General", so a part whose ticks did not change is copied from the record instead.
  const std::string kingdom = AgreeOn(true, current, edited) ? std::string(record->kingdom) : ComposeKingdom(edited);
  const std::string basic =
      AgreeOn(false, current, edited) ? std::string(record->basic) : ComposeBasicProperties(edited);
  // The attribute word is built from the ticks these texts yield, not from `edited`, since the two
  // can differ.
  const PropertyTicks stored = DerivePropertyTicks(kingdom, basic);
  // The dereference relies on FindRecord having found this index in the same text above.
  const std::string newText = *ReplacePropertyFields(text, index, kingdom, basic);
  // Read before anything is replaced, so an unreadable attribute file ends the save with both
  // files untouched.
  const platform::Bytes words =
      WithPropertyBits(ReadOrFail(files.drugL, "Error opening file "), index, PropertyBits(stored));

  // In the order of RemedyPropertyFiles::Set().
  const std::array<platform::FileContent, 2> contents = {
      platform::FileContent{files.fullProp, std::span<const std::uint8_t>(
                                                reinterpret_cast<const std::uint8_t*>(newText.data()), newText.size())},
      platform::FileContent{files.drugL, std::span<const std::uint8_t>(words)}};
  try {
    update.Replace(contents);
  } catch (const platform::IoError& e) {
    throw PropertySaveError(std::string("The remedy properties could not be saved.\n") + e.what(), files.fullProp);
  }
  return {true, stored};
}

}  // namespace suite
