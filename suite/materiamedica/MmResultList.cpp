/*
 * Turns search hits into result rows, decides which of them a page shows, and writes rows out as
 * an HTML table or plain text. MmRowReader builds one row per hit number, while MmResultPager
 * works from the hit count alone and never touches the rows. The pager's window is [start_, end_),
 * with a page size of at least one; its moves shift both ends together.
 */
#include "suite/materiamedica/MmResultList.h"

#include <algorithm>

#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace suite {

MmResultLayout MmResultLayoutFor(int screenWidth) {
  MmResultLayout layout;
  auto widths = [&layout](int a, int b, int c, int d) {
    layout.widths[0] = a;
    layout.widths[1] = b;
    layout.widths[2] = c;
    layout.widths[3] = d;
  };
  auto place = [&layout](int width, int height) {
    layout.placed = true;
    layout.listX = 20;
    layout.listY = 30;
    layout.listWidth = width;
    layout.listHeight = height;
    layout.scrollX = 20 + width;
    layout.scrollWidth = 15;
  };
  // Only these exact widths are adjusted; others keep the defaults of MmResultLayout, and 640
  // changes the column widths alone.
  switch (screenWidth) {
    case 640: widths(330, 100, 100, 80); break;
    case 800:
      widths(400, 100, 160, 80);
      layout.excerptLimit = 100;
      place(750, 400);
      break;
    case 1024:
      widths(550, 100, 160, 90);
      layout.excerptLimit = 125;
      layout.pageSize = 32;
      place(920, 550);
      break;
    default: break;
  }
  return layout;
}

int MmPageRows(int viewHeight, int rowHeight, int pageSize) {
  // Guards the division below. Whole rows that fit can raise the page size but not lower it:
  // height 550 with rows of 16 gives 34 against a page size of 32, while height 400 keeps 32.
  if (rowHeight <= 0) return pageSize;
  return std::max(pageSize, viewHeight / rowHeight);
}

std::string MmExcerpt(const std::vector<std::string>& words, int found, int limit) {
  std::string excerpt = "... ";
  std::size_t taken = 0;
  // Starts three words before the hit, or at the first word when there are fewer. The limit counts
  // letters without blanks and is tested before a word is added, so at limit 100 with 98 taken, a
  // word of ten letters still goes in whole.
  for (std::size_t i = std::size_t(std::max(0, found - 3)); i < words.size() && int(taken) < limit; ++i) {
    excerpt += words[i] + " ";
    taken += words[i].size();
  }
  return excerpt + "... ";
}

SearchResultEntry MmRowReader::Read(int hit) {
  std::vector<std::string> words;
  std::string section;
  int unit = 0, found = 0;
  engine_.ReadMatText(words, book_, remedy_, section, hit, unit, topicCache_, found);
  // The topic is the section text up to its first carriage return, or all of it when there is
  // none.
  return {MmExcerpt(words, found, limit_), remedy_, section.substr(0, section.find('\r')), book_, hit};
}

// ---- Paging

MmResultPager::MmResultPager(int hitCount, int pageSize)
    : count_(std::max(0, hitCount)), size_(std::max(1, pageSize)), end_(std::min(count_, size_)) {}

void MmResultPager::SetPageSize(int pageSize) {
  size_ = std::max(1, pageSize);
  // Keeps the first row where possible but pulls it back to fill the page: 50 hits from row 40
  // with a new size of 20 start at 30.
  start_ = std::max(0, std::min(start_, count_ - size_));
  end_ = std::min(count_, start_ + size_);
}

void MmResultPager::PageUp() {
  if (start_ <= 0) return;
  // A step that would pass the top shows a full first page: from 5 with size 10 the window becomes
  // 0 to 10.
  if (start_ - size_ < 0) {
    start_ = 0;
    end_ = std::min(count_, size_);
  } else {
    end_ = start_;
    start_ -= size_;
  }
}

void MmResultPager::PageDown() {
  if (start_ + size_ == count_) return;
  // Steps a whole page only if a full page follows, otherwise aligns with the end. With 25 hits
  // and size 10 the windows run 0-10, 10-20, 15-25.
  if (start_ + 2 * size_ <= count_) {
    start_ += size_;
    end_ = start_ + size_;
  } else {
    ToEnd();
  }
}

void MmResultPager::Home() {
  if (start_ <= 0) return;
  start_ = 0;
  end_ = std::min(count_, size_);
}

