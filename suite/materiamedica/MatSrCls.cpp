/*
 * Runs word searches over the materia medica books and turns the postings found back into readable
 * text. Each word looked up leaves one cursor per book column in its row; the reading methods move
 * these cursors through a window of topic numbers and append the decoded postings to the row, the
 * combiners join two rows into a third, and AddResults turns a row into hits. Window and cursors
 * are state shared by these steps, so each round continues where the last one stopped. Reading a
 * hit back goes from its posting to a line offset in the .ndx file and from there to the scrambled
 * text in the .mat file.
 */
#include "suite/materiamedica/MatSrCls.h"

#include <algorithm>

#include "suite/materiamedica/MatWords.h"
#include "suite/materiamedica/TopicCipher.h"
#include "suite/repertory/WordIndexFormat.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// A run's count has 16 bits, so a full run of 65535 postings taken in one window needs nine reads:
// eight of 8000 and one of 1535.
constexpr std::size_t kReadChunk = 8000;  // postings read at once
constexpr std::size_t kMaxTitleChars = 99;
constexpr std::size_t kPlaceTitleChars = 24;
constexpr std::size_t kPlaceBookChars = 9;
constexpr std::size_t kMaxSectionChars = 98;
constexpr std::size_t kMaxBookNameChars = 20;

MatPosting DecodePosting(const std::uint8_t* p) {
  // Low byte first: the bytes 0x34 0x12 give 0x1234 on a machine of either byte order.
  auto u16 = [&](int at) { return std::uint16_t(p[at] | (p[at + 1] << 8)); };
  return MatPosting{u16(0), u16(2), u16(4), p[6]};
}

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

// For a string of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string_view WithoutTrailingBlanks(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

}  // namespace

// Members are initialised in declaration order. setup_ must stay declared first, because index_
// and bookFiles_ are built from the values it has taken over.
CMatSrCls::CMatSrCls(MatSearchSetup setup)
    : setup_(std::move(setup)),
      index_(MatWordIndex::Load(setup_.folder, setup_.recordSize)),
      bookFiles_(setup_.folder),
      rows_(kRows) {
  // What the search asks of a posting's topic, by topic number (postings hold 16-bit topic numbers).
  for (const auto& [number, topic] : setup_.tables.topics) {
    // A posting cannot hold a number outside this range, and the check also limits the table to
    // 65536 bytes.
    if (number < 0 || number > 0xFFFF) continue;
    // The table grows but is not cut, so the topics may come in any order. Gaps are filled with 0,
    // neither chosen nor titled.
    if (topicFacts_.size() <= std::size_t(number)) topicFacts_.resize(std::size_t(number) + 1, 0);
    // Titles are compared here, once per topic, so that Takes needs one array access per posting
    // instead of a map search and string comparisons.
    topicFacts_[std::size_t(number)] =
        std::uint8_t((topic.chosen ? kTopicChosen : 0) | (HasFilteredTitle(topic) ? kTopicTitled : 0));
  }
}

EngineMessages CMatSrCls::TakeMessages() {
  // The hit readers may report from two threads. Handing the list over and emptying it under one
  // lock means that no message is lost or shown twice.
  std::lock_guard lock(messageMutex_);
  return std::exchange(messages_, {});
}

void CMatSrCls::Report(std::string text, std::string caption) {
  std::lock_guard lock(messageMutex_);
  messages_.push_back({std::move(text), std::move(caption)});
}

void CMatSrCls::ResetResults() {
  hits_.clear();
  // Cleared together with the hits, or CountHitRemedies would still count remedies of the previous
  // query.
  remedyHits_.clear();
}

void CMatSrCls::ClearWordLists() {
  // Drops the cursors alone. Entries stay until ReadPostings cuts them to its count or another
  // step replaces them.
  for (WordRow& row : rows_) row.runs.clear();
}

