#pragma once
// Text files that grow by appended lines (saved extracts, lists, references). A program killed while
// appending leaves at most a last line without its line feed; readers take the lines that end with one and a
// last line without it only when it parses whole (a file from an installation or a text editor may lack the
// last line feed), and the next append starts a new line, so every line written whole reads back whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Appends `lines` (one or more lines; a missing last line feed is added) to `path` in one write, flushed to
// disk, under an advisory lock on the file so appends of two programs do not mix. When the file does not end
// with a line feed, a line end (the one `lines` uses) goes first. A missing file is created with `mode`
// unless `create` is false. False when the file cannot be opened or written, is a link WrittenFileOf refuses, or
// is anything but a plain file of the user's own (another account's file or FIFO at the name): the lines are
// dropped then.
bool AppendLines(const std::filesystem::path& path, std::string_view lines, unsigned mode = 0644, bool create = true);

// Rewrites a file that others append to (removing lines): `change` gets its text and gives the new text, or
// nullopt to leave it. The appenders' lock is held from the read to the replacement, and an append that waited
// for it goes to the new file, so none is lost. False when the file cannot be read or replaced.
bool RewriteLines(const std::filesystem::path& path,
                  const std::function<std::optional<std::string>(std::string_view text)>& change, unsigned mode = 0644);

// The lines of `text` a reader takes: everything up to and including its last line feed, and the last line
// after it when `parsesWhole` accepts that line (given without a CR at its end).
std::string_view WholeLines(std::string_view text, const std::function<bool(std::string_view line)>& parsesWhole);

}  // namespace platform
