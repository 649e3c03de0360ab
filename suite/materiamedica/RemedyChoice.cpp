/*
 * Picks books out of the catalogue, turns a book into a list of remedy lines and narrows such a
 * list by property records. FindBookTopicRange converts a book code into a half-open span of topic
 * numbers, and AddBookRemedies walks that span of the ordered topic table for both BookRemedies
 * and KindRemedies. FilterRemedies works on a finished list and gets its record lookup and its
 * test as callbacks; PropertyFilter::Passes can serve as that test. Nothing is kept between calls.
 * The book pointers handed out point into the caller's catalogue, so they hold only while that
 * vector is neither changed nor destroyed.
 */
#include "suite/materiamedica/RemedyChoice.h"

#include <algorithm>
#include <unordered_set>

#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kCatalogueEntriesForDefault = 7;
constexpr std::size_t kMaxKeynoteNameChars = 50;
// These are zero-based positions in a property record, read by PropertyFilter::Passes.
constexpr std::size_t kKingdomField = 2;
constexpr std::size_t kBasicPropertiesField = 3;

bool IsMatMedBook(const MatMedBookInfo& book) { return platform::EqualsNoCase(book.kind, kMatMedBookKind); }

// Only blanks at the end go; leading ones stay. A text of nothing but blanks has no last kept
// character and becomes empty.
std::string TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

const MatMedBookInfo* DefaultMatMedBook(const std::vector<MatMedBookInfo>& catalogue) {
  // The smaller of the two sizes keeps the search end inside a short catalogue: with three entries
  // only those three are looked at.
  const std::size_t count = std::min(catalogue.size(), kCatalogueEntriesForDefault);
  const auto book = std::find_if(catalogue.begin(), catalogue.begin() + std::ptrdiff_t(count), IsMatMedBook);
  return book == catalogue.begin() + std::ptrdiff_t(count) ? nullptr : &*book;
}

const MatMedBookInfo* MatMedBookByTitle(const std::vector<MatMedBookInfo>& catalogue, std::string_view title,
                                        std::string_view kind) {
  const auto book = std::find_if(catalogue.begin(), catalogue.end(), [&](const MatMedBookInfo& b) {
    return platform::EqualsNoCase(b.kind, kind) && platform::EqualsNoCase(b.title, title);
  });
  return book == catalogue.end() ? nullptr : &*book;
}

const MatMedBookInfo* FirstBookOfKind(const std::vector<MatMedBookInfo>& catalogue, std::string_view kind) {
  const auto book = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const MatMedBookInfo& b) { return platform::EqualsNoCase(b.kind, kind); });
  return book == catalogue.end() ? nullptr : &*book;
}

std::optional<BookTopicRange> FindBookTopicRange(const std::vector<MatMedBookName>& books, std::string_view code) {
  // The start comes from the preceding list entry, so the list must be in ascending order of last
  // topic. With last topics 40 and 75, the first book gets [1, 41) and the second [41, 76).
  for (std::size_t i = 0; i < books.size(); ++i)
    if (platform::EqualsNoCase(books[i].name, code))
      return BookTopicRange{(i ? books[i - 1].lastTopic : 0) + 1, books[i].lastTopic + 1};
  return std::nullopt;
}

namespace {

// The lines of remedies, each title once whatever its letter case: the first line of a title is kept.
class DistinctTitles {
 public:
  void Add(RemedyTopicLine line) {
    // The set holds the lower-case key while the kept line retains its own spelling. The key is
    // copied before the line is moved, and insert reports true only for a title not met before.
    if (seen_.insert(platform::AsciiLowerCopy(line.title)).second) lines_.push_back(std::move(line));
  }
  // This empties the lines but not the set of seen titles, so it has to be the last call on a
  // collector.
  std::vector<RemedyTopicLine> Take() { return std::move(lines_); }

 private:
  std::vector<RemedyTopicLine> lines_;
  std::unordered_set<std::string> seen_;
};

void AddBookRemedies(DistinctTitles& lines, const MatMedTables& tables, std::string_view code, BookTopicRange range) {
  // Starting at lower_bound allows gaps in the topic numbers. The code is still compared for each
  // topic, so one inside the range that belongs to another book is passed over.
  for (auto it = tables.topics.lower_bound(range.first); it != tables.topics.end() && it->first < range.end; ++it)
    if (platform::EqualsNoCase(it->second.book, code)) lines.Add({it->second.topic, it->second.number});
}

}  // namespace

std::vector<RemedyTopicLine> BookRemedies(const MatMedTables& tables, std::string_view code, BookTopicRange range) {
  DistinctTitles lines;
  AddBookRemedies(lines, tables, code, range);
  return lines.Take();
}

