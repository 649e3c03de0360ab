#pragma once
// The rows of the materia medica search results: one per hit with an excerpt around the found word, the
// remedy, the section heading and the book; the layout by screen width; the Quick mode pages over the hits;
// the remedy filter over the rows of the Adv mode; the printed page of the visible rows.
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"

namespace suite {

// One row of the list (and of the Adv mode's result cache).
struct SearchResultEntry {
  std::string excerpt, remedy, topic, book;
  int hit = 0;
  bool operator==(const SearchResultEntry&) const = default;
};

// The rows as a text file: excerpt, remedy, topic and book, each after the first opened by "::" and 15 blanks,
// one line per row ended by a line feed.
std::string MmResultsText(const std::vector<SearchResultEntry>& rows);

// The layout of the list by screen width: 640, 800 and 1024 pixels have their own; any other the form's.
struct MmResultLayout {
  int widths[4] = {250, 95, 100, 80};
  int excerptLimit = 85;
  int pageSize = 23;
  bool placed = false;  // the list and scroll bar take the rectangles below
  int listX = 0, listY = 0, listWidth = 0, listHeight = 0;
  int scrollX = 0, scrollWidth = 0;
};
MmResultLayout MmResultLayoutFor(int screenWidth);
// The rows of one Quick mode page in a list whose rows are `rowHeight` high: as many as fill its `viewHeight`,
// never fewer than the layout's `pageSize`.
int MmPageRows(int viewHeight, int rowHeight, int pageSize);

// "... ", the words from three before the found word on, each followed by a blank while the words taken are
// shorter than `limit` characters together, then "... ".
std::string MmExcerpt(const std::vector<std::string>& words, int found, int limit);

// Reads rows of hits; keeps the book and remedy from one hit to the next, as the engine gives them only when
// the topic changes. Safe on a worker thread while no search runs.
class MmRowReader {
 public:
  MmRowReader(CMatSrCls& engine, int excerptLimit) : engine_(engine), limit_(excerptLimit) {}
  SearchResultEntry Read(int hit);

 private:
  CMatSrCls& engine_;
  int limit_;
  std::string book_, remedy_;
  int topicCache_ = -1;
};

// The Quick mode pages: S the first hit shown, E one past the last, over N hits in pages of P.
class MmResultPager {
 public:
  enum class Move { Selection, Page, AtStart };

  MmResultPager(int hitCount, int pageSize);

  int Start() const { return start_; }
  int End() const { return end_; }
  int HitCount() const { return count_; }
  int PageSize() const { return size_; }
  // The own scroll bar is shown only when the hits do not fit one page.
  bool ScrollBarShown() const { return size_ < count_; }
  // A page of another size from the same first hit; a last page that would come out short starts earlier.
  void SetPageSize(int pageSize);

  void PageUp();
  void PageDown();
  void Home();
  void ToEnd();
  // Up and Down from row `row` of the page: the page moves one hit when the selection would leave it.
  Move Up(int row);
  Move Down(int row);
  // The scroll bar's line moves, and its thumb let go at `position` (0 to N).
  void LineUp();
  void LineDown();
  void Thumb(int position);

 private:
  int count_, size_;
  int start_ = 0, end_ = 0;
};

inline constexpr const char* kMmStartReached = "Start of search results reached.";
inline constexpr const char* kMmAdvancedOnly = "To view this feature, Please select Advanced Search option";
inline constexpr const char* kMmRemedyNotFound = "Results for this Remedy not Found";
inline constexpr const char* kMmPageError = "Enable to open file. Please try again.";

// The positions of the rows whose remedy begins with `text` (blanks trimmed, any case; empty: every row).
std::vector<std::size_t> FilterByRemedy(const std::vector<SearchResultEntry>& rows, std::string_view text);

// The title: the query with the count, or with the rows shown over the rows cached.
std::string MmResultTitle(const std::string& query, int shown, int total = -1);

// "MetMad\Compare\SymStat.html": `rows` as hits `first` to `last` (1-based, as the header shows them).
std::string BuildSymStatPage(const std::vector<SearchResultEntry>& rows, int first, int last, const std::string& query);

}  // namespace suite
