#pragma once
// The quote of the day: "Tips.tip" of the data root holds one quote a line (lines beginning with a blank, a
// tab, ";" or empty lines are skipped); [Tip] of the settings remembers where the next quote starts
// (FilePos), whether to show one at start-up (StartUp) and the file's modification time (TimeStamp), so each
// showing continues with the next quote across runs and a changed file starts again from its top.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Profile.h"

namespace lumetra {

inline constexpr const char* kTipsFile = "Tips.tip";
inline constexpr const char* kNoTipsFile = "Tips file does not exist in the prescribed directory";
inline constexpr const char* kTipsReadTrouble = "Trouble reading the tips file";

class QuoteFile {
 public:
  // Opens the file and reads the first quote to show; a new modification time starts from the top.
  QuoteFile(const std::filesystem::path& tipsPath, platform::ProfileFile settings);
  // Remembers where the next quote starts.
  ~QuoteFile();
  QuoteFile(const QuoteFile&) = delete;
  QuoteFile& operator=(const QuoteFile&) = delete;

  bool IsOpen() const { return bool(m_file); }
  // False when the file is missing or holds no quote line at all.
  bool HasQuote() const { return m_hasQuote; }
  bool ShowAtStartUp() const { return m_bStartUp; }
  // The quote with its line end, or the text saying the file is missing.
  const std::string& Quote() const { return m_quote; }

  // Reads the next quote, going round to the top at the end of the file.
  void NextQuote();
  // Stores the start-up choice: StartUp "1" or "0".
  void SetShowAtStartUp(bool show);
  // Messages for the user met while reading (a failed seek), taken once.
  std::vector<std::string> TakeMessages() { return std::move(m_messages); }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  void Seek(long offset);

  platform::ProfileFile m_settings;
  std::unique_ptr<std::FILE, Closer> m_file;
  bool m_bStartUp = false;
  bool m_hasQuote = false;
  std::string m_quote;
  std::vector<std::string> m_messages;
};

// The C library's text of a file's modification time without trailing white space; empty when unknown.
std::string ModificationTimeText(const std::filesystem::path& path);

}  // namespace lumetra
