// The word-meaning dictionary on files made byte by byte: which slots a word finds, the records it adds and
// the meaning line read for each.
#include <gtest/gtest.h>

#include "suite/wordsearch/WordMeaningFile.h"
#include "suite/wordsearch/tests/DictionaryFixture.h"
#include "platform/base/TempDir.h"

using namespace suite;
using suite::testing::WriteFixtureSet;

namespace {

class WordMeaningFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFixtureSet(tmp.Path(), "wordmean",
                    {{"Ache", "Ache\r\n A dull pain.\r\n Second line, not read.\r\n"},  // the first slot
                     {"Grief", "Grief (n.)\r\n Deep sorrow.\r\n"},                      // two senses
                     {"Grief", "Grief (v.)\r\n To trouble.\r\n"},
                     {"Inflammation", "Inflammation\r\n Redness and swelling.\r\n"},  // twelve letters
                     {"Mood", "Temper\r\n State of mind.\r\n"},  // a headword line without its word
                     {"Pains", "Pains\r\n Great care.\r\n"},
                     {"Sorrow", "Sorrow\r\n\r\n"},                 // an empty meaning
                     {"Zeal", "Zeal\r\n Eagerness without end"}},  // the last entry, its line unended
                    true);
  }

  std::vector<std::string> Headwords(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& record : LookupWordMeanings(tmp.Path(), text)) out.push_back(record.headword);
    return out;
  }

  platform::TempDir tmp;
};

TEST_F(WordMeaningFiles, WordsFindWholeSlotsInSlotOrder) {
  const struct {
    const char* text;
    std::vector<std::string> headwords;
  } cases[] = {
      {"ache", {"Ache"}},
      {"INFLAMMATION", {"Inflammation"}},
      {"grief", {"Grief (n.)", "Grief (v.)"}},
      {"pain", {}},                                      // the plural's slot is no match
      {"mood", {}},                                      // its headword line does not hold the word
      {"[Mind] pains; ache, pains", {"Pains", "Ache"}},  // only after the last "]", each entry once
      {"1ache ox", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Headwords(c.text), c.headwords) << c.text;

  CWordMeaningFile lookup("grief and sorrow");
  EXPECT_EQ(lookup.Lookup(tmp.Path()), 3);  // the records added
  EXPECT_EQ(lookup.WordMeanings().size(), 3u);
}

TEST_F(WordMeaningFiles, TheMeaningIsTheSecondLineWithoutItsLeadByte) {
  const DictionarySet set = OpenWordMeanings(tmp.Path());
  auto meaningOf = [&](const std::string& word) {
    const WordMap records = LookupWordMeanings(tmp.Path(), word);
    EXPECT_EQ(records.size(), 1u) << word;
    return ReadMeaning(set, records.at(0));
  };
  EXPECT_EQ(meaningOf("ache"), "A dull pain.");
  EXPECT_EQ(meaningOf("inflammation"), "Redness and swelling.");
  EXPECT_EQ(meaningOf("sorrow"), "");
  EXPECT_EQ(meaningOf("zeal"), std::nullopt);  // no line end: the caller says kMeaningNotFound
}

TEST_F(WordMeaningFiles, AMissingFileIsNamed) {
  for (const auto& [file, message] : {std::pair{"wordmean.dat", "Error opening data file"},
                                      {"wordmean.ndx", "Error opening index file"},
                                      {"wordmean.src", "Error opening src file"}}) {
    std::filesystem::remove(tmp / "crosref" / file);
    try {
      LookupWordMeanings(tmp.Path(), "grief");
      ADD_FAILURE() << file;
    } catch (const LookupError& e) {
      EXPECT_EQ(e.text, message);
    }
    SetUp();
  }
}

}  // namespace
