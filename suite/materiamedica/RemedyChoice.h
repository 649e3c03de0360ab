#pragma once
// The books and remedies the open materia medica dialog lists: the default book, a book's range of topic
// numbers and its remedies, the books holding a remedy, and the property and kingdom filters that narrow the
// remedies down. Plain code over the book tables and the property records ("FullProp.txt").
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/KeynotePages.h"

namespace suite {

// The title the books list starts with; the default book's catalogue entry carries it too.
inline constexpr const char* kDefaultMatMedTitle = "Materia Medica by Haverell T.";
inline constexpr const char* kNoFilteredRemedies = "Selected combination does not have any remedies";

// The first "Materia Medica" book among the catalogue's first seven entries; nullptr when there is none.
const MatMedBookInfo* DefaultMatMedBook(const std::vector<MatMedBookInfo>& catalogue);
// The first book of the kind ("Materia Medica" unless given) with the title (kind and title ignoring case);
// nullptr when there is none.
const MatMedBookInfo* MatMedBookByTitle(const std::vector<MatMedBookInfo>& catalogue, std::string_view title,
                                        std::string_view kind = kMatMedBookKind);
// The first book of the kind anywhere in the catalogue (ignoring case); nullptr when there is none.
const MatMedBookInfo* FirstBookOfKind(const std::vector<MatMedBookInfo>& catalogue, std::string_view kind);

// A book's topic numbers: [first, end). A book's last topic number is the number of its own last topic, so the
// book holds the topics after the previous book's last one up to and including its own.
struct BookTopicRange {
  int first = 0;
  int end = 0;
};
// The range of the first book of the list with the code (ignoring case); nullopt when none has it.
std::optional<BookTopicRange> FindBookTopicRange(const std::vector<MatMedBookName>& books, std::string_view code);

// One line of the remedies list: the topic's title and the remedy the topic describes.
struct RemedyTopicLine {
  std::string title;
  int remedy = 0;
};
// The titles of the book's topics in the range that the table holds, each text once (ignoring case).
std::vector<RemedyTopicLine> BookRemedies(const MatMedTables& tables, std::string_view code, BookTopicRange range);
// The titles of the books of the kind holding a topic titled exactly `title`, in topic-number order.
std::vector<std::string> BooksHoldingRemedy(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                            std::string_view title, std::string_view kind = kMatMedBookKind);
// View All: the catalogue's books of the kind that the book table holds, in catalogue order, each title once.
std::vector<const MatMedBookInfo*> BooksOfKind(const std::vector<MatMedBookInfo>& catalogue,
                                               const MatMedTables& tables, std::string_view kind);
// View All: the topics of all those books, each title once (ignoring case).
std::vector<RemedyTopicLine> KindRemedies(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                          std::string_view kind);

// The remedies group's caption: "Remedies [12]", "Remedy List [3]".
std::string RemediesCaption(std::string_view prefix, std::size_t count);
// The name the keynote pages look a remedy line up by: the line up to its first "(", without surrounding
// blanks, at most 50 characters.
std::string KeynoteRemedyName(std::string_view line);

// The remedies of `set` whose property record (by remedy number; a remedy without one is left out) passes.
std::vector<RemedyTopicLine> FilterRemedies(const std::vector<RemedyTopicLine>& set,
                                            const std::function<std::optional<DrugPropertyFields>(int remedy)>& record,
                                            const std::function<bool(const DrugPropertyFields&)>& passes);

// The drug-property filter: a record passes when the kingdom text is empty or holds the record's kingdom, and its
// basic properties hold every property word. Both texts are the filter dialog's, each item followed by ",".
struct PropertyFilter {
  std::vector<std::string> properties;
  std::string kingdoms;
  bool Empty() const { return properties.empty() && kingdoms.empty(); }
  bool Passes(const DrugPropertyFields& record) const;
};
PropertyFilter MakePropertyFilter(std::string_view propertyNames, std::string_view kingdomText);

// The kingdom filters and which of them the menu offers: all while none is in force, else only the one in force.
enum class KingdomFilter { none = 0, plant = 1, animal = 2, mineral = 3 };
bool KingdomFilterOffered(KingdomFilter inForce, KingdomFilter filter);
// "Plant", "Animal", "Mineral": the kingdom a record must name exactly to pass the filter.
std::string_view KingdomName(KingdomFilter filter);

}  // namespace suite
