/*
 * Parses the text lists that name user chapters and keeps the user's selection of chapters to
 * open. The parsers work on content already read and share ForEachLine for the line ends.
 * UserChapterChoice changes its own list and the caller's two lists at the same positions, so
 * those two must outlive it and keep their order.
 */
#include "suite/repertory/UserChapters.h"

#include "platform/base/AppendedLines.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kMaxNameChars = 98;
constexpr std::size_t kMaxDisplayChars = 200;

// Calls `take` with each line of `content`, without its LF and a CR before it.
template <typename Take>
void ForEachLine(std::string_view content, Take take) {
  while (!content.empty()) {
    // A last line without LF is still taken, while an LF at the very end adds no empty line.
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take(line);
  }
}

std::string Capped(std::string_view text, std::size_t chars) { return std::string(text.substr(0, chars)); }

// A "file*name" line whose file is a plain file name.
std::optional<UserChapter> UserChapterOfLine(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  // The name stands before the first "*". Both parts are cut to 98 bytes before the check below,
  // which therefore sees the file name that is kept.
  UserChapter chapter{Capped(line.substr(0, star), kMaxNameChars), Capped(line.substr(star + 1), kMaxNameChars)};
  if (!platform::IsPlainFileName(chapter.fileName)) return std::nullopt;
  return chapter;
}

}  // namespace

std::vector<std::string> ParseRepertoryNames(std::string_view content) {
  std::vector<std::string> names;
  ForEachLine(content, [&](std::string_view line) {
    const std::size_t star = line.find('*');
    if (star != std::string_view::npos) names.push_back(Capped(line.substr(star + 1), kMaxNameChars));
  });
  return names;
}

std::vector<UserChapter> ParseUserChapters(std::string_view content) {
  std::vector<UserChapter> chapters;
  const auto parses = [](std::string_view line) { return UserChapterOfLine(line).has_value(); };
  ForEachLine(platform::WholeLines(content, parses), [&](std::string_view line) {
    if (auto chapter = UserChapterOfLine(line)) chapters.push_back(std::move(*chapter));
  });
  return chapters;
}

std::string UserChapterChoice::Add(const std::string& repertory, const UserChapter& chapter) {
  if (!platform::IsPlainFileName(repertory)) return {};
  const std::string display = Capped(repertory + "->" + chapter.name, kMaxDisplayChars);
  // Duplicates are told by the display text after its cut to 200 bytes, not by the file; the
  // stored path is not cut here.
  for (const std::string& c : chosen_)
    if (c == display) return display + "  chapter is already selected";
  chosen_.push_back(display);
  paths_.push_back(repertory + "\\" + chapter.fileName);
  captions_.push_back(display);
  return {};
}

std::string UserChapterChoice::Clear(int index) {
  if (index < 0 || std::size_t(index) >= chosen_.size()) return "Chapter not selected for deletion";
  chosen_.erase(chosen_.begin() + index);
  // The caller's lists can be shorter than `chosen_`, so each is tested before its erase.
  if (std::size_t(index) < paths_.size()) paths_.erase(paths_.begin() + index);
  if (std::size_t(index) < captions_.size()) captions_.erase(captions_.begin() + index);
  return {};
}

std::string UserChapterChoice::CheckOpen() const {
  // Tests the paths, not `chosen_`, so paths the caller put there by other means count too.
  return paths_.empty() ? "Please select chapter(s) to Open from Chapter List" : std::string();
}

std::vector<std::string> ParseChapterNames(std::string_view content) {
  std::vector<std::string> names;
  ForEachLine(content, [&](std::string_view line) {
    // Empty lines count towards the 60, so the third line is entry 2 whatever precedes it; lines
    // after the 60th are ignored.
    if (names.size() < kMaxMatMedChapters) names.push_back(platform::Trim(line, " \t\r\n\v\f"));
  });
  return names;
}

}  // namespace suite
