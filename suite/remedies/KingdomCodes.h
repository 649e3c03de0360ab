#pragma once
// The plant and animal classification: the family (group) name lists "plants.dat" / "animals.dat", the code files
// "plcode.dat" / "anmlcode.dat" (one u32 LE per remedy number: family << 16 plus twelve type bits), the two type
// tables and the rule by which a code matches a chosen family and types. Readers throw ReportedError.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/FileLocator.h"

namespace suite {

enum class KingdomKind { Plant, Animal };

struct KingdomTables {
  const char* namesFile;  // in "datfile\"
  const char* codesFile;
  std::array<const char*, 12> typeCaptions;  // type t + 1 is bit t; "&" marks the mnemonic
};
const KingdomTables& TablesOf(KingdomKind kind);

// A caption without its mnemonic "&" (the text before the first "&" and the text after it).
std::string StripMnemonic(const std::string& caption);

// Line k of the name list is family k; an empty last line before the final CR LF is kept as an entry.
std::vector<std::string> ParseNameList(const std::string& bytes);
// "datfile\<namesFile>" where `files` finds it (under a data root, or by bare name in a package folder): "Error
// reading File" (caption the path) when it cannot be read.
std::vector<std::string> LoadNameList(const platform::FileLocator& files, KingdomKind kind);
std::vector<std::string> LoadNameList(const std::filesystem::path& dataRoot, KingdomKind kind);

// The codes of the remedies, read from the whole file at once: a remedy whose word starts exactly at the end of
// the file has code 0; one beyond it is "Error in file <codesFile>".
std::map<int, std::uint32_t> CodesOf(const std::string& bytes, const std::vector<int>& remedyNumbers,
                                     const char* fileName);
std::map<int, std::uint32_t> LoadCodes(const platform::FileLocator& files, KingdomKind kind,
                                       const std::vector<int>& remedyNumbers);
std::map<int, std::uint32_t> LoadCodes(const std::filesystem::path& dataRoot, KingdomKind kind,
                                       const std::vector<int>& remedyNumbers);

// The first name beginning with `text` (ignoring case and surrounding blanks; an empty text looks for "A"), or -1.
int FindNameStarting(const std::vector<std::string>& names, const std::string& text);

// The chosen family (1.., 0 none) and type numbers (1..12).
struct KingdomSelection {
  int family = 0;
  std::vector<int> types;
  std::uint32_t TypeMask() const;
  // Every chosen type present and, when a family is chosen, the same family.
  bool Matches(std::uint32_t code) const;
};

// The remedies whose codes do not match, in the order of `codes`.
std::vector<int> DroppedRemedies(const std::map<int, std::uint32_t>& codes, const KingdomSelection& selection);

// What a repertorisation shows for a kingdom sub-filter: "Plant->" or "Animal->", then " Class: " and the class
// text and " Type: " and the type text, each only when its text is not empty.
std::string KingdomDescription(KingdomKind kind, const std::string& classText, const std::string& typeText);

}  // namespace suite
