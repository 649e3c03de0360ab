#pragma once
// Materia medica word index files made byte by byte from the documented layout, independent of the builder,
// with the byte helpers of the repertory index fixture (the word list has the same layout).
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/repertory/tests/IndexFixture.h"

namespace matfixture {

using fixture::kNone;
using fixture::LetterTable;
using fixture::Put16;
using fixture::Put32;
using fixture::WriteFile;

struct Posting {
  int topic, line, unit, position;
};

inline std::string Run(std::initializer_list<Posting> postings) {
  std::string r;
  Put16(r, std::uint16_t(postings.size()));
  for (const auto& p : postings) {
    Put16(r, std::uint16_t(p.topic));
    Put16(r, std::uint16_t(p.line));
    Put16(r, std::uint16_t(p.unit));
    r += char(p.position);
  }
  return r;
}

inline std::string WordRecord(const std::string& word, std::initializer_list<std::uint32_t> offsets,
                              std::size_t recordSize) {
  std::string r = fixture::WordRecord(word, offsets);
  r.resize(recordSize, '\0');
  return r;
}

// Two small books, written with the book writer (topics 1 and 2 in "Alpha", 3 in "Beta"):
//   1  "$ACON]" / "#Mind" / "fear of death"
//   2  "$BELL]" / "#Head" / "fear, heat"
//   3  "$ZINC]" / "weary fear"
inline std::vector<suite::BookSource> SmallBooks() {
  return {{"Alpha",
           {{"Aconitum", "Acon", 1, "$ACON]\r\n#Mind\r\nfear of death\r\n"},
            {"Belladonna", "Bell", 2, "$BELL]\r\n#Head\r\nfear, heat\r\n"}}},
          {"Beta", {{"Zincum", "Zinc", 3, "$ZINC]\r\nweary fear\r\n"}}}};
}

constexpr int kSmallRecordSize = 33;  // the word and two book columns

struct SmallIndex {
  std::string sdx, cdx, alphaIdx, betaIdx;
};

// The index of SmallBooks(): postings {topic, line, unit, position}.
inline SmallIndex SmallIndexFiles() {
  SmallIndex x;
  x.alphaIdx = Run({{1, 0, 0, 0}}) +                //  0 acon
               Run({{2, 0, 0, 0}}) +                //  9 bell
               Run({{1, 2, 1, 2}}) +                // 18 death
               Run({{1, 2, 1, 0}, {2, 2, 1, 0}}) +  // 27 fear
               Run({{2, 1, 1, 0}}) +                // 43 head
               Run({{2, 2, 1, 1}}) +                // 52 heat
               Run({{1, 1, 1, 0}}) +                // 61 mind
               Run({{1, 2, 1, 1}});                 // 70 of
  x.betaIdx = Run({{3, 1, 0, 1}}) +                 //  0 fear
              Run({{3, 1, 0, 0}}) +                 //  9 weary
              Run({{3, 0, 0, 0}});                  // 18 zinc
  const std::size_t r = kSmallRecordSize;
  x.sdx = WordRecord("acon", {0, kNone}, r) + WordRecord("bell", {9, kNone}, r) + WordRecord("death", {18, kNone}, r) +
          WordRecord("fear", {27, 0}, r) + WordRecord("head", {43, kNone}, r) + WordRecord("heat", {52, kNone}, r) +
          WordRecord("mind", {61, kNone}, r) + WordRecord("of", {70, kNone}, r) + WordRecord("weary", {kNone, 9}, r) +
          WordRecord("zinc", {kNone, 18}, r);
  x.cdx = LetterTable(
      {{'a', 0}, {'b', 33}, {'d', 66}, {'f', 99}, {'h', 132}, {'m', 198}, {'o', 231}, {'w', 264}, {'z', 297}});
  return x;
}

// The books and the hand-made index in `folder`; returns the engine's setup over them (every topic marked).
inline suite::MatSearchSetup WriteSmallLibrary(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  suite::WriteMatMedBooks(folder, SmallBooks());
  SmallIndex x = SmallIndexFiles();
  WriteFile(folder / "comb.sdx", x.sdx);
  WriteFile(folder / "comb.cdx", x.cdx);
  WriteFile(folder / "Alpha.idx", x.alphaIdx);
  WriteFile(folder / "Beta.idx", x.betaIdx);
  suite::MatSearchSetup setup{
      folder, kSmallRecordSize, {suite::ReadMatMedBookList(folder), suite::ReadMatMedTopicList(folder)}, {}};
  for (auto& [number, topic] : setup.tables.topics) topic.chosen = true;
  return setup;
}

}  // namespace matfixture
