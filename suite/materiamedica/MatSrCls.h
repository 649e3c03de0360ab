#pragma once
// The materia medica word-search engine over every book of the materia medica folder. Engines share the
// folder's read-only word index (MatWordIndex); each holds the working state of one query: 50 word rows (row
// 49 is the work row; rows 25 to 48 hold intermediate combinations), each with its entries and, per book
// column, the cursors of its words' posting runs; the topic window of the book being read; the hit list with
// its per-remedy counts.
//
// Query protocol of the callers: ResetResults, ClearWordLists, LookupWord of every word into its row (words
// looked up into one row form a union); then for each book: FindWordPostings of every row (the first of ten
// topic windows), the combiners in operator order (CopyToWorkRow for a single word), AddResults; then nine
// times NextTopicWindow, ReadPostingsNextWindow of every row, combiners and AddResults. Hits are read back with
// ReadMatText, LocateHit and GetHitTitle, which may run on two threads at once while no search runs.
//
// Rows, runs and the hit list grow as needed: a run is read to its end. Failures of a search or a read are
// kept as messages for the caller to show; the operation returns 0 and the engine stays usable.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/MatIndexFormat.h"
#include "suite/materiamedica/MatRowOps.h"
#include "suite/materiamedica/MatWordIndex.h"
#include "suite/repertory/EngineMessage.h"
#include "platform/base/OpenFiles.h"

namespace suite {

// What an engine works on, taken as values from its owner.
struct MatSearchSetup {
  std::filesystem::path folder;           // the materia medica folder: books, their lists and the word index
  int recordSize = 0;                     // [IndexSize] MatRecSize
  MatMedTables tables;                    // the book table and the topic table with its search marks
  std::vector<std::string> remedyFilter;  // titles a hit's topic must have; empty: any
};

// Where a hit lies in its book's files.
struct MatHitPlace {
  int topicNumber = 0;  // within its book
  std::string matFile;  // "<book>.mat"
  std::uint32_t lineOffset = 0;
  std::string bookFile;
  std::string title;
  std::uint32_t topicStart = 0, topicEnd = 0;
  int hitCount = 0;  // hits in a row around it with the same topic
};

class CMatSrCls {
 public:
  static constexpr int kRows = 50;
  static constexpr int kWorkRow = 49;
  static constexpr std::size_t kRowWordChars = 49;
  static constexpr int kWordListPage = 45;
  static constexpr std::size_t kMaxExcerptWords = 60;
  static constexpr std::size_t kExcerptBytes = 3000;
  static constexpr std::size_t kSectionBytes = 100;

  // Throws MatSearchError when the word index cannot be used: such an engine is never handed out.
  explicit CMatSrCls(MatSearchSetup setup);
  CMatSrCls(const CMatSrCls&) = delete;
  CMatSrCls& operator=(const CMatSrCls&) = delete;

  // Messages reported since the last TakeMessages.
  EngineMessages TakeMessages();

  // Query steps.
  void ResetResults();
  void ClearWordLists();
  int LookupWord(int row, std::string_view word);
  int FindWordPostings(std::string_view word, int filter, int row, int& count, std::string_view postingFile,
                       int column);
  int ReadPostings(int row, int filter, int& count, std::string_view postingFile, int column);
  void NextTopicWindow();
  int ReadPostingsNextWindow(int row, int filter, std::string_view postingFile, int column);
  int CopyToWorkRow(int row, int start);
  int AdjacentRows(int left, int right, int start, int dest);
  int WithinWordsRows(int left, int right, int start, int dest, int within);
  int SameLineRows(int left, int right, int start, int dest);
  int SameParaRows(int left, int right, int start, int dest);
  int SameSectionRows(int left, int right, int start, int dest);
  int SameRemedyRows(int left, int right, int start, int dest);
  int AddResults(int row);
  int CountHitRemedies() const;

