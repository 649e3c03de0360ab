#pragma once
// The page model of the topic text views: a table of where each line of a topic begins in its ".mat" file,
// built once, and the pages read from the file on demand, so a view holds one page and never the topic.
// Lines end with a line feed; a line longer than the line limit is taken in pieces of that size, each counted
// as a line. The limits are parameters because the library browser pages its texts with the same model.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "suite/materiamedica/BookFiles.h"

namespace suite {

struct TopicPagerLimits {
  std::size_t pieceSize = kTextViewPieceSize;  // bytes read at a time while the line table is built
  std::size_t maxLineBytes = 1024;
};

class TopicPager {
 public:
  // Reads the topic [start, end) of `matFile` once to find its lines. `hitOffset` is the ".mat" offset of a
  // search hit (0: none): HitLine() is the line that holds it. Throws BookFileError when the file cannot be read.
  TopicPager(std::filesystem::path folder, std::string matFile, std::uint32_t start, std::uint32_t end,
             std::uint32_t hitOffset = 0, TopicPagerLimits limits = {});

  int LineCount() const { return int(lines_.size()); }
  int HitLine() const { return hitLine_; }
  std::uint32_t LineStart(int line) const { return lines_[std::size_t(line)]; }
  // Where the line ends: the next line's start, or the topic's end for the last line.
  std::uint32_t LineEnd(int line) const;

  // The unscrambled text of `count` lines from `first` (fewer at the topic's end). Throws BookFileError.
  std::string ReadLines(int first, int count) const;
  // The same lines as the text views show them (PageDisplayText), without the "]" that closes the topic's
  // heading when they hold it. Throws BookFileError.
  std::string ShownLines(int first, int count) const;
  // The ".mat" offset of the "]" that closes the heading: the topic's first "]", taken only within the first
  // kMaxHeadingChars characters (a later one is no heading's end); nullopt when there is none.
  std::optional<std::uint32_t> HeadingEnd() const { return headingEnd_; }
  // The first line from `from` on whose text, in lower case, holds `lowerWord`; an empty word never matches.
  // Throws BookFileError.
  std::optional<int> FindWord(int from, std::string_view lowerWord) const;
  // The first line from `from` on that holds any of `lowerWords`, and the first of them (in their order) it
  // holds; empty words never match. Throws BookFileError.
  struct FoundWord {
    int line = 0;
    std::size_t word = 0;
  };
  std::optional<FoundWord> FindAnyWord(int from, const std::vector<std::string>& lowerWords) const;

 private:
  std::filesystem::path folder_;
  std::string matFile_;
  std::uint32_t start_, end_;
  std::vector<std::uint32_t> lines_;
  int hitLine_ = 0;
  std::optional<std::uint32_t> headingEnd_;
};

// The keys that move a page.
enum class PageKey { PageUp, PageDown, Home, End, LineUp, LineDown, Other };

// The top line after `key`, from top line `top` with `page` lines a page and `count` lines in all.
int NextTopLine(PageKey key, int top, int page, int count);
// Lines a page: one per 20 pixels of height, never more than the topic has.
int PageLinesFor(int heightPixels, int count);
// The top line that shows line `line`: the line itself, but never past the last full page.
int TopLineShowing(int line, int page, int count);

// The page as shown: without the markers "$", "+" and "#" and without carriage returns; and without the character
// at `headingEnd`, the "]" that closes the topic's heading, when the page holds it (npos: it does not).
std::string PageDisplayText(std::string_view page, std::size_t headingEnd = std::string_view::npos);
// The whole topic as shown (PageDisplayText): its heading's "]" is its first "]" within kMaxHeadingChars.
std::string TopicDisplayText(std::string_view topic);

// The Find dialog's word: at most 23 characters (or `maxChars`), lower case.
inline constexpr std::size_t kFindWordChars = 23;
std::string FindDialogWord(std::string_view typed, std::size_t maxChars = kFindWordChars);

// Where the first search word (taken in order) occurs in the page, ignoring case: position and length.
std::optional<std::pair<std::size_t, std::size_t>> FirstSearchWord(std::string_view page,
                                                                   const std::vector<std::string>& words);

inline constexpr const char* kRegionSearched = "The specified region has been searched";
inline constexpr const char* kWordNotFound = "Word not found !";

// Find and Find Next over a topic. Next resumes at the line after the last hit and, past the last hit, ends
// the search: the text is cleared and Next does nothing until the next Find. The text is looked for whole, or,
// with `anyWord`, a line holding any of its blank-separated words is a hit.
class TopicFinder {
 public:
  explicit TopicFinder(bool anyWord = false) : anyWord_(anyWord) {}
  // Looks for `text` (the dialog's lower-case text) from the topic's first line.
  std::optional<int> Find(const TopicPager& pager, std::string text);
  // The next hit after the last one; nullopt ends the search. Only call while Active().
  std::optional<int> Next(const TopicPager& pager);
  bool Active() const { return !words_.empty(); }
  // What the last hit's line holds: the text, or the word of it found there.
  const std::string& Word() const { return found_; }

 private:
  std::optional<int> Scan(const TopicPager& pager, int from);

  bool anyWord_;
  std::vector<std::string> words_;
  std::string found_;
  int lastHit_ = -1;
};

}  // namespace suite
