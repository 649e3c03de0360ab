// The widening lists, the related words of "symwords" and the word-meaning dictionary, on byte-built files.
#include <gtest/gtest.h>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/WidenList.h"
#include "suite/wordsearch/WordMeaningFile.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

using namespace suite;
using suite::testing::WriteBytes;
using suite::testing::WriteFixtureSet;

namespace {

// One 125-byte record: five fields of 25 bytes, zero padded.
std::string Record(std::vector<std::string> fields) {
  std::string out;
  fields.resize(5);
  for (auto& f : fields) out += f + std::string(25 - f.size(), '\0');
  return out;
}

}  // namespace

TEST(WidenList, FindsTheWordsOfAKey) {
  using Words = std::vector<std::string>;
  WidenList list(Record({"ache", "pain"}) + Record({"anger", "rage", "wrath", "fury", "ire"}) +
                 Record({"pain", "ache"}) + Record({"sadness", "sorrow"}));
  EXPECT_EQ(list.RecordCount(), 4u);
  EXPECT_EQ(list.Find("Pain"), (Words{"pain", "ache"}));
  EXPECT_EQ(list.Find("ANGER"), (Words{"anger", "rage", "wrath", "fury", "ire"}));
  EXPECT_EQ(list.Find("sadness"), (Words{"sadness", "sorrow"}));
  EXPECT_EQ(list.Find("grief"), Words{});
  EXPECT_EQ(WidenList("").Find("Pain"), Words{});
  EXPECT_EQ(WidenList(Record({"pain", "ache"}) + "short").Find("pain"), (Words{"pain", "ache"}));  // a torn tail is no record

  platform::TempDir tmp;
  EXPECT_FALSE(WidenList::Load(tmp.Path(), WidenList::kSynonymFile));
  WriteBytes(tmp / "repdata" / "REP-SYNO.TXT", Record({"pain", "ache"}));
  auto loaded = WidenList::Load(tmp.Path(), WidenList::kSynonymFile);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Find("pain"), (std::vector<std::string>{"pain", "ache"}));
}

TEST(RelatedWords, ClassesAndStarsOfALine) {
  struct Case {
    const char* line;
    RelatedWord word;
    const char* shown;
  } cases[] = {
      {" !ache", {"ache", kVitalWords, 0}, "ache"},
      {"~soreness", {"soreness", kEssentialWords, 0}, "soreness"},
      {" hurt*", {"hurt", kRestWords, 1}, "hurt"},
      {"\ttwinge**", {"twinge", kRestWords, 2}, "twinge"},
      {" !~alpha*", {"alpha", kVitalWords | kEssentialWords, 1}, "alpha"},  // a word of both classes
      {"gamma ~ray", {"gamma ray", kEssentialWords, 0}, "gamma ~ray"},      // a mark inside stays in the list
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRelatedLine(c.line), c.word) << c.line;
    EXPECT_EQ(StripWordMarks(c.line), c.shown) << c.line;
  }
}

TEST(RelatedWords, ByClassMask) {
  platform::TempDir tmp;
  WriteFixtureSet(
      tmp.Path(), "symwords",
      {{"Pain", "Pain\r\n !ache\r\n ~soreness\r\n hurt*\r\n twinge**\r\n !~throb\r\n"}, {"Sad", "Sad\r\n sorrow\r\n"}});
  auto words = [&](unsigned mask) {
    std::vector<std::string> out;
    for (const auto& w : RelatedWordsOf(tmp.Path(), "pain", mask).words) out.push_back(w.word);
    return out;
  };
  EXPECT_EQ(words(kAllRelatedWords), (std::vector<std::string>{"ache", "soreness", "hurt", "twinge", "throb"}));
  EXPECT_EQ(words(kVitalWords), (std::vector<std::string>{"ache", "throb"}));
  EXPECT_EQ(words(kEssentialWords), (std::vector<std::string>{"soreness", "throb"}));
  EXPECT_EQ(words(kVitalWords | kEssentialWords), (std::vector<std::string>{"ache", "soreness", "throb"}));
  EXPECT_EQ(words(kRestWords), (std::vector<std::string>{"hurt", "twinge"}));
  auto none = RelatedWordsOf(tmp.Path(), "joyful", kAllRelatedWords);
  EXPECT_FALSE(none.entry);
  EXPECT_TRUE(none.words.empty());
}

TEST(WordMeanings, EntriesOfTheRubricWordsAndTheirWholeLines) {
  platform::TempDir tmp;
  WriteFixtureSet(tmp.Path(), "wordmean",
                  {{"Anxiety", "Anxiety\r\n Worry about what may come,\r\n with unease.\r\n"},
                   {"Anxious", "Anxious\r\n Feeling anxiety.\r\n"},
                   {"Grief", "Grief (n.)\r\n Deep sorrow.\r\n"}},
                  true);
  auto entries = LookupWordMeanings(tmp.Path(), "[Mind] GRIEF with anxiety, grief");
  ASSERT_EQ(entries.size(), 2u);  // whole words only (not Anxious), each entry once
  EXPECT_EQ(entries[0].headword, "Grief (n.)");
  EXPECT_EQ(entries[1].headword, "Anxiety");
  auto set = OpenWordMeanings(tmp.Path());
  EXPECT_EQ(set.ItemLines(entries[1].begin, entries[1].end).lines,
            (std::vector<std::string>{" Worry about what may come,", " with unease."}));
  EXPECT_EQ(set.ItemLines(entries[0].begin, entries[0].end).lines, std::vector<std::string>{" Deep sorrow."});

  std::filesystem::remove(tmp / "crosref" / "wordmean.dat");
  try {
    LookupWordMeanings(tmp.Path(), "grief");
    FAIL() << "no error";
  } catch (const LookupError& e) {
    EXPECT_EQ(e.text, "Error opening data file");
  }
}
