// Quick repertorisation searches: typed queries planned into indexed words, searched with AND over the first
// repertory, ranked by remedy count, recorded into the case; and the query aids (completion, adding a word,
// chapter words, the repertory box).
#include <gtest/gtest.h>

#include <set>

#include "suite/cases/CaseSession.h"
#include "suite/cases/RecordedSymptom.h"
#include "suite/repertorisation/QuickSearch.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/IndexBuilder.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// Runs quick searches end to end on a small repertory written to a temporary folder. The fixture
// writes chapter files, builds the word index over them and opens the engine on the result; that
// order is needed because each step reads what the one before wrote. A typed query is planned into
// words and their forms, searched, ranked and then recorded into a case. The hits stay in the
// engine, so ranking, listing and recording must follow a search. The query aids at the end mostly
// need no engine.
std::string Remedies(int count) {
  std::string bytes;
  // Three bytes make one remedy, and the middle one differs for each, so a rubric has exactly
  // count distinct remedies.
  for (int i = 0; i < count; ++i) bytes += {'1', char(33 + i), char(34)};
  return bytes;
}

// The order of rubrics in a chapter matters: one of level 3 belongs to the level 2 rubric before
// it. That is how "head, morning" answers "pain head", with "pain" coming from its parent.
struct Rubric {
  int level;
  const char* text;
  int remedies;
};

// Two books: HAVERELL (files 0 Mind, 1 Head, 2 Extremities) and OTHER (file 3 Head).
class QuickSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::pair<const char*, std::vector<Rubric>>> haverell = {
        {"Mind", {{2, "2 Anger, knives", 2}, {2, "2 Fear of knife", 1}}},
        {"Head",
         {{2, "2 Pain", 3}, {3, "3 head, morning", 7}, {3, "3 head, evening", 7}, {2, "2 Head pain, night", 2}}},
        {"Extremities",
         {{2, "2 Coldness, hands", 1}, {2, "2 Coldness, knees", 1}, {2, "2 Coldness, feet", 3}, {2, "2 Leaf", 1}}},
    };
    IndexBookSource first{"HAVERELL", "", {}};
    for (const auto& [description, rubrics] : haverell)
      first.chapters.push_back(Write("HAVERELL", description, rubrics));
    IndexBookSource second{"OTHER", "", {Write("OTHER", "Head", {{2, "2 Head, pain in vertex", 5}})}};
    // The engine needs the same record size the index was built with, and so does the scan in the
    // completion test, hence the member.
    recordSize = BuildWordIndex(dir.Path(), {first, second}).recordSize;
    engine = std::make_unique<CRepSrCls>(dir.Path(), recordSize);
  }

  IndexChapterSource Write(const std::string& folder, const std::string& description,
                           const std::vector<Rubric>& rubrics) {
    ChapterWriter writer;
    for (const Rubric& r : rubrics)
      writer.Add(std::uint16_t(r.level), std::string(r.text) + ":", Remedies(r.remedies));  // texts end in ":"
    const std::string file = platform::AsciiLowerCopy(description);
    // The book's folder is part of the path, so the two "Head" chapters do not overwrite each
    // other.
    const auto base = dir / "repdata" / folder / file;
    std::filesystem::create_directories(base.parent_path());
    writer.WriteFiles(ChapterPaths::FromBase(base));
    return {file + ".new", description};
  }

  // The function refers to the fixture's engine, so it must not be used after the fixture is gone.
  std::function<bool(const std::string&)> Indexed() {
    return [this](const std::string& w) { return IndexHasWord(*engine, w); };
  }

  // The range given covers the chapters of both books, so a chapter word can enable chapters
  // outside the first repertory. Planning with includeChapter changes the Enabled marks in the
  // engine's own table.
  QuickQueryPlan Plan(const char* typed, bool includeChapter = false) {
    return PlanQuickQuery(typed, includeChapter, engine->ChapterTable(), 0, int(engine->ChapterTable().size()),
                          Indexed());
  }

  // Searches the first repertory as the default search does.
  int Search(const char* typed) {
    const QuickQueryPlan plan = Plan(typed);
    // Only the first posting source is passed, which keeps OTHER out of the results although its
    // words are in the same index. The return value is the number of hits.
    return SearchQuickWords(*engine, plan.words, {AllPostingSources(*engine).front()}, true);
  }

  QuickRecordOutcome Record(int result, RecordedCase& rc) {
    // The callback counts the saves, so a test can tell a case that was recorded from one that was
    // also saved.
    return RecordQuickRubric(*engine, result, rc, history, "clean", [this] { ++saves; });
  }

  // Declared before engine: members are destroyed in reverse order, so the folder outlives the
  // engine that works on it.
  platform::TempDir dir;
  int recordSize = 0;
  std::unique_ptr<CRepSrCls> engine;
  QuickHistory history;
  int saves = 0;
};

