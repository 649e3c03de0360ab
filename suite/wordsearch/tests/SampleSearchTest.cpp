// The index built over the sample books answers single-word, OR, AND and NOT queries with exactly the
// rubrics that a plain scan of the chapter texts finds. The scan knows nothing of the index: it splits texts
// itself and takes ancestors from the parent links of the chapter files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/tests/TwoWordRows.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace {

using Hit = std::pair<int, int>;  // file, rubric
using Words = std::set<std::string>;

Words WordsOf(const std::string& text) {
  Words words;
  std::string w;
  for (char c : text + " ") {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter)
      w += char(c | 0x20);
    else if (!w.empty())
      words.insert(w.substr(0, 25)), w.clear();
  }
  return words;
}

struct ScannedRubric {
  Hit hit;
  Words own, path, subtree;  // path: the rubric and its ancestors; subtree: the rubric and its descendants
};

using suite::testing::Op;

class SampleSearch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*tmp / "root", *tmp / "LumetraD.ini");
    recordSize = std::stoi(platform::ProfileFile(*tmp / "LumetraD.ini").GetString("IndexSize", "RepRecSize"));
    Scan();
  }
  static void TearDownTestSuite() { delete tmp; }

  static void Scan() {
    suite::CRepSrCls engine(*tmp / "root", recordSize);
    for (const auto& [file, chapter] : engine.ChapterTable()) {
      suite::ChapterReader reader(
          suite::ChapterPaths::ForChapter(*tmp / "root" / "repdata", chapter.Folder, chapter.FileName));
      std::size_t first = rubrics.size();
      std::map<std::uint32_t, std::size_t> byOffset;
      for (std::size_t k = 1; k <= reader.IndexCount(); ++k) {
        suite::RubricRecord r = reader.ReadRecord(k);
        byOffset[r.offset] = rubrics.size();
        ScannedRubric s{{file, int(k)}, WordsOf(r.text), {}, {}};
        s.path = s.subtree = s.own;
        for (const auto& a : reader.ReadAncestors(r)) s.path.merge(WordsOf(a.text));
        rubrics.push_back(s);
      }
      for (std::size_t i = first; i < rubrics.size(); ++i) {
        suite::RubricRecord r = reader.ReadRecord(std::size_t(rubrics[i].hit.second));
        for (const auto& a : reader.ReadAncestors(r))
          rubrics[byOffset.at(a.offset)].subtree.insert(rubrics[i].own.begin(), rubrics[i].own.end());
      }
      for (const auto& s : rubrics)
        for (const auto& w : s.own) ++frequency[w];
    }
  }

  static std::set<Hit> ScanQuery(Op op, const std::string& a, const std::string& b) {
    std::set<Hit> hits;
    for (const auto& r : rubrics) {
      bool inA = r.own.count(a), inB = r.own.count(b);
      bool keep = op == Op::Word  ? inA
                  : op == Op::Or  ? inA || inB
                  : op == Op::And ? (inA || inB) && r.path.count(a) && r.path.count(b)
                                  : inA && !r.path.count(b) && !r.subtree.count(b);
      if (keep) hits.insert(r.hit);
    }
    return hits;
  }

  // The callers' protocol, from the look-ups to the hits.
  static std::set<Hit> IndexQuery(suite::CRepSrCls& engine, Op op, const std::string& a, const std::string& b) {
    suite::RunRepQuery(engine, suite::testing::TwoWordRows(op, a, b), {}, true);
    std::set<Hit> hits;
    for (int i = 0; i < engine.ResultCount(); ++i) hits.insert({engine.Result(i).file, engine.Result(i).rubric});
    return hits;
  }

  static platform::TempDir* tmp;
  static int recordSize;
  static std::vector<ScannedRubric> rubrics;
  static std::map<std::string, int> frequency;
};

platform::TempDir* SampleSearch::tmp = nullptr;
int SampleSearch::recordSize = 0;
std::vector<ScannedRubric> SampleSearch::rubrics;
std::map<std::string, int> SampleSearch::frequency;

TEST_F(SampleSearch, IndexAnswersWhatAScanFinds) {
  suite::CRepSrCls engine(*tmp / "root", recordSize);
  ASSERT_TRUE(engine.HasIndex());
  ASSERT_GT(rubrics.size(), 100u);

  // Every word alone; pairs of frequent words, and frequent with rare ones, under each operator.
  std::vector<std::string> frequent, all;
  for (const auto& [w, n] : frequency) {
    all.push_back(w);
    if (n >= 8) frequent.push_back(w);
  }
  std::vector<std::string> picked;  // about 20 of them, spread over the alphabet
  for (std::size_t i = 0; i < frequent.size(); i += std::max<std::size_t>(1, frequent.size() / 20))
    picked.push_back(frequent[i]);
  frequent = picked;
  ASSERT_GE(frequent.size(), 6u);
  for (const auto& w : all) EXPECT_EQ(IndexQuery(engine, Op::Word, w, ""), ScanQuery(Op::Word, w, "")) << w;
  int nonEmptyAnd = 0, trimmedNot = 0;
  for (std::size_t i = 0; i < frequent.size(); ++i)
    for (std::size_t j = 0; j < frequent.size(); j += 3) {
      const std::string& a = frequent[i];
      const std::string& b = j % 2 ? all[(i * 31 + j) % all.size()] : frequent[j];
      for (Op op : {Op::Or, Op::And, Op::Not}) {
        auto expected = ScanQuery(op, a, b);
        EXPECT_EQ(IndexQuery(engine, op, a, b), expected) << a << " " << b << " op " << int(op);
        if (op == Op::And && !expected.empty()) ++nonEmptyAnd;
        if (op == Op::Not && expected.size() < ScanQuery(Op::Word, a, "").size()) ++trimmedNot;
      }
    }
  EXPECT_GT(nonEmptyAnd, 5);
  EXPECT_GT(trimmedNot, 5);
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(SampleSearch, HitsReadBackWithTheirBookAndChapter) {
  suite::CRepSrCls engine(*tmp / "root", recordSize);
  const std::string word = frequency.rbegin()->first;
  IndexQuery(engine, Op::Word, word, "");
  ASSERT_GT(engine.ResultCount(), 0);
  for (int i = 0; i < engine.ResultCount(); ++i) {
    suite::RubricRecord record;
    std::string path;
    int file = -1;
    ASSERT_EQ(engine.GetRecInfo(record, path, i, file), 1);
    EXPECT_TRUE(WordsOf(record.text).count(word)) << record.text;
    const auto& chapter = engine.ChapterTable().at(file);
    EXPECT_EQ(path.rfind("[" + chapter.Folder + " ] [" + chapter.Description + "]", 0), 0u) << path;
  }
  EXPECT_TRUE(engine.Messages().empty());
}

}  // namespace