int CMatSrCls::LookupWord(int row, std::string_view word) {
  windowLow_ = windowHigh_ = windowBase_ = windowLast_ = 0;
  if (!ValidRow(row)) return 0;
  const WordList& words = index_->Words();
  auto record = words.FindWord(word);
  if (!record) return 0;
  WordRow& r = RowAt(row);
  // Taking the larger size keeps the cursors of words looked up earlier into the same row.
  r.runs.resize(std::max(r.runs.size(), std::size_t(words.Columns())));
  // The word gets a cursor in every column, also for a book without it; ReadRun then meets
  // kNoPostings and treats the run as empty.
  for (int k = 0; k < words.Columns(); ++k) r.runs[std::size_t(k)].push_back(Cursor{words.RunOffset(*record, k)});
  return 1;
}

int CMatSrCls::FindWordPostings(std::string_view word, int filter, int row, int& count, std::string_view postingFile,
                                int column) {
  if (!ValidRow(row)) return 1;
  RowAt(row).word = Cut(word, kRowWordChars);
  // The result is the reverse of ReadPostings: 0 means that the row holds postings, 1 that it is
  // empty or the row number is invalid.
  return ReadPostings(row, filter, count, postingFile, column) == 0 ? 1 : 0;
}

int CMatSrCls::ReadPostings(int row, int filter, int& count, std::string_view postingFile, int column) {
  if (!ValidRow(row)) return 0;
  SetBookWindow(postingFile);
  WordRow& r = RowAt(row);
  // Going in, count says how many of the old entries to keep; coming out, it is the new total.
  // With 12 entries and a count of 5, the first 5 stay and the new postings join them; 0 starts
  // the row afresh.
  r.entries.resize(std::size_t(std::clamp(count, 0, int(r.entries.size()))));
  count = ReadWindow(row, filter, postingFile, column, true);
  return count;
}

void CMatSrCls::NextTopicWindow() {
  // To be called once per round, before any row is read, since all rows share the window. With
  // base 100 and last topic 309 the first window is 100 to 120 and the next 121 to 145; after nine
  // steps the upper end is 345. The extra 5 makes up for the integer division: without it the
  // ninth step would end at 300 and topics 301 to 309 would be missed.
  windowLow_ = windowHigh_ + 1;
  windowHigh_ = windowHigh_ + (windowLast_ - windowBase_) / 10 + 5;
}

int CMatSrCls::ReadPostingsNextWindow(int row, int filter, std::string_view postingFile, int column) {
  if (!ValidRow(row)) return 0;
  // Nothing of the previous window is kept: its entries must have been combined and added to the
  // hits by now.
  RowAt(row).entries.clear();
  return ReadWindow(row, filter, postingFile, column, false);
}

// The window of the book that `postingFile` names: its own name, else the first book whose name begins with
// the file's stem.
void CMatSrCls::SetBookWindow(std::string_view postingFile) {
  std::string_view stem = postingFile.substr(0, postingFile.find('.'));
  const auto& books = setup_.tables.books;
  auto found = std::find_if(books.begin(), books.end(),
                            [&](const MatMedBookName& b) { return platform::EqualsNoCase(b.name, stem); });
  if (found == books.end())
    found = std::find_if(books.begin(), books.end(),
                         [&](const MatMedBookName& b) { return platform::StartsWithNoCase(b.name, stem); });
  if (found == books.end()) return;
  // Topic numbers run on from book to book, so a book begins after the last topic of the one
  // before it. This needs the book table in topic order.
  windowBase_ = found == books.begin() ? 0 : std::prev(found)->lastTopic;
  windowLast_ = found->lastTopic;
  windowLow_ = windowBase_;
  windowHigh_ = windowBase_ + (windowLast_ - windowBase_) / 10;
}

