#pragma once
// Chapters made byte by byte from the documented layout, with every link written out by hand, so that tests
// of the reader and the writer do not share the writer's arithmetic.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fixture {

inline void Put16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

inline void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// One record: length, mark, index, parent, previous, next, n, remedies, level, text.
inline std::string Record(std::uint16_t length, std::uint16_t index, std::uint32_t parent, std::uint32_t previous,
                          std::uint32_t next, std::uint16_t n, const std::string& remedies, std::uint16_t level,
                          const std::string& text, std::uint16_t mark = 0) {
  std::string r;
  Put16(r, length);
  Put16(r, mark);
  Put16(r, index);
  Put32(r, parent);
  Put32(r, previous);
  Put32(r, next);
  Put16(r, n);
  r += remedies;
  Put16(r, level);
  r += text;
  return r;
}

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

struct ChapterFiles {
  std::string newFile, ndxFile, symFile, secFile;
};

// Levels 2, 3, 4, 3, 4 (offsets 2, 37, 71, 100, 130; the file ends at 164):
//   2 Anger      remedies: grade 3 remedy 0 (33,34), grade 1 remedy 221 (34,33)
//   3 violent    grade 4 remedy 49504 (255,254)
//   4 night
//   3 sudden
//   4 morning    grade 2 remedy 5 (33,39)
inline ChapterFiles FiveRecordChapter() {
  ChapterFiles c;
  Put16(c.newFile, 5);
  c.newFile += Record(35, 0, 2, 0, 37, 2, Bytes({'3', 33, 34, '1', 34, 33}), 2, "2 Anger");
  c.newFile += Record(34, 1, 2, 2, 71, 1, Bytes({'4', 255, 254}), 3, "3 violent");
  c.newFile += Record(29, 2, 37, 37, 100, 0, "", 4, "4 night");
  c.newFile += Record(30, 3, 2, 71, 130, 0, "", 3, "3 sudden");
  c.newFile += Record(34, 4, 100, 100, 130, 1, Bytes({'2', 33, 39}), 4, "4 morning");
  for (std::uint32_t offset : {2u, 37u, 71u, 100u, 130u}) Put32(c.ndxFile, offset);
  c.symFile = std::string("2Anger      ") + "3violent    " + "4night      " + "3sudden     " + "4morning    ";
  c.secFile = "2Anger      ";
  Put16(c.secFile, 1);
  return c;
}

// One level-2 record "2 Ear" (offset 2, length 30) with grade 1 remedy 0.
inline ChapterFiles OneRecordChapter() {
  ChapterFiles c;
  Put16(c.newFile, 1);
  c.newFile += Record(30, 0, 2, 0, 2, 1, Bytes({'1', 33, 34}), 2, "2 Ear");
  Put32(c.ndxFile, 2);
  c.symFile = "2Ear        ";
  c.secFile = "2Ear        ";
  Put16(c.secFile, 1);
  return c;
}

// The five rubrics of FiveRecordChapter at or past the limits of readers (offsets 2, 3229, 6360, 9389, 12422):
//   2 Anger      text of 3205 characters ("2 Anger" and 3198 'a')
//   3 violent    text of 3109 characters ("3 violent" and 3100 'v')
//   4 night      1000 remedies (3000 bytes), each grade 1 remedy 0
//   3 sudden     1001 remedies (3003 bytes): refused
//   4 morning    a record of 10011 bytes: refused
inline ChapterFiles OversizedChapter() {
  struct Rubric {
    std::uint32_t parent;
    std::uint16_t n, level;
    std::string text;
  };
  const Rubric rubrics[] = {{2, 0, 2, "2 Anger" + std::string(3198, 'a')},
                            {2, 0, 3, "3 violent" + std::string(3100, 'v')},
                            {3229, 1000, 4, "4 night"},
                            {2, 1001, 3, "3 sudden"},
                            {9389, 0, 4, "4 morning" + std::string(9980, 'm')}};
  ChapterFiles c;
  Put16(c.newFile, 5);
  std::uint32_t offset = 2, previous = 0;
  for (std::uint16_t i = 0; i < 5; ++i) {
    const Rubric& r = rubrics[i];
    std::string remedies;
    for (int k = 0; k < r.n; ++k) remedies += Bytes({'1', 33, 34});
    auto length = std::uint16_t(22 + remedies.size() + r.text.size());
    std::uint32_t next = i == 4 ? offset : offset + length;
    c.newFile += Record(length, i, r.parent, previous, next, r.n, remedies, r.level, r.text);
    Put32(c.ndxFile, offset);
    previous = offset;
    offset = next;
  }
  c.symFile = std::string("2Angeraaaaaa") + "3violentvvvv" + "4night      " + "3sudden     " + "4morningmmmm";
  c.secFile = "2Angeraaaaaa";
  Put16(c.secFile, 1);
  return c;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the four files as `base` + the given extensions.
inline void WriteChapter(const std::filesystem::path& base, const ChapterFiles& c, const char* newExt = ".new",
                         const char* ndxExt = ".ndx", const char* symExt = ".sym", const char* secExt = ".sec") {
  WriteFile(base.string() + newExt, c.newFile);
  WriteFile(base.string() + ndxExt, c.ndxFile);
  WriteFile(base.string() + symExt, c.symFile);
  WriteFile(base.string() + secExt, c.secFile);
}

}  // namespace fixture
