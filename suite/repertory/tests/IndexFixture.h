#pragma once
// Word index files made byte by byte from the documented layout, independent of the index builder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChapterFixture.h"  // Put16, Put32, WriteFile, WriteChapter, the hand-made chapters

namespace fixture {

using Posting = std::array<int, 4>;  // file, rubric, span first, span last

inline std::string Run(std::initializer_list<Posting> postings) {
  std::string r;
  Put16(r, std::uint16_t(postings.size()));
  for (const auto& p : postings)
    for (int v : p) Put16(r, std::uint16_t(v));
  return r;
}

inline std::string WordRecord(const std::string& word, std::initializer_list<std::uint32_t> offsets) {
  std::string r = word;
  r.resize(25, '\0');
  for (auto o : offsets) Put32(r, o);
  return r;
}

constexpr std::uint32_t kNone = 0xFFFFFFFF;

inline std::string LetterTable(std::initializer_list<std::pair<char, std::uint32_t>> letters) {
  std::array<std::uint32_t, 26> table;
  table.fill(kNone);
  for (auto [c, o] : letters) table[std::size_t(c - 'a')] = o;
  std::string r;
  for (auto o : table) Put32(r, o);
  return r;
}

// Two books under root/repdata, record size 33 (two columns):
//   BOOKA    file 0 "mind.new" (FiveRecordChapter: 2 Anger, 3 violent, 4 night, 3 sudden, 4 morning)
//            file 1 "ear.new"  (OneRecordChapter: 2 Ear)
//   MERVALE  file 2 "mind.new" (FiveRecordChapter)
// Spans in the five-record chapter: 1 [1,5], 2 [2,3], 3 [3,3], 4 [4,5], 5 [5,5].
constexpr int kSmallRecordSize = 33;

struct SmallIndex {
  std::string sdx, cdx, fnamemap, filedesc, bookaIdx, mervaleIdx;
};

inline SmallIndex SmallIndexFiles() {
  SmallIndex x;
  x.bookaIdx = Run({{0, 1, 1, 5}}) +    //  0 anger
               Run({{1, 1, 1, 1}}) +    // 10 ear
               Run({{0, 5, 5, 5}}) +    // 20 morning
               Run({{0, 3, 3, 3}}) +    // 30 night
               Run({{0, 4, 4, 5}}) +    // 40 sudden
               Run({{0, 2, 2, 3}});     // 50 violent
  x.mervaleIdx = Run({{2, 1, 1, 5}}) +  //  0 anger
                 Run({{2, 5, 5, 5}}) +  // 10 morning
                 Run({{2, 3, 3, 3}}) +  // 20 night
                 Run({{2, 4, 4, 5}}) +  // 30 sudden
                 Run({{2, 2, 2, 3}});   // 40 violent
  x.sdx = WordRecord("anger", {0, 0}) + WordRecord("ear", {10, kNone}) + WordRecord("morning", {20, 10}) +
          WordRecord("night", {30, 20}) + WordRecord("sudden", {40, 30}) + WordRecord("violent", {50, 40});
  x.cdx = LetterTable({{'a', 0}, {'e', 33}, {'m', 66}, {'n', 99}, {'s', 132}, {'v', 165}});
  x.fnamemap = "booka.idx:2\r\nmervale.idx:3\r\n";
  x.filedesc = "mind.new:BOOKA:Mind:0\r\near.new:BOOKA:Ear:1\r\nmind.new:MERVALE:Mind:2\r\n";
  return x;
}

inline void WriteSmallBooks(const std::filesystem::path& root) {
  WriteChapter(root / "repdata" / "BOOKA" / "mind", FiveRecordChapter());
  WriteChapter(root / "repdata" / "BOOKA" / "ear", OneRecordChapter());
  WriteChapter(root / "repdata" / "MERVALE" / "mind", FiveRecordChapter());
  std::filesystem::create_directories(root / "repdata" / "User");
}

inline void WriteSmallIndex(const std::filesystem::path& root) {
  SmallIndex x = SmallIndexFiles();
  auto repdata = root / "repdata";
  WriteFile(repdata / "comb.sdx", x.sdx);
  WriteFile(repdata / "comb.cdx", x.cdx);
  WriteFile(repdata / "fnamemap.txt", x.fnamemap);
  WriteFile(repdata / "filedesc.txt", x.filedesc);
  WriteFile(repdata / "booka.idx", x.bookaIdx);
  WriteFile(repdata / "mervale.idx", x.mervaleIdx);
}

// An index of posting runs only (no chapters behind it): one repertory "win.idx" whose range is given, one
// column, and the given words (sorted, all under distinct letters) with their runs laid end to end.
struct RunWord {
  std::string word;
  std::string run;  // made with Run(), or empty for a word absent from the repertory
};

inline void WriteRunIndex(const std::filesystem::path& root, int rangeEnd, const std::vector<RunWord>& words,
                          int recordSize = 29) {
  std::string sdx, idx;
  std::array<std::uint32_t, 26> letters;
  letters.fill(kNone);
  for (const auto& w : words) {
    std::size_t letter = std::size_t(w.word[0] - 'a');
    if (letters[letter] == kNone) letters[letter] = std::uint32_t(sdx.size());
    std::string record = WordRecord(w.word, {w.run.empty() ? kNone : std::uint32_t(idx.size())});
    record.resize(std::size_t(recordSize), '\0');
    sdx += record;
    idx += w.run;
  }
  std::string cdx;
  for (auto o : letters) Put32(cdx, o);
  std::string filedesc;
  for (int f = 0; f < rangeEnd; ++f)
    filedesc += "c" + std::to_string(f) + ".new:WIN:Chapter " + std::to_string(f) + ":" + std::to_string(f) + "\r\n";
  auto repdata = root / "repdata";
  WriteFile(repdata / "comb.sdx", sdx);
  WriteFile(repdata / "comb.cdx", cdx);
  WriteFile(repdata / "fnamemap.txt", "win.idx:" + std::to_string(rangeEnd) + "\r\n");
  WriteFile(repdata / "filedesc.txt", filedesc);
  WriteFile(repdata / "win.idx", idx);
}

}  // namespace fixture
