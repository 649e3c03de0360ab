/*
 * Shared support for the fuzz targets: a registry they join, the cutting of one input into several
 * files, a scratch folder for those files, and prompts answered without a user. A target typically
 * empties the scratch folder, writes its parts there and then runs its reader on them. The
 * registry, scratch root and prompter are function-local statics, made on first use and kept for
 * the whole process.
 */
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "fuzz/FuzzTarget.h"
#include "platform/base/Prompt.h"
#include "platform/base/RtfDocument.h"

namespace fuzz {

// Registrations run during static initialization, in no fixed order across files; the local static
// is built by whichever comes first.
std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

std::string AsText(Input input) { return std::string(reinterpret_cast<const char*>(input.data()), input.size()); }

std::vector<std::string> SplitParts(Input input, std::size_t count) {
  const std::string text = AsText(input);
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Stops one part short, so the last keeps any further separators: with count 2, a, b and c give
  // "a" and "b", separator, "c".
  while (parts.size() + 1 < count) {
    const std::size_t at = text.find(kPartSeparator, from);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(from, at - from));
    from = at + kPartSeparator.size();
  }
  parts.push_back(text.substr(from));
  parts.resize(count);
  return parts;
}

namespace {

// A new folder of ours under the shared temporary folder (a name no other account can guess or plant first),
// removed when the process ends normally; a crash leaves it for the one who looks into the crash.
struct ScratchRoot {
  std::filesystem::path path;
  ScratchRoot() {
    // mkdtemp overwrites the X's in place, so afterwards `name` holds the real path.
    std::string name = (std::filesystem::temp_directory_path() / "lumetra-fuzz-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a scratch folder: " + name);
    path = name;
  }
  ~ScratchRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

std::filesystem::path FreshScratchFolder() {
  static ScratchRoot root;
  const std::filesystem::path scratch = root.path / "scratch";
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::create_directories(scratch);
  return scratch;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> WriteParts(Input input, const std::filesystem::path& folder,
                                    std::initializer_list<std::string_view> names) {
  std::vector<std::string> parts = SplitParts(input, names.size());
  std::size_t i = 0;
  // SplitParts returns exactly one part per name, so a missing part still becomes an empty file.
  for (std::string_view name : names) WriteFile(folder / name, parts[i++]);
  return parts;
}

void ReadRichText(std::string_view rtf) {
  std::optional<platform::RtfDocument> document;
  Answered([&] { document = platform::ReadRtf(rtf); });
  // Outside Answered on purpose: an error when rereading our own output leaves the target as a
  // fault.
  if (document) platform::ReadRtf(platform::WriteRtf(*document));
}

namespace {

class QuietPrompter : public platform::Prompter {
 public:
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    return platform::AnswerOfButton(request.buttons, request.defaultButton);
  }
};

}  // namespace

void QuietPrompts() {
  static QuietPrompter prompter;
  if (platform::CurrentPrompter() != &prompter) platform::SetPrompter(&prompter);
}

}  // namespace fuzz
