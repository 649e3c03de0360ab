/*
 * Reads the family names and remedy codes of plants or animals and tells which remedies a chosen
 * family and types leave out. The kind picks files and captions from a fixed table; the loaders
 * read a file whole and pass its bytes to parsers that can also be called on their own. The codes,
 * keyed by remedy number, are then tested one by one against the selection.
 */
#include "suite/remedies/KingdomCodes.h"

#include "suite/dataroot/ReportedError.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

std::string ReadDataFile(const platform::FileLocator& files, const char* file) {
  const std::filesystem::path path = files.Locate(std::string("datfile\\") + file);
  std::string bytes;
  try {
    bytes = platform::ReadFileText(path);
  } catch (const std::exception&) {
    // Replaces the reader's exception, so that callers get one error type with the path. Locate
    // runs before the try, so what it throws passes unchanged.
    throw ReportedError({"Error reading File", path.string()});
  }
  if (bytes.empty()) throw ReportedError({std::string("The file ") + file + " is empty.", path.string()});
  return bytes;
}

}  // namespace

const KingdomTables& TablesOf(KingdomKind kind) {
  static const KingdomTables plant{"plants.dat",
                                   "plcode.dat",
                                   {"&Roots", "&Stem", "&Bark", "&Leaves", "&Flowers", "&Fruit", "S&eeds", "&Juice",
                                    "E&xtract", "E&ntire", "&Gum/Resin", "&Alkaloid"}};
  static const KingdomTables animal{"animals.dat",
                                    "anmlcode.dat",
                                    {"&Animal Process", "&Bowel Nosodes", "&Corticoids", "&Milk", "M&oths", "&Nosodes",
                                     "&Sarcode", "&Poisons", "S&ea Animals", "Sna&kes", "Spi&der", "&Birds"}};
  return kind == KingdomKind::Plant ? plant : animal;
}

std::string StripMnemonic(const std::string& caption) {
  const auto amp = caption.find('&');
  // Without an "&" the result is empty, not the caption.
  if (amp == std::string::npos) return {};
  return caption.substr(0, amp) + caption.substr(amp + 1);
}

std::vector<std::string> ParseNameList(const std::string& bytes) {
  std::vector<std::string> names;
  std::size_t p = 0;
  // Runs while at least two bytes are left; `end + 2` steps over CR LF. For "Aa", CR LF, "Bb", CR
  // LF the names start at 0 and 4, and p = 8 ends the loop. Without a CR the rest is the last
  // name. Names are cut to 99 bytes.
  while (p + 1 < bytes.size()) {
    const std::size_t cr = bytes.find('\r', p);
    const std::size_t end = cr == std::string::npos ? bytes.size() : cr;
    names.push_back(bytes.substr(p, std::min<std::size_t>(end - p, 99)));
    p = end + 2;
  }
  return names;
}

std::vector<std::string> LoadNameList(const platform::FileLocator& files, KingdomKind kind) {
  return ParseNameList(ReadDataFile(files, TablesOf(kind).namesFile));
}

std::vector<std::string> LoadNameList(const std::filesystem::path& dataRoot, KingdomKind kind) {
  return LoadNameList(platform::FileLocator::UnderDataRoot(dataRoot), kind);
}

std::map<int, std::uint32_t> CodesOf(const std::string& bytes, const std::vector<int>& remedyNumbers,
                                     const char* fileName) {
  std::map<int, std::uint32_t> codes;
  for (int n : remedyNumbers) {
    const std::size_t offset = std::size_t(n) * 4;
    // In a file of 12 bytes remedies 0 to 2 are read, 3 gets code 0 and 4 throws, so one bad
    // number yields no map at all.
    if (n < 0 || offset > bytes.size()) throw ReportedError({std::string("Error in file ") + fileName, ""});
    std::uint32_t code = 0;
    // Builds the word from its highest byte down: bytes 05 00 02 00 give 0x00020005, family 2 with
    // types 1 and 3. The cast keeps bytes from 0x80 up from being sign-extended over the higher
    // bits.
    if (offset + 4 <= bytes.size())
      for (int b = 3; b >= 0; --b) code = (code << 8) | static_cast<unsigned char>(bytes[offset + std::size_t(b)]);
    codes[n] = code;
  }
  return codes;
}

std::map<int, std::uint32_t> LoadCodes(const platform::FileLocator& files, KingdomKind kind,
                                       const std::vector<int>& remedyNumbers) {
  const char* file = TablesOf(kind).codesFile;
  return CodesOf(ReadDataFile(files, file), remedyNumbers, file);
}

std::map<int, std::uint32_t> LoadCodes(const std::filesystem::path& dataRoot, KingdomKind kind,
                                       const std::vector<int>& remedyNumbers) {
  return LoadCodes(platform::FileLocator::UnderDataRoot(dataRoot), kind, remedyNumbers);
}

int FindNameStarting(const std::vector<std::string>& names, const std::string& text) {
  const std::string trimmed = platform::Trim(text);
  const std::string wanted = platform::AsciiLowerCopy(trimmed.empty() ? std::string("a") : trimmed);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::AsciiLowerCopy(names[i]).starts_with(wanted)) return int(i);
  return -1;
}

std::uint32_t KingdomSelection::TypeMask() const {
  std::uint32_t mask = 0;
  // Types must be 1 to 12: 0 would shift by a negative amount, and 17 or more would reach the
  // family bits. A repeated type changes nothing.
  for (int t : types) mask |= std::uint32_t{1} << (t - 1);
  return mask;
}

bool KingdomSelection::Matches(std::uint32_t code) const {
  const std::uint32_t wanted = (std::uint32_t(family) << 16) + TypeMask();
  if ((code & wanted) != wanted) return false;
  // The bit test alone would let family 3 (binary 11) pass for family 1 (binary 01); comparing the
  // whole upper half rejects it.
  return family == 0 || int(code >> 16) == family;
}

std::vector<int> DroppedRemedies(const std::map<int, std::uint32_t>& codes, const KingdomSelection& selection) {
  std::vector<int> dropped;
  // An empty selection drops nothing, while a remedy with code 0 is dropped as soon as a family or
  // type is chosen.
  for (const auto& [remedy, code] : codes)
    if (!selection.Matches(code)) dropped.push_back(remedy);
  return dropped;
}

std::string KingdomDescription(KingdomKind kind, const std::string& classText, const std::string& typeText) {
  std::string text = kind == KingdomKind::Plant ? "Plant->" : "Animal->";
  if (!classText.empty()) text += " Class: " + classText;
  if (!typeText.empty()) text += " Type: " + typeText;
  return text;
}

}  // namespace suite
