/*
 * Drives the search engine through a whole query. RunRepQuery registers the words of each row
 * once, then for each posting file fills the rows and combines them twice, once per half of the
 * file numbers. The engine holds all the state: operand rows are numbered from 0, intermediate
 * results go to rows from 25 on, and hits gather in its results.
 */
#include "suite/wordsearch/RepQueryRun.h"

#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr int kFirstStepRow = 25;  // step i of several rows writes row 25 + i; the last writes row 49

// Combines the rows read for one half and adds the hits.
void CombineRows(CRepSrCls& engine, const std::vector<WordRowSpec>& rows, std::size_t count) {
  if (count == 1) {
    if (engine.OrRow(0, 0) > 0) engine.AddResults(CRepSrCls::kOrRow);
    return;
  }
  int left = 0;
  // For three rows, step 0 combines rows 0 and 1 into row 25, and step 1 combines row 25 with row
  // 2 into the final row.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const bool last = i + 2 == count;
    const int target = last ? CRepSrCls::kOrRow : kFirstStepRow + int(i);
    const std::string& op = rows[i].closing;
    // A closing AND hands its hits over itself, so it returns before the AddResults below, which
    // serves a closing NOT.
    if (op == "AND" && last) {
      engine.AndRowsToResults(left, int(i) + 1, target);
      return;
    }
    if (op == "NOT")
      engine.NotRows(left, int(i) + 1, 0, target);
    else if (op == "AND")
      engine.AndRows(left, int(i) + 1, 0, target);
    else
      return;
    left = target;
  }
  if (!engine.Row(CRepSrCls::kOrRow).empty()) engine.AddResults(CRepSrCls::kOrRow);
}

}  // namespace

std::vector<PostingFileRef> AllPostingFiles(CRepSrCls& engine) {
  std::vector<std::string> names;
  std::vector<int> ends;
  const int count = engine.GetRepertoryFiles(names, ends);
  std::vector<PostingFileRef> files;
  // The position in the engine's list becomes the column, so the order of the list must be kept.
  for (int i = 0; i < count; ++i) files.push_back({platform::AsciiLowerCopy(names[std::size_t(i)]) + ".idx", i});
  return files;
}

std::optional<PostingFileRef> PostingFileOfChapter(CRepSrCls& engine, int fileNumber) {
  auto chapter = engine.ChapterTable().find(fileNumber);
  if (chapter == engine.ChapterTable().end()) return std::nullopt;
  const std::string wanted = platform::AsciiLowerCopy(chapter->second.Folder) + ".idx";
  for (const PostingFileRef& file : AllPostingFiles(engine))
    if (file.name == wanted) return file;
  return std::nullopt;
}

std::size_t RunRepQuery(CRepSrCls& engine, const std::vector<WordRowSpec>& rows, std::vector<PostingFileRef> files,
                        bool allChapters, const RepQueryProgress& progress) {
  engine.ClearWordLists();
  engine.ResetResults();
  // At most 24 rows are used, which keeps the operand rows 0 to 23 clear of the step rows.
  const int rowCount = std::min<int>(int(rows.size()), kFirstStepRow - 1);
  if (rowCount == 0) return 0;
  std::size_t postingsRead = 0;
  for (int r = 0; r < rowCount; ++r)
    for (const std::string& word : rows[std::size_t(r)].words) engine.LookupWord(r, word);
  if (files.empty()) files = AllPostingFiles(engine);
  const int scope = allChapters ? 1 : 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const PostingFileRef& file = files[f];
    // With four files the calls report 5, 26, 47 and 68 percent, and the closing call reports 90.
    if (progress) progress(5 + int(85 * f / files.size()), file.name.substr(0, file.name.find('.')));
    for (int r = 0; r < rowCount; ++r) {
      int position = 0;
      // front() needs at least one word in the row, which GroupRows provides.
      engine.FindWordPostings(rows[std::size_t(r)].words.front(), scope, r, position, file.name, file.column);
      postingsRead += engine.Row(r).size();
    }
    CombineRows(engine, rows, std::size_t(rowCount));
    // The first half is combined before the window moves on, because the second half is read into
    // the same row numbers.
    engine.NextFileWindow();
    for (int r = 0; r < rowCount; ++r) {
      engine.ReadPostingsByFile(r, scope, file.name, file.column);
      postingsRead += engine.Row(r).size();
    }
    CombineRows(engine, rows, std::size_t(rowCount));
  }
  if (progress) progress(90, {});
  return postingsRead;
}

}  // namespace suite
