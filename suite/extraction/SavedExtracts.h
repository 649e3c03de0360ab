#pragma once
// Saved extracts and the list of user repertories.
//
// "Repdata\SaveExtract.txt": one extract per line, six fields joined by ":", the line ended by LF: the name, the
// chapter file ("Haverell\hvmind.new"), the chapter title ("Haverell->Mind"), the mode, the Group With minimum
// (0 for a Convert Rep To MM extract) and the remedy abbreviations joined by "$". Lines are only appended; the
// file is read in slices of at most 64,000 bytes, each cut after its last line feed.
//
// "Repdata\User\User.txt": one user repertory per line: the name as typed, "*", its file name, CR LF.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::string_view kSaveExtractFile = "Repdata\\SaveExtract.txt";
inline constexpr std::string_view kUserRepertoryList = "Repdata\\User\\User.txt";
inline constexpr std::size_t kExtractSliceBytes = 64000;
inline constexpr std::size_t kMaxExtractNameChars = 25;

// The two kinds of extracts, as the naming dialog and the saved-extract lists name them.
inline constexpr std::string_view kGroupSymptomKind = "Group Symptom";
inline constexpr std::string_view kConvertKind = "Convert Rep To MM";

inline constexpr std::string_view kExtractAppendError = "Error opening Extract Save File file";
inline constexpr std::string_view kExtractReadError = "Error Opening SaveExtract file !";
inline constexpr std::string_view kExtractNameTaken =
    "Topic with same name already exists.\n Please select other Topic Name.";
// A name holding a character of the line formats.
inline constexpr std::string_view kExtractNameRefused = "A name may not contain \":\", \"$\", \"*\" or a line break.";

struct SavedExtract {
  std::string name;
  std::string chapterFile;
  std::string chapterTitle;
  int mode = 0;
  int groupMinimum = 0;  // not 0: a Group Symptom extract
  std::string remedies;  // abbreviations joined by "$"

  bool IsGroup() const { return groupMinimum != 0; }
  std::vector<std::string> RemedyNames() const;
  // The remedies as the list shows them: every "$" replaced by " ,".
  std::string ListedRemedies() const;
};

// The line of an extract, with its line feed.
std::string SavedExtractLine(const SavedExtract& extract);
// One line (without its line feed); nothing when it does not hold six fields.
std::optional<SavedExtract> ParseSavedExtract(std::string_view line);
// The remedy field: for modes 4, 5 and 6 the chosen remedy alone, for the others every name in order.
std::string SavedExtractRemedies(int mode, const std::vector<std::string>& names, int chosen);

// The lines of `in`, read in slices of `sliceBytes`, each slice cut after its last line feed so that a line
// crossing a slice boundary is read whole with the next slice. Lines lose their LF (and a CR before it). A last
// line without a line feed is read when `parsesWhole` accepts it.
std::vector<std::string> ReadLinesInSlices(std::istream& in, const std::function<bool(std::string_view)>& parsesWhole,
                                           std::size_t sliceBytes = kExtractSliceBytes);

struct SavedExtractsRead {
  std::vector<SavedExtract> extracts;  // in file order
  std::string error;                   // not empty: the file could not be read
};
// The saved extracts of one kind (group or convert), or of both when `group` is nullopt.
SavedExtractsRead ReadSavedExtracts(const std::filesystem::path& dataRoot, std::optional<bool> group);
// A name is taken when an extract of the same kind has exactly that name.
bool IsExtractNameTaken(const std::vector<SavedExtract>& extracts, std::string_view name, bool group);
// Names that would break a line of either file: ":", "$", "*", CR or LF.
bool IsStorableName(std::string_view name);
// Appends the extract's line to the existing file (a last line without its line feed is ended first); the
// message of a failure (also a missing file), else empty.
std::string AppendSavedExtract(const std::filesystem::path& dataRoot, const SavedExtract& extract);

// User repertories. The result name is "r" and the name in lower case; its file name has ".new" in place of
// the extension from the first "." (or appended). Nothing when that is not a plain file name or the name holds
// a character of the line formats.
std::optional<std::string> UserRepertoryResultName(std::string_view name);
std::string UserRepertoryFileName(const std::string& resultName);
// The names listed in "User.txt"; nothing when it cannot be opened.
std::optional<std::vector<std::string>> ReadUserRepertoryNames(const std::filesystem::path& dataRoot);
// Appends "<name>*<resultName>.new" CR LF to an existing "User.txt"; false when it cannot be opened.
bool AppendUserRepertory(const std::filesystem::path& dataRoot, const std::string& name, const std::string& resultName);

}  // namespace suite