// Appends the postings of the row's cursors of `column` inside the window: from the start of each run for the
// first window, else from where each cursor stopped.
int CMatSrCls::ReadWindow(int row, int filter, std::string_view postingFile, int column, bool firstWindow) {
  WordRow& r = RowAt(row);
  const platform::FileReader* file = index_->PostingFile(postingFile);
  if (!file) {
    Report(kMatFileOpenError, (setup_.folder / std::string(postingFile)).string());
    return int(r.entries.size());
  }
  // A column outside the row's runs, as in a row into which no word was looked up, adds nothing
  // and is not an error.
  if (column >= 0 && std::size_t(column) < r.runs.size()) {
    for (Cursor& cursor : r.runs[std::size_t(column)]) {
      // Starting over makes the first window repeatable: the same book can be read again without
      // looking the words up again.
      if (firstWindow) cursor.started = false;
      if (!firstWindow && !cursor.started) continue;
      try {
        ReadRun(cursor, *file, filter, r.entries);
      } catch (const platform::FormatError&) {
        // started remains true, so with nothing left the later windows skip this run and the
        // message is not repeated for each of them. Postings taken before the failure stay in the
        // row.
        cursor.left = 0;
        Report(kMatIndexError, file->Path().string());
      }
    }
  }
  // Each cursor appends its own postings after those of the cursor before it, so a row of several
  // words can be out of order. SetRow depends on this order for its cheap merge.
  if (!std::is_sorted(r.entries.begin(), r.entries.end(), CompareMatPostings))
    std::stable_sort(r.entries.begin(), r.entries.end(), CompareMatPostings);
  return int(r.entries.size());
}

// Takes the run's postings in order up to the first one outside the window, where the cursor then stops. A run
// whose postings reach past the end of the file is refused whole.
void CMatSrCls::ReadRun(Cursor& cursor, const platform::FileReader& file, int filter, std::vector<MatPosting>& out) {
  if (!cursor.started) {
    cursor.started = true;
    // The cursor already counts as started and has nothing left, so later windows pass over it
    // too.
    if (cursor.run == kNoPostings) return;
    platform::Bytes head = file.ReadAt(cursor.run, 2);
    cursor.left = std::uint32_t(head[0] | (head[1] << 8));
    // The postings follow directly after the two bytes of the count.
    cursor.next = std::uint64_t(cursor.run) + 2;
    if (cursor.next + std::uint64_t(cursor.left) * kMatPostingSize > file.Size())
      throw platform::FormatError("a posting run reaches past the end of " + file.Path().string());
  }
  platform::Bytes& chunk = runBytes_;
  while (cursor.left > 0) {
    std::size_t n = std::min<std::size_t>(cursor.left, kReadChunk);
    chunk.resize(n * kMatPostingSize);
    file.ReadAt(cursor.next, chunk);
    for (std::size_t k = 0; k < n; ++k) {
      MatPosting p = DecodePosting(chunk.data() + k * kMatPostingSize);
      // Returns before next and left move, so the posting that ended this window is the first one
      // read in the next. With the window 100 to 120 and topics 101, 118, 123, the cursor stops on
      // 123 and the window 121 to 145 takes it. This relies on runs being in topic order.
      if (p.topic < windowLow_ || p.topic > windowHigh_) return;
      if (Takes(p.topic, filter)) out.push_back(p);
      // Moves on also when the filter refused the posting; otherwise the next window would start
      // from the wrong place.
      cursor.next += kMatPostingSize;
      --cursor.left;
    }
  }
}

const MatMedTopic* CMatSrCls::TopicOf(int topic) const {
  auto it = setup_.tables.topics.find(topic);
  return it == setup_.tables.topics.end() ? nullptr : &it->second;
}

// Filter 0 takes only topics marked for search; a remedy filter takes only topics of those titles.
bool CMatSrCls::Takes(int topic, int filter) const {
  // A topic number beyond the table has no facts: filter 0 refuses it, and so does any remedy
  // filter.
  const std::uint8_t facts = std::size_t(topic) < topicFacts_.size() ? topicFacts_[std::size_t(topic)] : 0;
  if (filter == 0 && !(facts & kTopicChosen)) return false;
  if (setup_.remedyFilter.empty()) return true;
  return facts & kTopicTitled;
}

bool CMatSrCls::HasFilteredTitle(const MatMedTopic& t) const {
  // Titles of the topic list keep the blank before their " - " suffix.
  std::string_view title = WithoutTrailingBlanks(t.topic);
  return std::any_of(setup_.remedyFilter.begin(), setup_.remedyFilter.end(), [&](const std::string& name) {
    return platform::EqualsNoCase(WithoutTrailingBlanks(name), title);
  });
}

