#pragma once
// A fuzz target feeds arbitrary bytes to one reader of the suite, through the same function the programs call.
// The same target runs under libFuzzer (one executable a target, `make fuzz`) and over the kept inputs in the
// regression test of `make test`. A reader answers damaged input with its message: an exception derived from
// std::runtime_error (FormatError, IoError and the readers' own errors all are). Anything else that leaves a
// target — a crash, a sanitizer report, std::out_of_range, std::bad_alloc — is a fault found.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Input = std::span<const std::uint8_t>;
using TargetFunction = void (*)(Input);

struct Target {
  std::string_view name;
  TargetFunction run;
};

// Every target linked into the program, in registration order.
std::vector<Target>& Targets();

struct Registration {
  Registration(std::string_view name, TargetFunction run) { Targets().push_back({name, run}); }
};

// Inputs that stand for several files hold them one after another, separated by this line.
inline constexpr std::string_view kPartSeparator = "\n=fuzz-part=\n";

// The first `count` parts of `input` (missing parts are empty; more than `count` are joined to the last).
std::vector<std::string> SplitParts(Input input, std::size_t count);
std::string AsText(Input input);

// A scratch folder of this process, emptied on each call, that stands for a data root or a book folder.
std::filesystem::path FreshScratchFolder();
// Writes `bytes` to `path`, making its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Splits `input` into one part per name and writes part i to `folder`/names[i]; returns the parts.
std::vector<std::string> WriteParts(Input input, const std::filesystem::path& folder,
                                    std::initializer_list<std::string_view> names);

// Reads rich text as the report editor does; what it read must write back to rich text that reads again.
void ReadRichText(std::string_view rtf);

// Makes every prompt a reader shows answer with its default button, quietly (a fuzz run shows millions).
void QuietPrompts();

// Runs `read`; a message-carrying error is the reader's answer to damaged input and ends the run quietly.
template <class Read>
void Answered(Read&& read) {
  try {
    read();
  } catch (const std::runtime_error&) {
  }
}

}  // namespace fuzz

// Defines a target: LUMETRA_FUZZ_TARGET(chapter) { ... input ... }
#define LUMETRA_FUZZ_TARGET(name)                                                 \
  static void FuzzRun_##name(fuzz::Input input);                                  \
  static const fuzz::Registration fuzzRegistration_##name(#name, FuzzRun_##name); \
  static void FuzzRun_##name(fuzz::Input input)