// Writes each planned word as its forms joined by "|", so that "knife|knives" is one word with two
// forms and not two words.
std::vector<std::string> Words(const QuickQueryPlan& plan) {
  std::vector<std::string> words;
  for (const QuickQueryWord& w : plan.words) {
    std::string forms;
    for (const std::string& f : w.forms) forms += (forms.empty() ? "" : "|") + f;
    words.push_back(forms);
  }
  return words;
}

TEST_F(QuickSearchTest, QueriesBecomeIndexedWordsWithTheirForms) {
  struct Case {
    const char* typed;
    std::vector<std::string> words;
    const char* error;
  };
  // Words keep the spelling they were typed with, as "Head" shows. The last case types eleven
  // words and the plan stops at ten; repeats are counted, so "head" is the one lost.
  const Case cases[] = {
      {"pain in the head", {"pain", "head"}, ""},
      {"Head-ache, 3 days", {"Head"}, ""},  // "ache" and "days" are not indexed and dropped
      {"knife", {"knife"}, ""},             // one word: no forms
      {"knife anger", {"knife|knives", "anger"}, ""},
      {"hands leaf", {"hands", "leaf"}, ""},  // "hand" and "leaves" are not indexed
      {"feet coldness", {"feet", "coldness"}, ""},
      {"a of the in x", {}, kNoQueryWordsText},
      {"fever chill", {}, kNoIndexedWordsText},
      {"pain pain pain pain pain pain pain pain pain pain head", std::vector<std::string>(10, "pain"), ""},
  };
  for (const Case& c : cases) {
    const QuickQueryPlan plan = Plan(c.typed);
    EXPECT_EQ(Words(plan), c.words) << c.typed;
    EXPECT_EQ(plan.error, c.error) << c.typed;
  }
}

TEST_F(QuickSearchTest, ChapterWordsEnableTheirChapterAndLeaveTheQuery) {
  struct Case {
    const char* typed;
    const char* searched;
    bool chapterMode, untick;
    std::vector<int> enabled;
  };
  const Case cases[] = {
      {"pain head", "pain", true, false, {1, 3}},              // both books have a "Head" chapter
      {"head", "head", false, false, {}},                      // one token: no chapter words
      {"pain anger", "pain anger", true, true, {0, 1, 2, 3}},  // no chapter word: every chapter
      {"Head, mind", "Head mind", false, false, {0, 1, 3}},    // only chapter words: searched whole
  };
  for (const Case& c : cases) {
    // Planning leaves its marks in the table, so they are cleared first; otherwise the chapters of
    // one case would still be enabled in the next.
    for (auto& [file, chapter] : engine->ChapterTable()) chapter.Enabled = 0;
    const QuickQueryPlan plan = Plan(c.typed, true);
    EXPECT_EQ(plan.queryText, c.searched) << c.typed;
    EXPECT_EQ(plan.chapterMode, c.chapterMode) << c.typed;
    EXPECT_EQ(plan.untickIncludeChapter, c.untick) << c.typed;
    std::vector<int> enabled;
    for (const auto& [file, chapter] : engine->ChapterTable())
      if (chapter.Enabled) enabled.push_back(file);
    EXPECT_EQ(enabled, c.enabled) << c.typed;
  }
}

