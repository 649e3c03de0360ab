// Splitting rubric texts and looking their words up in byte-built dictionary sets.
#include <gtest/gtest.h>

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/RubricWords.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

using namespace suite;
using suite::testing::FixtureEntry;
using suite::testing::WriteFixtureSet;

TEST(SplitRubricWords, KeepsTheWordsAfterTheLastBracket) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"[HAVERELL ] [Mind] ANXIETY, about health", {"ANXIETY", "about", "health"}},
      {"fear of the dark, in children", {"fear", "dark", "children"}},  // stop words and short words go
      {"ab cd efg ab", {"efg"}},                                        // two letters are never looked up
      {"pain (burning) pain", {"pain", "burning", "pain"}},             // a repeat is kept
      {"x-ray's/cold\tgrief!sad", {"x-ray's/cold", "grief", "sad"}},    // hyphen, apostrophe, slash belong
      {std::string("fear\0dread", 10), {"fear"}},                       // a zero byte ends the text
      {"fear\xFF"
       "dread",
       {"fear"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitRubricWords(c.text), c.words) << c.text;
  auto longWord = SplitRubricWords(std::string(60, 'a'));
  ASSERT_EQ(longWord.size(), 1u);
  EXPECT_EQ(longWord[0].size(), kMaxRubricWordChars);
}

TEST(MakeWordKey, TwelveCharactersBlankFilled) {
  EXPECT_EQ(MakeWordKey("pain"), "pain        ");
  EXPECT_EQ(MakeWordKey("irritability, morning"), "irritability");
  EXPECT_EQ(MakeWordKey("a\rb"), "a b         ");
}

class CrossRefLookup : public ::testing::Test {
 protected:
  // Slots: Pain, Painful, Pains (three adjacent matches of "Pain"), Sadness, then Sadly in the last slot.
  void SetUp() override {
    offsets_ = WriteFixtureSet(tmp_.Path(), "xrtest",
                               {{"Pain", "Pain\r\n <MIND> Sensitive\r\n"},
                                {"Painful", "Painful memories\r\n <MIND> Grief\r\n"},
                                {"Pains", "Pains, wandering\r\n Pain, shifting\r\n"},
                                {"Sadness", "Sadness\r\n Sorrow\r\n"},
                                {"Sadly", "Sadly, pains\r\n Wistful\r\n"}});
    xrfSize_ = std::uint32_t(std::filesystem::file_size(tmp_ / "crosref" / "xrtest.xrf"));
  }

  WordMap Look(const std::string& rubric, int* words = nullptr) {
    CCrossRefFile file(rubric);
    int found = file.Lookup(tmp_.Path(), "xrtest");
    if (words) *words = found;
    return file.Entries();
  }

  static std::vector<std::string> Headwords(const WordMap& map) {
    std::vector<std::string> out;
    for (const auto& e : map) out.push_back(e.headword);
    return out;
  }

  platform::TempDir tmp_;
  std::vector<std::uint32_t> offsets_;
  std::uint32_t xrfSize_ = 0;
};

TEST_F(CrossRefLookup, TakesEntriesBySlot) {
  struct Case {
    const char* rubric;
    std::vector<std::string> headwords;
  } cases[] = {
      // slot 0; a one-word rubric takes only the first matching slot
      {"pain", {"Pain"}},
      // three adjacent slots, each further one naming another word; the later words add nothing twice
      {"pain with painful pains", {"Pain", "Painful memories", "Pains, wandering"}},
      // any case in the rubric finds the capitalised headword
      {"PAINFUL", {"Painful memories"}},
      // the last slot as a further hit, named by a later word
      {"sad and pains", {"Sadness", "Sadly, pains", "Pains, wandering"}},
      {"joy", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Headwords(Look(c.rubric)), c.headwords) << c.rubric;
}

TEST_F(CrossRefLookup, EntriesEndAtTheNextSlotOrTheEndOfTheFile) {
  auto entries = Look("sad and pains");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].begin, offsets_[3]);
  EXPECT_EQ(entries[0].end, offsets_[4]);
  EXPECT_EQ(entries[1].begin, offsets_[4]);
  EXPECT_EQ(entries[1].end, xrfSize_);  // a further hit in the last slot
  auto last = Look("sadly");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].end, xrfSize_);  // a first hit in the last slot

  DictionarySet set(tmp_.Path(), "xrtest");
  EXPECT_EQ(set.ItemLines(entries[1].begin, entries[1].end).lines, std::vector<std::string>{" Wistful"});
}

TEST_F(CrossRefLookup, CountsTheWordsThatFoundEntries) {
  int words = 0;
  Look("[Mind] sadness, painful joy", &words);
  EXPECT_EQ(words, 2);
}

TEST(CrossRefLookupLimits, NinetyNineEntriesAWord) {
  platform::TempDir tmp;
  std::vector<FixtureEntry> entries;
  for (int i = 0; i < 120; ++i) entries.push_back({"Pain", "Pain, sharp " + std::to_string(i) + "\r\n x\r\n"});
  WriteFixtureSet(tmp.Path(), "many", entries);
  CCrossRefFile file("pain sharp");
  file.Lookup(tmp.Path(), "many");
  ASSERT_EQ(file.Entries().size(), 99u);
  EXPECT_EQ(file.Entries().back().headword, "Pain, sharp 98");
}

TEST(CrossRefLookupLimits, SkipsEntriesWithoutHeadwordAndReportsMissingFiles) {
  platform::TempDir tmp;
  WriteFixtureSet(tmp.Path(), "gaps", {{"Fear", "\r\n x\r\n"}, {"Fears", "Fears\r\n y\r\n"}});
  CCrossRefFile file("fear");
  EXPECT_EQ(file.Lookup(tmp.Path(), "gaps"), 1);
  ASSERT_EQ(file.Entries().size(), 1u);
  EXPECT_EQ(file.Entries()[0].headword, "Fears");

  try {
    file.Lookup(tmp.Path(), "absent");
    FAIL() << "no error";
  } catch (const LookupError& e) {
    EXPECT_EQ(e.text, "Error opening File");
    EXPECT_NE(e.caption.find("absent.src"), std::string::npos);
  }
  suite::testing::WriteBytes(tmp / "crosref" / "empty.src", "");
  suite::testing::WriteBytes(tmp / "crosref" / "empty.ndx", "");
  suite::testing::WriteBytes(tmp / "crosref" / "empty.xrf", "");
  try {
    file.Lookup(tmp.Path(), "empty");
    FAIL() << "no error";
  } catch (const LookupError& e) {
    EXPECT_EQ(e.text, "Error reading sym file");
  }
}

TEST(DictionarySetLines, AnEmptyLineEndsTheListing) {
  platform::TempDir tmp;
  WriteFixtureSet(tmp.Path(), "blank", {{"Weeping", "Weeping\r\n one\r\n two\r\n\r\n three\r\n"}});
  DictionarySet set(tmp.Path(), "blank");
  auto lines = set.ItemLines(set.SlotOffset(0), set.EntryEnd(0));
  EXPECT_EQ(lines.lines, (std::vector<std::string>{" one", " two"}));
  EXPECT_TRUE(lines.emptyLine);
  EXPECT_EQ(NotAvailableText(kCrossReferenceTool), "Cross reference for this Symptom not available.");
  EXPECT_EQ(NotAvailableText(kSearchWidening), "");
}
