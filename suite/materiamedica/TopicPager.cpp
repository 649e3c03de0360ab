/*
 * Pages through a topic by byte offsets and searches it line by line. The TopicPager constructor
 * reads the topic once and keeps the line starts, the heading's end and the line of the hit;
 * ReadLines and FindAnyWord reread the file for the range they need, so it must stay unchanged
 * while a pager is in use. TopicFinder keeps the words and the last hit between calls and leaves
 * the scanning to FindAnyWord. The free functions do the scrolling arithmetic, prepare search
 * words and drop marker characters from the text.
 */
#include "suite/materiamedica/TopicPager.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "suite/materiamedica/TopicText.h"

namespace suite {

TopicPager::TopicPager(std::filesystem::path folder, std::string matFile, std::uint32_t start, std::uint32_t end,
                       std::uint32_t hitOffset, TopicPagerLimits limits)
    : folder_(std::move(folder)), matFile_(std::move(matFile)), start_(start), end_(end) {
  // With a limit of 0 the loop below would never advance.
  const std::size_t maxLine = std::max<std::size_t>(limits.maxLineBytes, 1);
  ReadTopicText(folder_, matFile_, start_, end_, limits.pieceSize, [&](const TopicPiece& piece) {
    // The offset test also keeps the subtraction in the next line from wrapping. A later piece
    // searches only what earlier ones left of the window.
    if (!headingEnd_ && piece.offset - start_ < kMaxHeadingChars) {
      const std::size_t close = piece.text.substr(0, kMaxHeadingChars - (piece.offset - start_)).find(']');
      if (close != std::string_view::npos) headingEnd_ = piece.offset + std::uint32_t(close);
    }
    std::size_t at = 0;
    while (at < piece.text.size()) {
      std::size_t lineFeed = piece.text.find('\n', at);
      std::size_t next = lineFeed == std::string_view::npos ? piece.text.size() : lineFeed + 1;
      // The line feed belongs to its line. With a limit of 1024, a line of 2500 bytes gives
      // entries at 0, 1024 and 2048.
      next = std::min(next, at + maxLine);
      lines_.push_back(piece.offset + std::uint32_t(at));
      at = next;
    }
  });
  // The later line when the offset falls on a line boundary; line 0 when no line holds it.
  if (hitOffset >= start_ && hitOffset <= end_ && !lines_.empty()) {
    // Starts 100, 140, 200 and a hit at 140: upper_bound points at 200, so the line is 1.
    auto after = std::upper_bound(lines_.begin(), lines_.end(), hitOffset);
    hitLine_ = int(after - lines_.begin()) - 1;
  }
}

std::uint32_t TopicPager::LineEnd(int line) const { return line + 1 < LineCount() ? LineStart(line + 1) : end_; }

std::string TopicPager::ReadLines(int first, int count) const {
  if (first < 0 || first >= LineCount() || count <= 0) return {};
  std::uint32_t from = LineStart(first);
  std::uint32_t to = first + count < LineCount() ? LineStart(first + count) : end_;
  return ReadTopic(folder_, matFile_, from, to);
}

std::string TopicPager::ShownLines(int first, int count) const {
  const std::string lines = ReadLines(first, count);
  std::size_t headingEnd = std::string::npos;
  // An empty result is ruled out first because LineStart does not check its index; then the offset
  // becomes a position within the page, as 1012 becomes 12 when the page starts at 1000.
  if (headingEnd_ && !lines.empty() && *headingEnd_ >= LineStart(first) &&
      *headingEnd_ - LineStart(first) < lines.size())
    headingEnd = *headingEnd_ - LineStart(first);
  return PageDisplayText(lines, headingEnd);
}

std::optional<int> TopicPager::FindWord(int from, std::string_view lowerWord) const {
  const std::optional<FoundWord> found = FindAnyWord(from, {std::string(lowerWord)});
  return found ? std::optional<int>(found->line) : std::nullopt;
}

std::optional<TopicPager::FoundWord> TopicPager::FindAnyWord(int from,
                                                             const std::vector<std::string>& lowerWords) const {
  const bool anyWord =
      std::any_of(lowerWords.begin(), lowerWords.end(), [](const std::string& w) { return !w.empty(); });
  if (!anyWord || from < 0 || from >= LineCount()) return std::nullopt;
  // Holds the rest of the topic in memory for the scan. The text is lowered but the words are not,
  // so they must arrive in lower case; a word split across two lines is not found.
  const std::string text = platform::AsciiLowerCopy(ReadTopic(folder_, matFile_, LineStart(from), end_));
  const std::uint32_t base = LineStart(from);
  for (int line = from; line < LineCount(); ++line) {
    std::size_t begin = std::min<std::size_t>(LineStart(line) - base, text.size());
    std::size_t stop = std::min<std::size_t>(LineEnd(line) - base, text.size());
    const std::string_view lineText = std::string_view(text).substr(begin, stop - begin);
    for (std::size_t word = 0; word < lowerWords.size(); ++word)
      if (!lowerWords[word].empty() && lineText.find(lowerWords[word]) != std::string_view::npos)
        return FoundWord{line, word};
  }
  return std::nullopt;
}

int NextTopLine(PageKey key, int top, int page, int count) {
  switch (key) {
    case PageKey::PageUp:
      if (top < 0) return top;
      return top - page >= 0 ? top - page : 0;
    case PageKey::PageDown:
      // With 10 lines a page and 25 in all, the top goes 0, 10, 15 and then stays: the last step
      // is shortened to show a full page.
      if (top + 2 * page < count) return top + page;
      return top + page != count ? count - page : top;
    case PageKey::Home: return 0;
    case PageKey::End: return count - page;
    case PageKey::LineUp: return top - 1 >= 0 ? top - 1 : top;
    case PageKey::LineDown: return top + 1 <= count - page ? top + 1 : top;
    case PageKey::Other: break;
  }
  return top;
}

int PageLinesFor(int heightPixels, int count) { return std::min(std::max(heightPixels, 0) / 20, count); }

int TopLineShowing(int line, int page, int count) { return std::max(0, std::min(line, count - page)); }

std::string PageDisplayText(std::string_view page, std::size_t headingEnd) {
  std::string shown;
  shown.reserve(page.size());
  for (std::size_t i = 0; i < page.size(); ++i) {
    const char c = page[i];
    // `headingEnd` counts in the raw page; dropped characters shift what follows, so raw positions
    // do not fit the shown text.
    if (c != '$' && c != '+' && c != '#' && c != '\r' && i != headingEnd) shown += c;
  }
  return shown;
}

std::string TopicDisplayText(std::string_view topic) {
  const std::size_t close = topic.substr(0, kMaxHeadingChars).find(']');
  return PageDisplayText(topic, close);
}

std::string FindDialogWord(std::string_view typed, std::size_t maxChars) {
  return platform::AsciiLowerCopy(typed.substr(0, std::min(typed.size(), maxChars)));
}

std::optional<std::pair<std::size_t, std::size_t>> FirstSearchWord(std::string_view page,
                                                                   const std::vector<std::string>& words) {
  const std::string lower = platform::AsciiLowerCopy(page);
  for (const std::string& word : words) {
    if (word.empty()) continue;
    // The order of the words decides, not their place: for "cough" then "fever", the page "fever
    // then cough" gives 11 and 5.
    std::size_t at = lower.find(platform::AsciiLowerCopy(word));
    if (at != std::string::npos) return std::make_pair(at, word.size());
  }
  return std::nullopt;
}

std::optional<int> TopicFinder::Find(const TopicPager& pager, std::string text) {
  words_.clear();
  if (!anyWord_)
    words_.push_back(std::move(text));
  else
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      if (end > at) words_.push_back(text.substr(at, end - at));
      at = end + 1;
    }
  std::optional<int> hit = Scan(pager, 0);
  lastHit_ = hit.value_or(-1);
  return hit;
}

std::optional<int> TopicFinder::Next(const TopicPager& pager) {
  std::optional<int> hit = Scan(pager, lastHit_ + 1);
  if (hit) {
    lastHit_ = *hit;
  } else {
    words_.clear();
    lastHit_ = -1;
  }
  return hit;
}

std::optional<int> TopicFinder::Scan(const TopicPager& pager, int from) {
  const std::optional<TopicPager::FoundWord> found = pager.FindAnyWord(from, words_);
  if (!found) return std::nullopt;
  // A copy, so Word() still answers after Next has cleared the list.
  found_ = words_[found->word];
  return found->line;
}

}  // namespace suite