std::vector<std::string> BooksHoldingRemedy(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                            std::string_view title, std::string_view kind) {
  std::vector<std::string> codes;
  // The first pass gathers each book code once, in topic-number order, and that order decides the
  // order of the result. Title and code are compared exactly here; only the kind ignores case.
  for (const auto& [number, topic] : tables.topics)
    if (topic.topic == title && std::find(codes.begin(), codes.end(), topic.book) == codes.end())
      codes.push_back(topic.book);
  std::vector<std::string> titles;
  for (const std::string& code : codes)
    for (const MatMedBookInfo& book : catalogue)
      if (platform::EqualsNoCase(book.kind, kind) && book.code == code) titles.push_back(book.title);
  return titles;
}

std::vector<const MatMedBookInfo*> BooksOfKind(const std::vector<MatMedBookInfo>& catalogue,
                                               const MatMedTables& tables, std::string_view kind) {
  std::vector<const MatMedBookInfo*> books;
  // A book whose code has no topic range is dropped here, and KindRemedies relies on that. Of
  // several entries with one title, the first in the catalogue stands for all.
  for (const MatMedBookInfo& book : catalogue)
    if (platform::EqualsNoCase(book.kind, kind) && FindBookTopicRange(tables.books, book.code) &&
        std::none_of(books.begin(), books.end(),
                     [&](const MatMedBookInfo* b) { return platform::EqualsNoCase(b->title, book.title); }))
      books.push_back(&book);
  return books;
}

std::vector<RemedyTopicLine> KindRemedies(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                          std::string_view kind) {
  // One collector serves all the books, so a title found in two of them appears once, with the
  // remedy number from the earlier book.
  DistinctTitles lines;
  // The range is dereferenced without a test because BooksOfKind lists only books for which the
  // same lookup succeeded.
  for (const MatMedBookInfo* book : BooksOfKind(catalogue, tables, kind))
    AddBookRemedies(lines, tables, book->code, *FindBookTopicRange(tables.books, book->code));
  return lines.Take();
}

std::string RemediesCaption(std::string_view prefix, std::size_t count) {
  return std::string(prefix) + " [" + std::to_string(count) + "]";
}

std::string KeynoteRemedyName(std::string_view line) {
  // Without a "(" the search yields npos, and the minimum then keeps the whole line. "Aconite
  // (Acon.)" is cut to "Aconite " and trimmed to "Aconite"; the length limit applies after
  // trimming, so outer blanks do not use it up.
  line = line.substr(0, std::min(line.find('('), line.size()));
  return platform::Trim(line, " ").substr(0, kMaxKeynoteNameChars);
}

std::vector<RemedyTopicLine> FilterRemedies(const std::vector<RemedyTopicLine>& set,
                                            const std::function<std::optional<DrugPropertyFields>(int remedy)>& record,
                                            const std::function<bool(const DrugPropertyFields&)>& passes) {
  std::vector<RemedyTopicLine> kept;
  // The order of the set is kept. The lookup result is tested before the predicate runs, so the
  // predicate is never handed a missing record.
  for (const RemedyTopicLine& line : set)
    if (const std::optional<DrugPropertyFields> r = record(line.remedy); r && passes(*r)) kept.push_back(line);
  return kept;
}

bool PropertyFilter::Passes(const DrugPropertyFields& record) const {
  // The two tests search in opposite directions: the filter's kingdom text must contain the
  // record's kingdom, while the record's basic properties must contain each filter word. Both are
  // case-sensitive substring searches, and an empty property list lets every record through the
  // second.
  if (!kingdoms.empty() && kingdoms.find(record[kKingdomField]) == std::string::npos) return false;
  const std::string& basic = record[kBasicPropertiesField];
  return std::all_of(properties.begin(), properties.end(),
                     [&](const std::string& p) { return basic.find(p) != std::string::npos; });
}

PropertyFilter MakePropertyFilter(std::string_view propertyNames, std::string_view kingdomText) {
  PropertyFilter filter{{}, std::string(kingdomText)};
  // An item counts only once its comma is found, so "Chilly ,Thirsty," gives "Chilly" and
  // "Thirsty", while "Chilly,Thirsty" gives "Chilly" alone.
  for (std::size_t comma = propertyNames.find(','); comma != std::string_view::npos; comma = propertyNames.find(',')) {
    filter.properties.push_back(TrimRight(propertyNames.substr(0, comma)));
    propertyNames.remove_prefix(comma + 1);
  }
  return filter;
}

bool KingdomFilterOffered(KingdomFilter inForce, KingdomFilter filter) {
  return inForce == KingdomFilter::none || inForce == filter;
}

std::string_view KingdomName(KingdomFilter filter) {
  switch (filter) {
    case KingdomFilter::plant: return "Plant";
    case KingdomFilter::animal: return "Animal";
    case KingdomFilter::mineral: return "Mineral";
    case KingdomFilter::none: break;
  }
  // The value none ends up here and yields an empty name.
  return {};
}

}  // namespace suite
