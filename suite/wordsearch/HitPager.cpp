/*
 * Moves a window of fifteen lines over a list of hits, using only the hit count, the exclusive end
 * of the page and the selected line. Reset must set the count first; every move then keeps the end
 * between 15 and the count when the hits exceed one page. Moves that change the page mostly go
 * through Show, while the line moves shift the end by one themselves.
 */
#include "suite/wordsearch/HitPager.h"

#include <algorithm>

namespace suite {

void HitPager::Reset(int count) {
  m_count = std::max(count, 0);
  m_end = std::min(m_count, kPageLines);
  m_selection = 0;
}

void HitPager::Select(int line) {
  const int lines = std::min(m_count, kPageLines);
  // With no hits the upper bound would be -1; the inner max keeps it at 0, as clamp needs a bound
  // not below the lower one.
  m_selection = std::clamp(line, 0, std::max(lines - 1, 0));
}

bool HitPager::Show(int end) {
  m_end = end;
  m_selection = 0;
  return true;
}

bool HitPager::PageHome() { return m_count > kPageLines && Show(kPageLines); }

bool HitPager::PageLast() {
  const bool rebuilt = m_count > kPageLines && Show(m_count);
  m_selection = std::max(std::min(m_count, kPageLines) - 1, 0);  // the last hit, as End selects in any list
  return rebuilt;
}

bool HitPager::PageUp() {
  if (m_count <= kPageLines) return false;
  // From end 40 this goes to 25; from 25 the next test goes to 15, so that the first page is
  // always a full one.
  if (m_end >= 2 * kPageLines) return Show(m_end - kPageLines);
  if (m_end > kPageLines) return Show(kPageLines);
  return false;
}

bool HitPager::PageDown() {
  if (m_count <= kPageLines) return false;
  // With 40 hits, end 15 goes to 30, and from there to 40 rather than 45: the last page is full
  // and overlaps the one before.
  if (m_end + kPageLines < m_count) return Show(m_end + kPageLines);
  return Show(m_count);
}

bool HitPager::LineUp() {
  if (m_selection > 0) {
    --m_selection;
    return false;
  }
  if (m_end <= kPageLines) return false;
  --m_end;
  return true;
}

bool HitPager::LineDown() {
  const int lines = std::min(m_count, kPageLines);
  if (m_selection + 1 < lines) {
    ++m_selection;
    return false;
  }
  if (m_count <= kPageLines || m_end >= m_count) return false;
  ++m_end;
  m_selection = kPageLines - 1;
  return true;
}

bool HitPager::PageToPosition(int position) {
  if (m_count <= kPageLines) return false;
  // m_end briefly holds the wanted page start, which PageDown turns into an end. With 40 hits,
  // position 10 gives end 25; position 30 is cut to 25 and gives end 40.
  m_end = position + kPageLines > m_count ? m_count - kPageLines : std::max(position, 0);
  return PageDown();
}

}  // namespace suite
