#include "platform/base/Profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Text.h"

namespace platform {
namespace {

struct Lines {
  std::vector<std::string> lines;  // without line ends
  std::string eol = "\r\n";
};

Lines Split(const std::string& text) {
  Lines out;
  if (text.find('\n') != std::string::npos && text.find("\r\n") == std::string::npos) out.eol = "\n";
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find('\n', i);
    if (j == std::string::npos) j = text.size();
    std::string line = text.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.lines.push_back(std::move(line));
    i = j + 1;
  }
  return out;
}

std::optional<std::string> SectionName(std::string_view line) {
  auto t = TrimView(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  auto close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// Splits "key=value"; nothing for comments and lines without '='.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  auto t = TrimView(line);
  if (t.empty() || t.front() == ';') return false;
  auto eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = TrimView(t.substr(0, eq));
  value = TrimView(t.substr(eq + 1));
  return true;
}

std::string ReadIfPresent(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  try {
    return ReadFileText(path);
  } catch (const IoError&) {
    return {};
  }
}

// Index range [begin, end) of the section's lines after its header; begin == npos when absent.
struct SectionRange {
  std::size_t header = std::string::npos, end = 0;
};

SectionRange FindSection(const Lines& l, std::string_view section) {
  SectionRange r;
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    auto name = SectionName(l.lines[i]);
    if (!name) continue;
    if (r.header != std::string::npos) {
      r.end = i;
      return r;
    }
    if (EqualsNoCase(*name, section)) r.header = i;
  }
  r.end = l.lines.size();
  return r;
}

std::size_t FindKey(const Lines& l, const SectionRange& r, std::string_view key) {
  if (r.header == std::string::npos) return std::string::npos;
  for (std::size_t i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (KeyValue(l.lines[i], k, v) && EqualsNoCase(k, key)) return i;
  }
  return std::string::npos;
}

std::string Join(const Lines& l) {
  std::string out;
  for (const auto& line : l.lines) out += line + l.eol;
  return out;
}

// A write that failed, told in the user's words; the system's words are the details.
IoError NotKept(const std::filesystem::path& path, const char* why, const std::string& details) {
  return IoError(std::string("The setting could not be kept: the settings file ") + why + ".\n" + path.string(),
                 details);
}

// A file the user took the write permission from: it is respected, never replaced by a new one.
bool MadeReadOnly(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || (::access(path.c_str(), W_OK) != 0 && errno != ENOENT);
}

// Runs `change` on the file's lines under an exclusive lock on a companion lock file and replaces the file.
template <typename Change>
void Rewrite(const std::filesystem::path& path, Change change) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  FileLock lock(path);
  if (!lock.Held()) throw NotKept(path, "cannot be written", lock.Why());
  RemoveStrayTemporaries(path);  // of a rewrite that was killed
  Lines l = Split(ReadIfPresent(path));
  if (!change(l)) return;
  if (MadeReadOnly(path))
    throw NotKept(path, "may only be read", "the file has no write permission: it is left as it is");
  try {
    AtomicWriteFile(path, Join(l), 0600 | kKeepReplacedMode);  // a file shared with others stays so
  } catch (const IoError& e) {
    throw NotKept(path, "cannot be written", e.what());
  }
}

}  // namespace

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view def,
                                   std::size_t bufferSize) const {
  Lines l = Split(ReadIfPresent(path_));
  std::string value(def);
  std::size_t at = FindKey(l, FindSection(l, section), key);
  if (at != std::string::npos) {
    std::string_view k, v;
    KeyValue(l.lines[at], k, v);
    value = std::string(v);
  }
  if (bufferSize > 0 && value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

namespace {

// Whether [section] key holds `value` already, as written.
bool Holds(const Lines& l, std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t at = FindKey(l, FindSection(l, section), key);
  std::string_view k, v;
  return at != std::string::npos && KeyValue(l.lines[at], k, v) && v == value;
}

}  // namespace

// A value that is there already is not written: a file the user made read-only, or one that cannot be written
// now, then takes no write that would change nothing.
void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  try {
    if (Holds(Split(ReadIfPresent(path_)), section, key, value)) return;
  } catch (const std::exception&) {
    // Not read: the write below says why it cannot be made.
  }
  std::string line = std::string(key) + "=" + std::string(value);
  Rewrite(path_, [&](Lines& l) {
    if (Holds(l, section, key, value)) return false;
    SectionRange r = FindSection(l, section);
    if (r.header == std::string::npos) {
      if (!l.lines.empty() && !TrimView(l.lines.back()).empty()) l.lines.emplace_back();
      l.lines.push_back(std::string("[").append(section).append("]"));
      l.lines.push_back(line);
      return true;
    }
    std::size_t at = FindKey(l, r, key);
    if (at != std::string::npos) {
      l.lines[at] = line;
      return true;
    }
    // After the section's last non-blank line.
    std::size_t insert = r.end;
    while (insert > r.header + 1 && TrimView(l.lines[insert - 1]).empty()) --insert;
    l.lines.insert(l.lines.begin() + std::ptrdiff_t(insert), line);
    return true;
  });
}

void ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  Rewrite(path_, [&](Lines& l) {
    std::size_t at = FindKey(l, FindSection(l, section), key);
    if (at == std::string::npos) return false;
    l.lines.erase(l.lines.begin() + std::ptrdiff_t(at));
    return true;
  });
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
  Lines l = Split(ReadIfPresent(path_));
  SectionRange r = FindSection(l, section);
  std::vector<std::string> keys;
  if (r.header == std::string::npos) return keys;
  for (std::size_t i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (KeyValue(l.lines[i], k, v)) keys.emplace_back(k);
  }
  return keys;
}

std::filesystem::path ConfigDir() {
  if (const char* dir = std::getenv("LUMETRA_CONFIG_DIR"); dir && *dir) return dir;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "lumetra";
}

std::filesystem::path SettingsFilePath() { return ResolveDataPath(ConfigDir(), "LumetraD.ini"); }

}  // namespace platform
