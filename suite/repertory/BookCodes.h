#pragma once
// Book codes: which repertory book a chapter belongs to, known from the name of its folder under "repdata".
#include <string_view>

namespace suite {

inline constexpr int kMaxBookCode = 17;              // codes 1..17 belong to installed book folders
inline constexpr int kCombinedSymptomBookCode = 18;  // the combined-symptom repertory
inline constexpr int kDefaultRepertoryCode = 4;      // "HAVERELL", the default repertory

// The code of a book folder, compared without regard to case ("Mervale" gives 1); 0 for any other folder.
int BookCodeFromFolder(std::string_view folder);

// The folder name of a code 1..17 in upper case ("MERVALE"); empty for any other code.
std::string_view BookFolderOfCode(int code);

}  // namespace suite
