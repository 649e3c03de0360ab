#pragma once
// The repertory word-search engine. Views and dialogs create their own engine; all engines of one data root
// share the read-only index (RepWordIndex), so creating one costs little. An engine holds the working state
// of one query: 50 word rows (row 49 is the work row of OR), each with its entries and, per repertory column,
// the cursors of the word's posting runs; the result list; the file-number window of the repertory being read.
//
// Query protocol of the callers: ClearWordLists and ResetResults; LookupWord each query word into its own row;
// then for each chosen repertory: FindWordPostings (or ReadPostings) of every row for the first window,
// combine the rows (OrRow, AndRows, NotRows) and AddResults; NextFileWindow, ReadPostingsByFile of every row,
// combine and AddResults again. RunRepQuery (suite/wordsearch/RepQueryRun.h) runs this protocol for one query.
//
// Failures are kept as messages (the user's texts) for the caller to show, in the order they happened; the
// operation returns 0 and the engine stays usable. An engine whose index could not be loaded finds no words.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/EngineMessage.h"
#include "suite/repertory/RowOps.h"
#include "suite/repertory/RubricRecord.h"
#include "suite/repertory/WordIndex.h"
#include "suite/repertory/WordIndexFormat.h"

namespace suite {

class CRepSrCls {
 public:
  static constexpr int kRows = 50;
  static constexpr int kOrRow = 49;
  static constexpr int kRowCapacity = 16000;  // entries per row, and postings read per run and window
  static constexpr int kOrCapacity = 15999;   // entries of the OR work row
  static constexpr int kMaxResults = 400000;
  static constexpr int kCountedRows = 10;  // a query has at most 10 words
  static constexpr std::size_t kRowWordChars = 49;
  static constexpr int kWordListPage = 15;

  // `repRecSize` is [IndexSize] RepRecSize of the settings file.
  CRepSrCls(const std::filesystem::path& dataRoot, int repRecSize);
  ~CRepSrCls();
  CRepSrCls(const CRepSrCls&) = delete;
  CRepSrCls& operator=(const CRepSrCls&) = delete;

  bool HasIndex() const { return index_ != nullptr; }
  // The shared index; nullptr when it could not be loaded.
  const RepWordIndex* Index() const { return index_.get(); }

  // The messages reported since the last TakeMessages (the load failure of the constructor included).
  const EngineMessages& Messages() const { return messages_; }
  EngineMessages TakeMessages();

  // Query steps.
  void ResetResults();
  void ClearWordLists();
  int LookupWord(int row, std::string_view word);
  int FindWordPostings(std::string_view word, int allChapters, int row, int& position, std::string_view postingFile,
                       int column);
  int ReadPostings(int row, int allChapters, int& position, std::string_view postingFile, int column);
  void NextFileWindow();
  int ReadPostingsByFile(int row, int allChapters, std::string_view postingFile, int column);
  int OrRow(int row, int position);
  int AndRows(int rowA, int rowB, int position, int target);
  int NotRows(int rowA, int rowB, int position, int target);
  int AddResults(int row);
  // AndRows(rowA, rowB, 0, target), then AddResults(target) when the row holds entries: the same results, the
  // same return. Where both rows are in index shape the hits are added without the combined row being built,
  // and target is left empty.
  int AndRowsToResults(int rowA, int rowB, int target);
  int GetProgress() const { return progress_; }

  // Rows and results as they stand.
  const std::vector<RepPosting>& Row(int row) const;
  const std::string& RowWord(int row) const;
  int RowTotal(int row) const;  // postings read into rows 0 to 9 since the last look-up
  int ResultCount() const { return int(results_.size()); }
  const RepPosting& Result(int i) const { return results_.at(std::size_t(i)); }
  const std::string& ResultWord() const { return resultWord_; }
  int WindowLow() const { return windowLow_; }
  int WindowHigh() const { return windowHigh_; }

  // Reading results back (i from 0 to ResultCount() - 1). Each returns 1 on success, 0 after a message.
  int ReadSymptoms(int i, std::string& text);
  int PrevLevel(int i, std::string& path, int& file, std::string& text, std::string& remedies, int& remedyCount);
  int GetRecInfo(RubricRecord& record, std::string& path, int i, int& file);
  // PrevLevel's remedy count and outcome (the same reads, the same messages) without building its texts.
  int RemedyCountOf(int i, int& remedyCount);
  // RemedyCountOf of every result in order (0 where it returns 0), with the same messages in the same order.
  std::vector<int> RemedyCounts();

  // Word list, counts and repertories.
  int DispWords(std::vector<std::string>& words, int mode, int start, int end);
  void CountWordHits(int wordCount, const std::vector<std::string>& postingFiles, const std::vector<int>& columns,
                     std::vector<std::vector<int>>& counts);
  int GetRepertoryFiles(std::vector<std::string>& names, std::vector<int>& rangeEnds);
  void CountResultsByRepertory(int& groups, int& distinctFiles);

  // Writes the result list as the user repertory `name` in "repdata\User": mode 0 overwrites, 1 writes a new
  // chapter, 2 appends. `name` is cut at its first "." in place. `onStep` (optional) is called once per result
  // before it is written, for a progress dialog. Returns true when the chapter was written; every outcome,
  // success included, leaves its message for the user.
  bool SaveAsUserRepertory(std::string& name, int mode, const std::function<void()>& onStep = {});

  static std::string MakeSymKey(std::string_view text) { return suite::MakeSymKey(text); }

  // The chapter catalogue by file number, with this engine's selected flags.
  std::map<int, ChapterEntry>& ChapterTable() { return m_Fnamemap; }
  const std::map<int, ChapterEntry>& ChapterTable() const { return m_Fnamemap; }

