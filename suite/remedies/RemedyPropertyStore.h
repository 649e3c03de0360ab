#pragma once
// Saving the edited properties of one remedy. They are stored twice, and both stores are rewritten together so
// they never disagree: the kingdom and basic properties fields of the remedy's record in "FullProp.txt" (the
// materia medica folder) and the remedy's attribute word in "datfile\drugl.dat" (property k = bit k - 1).
// Both files are replaced at once; a failure leaves both as they were.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"

namespace suite {

// A save that could not be done; the message is for the user, the path names the file.
class PropertySaveError : public std::runtime_error {
 public:
  PropertySaveError(const std::string& message, std::filesystem::path path)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The file text with the kingdom and basic properties fields of the record with running number `index`
// replaced (the record on line `index`, counted from 0 as the property table loader counts them); every other
// byte is kept. nullopt when that line is missing or not a record.
std::optional<std::string> ReplacePropertyFields(std::string_view text, int index, std::string_view kingdom,
                                                 std::string_view basicProperties);
// The attribute words with the 31 property bits of remedy `number` set to `bits` (the top bit is kept); a file
// too short for the remedy is lengthened with zero words.
platform::Bytes WithPropertyBits(platform::Bytes words, int number, std::uint32_t bits);

struct SavedProperties {
  bool written = false;
  PropertyTicks stored{};  // what the record says now: the boxes to show
};
// Saves `edited` for the remedy with running number `index` when it differs from what its record on disk says;
// nothing is written otherwise. A kingdom or property part that was not changed keeps its text. "Bowel Nosodes"
// also says "Nosode", so a stored Bowel Nosode always has Nosode too. Throws PropertySaveError.
SavedProperties SaveRemedyProperties(const RemedyPropertyFiles& files, int index, const PropertyTicks& edited);

}  // namespace suite
