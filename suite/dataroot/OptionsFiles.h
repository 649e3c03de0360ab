#pragma once
// The small configuration files the Options sheet edits: the default chapters ("Datfile\DefChap.dat", lines
// of name ":" position ":" base), the symptom types ("datfile\symptype.dat") and the American word forms
// ("Crosref\AmxEng.txt"). Each change is written at once, whole files through an atomic replace.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/dataroot/AppTables.h"

namespace suite {

inline constexpr int kMaxDefaultChapters = 12;

// True when `list` holds `text` (whole texts compared ignoring case).
bool ContainsNoCase(const std::vector<std::string>& list, std::string_view text);

// The names of the lines of "Datfile\DefChap.dat"; empty when it is missing.
std::vector<std::string> ReadDefaultChapterNames(const std::filesystem::path& dataRoot);
// Appends "name:position:base" and a line feed, creating the file; false when it cannot be written.
bool AppendDefaultChapter(const std::filesystem::path& dataRoot, std::string_view name, int position, int base);
// Rewrites the file without every line whose name equals `name` ignoring case; false when it cannot be read
// or written.
bool RemoveDefaultChapter(const std::filesystem::path& dataRoot, std::string_view name);

// "repdata\fnamemap.txt": the repertories in order, each with the last chapter file number it owns.
struct RepertoryFileRange {
  std::string name;
  int lastFileNumber = 0;
};
std::optional<std::vector<RepertoryFileRange>> ReadRepertoryRanges(const std::filesystem::path& dataRoot);
// The file number before the first chapter of repertory `name` (the previous repertory's last, 0 for the
// first); nullopt when the repertory is not listed.
std::optional<int> RepertoryBase(const std::vector<RepertoryFileRange>& ranges, std::string_view name);

// Writes each type followed by CR LF; false when the file cannot be written (nothing is changed then).
bool WriteSymptomTypes(const std::filesystem::path& dataRoot, const std::vector<std::string>& types);

// Writes "normal:american" and a line feed per pair; false when the file cannot be written.
bool WriteAmericanWords(const std::filesystem::path& dataRoot, const std::vector<AmericanWordPair>& pairs);
// The first pair whose normal word begins with `prefix` (ignoring case); -1 when none does.
int FindAmericanWord(const std::vector<AmericanWordPair>& pairs, std::string_view prefix);

}  // namespace suite
