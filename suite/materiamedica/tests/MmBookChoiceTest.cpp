#include <gtest/gtest.h>

#include "suite/materiamedica/MmBookChoice.h"

namespace suite {
namespace {

class MmBookChoiceTest : public ::testing::Test {
 protected:
  // Five topics numbered from 1, all marked by an earlier use: three of Haverell, two of Mervale.
  static std::map<int, MatMedTopic> Topics() {
    const char* titles[] = {"Aconitum", "Belladonna", "Calcarea", "Apis", "Bryonia"};
    std::map<int, MatMedTopic> topics;
    for (int i = 0; i < 5; ++i) topics[i + 1] = MatMedTopic{i < 3 ? "Haverell" : "Mervale", titles[i], 0, true, i};
    return topics;
  }
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (const auto& [n, t] : topics)
      if (t.chosen) marked.push_back(n);
    return marked;
  }

  std::map<int, MatMedTopic> topics = Topics();
  MmBookChoice choice{{{"Haverell", 3}, {"Mervale", 5}}, topics};
};

TEST_F(MmBookChoiceTest, TopicsChosenOnceAndRemovedWithTheirMarks) {
  EXPECT_TRUE(Marked().empty());  // the dialog starts with no marks
  EXPECT_EQ(choice.TopicsOf(1), (std::vector<int>{4, 5}));
  EXPECT_EQ(choice.Choose(-1, 0), "Please Select Journal ");
  EXPECT_EQ(choice.Choose(0, -1), "Please Select Topic");
  EXPECT_EQ(choice.Choose(0, 1), "");
  EXPECT_EQ(choice.Choose(0, 1), "Topic Already Selected!");  // recorded once only
  EXPECT_EQ(choice.Choose(1, 0), "");
  EXPECT_EQ(choice.Chosen(), (std::vector<std::string>{"Haverell->Belladonna", "Mervale->Apis"}));
  EXPECT_EQ(Marked(), (std::vector<int>{2, 4}));

  // All Topics of the first book, twice, adds one entry; removing it keeps the topic chosen one by one.
  choice.SelectAll(0);
  choice.SelectAll(0);
  EXPECT_EQ(choice.Chosen().size(), 3u);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(choice.Choose(1, 1), "All remedies Selected");
  EXPECT_EQ(choice.Remove(2), "");
  EXPECT_FALSE(choice.SelectAllChecked());
  EXPECT_EQ(Marked(), (std::vector<int>{2, 4}));
  EXPECT_EQ(choice.Remove(0), "");
  EXPECT_EQ(Marked(), (std::vector<int>{4}));
  EXPECT_EQ(choice.Remove(5), "Please Select a Topic");

  MmBookListResult result;
  EXPECT_EQ(choice.Accept(result), "");
  EXPECT_FALSE(result.allTopics);
  EXPECT_EQ(result.names, (std::vector<std::string>{"Haverell", "Mervale"}));
  EXPECT_EQ(result.numbers, (std::vector<int>{0, 1}));
}

TEST_F(MmBookChoiceTest, OkNeedsAnEntryAndCancelTakesEveryTopic) {
  MmBookListResult result;
  EXPECT_EQ(choice.Accept(result), "Please Select a Topic");
  result = choice.AllTopics();
  EXPECT_TRUE(result.allTopics);
  EXPECT_EQ(result.names.size(), 2u);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(MmBookList, IncrementalSearch) {
  const std::vector<std::string> lines = {"Belladonna", "Aconitum", "Apis mellifica", "Apisinum"};
  EXPECT_EQ(FindLineStarting(lines, ""), 1);  // an empty edit looks for "A"
  EXPECT_EQ(FindLineStarting(lines, "apis"), 2);
  EXPECT_EQ(FindLineStarting(lines, "apisinumXYZ"), 3);  // only seven characters count
  EXPECT_EQ(FindLineStarting(lines, "zinc"), -1);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// "Select All" can follow the highlighted book (a book chosen whole shows it set again), the refusals are
// worded by the program, and a choice given up puts the marks back as they were before it began.
TEST_F(MmBookChoiceTest, SelectAllFollowsTheBookAndMarksComeBack) {
  std::map<int, MatMedTopic> own = Topics();
  MmBookChoice worded{{{"Haverell", 3}, {"Mervale", 5}}, own, {"Select the Journal", "Select the Topic"}};
  EXPECT_EQ(worded.Choose(-1, 0), "Select the Journal");
  EXPECT_EQ(worded.Choose(1, -1), "Select the Topic");
  worded.SelectAll(0);
  worded.ShowBook(1);
  EXPECT_FALSE(worded.SelectAllChecked());
  EXPECT_EQ(worded.Choose(1, 0), "");  // Mervale is not chosen whole
  worded.ShowBook(0);
  EXPECT_TRUE(worded.SelectAllChecked());
  EXPECT_TRUE(worded.HasAllTopics(0));
  EXPECT_FALSE(worded.HasAllTopics(1));
  worded.RestoreMarks();
  for (const auto& [number, topic] : own) EXPECT_TRUE(topic.chosen) << number;  // all were marked before
}

}  // namespace
}  // namespace suite
