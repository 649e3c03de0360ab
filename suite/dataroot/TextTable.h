#pragma once
// Reading the installed text tables: lines ending with CR LF (or LF alone), fields separated by a delimiter.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Calls `fn` with each line of `text` without its line end; a last line without a line feed counts too, an
// empty line does not.
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& fn);
// The same for a table addressed by line number: blank lines count too, so the n-th call (from 0) is line n; a
// final line feed ends the last line and starts no other.
void ForEachNumberedLine(std::string_view text, const std::function<void(std::string_view)>& fn);

// The first `count` fields of `line`: each of the first count - 1 runs up to the next `delimiter`, the last
// one is the rest of the line. nullopt when the line has fewer delimiters.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line, char delimiter, std::size_t count);

// A decimal number with an optional minus sign, blanks around it allowed; nullopt for anything else.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace suite