int CMatSrCls::CopyToWorkRow(int row, int start) {
  if (!ValidRow(row)) return int(RowAt(kWorkRow).entries.size());
  if (row == kWorkRow) {  // the row must be copied before it is cut to `start`
    // SetRow shortens the destination before it reads `added`, so the two must not be the same
    // vector.
    std::vector<MatPosting> copy = RowAt(row).entries;
    SetRow(kWorkRow, start, copy, RowAt(row).word);
  } else {
    SetRow(kWorkRow, start, RowAt(row).entries, RowAt(row).word);
  }
  return int(RowAt(kWorkRow).entries.size());
}

void CMatSrCls::SetRow(int dest, int start, const std::vector<MatPosting>& added, const std::string& word) {
  auto& entries = RowAt(dest).entries;
  // `start` is the number of entries the destination keeps; 0 replaces the row, and a value beyond
  // its size keeps everything.
  entries.resize(std::size_t(std::clamp(start, 0, int(entries.size()))));
  const auto middle = std::ptrdiff_t(entries.size());
  entries.insert(entries.end(), added.begin(), added.end());
  if (!std::is_sorted(entries.begin(), entries.end(), CompareMatPostings)) {
    // When the kept and the added part are each in order, one merge is enough, and among equal
    // entries the kept ones come first.
    if (std::is_sorted(entries.begin(), entries.begin() + middle, CompareMatPostings) &&
        std::is_sorted(entries.begin() + middle, entries.end(), CompareMatPostings))
      std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end(), CompareMatPostings);
    else
      std::stable_sort(entries.begin(), entries.end(), CompareMatPostings);
  }
  RowAt(dest).word = word;
}

int CMatSrCls::Combine(int left, int right, int start, int dest, MatOperator op, int within) {
  if (!ValidRow(left) || !ValidRow(right) || !ValidRow(dest)) return 0;
  // The result is built in a vector of its own before the destination is touched, so `dest` may be
  // the same row as `left` or `right`.
  std::vector<MatPosting> added = CombineMatRows(RowAt(left).entries, RowAt(right).entries, op, within);
  // The result carries the left row's word. Through a chain of combinations the leftmost word is
  // thus the one that AddResults stores as the hit word.
  std::string word = RowAt(left).word;
  SetRow(dest, start, added, word);
  return int(RowAt(dest).entries.size());
}

int CMatSrCls::AdjacentRows(int l, int r, int start, int dest) {
  return Combine(l, r, start, dest, MatOperator::Adjacent);
}
int CMatSrCls::WithinWordsRows(int l, int r, int start, int dest, int within) {
  return Combine(l, r, start, dest, MatOperator::Within, within);
}
int CMatSrCls::SameLineRows(int l, int r, int start, int dest) {
  return Combine(l, r, start, dest, MatOperator::SameLine);
}
int CMatSrCls::SameParaRows(int l, int r, int start, int dest) {
  return Combine(l, r, start, dest, MatOperator::SamePara);
}
int CMatSrCls::SameSectionRows(int l, int r, int start, int dest) {
  return Combine(l, r, start, dest, MatOperator::SameSection);
}
int CMatSrCls::SameRemedyRows(int l, int r, int start, int dest) {
  return Combine(l, r, start, dest, MatOperator::SameRemedy);
}

int CMatSrCls::AddResults(int row) {
  if (!ValidRow(row)) return HitCount();
  const MatPosting* last = nullptr;
  const MatMedTopic* topic = nullptr;  // of the last hit
  int* remedyHits = nullptr;           // its remedy's count
  for (const MatPosting& p : RowAt(row).entries) {
    // One hit per line: entries with topic and line (5,2), (5,2), (5,7), (6,1) give three hits.
    // The comparison covers neighbours within this call, so it needs a sorted row.
    if (last && last->topic == p.topic && last->line == p.line) continue;
    hits_.push_back(p);
    if (!last || last->topic != p.topic) {
      topic = TopicOf(p.topic);
      // The pointer stays valid while other remedies are added, because std::map does not move its
      // elements. A topic missing from the list still gives hits but counts for no remedy.
      remedyHits = topic ? &remedyHits_[topic->number] : nullptr;
    }
    if (remedyHits) ++*remedyHits;
    last = &p;
  }
  hitWord_ = RowAt(row).word;
  return HitCount();
}

