#pragma once
// The book list of the materia medica search: topics of the searchable books chosen one by one or a book's
// "All Topics" at once into a chosen list, their marks kept in the topic table, and the books handed back to
// the search. Messages are the texts the dialog shows; empty means done.
#include <map>
#include <string>
#include <vector>

#include "suite/materiamedica/BookTables.h"

namespace suite {

// What the search takes from the dialog: the listed books in order (their list position as number) and
// whether every topic of them counts or only the marked ones.
struct MmBookListResult {
  bool allTopics = true;
  std::vector<std::string> names;
  std::vector<int> numbers;
};

// The refusals of a choice without a book or a topic, as each program words them.
struct MmBookChoiceTexts {
  std::string noBook = "Please Select Journal ";
  std::string noTopic = "Please Select Topic";
};

class MmBookChoice {
 public:
  static constexpr int kAllTopicsBase = 65000;  // chosen numbers from here stand for a book's "All Topics"

  // Lists every book of `books`; clears every mark of `topics`, which it marks from then on.
  MmBookChoice(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics, MmBookChoiceTexts texts = {});

  const std::vector<MatMedBookName>& Books() const { return books_; }
  // The topic numbers of book `book` that the table holds, in order.
  std::vector<int> TopicsOf(int book) const;
  const std::vector<std::string>& Chosen() const { return chosen_; }
  bool SelectAllChecked() const { return selectAll_; }

  // ">>" or a double-click: topic `topic` of book `book` (-1: none selected) into the chosen list.
  std::string Choose(int book, int topic);
  // "Select All" checked for book `book`: its "All Topics" entry, once.
  void SelectAll(int book);
  void UncheckSelectAll() { selectAll_ = false; }
  // Whether book `book` is chosen whole; ShowBook makes "Select All" say so for the book highlighted.
  bool HasAllTopics(int book) const;
  void ShowBook(int book) { selectAll_ = HasAllTopics(book); }
  // Puts back the marks the topics had before the choice began (the choice given up).
  void RestoreMarks();
  // "<<": chosen entry `entry` (-1: none selected) out again.
  std::string Remove(int entry);
  // OK: only the marked topics; "Please Select a Topic" with nothing chosen.
  std::string Accept(MmBookListResult& result) const;
  // Cancel: every topic of every listed book.
  MmBookListResult AllTopics();

 private:
  // Topic numbers [first, end): those after the previous book's last topic number up to and including its own.
  std::pair<int, int> Range(int book) const;
  void Mark(int book, bool on);
  MmBookListResult Listed(bool allTopics) const;
  bool IsChosen(const std::string& entry) const;

  std::vector<MatMedBookName> books_;
  std::map<int, MatMedTopic>& topics_;
  MmBookChoiceTexts texts_;
  std::map<int, bool> marksBefore_;
  std::vector<std::string> chosen_;
  std::vector<int> chosenNumbers_;  // per chosen entry: the topic, or kAllTopicsBase + the book
  bool selectAll_ = false;
};

// The incremental search: the first line that begins with the first seven characters of `text` ("A" when
// empty), ignoring case; -1 when none does.
int FindLineStarting(const std::vector<std::string>& lines, std::string text);

}  // namespace suite
