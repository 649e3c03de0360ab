// Opening materia medica topics from the open list, over books made with the book writer.
#include <gtest/gtest.h>

#include "suite/materiamedica/BookWriter.h"
#include "suite/dataroot/MatMedOpening.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Topic numbers run through both books: 1 to 11 belong to Alpha, 12 and 13 to beta. The vector of
// written topics counts from 0, so written[9] is topic 10.
class MatMedOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BookSource alpha{"Alpha", {}}, beta{"beta", {}};
    for (int i = 1; i <= 11; ++i)
      alpha.topics.push_back({"Topic " + std::to_string(i), "T", i, "$Topic]\r\n#Mind\r\nline " + std::to_string(i)});
    beta.topics.push_back({"A rather long topic title of beta", "B", 40, "$Beta one]\r\n"});
    beta.topics.push_back({"Beta two", "B", 41, "$Beta two]\r\n"});
    written = WriteMatMedBooks(dir.Path(), {alpha, beta});
    // The cache is cleared once the books exist and before the lists are read from them.
    platform::ClearDataPathCache();
    tables = {ReadMatMedBookList(dir.Path()), ReadMatMedTopicList(dir.Path())};
    // Members are filled by position, so their order must match the struct. The display type is
    // passed as a callback that reads the fixture's string when asked, which lets a test change it
    // after SetUp. The other callback opens no view and only records the kind requested.
    context = {
        dir.Path(), tables.books,     [this] { return displayType; }, [this](int kind, const MatMedCurrentTopic&) { kinds.push_back(kind); },
        {},         kMaxTopicsPerOpen};
  }
  // The number must be a listed topic, 1 to 13 here. For others MakeOpenRequest returns an empty
  // optional, which must not be dereferenced.
  void Queue(int number) { opening.topics[number] = *MakeOpenRequest(tables, number); }

  platform::TempDir dir;
  platform::ScriptedPrompter prompter;
  std::vector<WrittenTopic> written;
  MatMedTables tables;
  std::string displayType = "NULL";
  std::vector<int> kinds;
  MatMedOpenContext context;
  TopicOpening opening;
  MatMedCurrentTopic current;
};

TEST_F(MatMedOpeningTest, TenOfElevenTopicsOpenAndTheLastOpenedIsCurrent) {
  for (int n = 1; n <= 11; ++n) Queue(n);
  // Leftovers of an earlier search are planted so that the checks below can show that opening a
  // topic clears them.
  current.m_nSearchHitOffset = 77;
  current.m_HighlightWords = {"fear"};
  // Eleven topics are queued but the context allows ten, so the last one opened, and therefore the
  // current one, is topic 10.
  EXPECT_EQ(OpenMatMedBook(opening, current, context), 10);
  EXPECT_EQ(kinds, std::vector<int>(10, 10));
  EXPECT_EQ(current.m_nTopicsOpened, 10);
  EXPECT_EQ(current.m_nHtmlTopicIndex, 10);
  EXPECT_EQ(current.m_nTopicNumber, 10);
  EXPECT_EQ(current.m_strTopicFile, "Alpha.mat");
  EXPECT_EQ(current.m_strTopicName, "Topic 10 ");  // the title before the last "-" of the topic list
  EXPECT_EQ(current.m_nTopicStart, written[9].start);
  EXPECT_EQ(current.m_nTopicEnd, written[9].end);
  EXPECT_EQ(current.m_nSearchHitOffset, 0u);
  EXPECT_TRUE(current.m_HighlightWords.empty());
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(MatMedOpeningTest, TheDisplayTypeChoosesTheView) {
  const std::pair<const char*, int> cases[] = {{"HTML", 12}, {"Text", 10}, {"NULL", 10}, {"html", 10}, {"", 10}};
  for (const auto& [type, kind] : cases) EXPECT_EQ(TopicViewKind(type), kind) << type;
  // A program with other view kinds that reads the type without regard to case.
  const TopicViewKinds folvane{1, 3, true};
  // The initialiser gives the plain kind 1, the HTML kind 3 and the switch for ignoring case. The
  // whole word still has to match: "HTM" falls back to 1. With the default kinds above, "html"
  // falls back as well.
  const std::pair<const char*, int> other[] = {{"HTML", 3}, {"html", 3}, {"Text", 1}, {"", 1}, {"HTM", 1}};
  for (const auto& [type, kind] : other) EXPECT_EQ(TopicViewKind(type, folvane), kind) << type;
  displayType = "HTML";
  Queue(3);
  OpenMatMedBook(opening, current, context);
  EXPECT_EQ(kinds, std::vector<int>{12});
}

TEST_F(MatMedOpeningTest, TopicsRunToTheNextTopicOfTheirBookOrToTheEndOfTheBook) {
  // A topic ends where the next one of its book begins, so topic 1 takes the index position of
  // topic 2. An empty end entry means that it runs to the end of the book.
  ASSERT_EQ(MakeOpenRequest(tables, 1)->endEntry, written[1].indexPosition);
  EXPECT_EQ(MakeOpenRequest(tables, 11)->endEntry, std::nullopt);  // the next topic is another book's
  EXPECT_EQ(MakeOpenRequest(tables, 13)->endEntry, std::nullopt);  // the last topic
  EXPECT_EQ(MakeOpenRequest(tables, 14), std::nullopt);
  // A following topic serves as the end only if it lies further on in the index. Position 0 is
  // before topic 5, so topic 5 gets no end entry.
  tables.topics.at(6).indexPosition = 0;  // listed before topic 5
  EXPECT_EQ(MakeOpenRequest(tables, 5)->endEntry, std::nullopt);

  Queue(11);
  Queue(12);
  OpenMatMedBook(opening, current, context);
  EXPECT_EQ(current.m_nTopicNumber, 1);  // the first topic of the second book
  EXPECT_EQ(current.m_strTopicBook, "beta");
  EXPECT_EQ(current.m_strTopicName, "A rather long topic titl");  // captions keep 24 characters
  // Topic 12 ends where topic 13, the second of the same book, starts.
  EXPECT_EQ(current.m_nTopicEnd, written[12].start);
}

TEST_F(MatMedOpeningTest, ATopicThatCannotBeOpenedIsReportedAndTheOthersStillOpen) {
  Queue(1);
  Queue(2);
  Queue(3);
  // Two different failures are set up after queuing: a book whose index file does not exist, and
  // an entry far beyond the end of an existing index. Each gives one message, and neither stops
  // the run.
  opening.topics[2].book = "gone";
  opening.topics[3].startEntry = 1000;
  opening.firstWithoutView = true;
  EXPECT_EQ(OpenMatMedBook(opening, current, context), 1);
  EXPECT_TRUE(kinds.empty());  // the one topic that opened was to have no view
  EXPECT_EQ(current.m_strTopicName, "Topic 1 ");
  const auto& asked = prompter.Requests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "Error opening file !");
  EXPECT_EQ(asked[0].caption, (dir / "gone.ndx").string());
  EXPECT_EQ(asked[1].text, "The index entry at 1000 lies outside Alpha.ndx");

  // The requests damaged above and the flag would otherwise carry over. The list of view kinds
  // needs no reset, being still empty from the first run.
  opening = {};
  Queue(1);
  Queue(2);
  opening.firstWithoutView = true;
  opening.sectionAnchor = "#Mind";
  OpenMatMedBook(opening, current, context);
  EXPECT_EQ(kinds, std::vector<int>{10});  // only the first request goes without a view
  EXPECT_EQ(current.m_strSectionAnchor, "#Mind");
}

}  // namespace
}  // namespace suite
