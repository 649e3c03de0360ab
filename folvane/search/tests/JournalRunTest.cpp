#include <gtest/gtest.h>

#include "folvane/search/JournalRun.h"
#include "folvane/search/JournalSearch.h"
#include "suite/materiamedica/tests/TextScan.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {
namespace {

using suite::testing::MatOp;
using suite::testing::MatQuery;
using Hits = std::set<std::pair<int, int>>;

// The sample's Philosophy kind: two books of three topics, each with an introduction, a general section and notes.
class JournalRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*root / "root", *root / "LumetraD.ini");
  }
  static void TearDownTestSuite() { delete root; }

  void SetUp() override {
    folder = *root / "root" / "philos";
    platform::ProfileFile settings(*root / "LumetraD.ini");
    setup = {folder,
             std::stoi(settings.GetString("IndexSize", "PhilosRecSize", "0")),
             {suite::ReadMatMedBookList(folder), suite::ReadMatMedTopicList(folder)},
             {}};
    scan.emplace(folder, setup.tables);
  }

  // The request the dialog hands over for an Exact query line, over every book.
  suite::MmSearchRequest Request(const std::string& line) {
    CSrCls engine(setup);
    const auto prepared =
        PrepareJournalSearch({line, {}, suite::MmWordClasses{false, true}}, engine.Words(), suite::MmWordSources{});
    EXPECT_TRUE(prepared.query) << line << ": " << prepared.message;
    return MakeJournalRequest(*prepared.query, {true, {"Orgwise", "Tenbrook"}, {0, 1}}, true, {});
  }

  Hits Run(const suite::MmSearchRequest& request, suite::MatSearchSetup s) {
    CSrCls engine(std::move(s));
    suite::RunMmRequest(engine, request);
    Hits hits;
    for (int i = 0; i < engine.HitCount(); ++i) hits.insert({engine.Hit(i).topic, engine.Hit(i).line});
    EXPECT_EQ(std::size_t(engine.HitCount()), hits.size()) << "one result per topic and line";
    EXPECT_TRUE(engine.TakeMessages().empty());
    return hits;
  }

  static inline platform::TempDir* root = nullptr;
  std::filesystem::path folder;
  suite::MatSearchSetup setup;
  std::optional<suite::testing::TextScan> scan;
};

// Each operator, an "or" group and a single word give what a plain reading of the books gives.
TEST_F(JournalRunTest, EachOperatorAgreesWithAPlainReadingOfTheBooks) {
  const std::pair<const char*, MatQuery> cases[] = {
      {"remedy", {{"remedy"}}},
      {"appetite Or bearing", {{"appetite", "bearing"}}},
      {"vital Adj force", {{"vital"}, MatOp::Adj, {"force"}}},
      {"case Wd2 whole", {{"case"}, MatOp::Wd2, {"whole"}}},
      {"case Wd4 whole", {{"case"}, MatOp::Wd4, {"whole"}}},
      {"appetite Wd6 dreams", {{"appetite"}, MatOp::Wd6, {"dreams"}}},
      {"remedy Ln totality", {{"remedy"}, MatOp::Ln, {"totality"}}},
      {"study Pr prescriptions", {{"study"}, MatOp::Pr, {"prescriptions"}}},
      {"sure St rewards", {{"sure"}, MatOp::St, {"rewards"}}},
      {"aphorisms Rem zeal", {{"aphorisms"}, MatOp::Rem, {"zeal"}}},
      {"thirst Or sleep Ln voice", {{"thirst", "sleep"}, MatOp::Ln, {"voice"}}},
  };
  for (const auto& [line, query] : cases) {
    const Hits expected = scan->Hits(query);
    EXPECT_NE(expected.empty(), std::string(line) != "case Wd2 whole") << line;  // only that pair is too far apart
    EXPECT_EQ(Run(Request(line), setup), expected) << line;
  }
  EXPECT_TRUE(Run(Request("remedy Adj zeal"), setup).empty());
}

// "A Ln B Adj C": Adj joins B and C first, Ln then joins A with that pair.
TEST_F(JournalRunTest, OperatorsCombineByPrecedence) {
  Hits expected;
  const Hits every = scan->Hits({{"every"}});
  for (const auto& hit : scan->Hits({{"case"}, MatOp::Adj, {"is"}}))
    if (every.count(hit)) expected.insert(hit);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Run(Request("every Ln case Adj is"), setup), expected);
  EXPECT_TRUE(Run(Request("zeal Ln case Adj is"), setup).empty());
}

// The grade word must stand on the hit's line; chosen topics and chosen books narrow the search.
TEST_F(JournalRunTest, GradeWordTopicsAndBooksNarrowTheSearch) {
  suite::MmSearchRequest graded = Request("zeal");
  graded.grade = "yawning";
  EXPECT_EQ(Run(graded, setup), scan->Hits({{"zeal"}, MatOp::Ln, {"yawning"}}));
  graded.grade = "All";
  EXPECT_EQ(Run(graded, setup), scan->Hits({{"zeal"}}));

  const Hits all = scan->Hits({{"remedy"}});
  suite::MmSearchRequest chosen = Request("remedy");
  chosen.filterMode = 0;
  suite::MatSearchSetup marked = setup;
  for (auto& [number, topic] : marked.tables.topics) topic.chosen = number == 2 || number == 5;
  Hits expected;
  for (const auto& hit : all)
    if (hit.first == 2 || hit.first == 5) expected.insert(hit);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Run(chosen, marked), expected);

  suite::MmSearchRequest second = Request("remedy");
  second.bookFiles = {"Tenbrook.idx"};
  second.bookNumbers = {1};
  expected.clear();
  for (const auto& hit : all)
    if (setup.tables.topics.at(hit.first).book == "Tenbrook") expected.insert(hit);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Run(second, setup), expected);
}

// Each book is announced before it is searched; the marked words are those written: the words that stand for
// themselves, then what the "*" words stand for, at most 150.
TEST_F(JournalRunTest, ProgressAndHighlightWords) {
  CSrCls engine(setup);
  std::vector<int> books;
  suite::RunMmRequest(engine, Request("remedy"), [&books](int b) { books.push_back(b); });
  EXPECT_EQ(books, (std::vector<int>{0, 1}));

  suite::MmSearchRequest request;
  request.words = {"vital*", "Force", "dose*"};
  request.expansions = {{"vital", "vitals"}, {}, {"dose", "doses"}};
  EXPECT_EQ(suite::MmHighlightWords(request),
            (std::vector<std::string>{"Force", "vital", "vitals", "dose", "doses"}));
  request.expansions[0].assign(200, "many");
  EXPECT_EQ(suite::MmHighlightWords(request).size(), suite::kMaxHighlightWords);
}

}  // namespace
}  // namespace folvane
