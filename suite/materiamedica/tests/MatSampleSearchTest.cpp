// Queries over the sample books through the word index, against a scan of the books' unscrambled text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "MatQueryProtocol.h"
#include "TextScan.h"
#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/MatSrCls.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "tools/sampledata/SampleData.h"

namespace suite {
namespace {

using testing::MatOp;
using testing::MatQuery;
using testing::TextScan;

// Builds the sample data, runs queries with several operators through the word index, and compares
// the topic and line of the hits with those found by scanning the books' text directly. It then
// reads back the hits of one word and checks excerpt, section and title against the same scan and
// the topic list.
TEST(SampleMatMedSearch, QueriesAgreeWithAScanOfTheBooks) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "LumetraD.ini");
  const std::filesystem::path folder = tmp / "root" / "matmed";
  platform::ProfileFile settings(tmp / "LumetraD.ini");
  MatSearchSetup setup{folder,
                       std::stoi(settings.GetString("IndexSize", "MatRecSize", "0")),
                       {ReadMatMedBookList(folder), ReadMatMedTopicList(folder)},
                       {}};
  TextScan scan(folder, setup.tables);
  CMatSrCls engine(setup);

  const MatQuery queries[] = {
      {{"night"}},
      {{"crowds", "memory"}},
      {{"open"}, MatOp::Adj, {"air"}},
      {{"worse"}, MatOp::Wd2, {"night"}},
      {{"burning"}, MatOp::Ln, {"thirst"}},
      {{"anxiety"}, MatOp::Pr, {"cold"}},
      {{"tongue"}, MatOp::St, {"fear"}},
      {{"crowds"}, MatOp::Rem, {"thirstless"}},
  };
  for (const MatQuery& q : queries) {
    std::string name = q.left.front() + " " + std::to_string(int(q.op)) + " " + (q.right.empty() ? "" : q.right[0]);
    std::set<std::pair<int, int>> expected = scan.Hits(q);
    // A query without expected hits would agree with an engine that finds nothing, so each one
    // must have some.
    ASSERT_FALSE(expected.empty()) << name;
    testing::RunMatQuery(engine, q);
    std::vector<std::pair<int, int>> hits;
    for (int i = 0; i < engine.HitCount(); ++i) hits.emplace_back(engine.Hit(i).topic, engine.Hit(i).line);
    // The set is sorted and free of duplicates, so this also demands that the engine lists its
    // hits by topic and line, each line once.
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>(expected.begin(), expected.end()))) << name;
  }
  EXPECT_TRUE(engine.TakeMessages().empty());

  // Every hit of a word reads back with the word among its excerpt's words and its section's heading.
  ASSERT_GT(testing::RunMatQuery(engine, {{"thirst"}}), 0);
  for (int i = 0; i < engine.HitCount(); ++i) {
    std::vector<std::string> words;
    std::string book, title, section;
    // `cache` starts at -1 for each hit, which matches no topic number, so the title is filled in
    // anew.
    int unit = 0, cache = -1, index = -1;
    ASSERT_GT(engine.ReadMatText(words, book, title, section, i, unit, cache, index), 0);
    // An index left at -1 becomes a huge unsigned number, and at() then throws instead of reading
    // outside the list.
    EXPECT_TRUE(platform::EqualsNoCase(words.at(std::size_t(index)), "thirst")) << i;
    EXPECT_EQ(section, scan.SectionOf(engine.Hit(i).topic, engine.Hit(i).unit)) << i;
    EXPECT_EQ(title, setup.tables.topics.at(engine.Hit(i).topic).topic);
  }
}

}  // namespace
}  // namespace suite