TEST_F(QuickSearchTest, SearchReadsOnlyTheFirstRepertoryAndRecordsTheFirstOfTheMostRemedies) {
  // "pain head": the two sub-rubrics of "Pain" (7 remedies each) and "Head pain, night"; not the other book.
  ASSERT_EQ(Search("pain head"), 3);
  // Two rubrics tie at 7 remedies, and the first of them, result 0, is chosen.
  const QuickRanking ranking = RankQuickResults(*engine);
  EXPECT_FALSE(ranking.engineOrder);
  ASSERT_EQ(ranking.hits.size(), 3u);
  EXPECT_EQ(ranking.chosen, 0);
  // The chosen rubric is left out of the alternates, so three hits give two.
  const std::vector<AlternateRubric> alternates = ListAlternateRubrics(*engine, ranking);
  ASSERT_EQ(alternates.size(), 2u);
  EXPECT_NE(alternates[0].text.find("evening"), std::string::npos) << alternates[0].text;
  EXPECT_EQ(alternates[0].remedies, 7);
  EXPECT_EQ(alternates[1].remedies, 2);

  CaseSession session;
  // Needed for the save count below: in a speed case Record would not call the save function.
  session.OpenPatient({}, {});  // a patient's case: each Record is saved
  RecordedCase& rc = session.Case();
  const QuickRecordOutcome recorded = Record(ranking.chosen, rc);
  ASSERT_TRUE(recorded.recorded);
  EXPECT_EQ(recorded.kind, 'F');
  EXPECT_NE(recorded.text.find("morning"), std::string::npos) << recorded.text;
  EXPECT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.particular.size(), 1u);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(history.rubrics, std::vector<std::string>{recorded.text});

  // The same result once more is refused as already recorded, and a refusal neither adds a symptom
  // nor saves.
  const QuickRecordOutcome again = Record(ranking.chosen, rc);
  EXPECT_FALSE(again.recorded);
  EXPECT_EQ(again.refusals, std::vector<std::string>{kAlreadyRecordedText});
  EXPECT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(saves, 1);
}

TEST_F(QuickSearchTest, FormsJoinByOrAndTheKindFollowsTheFile) {
  // Both words must be met, each by any of its forms, so "Fear of knife" is no hit: it lacks
  // "anger".
  ASSERT_EQ(Search("knife anger"), 1);  // "Anger, knives" found through the form "knives"
  RecordedCase rc;                      // a speed case is not saved
  const QuickRecordOutcome outcome = Record(RankQuickResults(*engine).chosen, rc);
  ASSERT_TRUE(outcome.recorded);
  EXPECT_EQ(outcome.kind, 'M');
  EXPECT_EQ(rc.mind.size(), 1u);
  EXPECT_EQ(saves, 0);
}

TEST_F(QuickSearchTest, FewRemediesKeepTheEngineOrderForAlternates) {
  ASSERT_EQ(Search("coldness"), 3);  // 1, 1 and 3 remedies
  // The largest count here is 3 and the engine's order is kept, while the 7 remedies of the "pain
  // head" search led to ranking by count. The choice still goes to the rubric with the most
  // remedies, result 2.
  const QuickRanking ranking = RankQuickResults(*engine);
  EXPECT_TRUE(ranking.engineOrder);
  EXPECT_EQ(ranking.chosen, 2);
  std::vector<int> listed;
  for (const AlternateRubric& a : ListAlternateRubrics(*engine, ranking)) listed.push_back(a.result);
  // In engine order the list starts at the second result, so it holds the chosen one too and
  // leaves out result 0.
  EXPECT_EQ(listed, (std::vector<int>{1, 2}));
}

