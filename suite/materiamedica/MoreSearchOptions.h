#pragma once
// More search options: for each word of a query, the related words of the "symwords" set in their three
// classes (Vital "!", Essential "~", Rest unmarked), three selected lists the user fills, and on OK the
// alternatives of every query word. Shared by the materia medica and the repertory search dialogs.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

enum MoreOptionsClass { kMoreVital = 0, kMoreEssential = 1, kMoreRest = 2 };

using RelatedLineSource = std::function<std::optional<std::vector<std::string>>(const std::string& word)>;

// The words of each class in one entry's lines; a line with both marks goes to both classes.
std::array<std::vector<std::string>, 3> ClassifyRelatedLines(const std::vector<std::string>& lines);
// The query words of a query text: a single word as typed; the words of a longer query lower case, the operators
// (and, or, not, ln, wd2, wd4, wd6, adj, rem, pr, st) taken out.
std::vector<std::string> MoreOptionsQueryWords(std::string_view queryText);

class MoreSearchOptions {
 public:
  MoreSearchOptions(std::string_view queryText, RelatedLineSource related);

  const std::vector<std::string>& QueryWords() const { return words_; }
  // The related words of the query word chosen last (the first at the start).
  const std::vector<std::string>& Related(int cls) const { return related_[std::size_t(cls)]; }
  const std::vector<std::string>& Selected(int cls) const { return selected_[std::size_t(cls)]; }
  static std::string ListTitle(int cls, std::size_t count);  // "Vital Word(3)"

  void ChooseWord(int k);
  // Related word `entry` of class `cls` into its selected list (-1: none chosen).
  std::string Add(int cls, int entry);
  void AddAll(int cls);
  std::string Remove(int cls, int entry);
  void RemoveAll(int cls);  // -1: no list active, nothing happens
  // OK: per query word, the word and then the selected words among its related words, class by class.
  std::vector<std::vector<std::string>> Results() const;

 private:
  std::array<std::vector<std::string>, 3> Lookup(const std::string& word) const;

  RelatedLineSource source_;
  std::vector<std::string> words_;
  std::array<std::vector<std::string>, 3> related_;
  std::array<std::vector<std::string>, 3> selected_;
};

}  // namespace suite