  // Rows, window and hits as they stand.
  const std::vector<MatPosting>& Row(int row) const;
  const std::string& RowWord(int row) const;
  int WindowLow() const { return windowLow_; }
  int WindowHigh() const { return windowHigh_; }
  int HitCount() const { return int(hits_.size()); }
  const MatPosting& Hit(int i) const { return hits_.at(std::size_t(i)); }
  const std::string& HitWord() const { return hitWord_; }

  // Books and the word list.
  int SearchMat(std::vector<std::string>& names, std::vector<int>& lastTopics);
  int RecordCount() const { return int(index_->Words().WordCount()); }
  // The word list of the index (the query dialog checks word forms against it).
  const WordList& Words() const { return index_->Words(); }
  int DispWords(std::vector<std::string>& words, int mode, int from, int to);
  // An index word as the word list shows it: at most kMatWordChars, lower case with a capital first letter.
  static std::string ShownWord(std::string word);
  // The first record whose word begins with `text` (the prefix finder of the query dialog), -1 when none.
  int FindPrefix(std::string_view text) const;
  // Every index word that begins with `pattern`, in index order (the partial word search).
  std::vector<std::string> PartialWords(std::string_view pattern) const;

  // Reading hits back; safe on two threads at once while no search runs.
  int ReadMatText(std::vector<std::string>& words, std::string& bookFile, std::string& title, std::string& section,
                  int i, int& unitByte, int& topicCache, int& wordIndex);
  int LocateHit(int i, MatHitPlace& place);
  void GetHitTitle(std::string& text, int i) const;
  // The remedy number of hit i's topic; nullopt when the topic list does not hold the topic.
  std::optional<int> GetHitRemedy(int i) const;

  // The words of a line, at most 60; `index` becomes the number of the last one equal to `sought`.
  static int SplitWords(std::string_view text, std::vector<std::string>& words, std::string_view sought, int& index);

 private:
  struct Cursor {
    std::uint32_t run = 0;   // offset of the run's count; 0xFFFFFFFF for a book without the word
    std::uint64_t next = 0;  // offset of the next unread posting
    std::uint32_t left = 0;  // postings not read yet
    bool started = false;    // the run's count has been read
  };
  struct WordRow {
    std::vector<MatPosting> entries;
    std::string word;
    std::vector<std::vector<Cursor>> runs;  // per book column
  };

  bool ValidRow(int row) const { return row >= 0 && row < kRows; }
  WordRow& RowAt(int row) { return rows_[std::size_t(row)]; }
  void Report(std::string text, std::string caption = {});
  void SetBookWindow(std::string_view postingFile);
  int ReadWindow(int row, int filter, std::string_view postingFile, int column, bool firstWindow);
  void ReadRun(Cursor& cursor, const platform::FileReader& file, int filter, std::vector<MatPosting>& out);
  bool Takes(int topic, int filter) const;
  // Whether a remedy filter names the topic's title.
  bool HasFilteredTitle(const MatMedTopic& t) const;
  int Combine(int left, int right, int start, int dest, MatOperator op, int within = 0);
  void SetRow(int dest, int start, const std::vector<MatPosting>& added, const std::string& word);
  const MatMedTopic* TopicOf(int topic) const;
  std::optional<std::uint32_t> NdxEntry(const platform::FileReader& ndx, std::uint64_t position) const;
  std::string ReadBookText(const platform::FileReader& mat, std::uint32_t offset, std::size_t length) const;

  MatSearchSetup setup_;
  std::shared_ptr<const MatWordIndex> index_;
  platform::OpenFiles bookFiles_;
  std::vector<WordRow> rows_;
  std::vector<MatPosting> hits_;
  std::string hitWord_;
  std::map<int, int> remedyHits_;
  // Per topic number of the topic list: whether it is marked for search and whether a remedy filter names it.
  static constexpr std::uint8_t kTopicChosen = 1, kTopicTitled = 2;
  std::vector<std::uint8_t> topicFacts_;
  platform::Bytes runBytes_;  // the run being read, reused
  int windowLow_ = 0, windowHigh_ = 0, windowBase_ = 0, windowLast_ = 0;
  std::mutex messageMutex_;
  EngineMessages messages_;
};

}  // namespace suite