void MmResultPager::ToEnd() {
  start_ = std::max(0, count_ - size_);
  end_ = count_;
}

MmResultPager::Move MmResultPager::Up(int row) {
  if (row > 0) return Move::Selection;
  if (start_ == 0) return Move::AtStart;
  LineUp();
  return Move::Page;
}

MmResultPager::Move MmResultPager::Down(int row) {
  const bool fullPage = end_ - start_ == size_;
  // The page scrolls only from the bottom row of a full page; elsewhere the caller just moves the
  // selection.
  if (!fullPage || row < size_ - 1) return Move::Selection;
  ++start_;
  end_ = std::min(start_ + size_, count_);
  return Move::Page;
}

void MmResultPager::LineUp() {
  if (start_ <= 0) return;
  --start_;
  end_ = std::min(start_ + size_, count_);
}

void MmResultPager::LineDown() {
  if (start_ + size_ >= count_) return;
  ++start_;
  end_ = std::min(start_ + size_, count_);
}

void MmResultPager::Thumb(int position) {
  if (position <= 0) return Home();
  if (position >= count_) return ToEnd();
  // Set one page early so that PageDown lands on `position` and handles the end of the list. With
  // 100 hits and size 10, position 40 gives 40-50 and 95 gives 90-100. For a position below the
  // page size start_ is negative until PageDown corrects it.
  start_ = position - size_;
  PageDown();
}

// ---- Filter, title and the printed page

std::vector<std::size_t> FilterByRemedy(const std::vector<SearchResultEntry>& rows, std::string_view text) {
  // The result holds indexes into `rows`, so it is valid only while that list keeps its order.
  const std::string wanted = platform::Trim(text, " ");
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (platform::StartsWithNoCase(rows[i].remedy, wanted)) shown.push_back(i);
  return shown;
}

std::string MmResultTitle(const std::string& query, int shown, int total) {
  // A negative total leaves out the second number: "fever (12)" instead of "fever (12/40)".
  return query + " (" + std::to_string(shown) + (total < 0 ? "" : "/" + std::to_string(total)) + ")";
}

std::string BuildSymStatPage(const std::vector<SearchResultEntry>& rows, int first, int last,
                             const std::string& query) {
  using platform::EscapeHtml;
  std::string page =
      "<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Materia Medica Search Results</title></head><body>"
      "<table border=1 cellpadding=1 cellspacing=2bordercolor= black width=100%height=64>";
  // `first` and `last` are only printed; every row passed in is written, so the caller must pass
  // just that stretch.
  page += "<tr><td width= 100% colspan = 4 align= center bgcolor=#C0C0C0 height= 7><b>MatMed Search Results From " +
          std::to_string(first) + " To " + std::to_string(last) + " of " + EscapeHtml(query) + "</b></td></tr>";
  page +=
      "<tr><td width= 54% align= center bgcolor=#C0C0C0 height= 7><b>Instances of Search Word(s)</b></td>"
      "<td width= 14% align= center  bgcolor= #C0C0C0  height= 7 ><b>Remedy</b></td>"
      "<td width= 20% align= center bgcolor=#C0C0C0 height=7><b>Topic</b></td>"
      "<td width=15% align=center bgcolor=#C0C0C0 height=7><b>Book</b></td></tr>";
  for (const SearchResultEntry& row : rows) {
    // Row texts are escaped so that characters such as '<' cannot break the table.
    page += "<tr><td width= 54% height= 16 valign= top ><font color= #800040>" + EscapeHtml(row.excerpt) +
            "</font> </td><td width= 14% align= center height= 16 valign= top ><font color= #800040>" +
            EscapeHtml(row.remedy) + "</font> </td><td width= 20% height= 16 valign= top ><font color= #800040>" +
            (row.topic.empty() ? std::string("     ") : EscapeHtml(row.topic)) +
            "</font> </td><td width= 15% height= 16 valign= top ><font color= #800040>" + EscapeHtml(row.book) +
            "</font> </td></tr>";
  }
  return page + "</table> </body> </html>";
}

std::string MmResultsText(const std::vector<SearchResultEntry>& rows) {
  const std::string gap = "::" + std::string(15, ' ');
  std::string text;
  for (const SearchResultEntry& row : rows)
    text += row.excerpt + gap + row.remedy + gap + row.topic + gap + row.book + "\n";
  return text;
}

}  // namespace suite
