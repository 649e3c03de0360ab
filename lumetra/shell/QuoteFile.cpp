/*
 * Serves one quote line at a time from a text file and resumes by byte offset. The constructor
 * restores the offset, drops it if the file's time stamp differs, and reads the first quote; the
 * destructor stores where reading stopped. Without an open file, reading and storing are both
 * skipped.
 */
#include "lumetra/shell/QuoteFile.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/base/Text.h"

namespace lumetra {

namespace {

constexpr const char* kSection = "Tip";
constexpr int kLineBuffer = 1000;

bool IsQuoteLine(const char* line) { return line[0] != ' ' && line[0] != '\t' && line[0] != '\n' && line[0] != ';'; }

}  // namespace

std::string ModificationTimeText(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  char text[64] = {};
  if (!::ctime_r(&st.st_mtime, text)) return {};
  return std::string(platform::TrimView(text, " \t\r\n"));
}

QuoteFile::QuoteFile(const std::filesystem::path& tipsPath, platform::ProfileFile settings)
    : m_settings(std::move(settings)) {
  m_bStartUp = platform::ParseInteger<int>(m_settings.GetString(kSection, "StartUp", "0")).value_or(0) != 0;
  long offset = platform::ParseInteger<long>(m_settings.GetString(kSection, "FilePos", "0")).value_or(0);
  m_file.reset(std::fopen(tipsPath.c_str(), "r"));
  if (!m_file) {
    m_quote = kNoTipsFile;
    return;
  }
  const std::string stamp = ModificationTimeText(tipsPath);
  // With no stamp stored, the default "NULL" matches no modification time text, so a first run
  // also starts at 0.
  if (stamp != m_settings.GetString(kSection, "TimeStamp", "NULL")) {
    m_settings.WriteString(kSection, "TimeStamp", stamp);
    offset = 0;
  }
  Seek(offset);
  NextQuote();
}

QuoteFile::~QuoteFile() {
  if (!m_file) return;
  try {
    // Reading stops just past the quote, so this is where the next line starts: 6 after "First\n".
    // A destructor must not throw, hence the catch.
    m_settings.WriteString(kSection, "FilePos", std::to_string(std::ftell(m_file.get())));
  } catch (const std::exception&) {
    // A settings file that cannot be written only costs the position.
  }
}

void QuoteFile::Seek(long offset) {
  // A failed seek leaves the position alone, so a newly opened file is then read from its top.
  if (std::fseek(m_file.get(), offset, SEEK_SET) != 0) m_messages.push_back(kTipsReadTrouble);
}

void QuoteFile::NextQuote() {
  if (!m_file) return;
  char line[kLineBuffer];
  // One pass round the file at most: a file without any quote line ends instead of looping.
  bool wrapped = false;
  while (true) {
    if (std::fgets(line, kLineBuffer, m_file.get())) {
      if (!IsQuoteLine(line)) continue;
      m_quote = line;
      m_hasQuote = true;
      return;
    }
    if (wrapped) break;
    wrapped = true;
    // The error flag has to be cleared here as well, since fseek resets only the end-of-file flag.
    std::clearerr(m_file.get());
    Seek(0);
  }
  m_hasQuote = false;
}

void QuoteFile::SetShowAtStartUp(bool show) {
  m_bStartUp = show;
  m_settings.WriteString(kSection, "StartUp", show ? "1" : "0");
}

}  // namespace lumetra
