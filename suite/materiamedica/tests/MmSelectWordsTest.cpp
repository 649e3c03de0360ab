// The words of a symptom text and the search made of the words chosen from it.
#include <gtest/gtest.h>

#include "suite/materiamedica/MmSelectWords.h"

namespace suite {
namespace {

using Words = std::vector<std::string>;

// Each row fixes one splitting rule. "Pain, pain in the HEAD; head x y" gives Pain and HEAD:
// repeats are matched without case, the first spelling stays, and "in", "the", "x" and "y" do not
// count as significant. A parenthesised part is dropped and also separates its neighbours, so
// "death(at night)alone" is two words; an unclosed one drops the rest of the text.
TEST(MmSelectWords, SymptomTextListsItsSignificantWordsOnce) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"Fear of death (at night) alone", {"Fear", "death", "alone"}},
      {"Pain, pain in the HEAD; head x y", {"Pain", "HEAD"}},
      {"See the fear-of-dark", {"fear", "dark"}},
      {"No parenthesis here", {"No", "parenthesis", "here"}},
      {"Open (never closed", {"Open"}},
      {"death(at night)alone", {"death", "alone"}},
      {"", {}},
      // A run longer than 24 letters keeps its first 24.
      {"abcdefghijklmnopqrstuvwxyzab", {"abcdefghijklmnopqrstuvwx"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SymptomTextWords(c.text), c.words) << c.text;
  EXPECT_TRUE(IsSymptomStopWord("SEE"));
  EXPECT_FALSE(IsSymptomStopWord("fear"));
}

// Stands in for the related-word lookup. The map is moved into the closure, so the returned source
// owns its data after this call ends. A word without an entry yields an empty list and no message,
// which counts as success, unlike the failing source in the last test.
MmRelatedWordSource Related(std::map<std::string, Words> words) {
  return [words = std::move(words)](const std::string& word) {
    auto it = words.find(word);
    return MmRelatedWords{it == words.end() ? Words{} : it->second, std::nullopt};
  };
}

TEST(MmSelectWords, ChosenWordsAreWidenedAndJoined) {
  // The last flag is the For All Drugs choice. With it off, just the current remedy "Acon" of the
  // two names is searched.
  const MmWordChoice choice{{"Fear", "alone"}, false, false};
  MmSelectWordsResult r = AcceptWordChoice(choice, {"Acon", "Ars"}, "Acon", Related({{"Fear", {"fright", "terror"}}}));
  ASSERT_TRUE(r.words);
  EXPECT_EQ(r.words->searchType, "Pr");
  // The same choice comes back in three forms: the words with a trailing "*", one list per word
  // that starts with the bare word and continues with its related ones, and the words joined with
  // a colon after each.
  EXPECT_EQ(r.words->words, (Words{"Fear*", "alone*"}));
  EXPECT_EQ(r.words->lists, (std::vector<Words>{{"Fear", "fright", "terror"}, {"alone"}}));
  EXPECT_EQ(r.words->symptomWords, "Fear:alone:");
  EXPECT_EQ(r.words->remedyNames, Words{"Acon"});

  MmSearchRequest request;
  // Quick search and a book file are set beforehand to show that applying the selected words
  // overwrites what an earlier search left in the request.
  request.quick = true;
  request.bookFiles = {"A.idx"};
  ApplySelectedWords(*r.words, request);
  // An operator stands between a word and its successor, so two words need one "Pr" and the last
  // place stays empty.
  EXPECT_EQ(request.operators, (Words{"Pr", ""}));
  EXPECT_EQ(request.query, "Fear:alone:");
  EXPECT_FALSE(request.quick);
  EXPECT_TRUE(request.bookFiles.empty());
  EXPECT_EQ(request.filterMode, 1);

  // For All Drugs takes every name; no selected remedy restricts nothing.
  EXPECT_EQ(AcceptWordChoice({{"x"}, true, true}, {"Acon", "Ars"}, "Acon", {}).words->remedyNames,
            (Words{"Acon", "Ars"}));
  EXPECT_TRUE(AcceptWordChoice({{"x"}, true, false}, {"Acon"}, "", {}).words->remedyNames.empty());

  // A word list holds at most 50 words, the word itself included, of 49 characters at most.
  Words many(60, std::string(60, 'w'));
  // The source offers 60 words of 60 letters. The list takes "x" and the first 49 of them, each
  // cut to 49 letters.
  const Words list = AcceptWordChoice({{"x"}, true, false}, {}, "", Related({{"x", many}})).words->lists[0];
  EXPECT_EQ(list.size(), 50u);
  EXPECT_EQ(list[1].size(), 49u);
}

// A result carries either the words or a message. An empty choice and a lookup error both leave
// the words unset, which is how the caller can tell that there is nothing to search for.
TEST(MmSelectWords, NothingChosenOrAFailingSetKeepsTheDialogOpen) {
  MmSelectWordsResult none = AcceptWordChoice({{}, true, false}, {}, "", {});
  EXPECT_FALSE(none.words);
  EXPECT_EQ(none.message->text, kMmNoWordChosen);

  const MmRelatedWordSource failing = [](const std::string&) {
    return MmRelatedWords{{}, EngineMessage{"Error opening File", "/root/crosref/symwords.xrf"}};
  };
  // One failing lookup fails the whole choice, and its message is handed on unchanged, file name
  // included.
  MmSelectWordsResult failed = AcceptWordChoice({{"fear"}, true, false}, {}, "", failing);
  EXPECT_FALSE(failed.words);
  EXPECT_EQ(failed.message, (EngineMessage{"Error opening File", "/root/crosref/symwords.xrf"}));
}

}  // namespace
}  // namespace suite