int CMatSrCls::CountHitRemedies() const {
  // Topics that share a remedy number share one counter, so they count once here.
  return int(std::count_if(remedyHits_.begin(), remedyHits_.end(), [](const auto& r) { return r.second > 0; }));
}

// An invalid row throws std::out_of_range here, whereas the query steps answer it with a return
// value.
const std::vector<MatPosting>& CMatSrCls::Row(int row) const { return rows_.at(std::size_t(row)).entries; }
const std::string& CMatSrCls::RowWord(int row) const { return rows_.at(std::size_t(row)).word; }

int CMatSrCls::SearchMat(std::vector<std::string>& names, std::vector<int>& lastTopics) {
  names.clear();
  lastTopics.clear();
  const auto& books = setup_.tables.books;
  if (books.size() >= kMaxMatMedBooks) {
    // Both lists are already empty at this point, so no partial table goes out with the 0.
    Report("Error in SearchMat");
    return 0;
  }
  for (const MatMedBookName& b : books) {
    names.push_back(Cut(b.name, kMaxBookNameChars));
    lastTopics.push_back(b.lastTopic);
  }
  return int(books.size());
}

int CMatSrCls::DispWords(std::vector<std::string>& words, int mode, int from, int to) {
  words.clear();
  const WordList& list = index_->Words();
  const int n = int(std::min<std::size_t>(list.WordCount(), 0x7FFFFFFF));
  // Mode 0 shows the first page, mode 1 the records from `from` up to but not including `to`, any
  // other mode the last page. With 1000 words the last page starts at 955; with 30 words the start
  // of -15 is clamped to 0 and all 30 are shown.
  int first = mode == 0 ? 0 : mode == 1 ? from : n - kWordListPage;
  int count = mode == 1 ? to - from : kWordListPage;
  first = std::clamp(first, 0, n);
  count = std::clamp(count, 0, n - first);
  for (int r = first; r < first + count; ++r) {
    std::string w = list.WordAt(std::size_t(r));
    // The word is still listed, cut to length by ShownWord.
    if (w.size() > kMatWordChars) Report("Exceeds array memory in DispWords");
    words.push_back(ShownWord(std::move(w)));
  }
  return first;
}

std::string CMatSrCls::ShownWord(std::string word) {
  if (word.size() > kMatWordChars) word.resize(kMatWordChars);
  word = platform::AsciiLowerCopy(word);
  if (!word.empty()) word[0] = platform::AsciiUpper(word[0]);
  return word;
}

int CMatSrCls::FindPrefix(std::string_view text) const {
  auto at = index_->Words().FindPrefix(text);
  return at ? int(*at) : -1;
}

std::vector<std::string> CMatSrCls::PartialWords(std::string_view pattern) const {
  std::vector<std::string> found;
  const WordList& list = index_->Words();
  auto at = list.FindPrefix(pattern);
  if (!at) return found;
  std::size_t end = list.LetterRange(pattern[0]).second;
  for (std::size_t r = *at; r < end; ++r) {
    std::string w = list.WordAt(r);
    // Words with a common beginning stand together in the index, so the first one that differs
    // ends the search before the letter's range does.
    if (!platform::StartsWithNoCase(w, pattern)) break;
    found.push_back(std::move(w));
  }
  return found;
}

int CMatSrCls::SplitWords(std::string_view text, std::vector<std::string>& words, std::string_view sought, int& index) {
  // A word still open at the end of the text is left out, so an excerpt cut in mid-word yields no
  // fragment. `index` keeps the caller's value when no word matches.
  words = SplitMatWords(text, kMaxExcerptWords, false);
  for (std::size_t k = 0; k < words.size(); ++k)
    if (platform::EqualsNoCase(words[k], sought)) index = int(k);
  return int(words.size());
}