TEST_F(QuickSearchTest, DeletedSymptomAndNoRemediesAreRefused) {
  ASSERT_EQ(Search("coldness"), 3);
  RecordedCase rc;
  RubricRecord record;
  std::string text;
  int file = 0;
  // The text is read from the engine so that it equals what Record will look up; put in lower
  // case, it shows that the deleted list is compared without regard to case.
  ASSERT_TRUE(engine->GetRecInfo(record, text, 2, file));
  rc.deletedTexts.push_back(platform::AsciiLowerCopy(text));
  const QuickRecordOutcome outcome = Record(2, rc);
  EXPECT_FALSE(outcome.recorded);
  ASSERT_EQ(outcome.refusals.size(), 1u);
  EXPECT_NE(outcome.refusals[0].find("Deleted symptom list"), std::string::npos);
  // A refused rubric must not enter the history.
  EXPECT_TRUE(history.rubrics.empty());
}

TEST_F(QuickSearchTest, CompletionByHalvingEqualsTheScanOfTheLetterRange) {
  // The raw index files feed a plain scan that serves as the reference for the halving search. The
  // prefixes include mixed case, a digit, letters without words and one longer than the word it
  // begins with.
  const platform::Bytes sdx = platform::ReadFileBytes(dir / "repdata" / "comb.sdx");
  const platform::Bytes cdx = platform::ReadFileBytes(dir / "repdata" / "comb.cdx");
  const WordList& words = engine->Index()->Words();
  for (const char* prefix : {"p", "Pa", "he", "hea", "k", "kni", "kz", "z", "x", "9", "coldnessx", "LEAF", "n"})
    EXPECT_EQ(FirstWordWithPrefix(words, prefix), FirstWordWithPrefixByScan(sdx, cdx, recordSize, prefix)) << prefix;

  const auto first = [&words](std::string_view p) { return FirstWordWithPrefix(words, p); };
  struct Case {
    const char* typed;
    std::optional<std::string> query;
  };
  // A blank typed after a word triggers completion, and only of the last word: "cold" stays
  // although "coldness" is indexed. Leading blanks are dropped. Removing "zq" leaves the blanks on
  // both sides of it, hence two after "anger".
  const Case cases[] = {
      {"pai ", "pain "},           {"  cold kne ", "cold knees "},
      {"anger zq ", "anger  "},                                  // no index word begins with it: removed
      {"anger 3d ", std::nullopt}, {"anger kne", std::nullopt},  // no blank typed yet (also after a backspace)
  };
  for (const Case& c : cases) EXPECT_EQ(CompleteQueryText(c.typed, first), c.query) << c.typed;
}

TEST(QuickQueryAidsTest, AddingAWordKeepsTheQueryFreeOfRepeats) {
  // Trailing blanks shrink to one before the new word. A word already there is not added again,
  // whatever its case and even with a full stop after it, and an empty word changes nothing.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "Pain", "Pain"},
      {"head  ", "Pain", "head Pain"},
      {"head pain. ", "PAIN", "head pain. "},
      {"head", "", "head"},
  };
  for (auto [query, word, result] : cases) EXPECT_EQ(AddWordToQuery(query, word), result) << query << "+" << word;
}

TEST(QuickQueryAidsTest, RepertoryBoxFindsAnyRepertoryOfTheTable) {
  const std::vector<std::string> names = {"haverell", "mervale", "other"};
  // Each end is one past the repertory's last chapter and also the start of the next, so "mervale"
  // covers 10 to 13 and the first begins at 0.
  const std::vector<int> ends = {10, 14, 20};
  EXPECT_EQ(FindRepertory(names, ends, "Mervale")->first, 10);
  EXPECT_EQ(FindRepertory(names, ends, "OTHER")->end, 20);
  EXPECT_EQ(FindRepertory(names, ends, "haverell")->first, 0);
  EXPECT_FALSE(FindRepertory(names, ends, "none"));
}

TEST(QuickQueryAidsTest, TokensCountBlanksAndHashes) {
  // Blanks at the end add no token, "#" separates just as a blank does, and an empty text still
  // counts as one.
  const std::pair<const char*, int> cases[] = {{"pain", 1}, {"pain head  ", 2}, {"pain#head", 2}, {"", 1}};
  for (auto [text, tokens] : cases) EXPECT_EQ(QueryTokenCount(text), tokens) << text;
}

}  // namespace
}  // namespace suite
