#pragma once
// The RepTotality hand-over: symptom texts supplied from outside in "Patdata\temp.dat", one a line, which quick
// repertorisation tries to record; the outcome of each is appended to the patient's "Patdata\<regno>.dat".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct RepTotalityItem {
  std::string text;
  int found = 0;   // set by the caller: 1 recorded
  int ticked = 1;  // follows the item's check box
  bool operator==(const RepTotalityItem&) const = default;
};

// The items of the file's bytes: every line ends at LF, without trailing white space (a CR goes with it); a
// last line without LF is an item too.
std::vector<RepTotalityItem> ParseRepTotalityLines(std::string_view bytes);

struct RepTotalityFile {
  std::vector<RepTotalityItem> items;
  std::string error;  // "Error Opening RepTotal file !" when it cannot be read
};
RepTotalityFile ReadRepTotalityFile(const std::filesystem::path& dataRoot);

// One line per item, ticked or not: text ":" date ":" found, each ended by LF.
std::string RepTotalityResultLines(const std::vector<RepTotalityItem>& items, std::string_view date);

// Appends the result lines to the patient's file; the message of a failure, empty on success. A registration
// number that is not a plain file name writes nothing.
std::string AppendRepTotalityResults(const std::filesystem::path& dataRoot, std::string_view regno,
                                     const std::vector<RepTotalityItem>& items, std::string_view date);

}  // namespace suite
