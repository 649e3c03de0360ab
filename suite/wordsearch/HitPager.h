#pragma once
// The window of at most fifteen hits that the search results list shows, and the seven ways of moving it.
// N hits; the page end E is the index after the last hit listed (with N <= 15, E = N and every hit is
// listed); the selection s is the selected line. Each operation tells whether the list must be rebuilt.
namespace suite {

class HitPager {
 public:
  static constexpr int kPageLines = 15;

  // The first page of `count` hits, line 0 selected.
  void Reset(int count);

  int Count() const { return m_count; }
  int PageEnd() const { return m_end; }
  int Selection() const { return m_selection; }
  // The first hit listed, and the hit of the selected line.
  int PageStart() const { return m_count > kPageLines ? m_end - kPageLines : 0; }
  int SelectedHit() const { return PageStart() + m_selection; }
  // The selected line changed by the user (clicking), kept within the page.
  void Select(int line);

  bool PageHome();
  bool PageLast();  // the operation "PageEnd": the last page, its last line selected
  bool PageUp();
  bool PageDown();
  bool LineUp();
  bool LineDown();
  bool PageToPosition(int position);

 private:
  bool Show(int end);  // the page ending at `end` (E = end), line 0 selected; true

  int m_count = 0;
  int m_end = 0;
  int m_selection = 0;
};

}  // namespace suite
