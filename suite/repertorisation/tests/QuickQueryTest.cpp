// The quick query language: cleaning typed text into words, the forms each word is looked for with, and the
// kind of a recorded rubric.
#include <gtest/gtest.h>

#include <set>

#include "suite/repertorisation/QuickQuery.h"

namespace suite {
namespace {

TEST(QuickQueryTest, CleaningKeepsLetterWordsOfTwoOrMoreThatAreNotStopWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"pain in the head", "pain head"},      {"Head-ache, 3 days", "Head ache days"}, {"A of THE x y", ""},
      {"fear\xe9 of dark", "fear dark"},  // a character above 127 ends the word
      {"  burning   pain  ", "burning pain"},
  };
  for (auto [text, words] : cases) EXPECT_EQ(CleanQueryWords(text), words) << text;
  EXPECT_EQ(CleanQueryWords(std::string(60, 'a')), std::string(49, 'a') + " " + std::string(11, 'a'));
}

TEST(QuickQueryTest, FormsAreThoseOfTheRulesThatTheIndexKnows) {
  const std::set<std::string> index = {"knife", "knives",   "leaf",  "leaves", "foot",  "feet",  "pain",    "pains",
                                       "child", "children", "mouse", "mice",   "woman", "women", "headache"};
  const auto known = [&index](const std::string& w) { return index.count(w) > 0; };
  struct Case {
    const char* word;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {"headache", {"headache"}},                                // no form in the index
      {"knife", {"knife", "knives"}},   {"knives", {"knives"}},  // "ves" gives "knif" or "knie", neither a word
      {"leaf", {"leaf", "leaves"}},     {"leaves", {"leaves", "leaf"}}, {"foot", {"foot", "feet"}},
      {"feet", {"feet", "foot"}},       {"pain", {"pain", "pains"}},    {"pains", {"pains", "pain"}},
      {"child", {"child", "children"}}, {"mouse", {"mouse", "mice"}},   {"women", {"women", "woman"}},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryWordForms(c.word, known), c.forms) << c.word;
}

TEST(QuickQueryTest, KindFollowsTheChapterFile) {
  const std::pair<int, char> cases[] = {{0, 'M'}, {15, 'G'}, {24, 'G'}, {25, 'G'}, {1, 'F'}, {16, 'F'}};
  for (auto [file, kind] : cases) EXPECT_EQ(KindOfChapterFile(file), kind) << file;
}

}  // namespace
}  // namespace suite
