// Parsed queries run over the sample books find what a plain scan of the chapter texts finds: over every
// repertory, over one chapter, with OR groups, and with NOT of a word that a repertory lacks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "suite/repertory/ChapterReader.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace {

using namespace suite;
using Hit = std::pair<int, int>;  // file, rubric

// The added blank ends the last word, which would otherwise stay in w and be lost. Setting bit
// 0x20 turns an ASCII capital into its small letter, 0x41 into 0x61. Anything but a letter parts
// words, and single letters count as words here.
std::set<std::string> WordsOf(const std::string& text) {
  std::set<std::string> words;
  std::string w;
  for (char c : text + " ") {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      w += char(c | 0x20);
    else if (!w.empty())
      words.insert(w), w.clear();
  }
  return words;
}

// The books are built and scanned once for the whole suite; each test makes its own engine and
// reads the shared maps. The scan notes chapter file and record number, the same pair that a
// search result carries, so both sides compare directly as sets.
class RepQueryRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*tmp / "root", *tmp / "LumetraD.ini");
    recordSize = std::stoi(platform::ProfileFile(*tmp / "LumetraD.ini").GetString("IndexSize", "RepRecSize"));
    CRepSrCls engine(*tmp / "root", recordSize);
    for (const auto& [file, chapter] : engine.ChapterTable()) {
      ChapterReader reader(ChapterPaths::ForChapter(*tmp / "root" / "repdata", chapter.Folder, chapter.FileName));
      // Records count from 1 up to and including IndexCount, so k serves as the rubric number
      // without a shift.
      for (std::size_t k = 1; k <= reader.IndexCount(); ++k)
        for (const auto& w : WordsOf(reader.ReadRecord(k).text)) {
          own[w].insert({file, int(k)});
          folders[w].insert(chapter.Folder);
        }
    }
  }
  static void TearDownTestSuite() { delete tmp; }

  // Collecting into a set ignores order and repeats, so the comparison is about which rubrics were
  // found. Callers use one engine for many queries, so a result or message left over from an
  // earlier query would make a later check fail.
  static std::set<Hit> Run(CRepSrCls& engine, std::vector<WordRowSpec> rows, std::vector<PostingFileRef> files = {},
                           bool allChapters = true) {
    RunRepQuery(engine, rows, std::move(files), allChapters);
    std::set<Hit> hits;
    for (int i = 0; i < engine.ResultCount(); ++i) hits.insert({engine.Result(i).file, engine.Result(i).rubric});
    EXPECT_TRUE(engine.Messages().empty());
    return hits;
  }

  static platform::TempDir* tmp;
  static int recordSize;
  static std::map<std::string, std::set<Hit>> own;  // the rubrics whose own text holds the word
  static std::map<std::string, std::set<std::string>> folders;
};

platform::TempDir* RepQueryRun::tmp = nullptr;
int RepQueryRun::recordSize = 0;
std::map<std::string, std::set<Hit>> RepQueryRun::own;
std::map<std::string, std::set<std::string>> RepQueryRun::folders;

TEST_F(RepQueryRun, EveryRepertoryAndOneChapterAgreeWithTheScan) {
  CRepSrCls engine(*tmp / "root", recordSize);
  // Without this, a scan that found no words would leave the loop with nothing to compare.
  ASSERT_GT(own.size(), 20u);
  int chapterRuns = 0;
  for (const auto& [word, hits] : own) {
    EXPECT_EQ(Run(engine, {{{word}, ""}}), hits) << word;
    // The internal search: the chapter of the word's first hit, selected in the engine.
    const int file = hits.begin()->first;
    auto postingFile = PostingFileOfChapter(engine, file);
    ASSERT_TRUE(postingFile) << file;
    for (auto& [n, chapter] : engine.ChapterTable()) chapter.Enabled = n == file;
    std::set<Hit> inChapter;
    for (const Hit& h : hits)
      if (h.first == file) inChapter.insert(h);
    EXPECT_EQ(Run(engine, {{{word}, ""}}, {*postingFile}, false), inChapter) << word;
    // Clears the selection made for the one-chapter run, so the next word's search over every
    // repertory starts with no chapter enabled.
    for (auto& [n, chapter] : engine.ChapterTable()) chapter.Enabled = 0;
    ++chapterRuns;
  }
  EXPECT_GT(chapterRuns, 20);
}

TEST_F(RepQueryRun, OrGroupsAndNotOfAnAbsentWord) {
  CRepSrCls engine(*tmp / "root", recordSize);
  auto it = own.begin();
  // These are the two alphabetically first words, and the scan must have found at least two. The
  // declarators are evaluated in turn, so a is read before the iterator moves on.
  const std::string a = it->first, b = (++it)->first;
  std::set<Hit> either = own[a];
  either.insert(own[b].begin(), own[b].end());
  EXPECT_EQ(Run(engine, {{{a, b}, ""}}), either);
  // NOT of a word that is nowhere, or only in another repertory, keeps the left word's hits.
  EXPECT_EQ(Run(engine, {{{a}, "NOT"}, {{"zzqx"}, ""}}), own[a]);
  int checked = 0;
  for (const auto& [word, hits] : own) {
    // The word on the right lives in a single repertory and the left word in several others, so no
    // rubric holds both and NOT has nothing to take away. The search stops after four such pairs.
    if (folders[word].size() != 1) continue;
    for (const auto& [left, leftHits] : own)
      if (folders[left].size() > 1 && !folders[left].count(*folders[word].begin())) {
        EXPECT_EQ(Run(engine, {{{left}, "NOT"}, {{word}, ""}}), leftHits) << left << " not " << word;
        ++checked;
        break;
      }
    if (checked > 3) break;
  }
  EXPECT_GT(checked, 0);
  // A step with any other operator finds nothing.
  EXPECT_TRUE(Run(engine, {{{a}, "XOR"}, {{b}, ""}}).empty());
}

TEST_F(RepQueryRun, EveryRepertoryIsTheUnionOfOneSearchPerRepertory) {
  CRepSrCls engine(*tmp / "root", recordSize);
  const std::vector<PostingFileRef> files = AllPostingFiles(engine);
  ASSERT_GT(files.size(), 2u);
  int checked = 0;
  for (const auto& [a, aHits] : own)
    for (const auto& [b, bHits] : own) {
      // The comparison of a and b leaves out a word paired with itself and the mirrored pair.
      // After six compared pairs the loops run on without searching.
      if (a >= b || folders[a].size() < 2 || checked > 5) continue;
      const std::vector<WordRowSpec> rows = {{{a}, "AND"}, {{b}, ""}};
      const std::set<Hit> all = Run(engine, rows);
      // An empty result would match an empty union without proving anything, so such a pair is not
      // counted as checked.
      if (all.empty()) continue;
      std::set<Hit> united;
      for (const PostingFileRef& file : files)
        for (const Hit& h : Run(engine, rows, {file})) united.insert(h);
      EXPECT_EQ(all, united) << a << " and " << b;
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

}  // namespace
