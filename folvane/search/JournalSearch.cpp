/*
 * Carries a journal query from the typed line to a search request, and works out the paging of the
 * word list. The line is cut and its blanks evened out before the query is prepared; a prepared
 * query is then joined with books and grade. For paging, a key first becomes a move, and the move
 * then gives the new first record.
 */
#include "folvane/search/JournalSearch.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace folvane {

std::string GradeWord(int index) {
  if (index <= 0 || index >= int(kGrades.size())) return {};
  return kGrades[std::size_t(index)].word;
}

std::string ReadQueryLine(std::string_view text) {
  // The cut comes first, so blanks dropped below still count towards the limit.
  text = text.substr(0, std::min(text.size(), kMaxQueryChars));
  std::string line;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  // Runs are already one blank, so removing a single one is enough.
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

suite::MmPrepareResult PrepareJournalSearch(const JournalQuery& query, const suite::WordList& index,
                                              const suite::MmWordSources& sources) {
  const suite::MmPrepareOptions options{kJournalWords, true};
  suite::MmPrepareResult result =
      suite::PrepareMmSearch(ReadQueryLine(query.line), query.classes, index, sources, query.picks, options);
  // Only the query's line text is replaced; its words still come from the parsed line.
  if (result.query && !query.typedLine.empty()) result.query->queryLine = ReadQueryLine(query.typedLine);
  return result;
}

suite::MmSearchRequest MakeJournalRequest(const suite::MmPreparedQuery& query,
                                            const suite::MmBookListResult& books, bool quick, std::string grade) {
  suite::MmBookListResult files = books;
  // Shortens the names in the copy; the caller's list stays whole.
  for (std::string& name : files.names) name.resize(std::min(name.size(), kMaxBookFileChars));
  suite::MmSearchRequest request = suite::MakeMmSearchRequest(query, files, quick, {});
  request.grade = std::move(grade);
  return request;
}

bool BeginsWithIndexLetter(std::string_view typed) {
  if (typed.empty()) return false;
  const char c = platform::AsciiLower(typed.front());
  return c >= 'a' && c <= 'z';
}

int MoveWordPage(WordPageMove move, int first, int records) {
  // First record of the last full page: 55 for 100 records, 0 for 45 or fewer.
  const int last = std::max(0, records - kWordPage);
  switch (move) {
    case WordPageMove::LineBack: return std::max(0, first - kWordLine);
    case WordPageMove::PageBack: return std::max(0, first - kWordPage);
    // With 100 records, 50 moves to 55, not 65; a first record already past the last page stays
    // put instead of jumping back.
    case WordPageMove::LineForward: return std::clamp(first + kWordLine, 0, std::max(first, last));
    case WordPageMove::PageForward: return std::clamp(first + kWordPage, 0, std::max(first, last));
    case WordPageMove::Home: return 0;
    case WordPageMove::End: return last;
  }
  return first;
}

std::optional<WordPageMove> KeyPageMove(WordListKey key, int selected) {
  switch (key) {
    case WordListKey::Left:
      if (selected >= 2 && selected <= 16) return WordPageMove::LineBack;
      break;
    case WordListKey::Up:
      // No selection (-1) passes this test too, so Up then pages back.
      if (selected <= 1) return WordPageMove::LineBack;
      break;
    case WordListKey::Right:
      if (selected >= 30 && selected <= 44) return WordPageMove::LineForward;
      break;
    case WordListKey::Down:
      if (selected == 44) return WordPageMove::LineForward;
      break;
    case WordListKey::PageUp: return WordPageMove::PageBack;
    case WordListKey::PageDown:
      if (selected <= 29 || selected >= 44) return WordPageMove::PageForward;
      break;
    case WordListKey::Home: return WordPageMove::Home;
    case WordListKey::End: return WordPageMove::End;
  }
  return std::nullopt;
}

}  // namespace folvane