 private:
  struct Cursor {
    std::uint32_t run = kNoPostings;  // offset of the run's count word
    std::uint32_t next = 0;           // offset of the next unread posting
    int remaining = 0;                // postings left after a window cut the run; 0 before the first read
    // The bytes of the run the first window read, kept in the row for the second: from file offset keptFrom,
    // keptBytes of them at keptAt of the row's kept bytes.
    std::uint32_t keptFrom = 0;
    std::size_t keptAt = 0, keptBytes = 0;
  };
  struct WordRow {
    std::vector<RepPosting> entries;
    std::string word;
    std::vector<std::vector<Cursor>> runs;  // per repertory column
    bool indexShape = false;                // the entries are known to be in index shape (RowOps.h)
    std::vector<std::uint8_t> kept;         // the runs' bytes read in the first window, up to keptEnd
    std::size_t keptEnd = 0;
    const platform::FileReader* keptFile = nullptr;  // the posting file they were read from
  };
  struct Hit {  // a result rubric read back with its chapter entry
    const ChapterEntry* chapter = nullptr;
    const ChapterReader* reader = nullptr;
    RubricRecord record;
  };

  void Report(std::string text, std::string caption = {});
  bool ValidRow(int row) const { return row >= 0 && row < kRows; }
  WordRow& RowAt(int row) { return rows_[std::size_t(row)]; }
  int ReadWindow(int row, int allChapters, int position, std::string_view postingFile, int column, bool fromRuns);
  int ReadRun(WordRow& row, Cursor& cursor, const platform::FileReader& file, int count, std::uint32_t at,
              int allChapters, bool& ordered, bool keep);
  const std::uint8_t* RunBytes(WordRow& row, Cursor& cursor, const platform::FileReader& file, int count,
                               std::uint32_t at, bool keep);
  void FindRepertoryRange(std::string_view postingFile);
  bool Selected(int file) const;
  RowShape RowShapeOf(int rowA, int rowB);
  std::size_t AddSortedRun(std::span<const RepPosting> run, std::span<const RepPosting> earlier);
  // Puts `added` after the first `position` entries of the row; `addedSorted`: `added` is in sort order.
  void SetRowEntries(int target, int position, const std::vector<RepPosting>& added, bool addedSorted);
  static void SortRow(std::vector<RepPosting>& entries, std::size_t checkUpTo);

  std::unique_ptr<ChapterReader> OpenChapter(const ChapterEntry& entry, std::filesystem::path& failedPath) const;
  // The messages of one way of reading a result back.
  struct HitMessages {
    const char* missingEntry;     // the file number is not in the chapter table
    const char* cannotOpen;       // the chapter cannot be opened (the path is the caption)
    const char* tooLong;          // a record of 10000 bytes or more
    const char* remediesTooLong;  // a remedy list of 3001 bytes or more
  };
  static constexpr HitMessages kPrevLevelMessages{"Error data not found!", "Error Opening File !",
                                                  "PrevLevel : Exceeds memory limits 10000",
                                                  "Exceeds memory limits 3000 remedy"};
  static constexpr const char* kPrevLevelAncestorTooLong = "PrevLevel 1 : Exceeds memory limits 10000";
  // The open chapter reader of result i (opened on first use); nullptr after a message.
  const ChapterReader* HitReader(int i, const HitMessages& messages, const ChapterEntry*& chapter);
  // Calls read(reader, rubric number) for result i; a failure of the read is reported with `messages`.
  template <class Read>
  bool ReadHitWith(int i, const HitMessages& messages, const ChapterReader*& reader, const ChapterEntry*& chapter,
                   Read read);
  // Runs read() on a hit of `reader`; a failure is reported with `messages`.
  template <class Read>
  bool CatchHitErrors(const ChapterReader& reader, const HitMessages& messages, Read&& read);
  // RemedyCountOf of result i, a hit of `reader`.
  int CountRemedies(const ChapterReader& reader, int i, int& remedyCount);
  // Runs a walk up a hit's ancestors; a failure is reported (`tooLong` for a record that is too long).
  template <class Read>
  bool CatchAncestorErrors(const char* tooLong, Read read);
  // Reads result i through the engine's open chapter files; on failure reports the message and returns false.
  bool ReadHit(int i, Hit& hit, const HitMessages& messages, RecordCopy copy = RecordCopy::Capped);
  bool ReadHitAncestors(const Hit& hit, std::vector<RubricRecord>& ancestors, const char* tooLong,
                        RecordCopy copy = RecordCopy::Capped);
  bool ReadPrevLevelHit(int i, Hit& hit);
  bool ReadPrevLevelAncestors(const Hit& hit, std::vector<RubricRecord>& ancestors);

  std::shared_ptr<const RepWordIndex> index_;
  std::map<int, ChapterEntry> m_Fnamemap;
  std::array<WordRow, kRows> rows_;
  std::vector<RepPosting> results_;
  std::string resultWord_;
  std::array<int, kCountedRows> rowTotals_{};
  int windowLow_ = 0, windowHigh_ = 0;
  int rangeStart_ = 0, rangeEnd_ = 0;
  std::atomic<int> progress_{0};
  EngineMessages messages_;
  std::map<int, std::unique_ptr<ChapterReader>> chapterReaders_;  // by file number, opened on first use
  struct {
    int file = -1;
    const ChapterReader* reader = nullptr;
  } lastReader_;                        // the reader HitReader gave last, one of chapterReaders_
  std::vector<std::uint8_t> runBytes_;  // the run being read, reused across windows
  std::vector<RepPosting> combined_;    // a combined row before it replaces its target
};

}  // namespace suite