std::optional<std::uint32_t> CMatSrCls::NdxEntry(const platform::FileReader& ndx, std::uint64_t position) const {
  // An entry is four bytes, low byte first, and must lie wholly inside the file.
  if (position + 4 > ndx.Size()) return std::nullopt;
  platform::Bytes b = ndx.ReadAt(position, 4);
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

// Up to `length` bytes of the book text from `offset`, unscrambled; the text ends at the file's end or at a byte
// that unscrambles to zero.
std::string CMatSrCls::ReadBookText(const platform::FileReader& mat, std::uint32_t offset, std::size_t length) const {
  if (offset >= mat.Size()) return {};
  std::string text(std::size_t(std::min<std::uint64_t>(length, mat.Size() - offset)), '\0');
  mat.ReadAt(offset, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  text.resize(Decrypt(text));
  return text;
}

int CMatSrCls::ReadMatText(std::vector<std::string>& words, std::string& bookFile, std::string& title,
                           std::string& section, int i, int& unitByte, int& topicCache, int& wordIndex) {
  std::string sought = hitWord_;
  // SplitMatWords treats '*' as a delimiter, so no word of the text could equal a search word that
  // still held one.
  std::erase(sought, '*');
  words.clear();
  if (i < 0 || i >= HitCount()) return 0;
  const MatPosting& hit = hits_[std::size_t(i)];
  const MatMedTopic* topic = TopicOf(hit.topic);
  if (!topic) return -1;
  // The caller keeps topicCache together with bookFile and title between calls; the two strings
  // are filled again only when the topic changes.
  if (hit.topic != topicCache) {
    bookFile = Cut(topic->book, kMaxTitleChars);
    title = Cut(topic->topic, kMaxTitleChars);
    topicCache = hit.topic;
  }
  const platform::FileReader* ndx = bookFiles_.Get(topic->book + ".ndx");
  if (!ndx) {
    Report("Error Opening ndx File !", (setup_.folder / (topic->book + ".ndx")).string());
    return 0;
  }
  const platform::FileReader* mat = bookFiles_.Get(topic->book + ".mat");
  if (!mat) {
    Report("Error Opening mat File !", (setup_.folder / (topic->book + ".mat")).string());
    return 0;
  }
  auto lineOffset = NdxEntry(*ndx, topic->indexPosition + 4ull * hit.line);
  if (!lineOffset) {
    Report(kMatIndexError, ndx->Path().string());
    return 0;
  }
  // Set beforehand because SplitWords leaves the index alone when the search word does not occur.
  wordIndex = 0;
  const std::string text = ReadBookText(*mat, *lineOffset, kExcerptBytes);
  int count = SplitWords(text, words, sought, wordIndex);
  // The hit's own word is the posting's place in its line, whichever of the hit's word forms it is; the search
  // word's last occurrence (the fallback) may lie lines further on.
  if (const std::size_t own = hit.position; own < kMaxExcerptWords) {
    // If the excerpt ended before the hit's own word, the index found by SplitWords stands.
    if (own < words.size()) wordIndex = int(own);
  } else if (std::vector<std::string> longer = SplitMatWords(text, own + kMaxExcerptWords - 3, false);
             own < longer.size()) {
    // A word far into a long line: the words from three before it on.
    words.assign(longer.begin() + std::ptrdiff_t(own - 3), longer.end());
    // For place 75 the longer split stops at 132 words; those from 72 on make a full excerpt of
    // 60, with the hit's word at index 3.
    words.resize(std::min(words.size(), kMaxExcerptWords));
    wordIndex = 3;
    count = int(words.size());
  }

  // A hit outside any section (unit 0) has no section heading.
  section.clear();
  // The unit number indexes the same table as the line number, so it leads to the line where the
  // section begins.
  auto unitOffset = hit.unit ? NdxEntry(*ndx, topic->indexPosition + 4ull * hit.unit) : std::nullopt;
  if (unitOffset && *unitOffset > 0) {
    std::string head = ReadBookText(*mat, *unitOffset, kSectionBytes);
    // The heading is the text after '#' up to the line end. Without a '#' in the bytes read, the
    // section stays empty.
    if (std::size_t hash = head.find('#'); hash != std::string::npos) {
      std::string_view name = std::string_view(head).substr(hash + 1);
      section = Cut(name.substr(0, name.find_first_of("\r\n")), kMaxSectionChars);
    }
  }
  unitByte = hit.unit & 0xFF;
  return count;
}

int CMatSrCls::LocateHit(int i, MatHitPlace& place) {
  place = MatHitPlace{};
  if (hits_.empty()) return 0;
  // A negative number means the last hit and one past the end wraps round: with 10 hits, -1 gives
  // 9 and 12 gives 2. The number used is returned, but 0 also stands for failure; place.hitCount
  // tells them apart, being at least 1 after success and 0 otherwise.
  i = i < 0 ? HitCount() - 1 : i % HitCount();
  const MatPosting& hit = hits_[std::size_t(i)];
  place.topicNumber = hit.topic;
  const MatMedTopic* topic = TopicOf(hit.topic);
  if (!topic) {
    Report("File read error");
    return 0;
  }
  const std::string book = Cut(topic->book, kPlaceBookChars);
  place.title = Cut(topic->topic, kPlaceTitleChars);
  place.matFile = book + ".mat";
  place.bookFile = Cut(topic->book, kPlaceTitleChars);
  const platform::FileReader* ndx = bookFiles_.Get(book + ".ndx");
  const platform::FileReader* mat = bookFiles_.Get(place.matFile);
  if (!ndx || !mat) {
    Report(kMatFileOpenError, (setup_.folder / (ndx ? place.matFile : book + ".ndx")).string());
    return 0;
  }
  // The first entry of the topic's table is the offset of its first line, hence of the topic
  // itself.
  auto start = NdxEntry(*ndx, topic->indexPosition);
  auto line = NdxEntry(*ndx, topic->indexPosition + 4ull * hit.line);
  if (!start || !line) {
    Report("File read error");
    return 0;
  }
  place.topicStart = *start;
  place.lineOffset = *line;
  // The topic ends where the next topic of the same book starts, else with the book text.
  place.topicEnd = std::uint32_t(std::min<std::uint64_t>(mat->Size(), UINT32_MAX));
  // The next topic marks the end only if it belongs to the same book and its table lies further
  // on; an entry of 0 is ignored and the end of the book text stands.
  const MatMedTopic* next = TopicOf(hit.topic + 1);
  if (next && platform::EqualsNoCase(next->book, topic->book) && next->indexPosition > topic->indexPosition)
    if (auto end = NdxEntry(*ndx, next->indexPosition); end && *end != 0) place.topicEnd = *end;

  // Widens from the hit in both directions: for hits with topics 4, 7, 7, 7, 9 and i = 2, first
  // becomes 1 and last 3, which gives a count of 3.
  int first = i, last = i;
  while (first > 0 && hits_[std::size_t(first - 1)].topic == hit.topic) --first;
  while (last + 1 < HitCount() && hits_[std::size_t(last + 1)].topic == hit.topic) ++last;
  place.hitCount = last - first + 1;

  // Turns the running topic number into one within the book: if the book before ends at topic 120,
  // topic 123 becomes 3.
  int previousLast = 0;
  for (const MatMedBookName& b : setup_.tables.books) {
    if (platform::EqualsNoCase(b.name, topic->book)) break;
    previousLast = b.lastTopic;
  }
  place.topicNumber = hit.topic - previousLast;
  return i;
}

void CMatSrCls::GetHitTitle(std::string& text, int i) const {
  // An invalid hit number or an unlisted topic leaves the caller's text as it was.
  if (i < 0 || i >= HitCount()) return;
  if (const MatMedTopic* topic = TopicOf(hits_[std::size_t(i)].topic)) text = Cut(topic->topic, kMaxTitleChars);
}

std::optional<int> CMatSrCls::GetHitRemedy(int i) const {
  if (i < 0 || i >= HitCount()) return std::nullopt;
  const MatMedTopic* topic = TopicOf(hits_[std::size_t(i)].topic);
  return topic ? std::optional<int>(topic->number) : std::nullopt;
}

}  // namespace suite
