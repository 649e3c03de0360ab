// The materia medica search engine on hand-made index files: look-ups, topic windows, the operators, hits and
// reading them back, and damaged or missing files.
#include "suite/materiamedica/MatSrCls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "MatIndexFixture.h"
#include "MatQueryProtocol.h"
#include "suite/materiamedica/MatRowOps.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

using matfixture::Posting;
using ::testing::ElementsAre;
using testing::MatOp;
using testing::MatQuery;
using testing::RunMatQuery;

// Runs the search engine over index files whose bytes are known, so each expected count, offset
// and window can be worked out by hand. Most tests use the two small books of the fixture; the
// window and combiner tests write a one-book index of their own. A query looks its words up, reads
// their postings window by window, combines the rows into the work row and adds that row to the
// hits, which are then located or read back as excerpts. File faults are put in place before the
// engine is built.
std::vector<std::pair<int, int>> HitLines(const CMatSrCls& engine) {
  std::vector<std::pair<int, int>> hits;
  for (int i = 0; i < engine.HitCount(); ++i) hits.emplace_back(engine.Hit(i).topic, engine.Hit(i).line);
  return hits;
}

// Gives each test a library of its own on disk, so a test may change `setup` or the files before
// it builds an engine.
class SmallLibrary : public ::testing::Test {
 protected:
  platform::TempDir tmp;
  // Must stay declared after `tmp`, because members are initialised in declaration order and this
  // one writes into that folder.
  MatSearchSetup setup = matfixture::WriteSmallLibrary(tmp / "matmed");
};

TEST_F(SmallLibrary, WordsAreFoundInsideTheirLetterRange) {
  CMatSrCls engine(setup);
  // "dead" has a letter range, since "death" starts with the same letter, but no equal word in it.
  // "1fear" and the empty word have no first letter by which a range could be chosen.
  struct Case {
    const char* word;
    int found;
  };
  // c and e to g have no words (e and g lie between letters that have); w runs to the end of the list.
  for (const Case& c : {Case{"fear", 1}, Case{"FEAR", 1}, Case{"death", 1}, Case{"dead", 0}, Case{"cat", 0},
                        Case{"gold", 0}, Case{"1fear", 0}, Case{"", 0}, Case{"weary", 1}, Case{"zinc", 1},
                        Case{"zz", 0}, Case{"of", 1}, Case{"acon", 1}})
    EXPECT_EQ(engine.LookupWord(0, c.word), c.found) << c.word;
}

TEST_F(SmallLibrary, OrEdWordsFormOneRowAndEachLineIsOneHit) {
  // The three words have five postings on three different lines, and a line gives one hit however
  // many of the words stand on it.
  CMatSrCls engine(setup);
  // "fear" and "heat" share line 2 of topic 2; "of" shares line 2 of topic 1 with "fear".
  EXPECT_EQ(RunMatQuery(engine, {{"fear", "heat", "of"}}), 3);
  EXPECT_THAT(HitLines(engine), ElementsAre(std::pair(1, 2), std::pair(2, 2), std::pair(3, 1)));
  // The hits are named after the first of the Or-ed words, the one RunMatQuery passes to
  // FindWordPostings.
  EXPECT_EQ(engine.HitWord(), "fear");
  EXPECT_EQ(engine.CountHitRemedies(), 3);
  EXPECT_TRUE(engine.TakeMessages().empty());
}

TEST_F(SmallLibrary, FilterFlagAndRemedyFilterChooseTopics) {
  setup.tables.topics[1].chosen = false;
  setup.tables.topics[3].chosen = false;
  {
    CMatSrCls engine(setup);
    // With flag 0 the unmarked topics 1 and 3 drop out; with flag 1 the marks are ignored and all
    // three topics give a hit.
    RunMatQuery(engine, {{"fear"}}, 0);
    EXPECT_THAT(HitLines(engine), ElementsAre(std::pair(2, 2)));  // only marked topics
    RunMatQuery(engine, {{"fear"}}, 1);
    EXPECT_EQ(engine.HitCount(), 3);
  }
  // The remedy filter works under flag 1 as well, and the lower-case "zincum" selects the topic
  // titled "Zincum".
  setup.remedyFilter = {"zincum"};
  CMatSrCls engine(setup);
  RunMatQuery(engine, {{"fear"}}, 1);
  EXPECT_THAT(HitLines(engine), ElementsAre(std::pair(3, 1)));
}

TEST_F(SmallLibrary, ExcerptWordsAndSectionOfAHit) {
  CMatSrCls engine(setup);
  ASSERT_EQ(RunMatQuery(engine, {{"death"}}), 1);
  std::vector<std::string> words;
  // `section` and the numbers start with values the checks don't accept, so a result the call
  // fails to write is noticed.
  std::string book, title, section = "old";
  int unit = -1, cache = -1, index = -1;
  // The excerpt runs on past the line's end; the section is the anchor line without its "#".
  EXPECT_EQ(engine.ReadMatText(words, book, title, section, 0, unit, cache, index), 7);
  EXPECT_THAT(words, ElementsAre("fear", "of", "death", "BELL", "Head", "fear", "heat"));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(section, "Mind");
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(book, "Alpha");
  EXPECT_EQ(title, "Aconitum ");
  // Holds the number of the topic last read. Passed back in, it lets a further hit of the same
  // topic leave `book` and `title` alone.
  EXPECT_EQ(cache, 1);

  // The hit's own word, not the last of its form in the text read on: "fear" of "fear of death", not of "fear heat".
  ASSERT_EQ(RunMatQuery(engine, {{"fear"}}), 3);
  cache = -1;
  EXPECT_EQ(engine.ReadMatText(words, book, title, section, 0, unit, cache, index), 7);
  // "fear" stands at 0 and at 5 in this excerpt. SplitWords by itself reports the last match, so
  // the hit's stored position has to settle which one is meant.
  EXPECT_EQ(index, 0);

  // A hit outside any section has no heading; the same topic leaves book and title as they were.
  ASSERT_EQ(RunMatQuery(engine, {{"weary"}}), 1);
  book = title = "kept";
  // 3 is the topic of this hit, so the call treats book and title as already filled in.
  cache = 3;
  EXPECT_EQ(engine.ReadMatText(words, book, title, section, 0, unit, cache, index), 2);
  EXPECT_EQ(section, "");
  EXPECT_EQ(book, "kept");
  // There is one hit, so index 1 is past the end: the call returns 0 and empties the word list.
  EXPECT_EQ(engine.ReadMatText(words, book, title, section, 1, unit, cache, index), 0);
  EXPECT_TRUE(words.empty());
}

TEST_F(SmallLibrary, ASectionLineWithoutAnchorGivesNoHeading) {
  // "weary" pointed at line 1 of topic 3 as its section line, which holds no "#".
  matfixture::WriteFile(setup.folder / "Beta.idx", matfixture::Run({{3, 1, 0, 1}}) + matfixture::Run({{3, 1, 1, 0}}) +
                                                       matfixture::Run({{3, 0, 0, 0}}));
  CMatSrCls engine(setup);
  ASSERT_EQ(RunMatQuery(engine, {{"weary"}}), 1);
  std::vector<std::string> words;
  std::string book, title, section = "old";
  int unit = 0, cache = -1, index = -1;
  EXPECT_EQ(engine.ReadMatText(words, book, title, section, 0, unit, cache, index), 2);
  EXPECT_EQ(section, "");
  // The section line is reported as stored in the posting, even though it yields no heading.
  EXPECT_EQ(unit, 1);
}

TEST_F(SmallLibrary, LocateHitWrapsTheIndexAndCountsHitsOfTheTopic) {
  CMatSrCls engine(setup);
  MatHitPlace place;
  EXPECT_EQ(engine.LocateHit(0, place), 0);  // no hits yet
  EXPECT_EQ(place.hitCount, 0);

  ASSERT_EQ(RunMatQuery(engine, {{"fear"}}), 3);
  EXPECT_EQ(engine.LocateHit(-1, place), 2);  // the last hit: topic 3, the first topic of Beta
  // The topic number counts from 1 within its book, so topic 3 of the library is number 1 in Beta.
  EXPECT_EQ(place.topicNumber, 1);
  EXPECT_EQ(place.matFile, "Beta.mat");
  EXPECT_EQ(place.bookFile, "Beta");
  EXPECT_EQ(place.title, "Zincum ");
  EXPECT_EQ(place.topicStart, 0u);
  // "$ZINC]" and its line end take 8 bytes; "weary fear" with its line end takes 12 more, which
  // puts the end at 20.
  EXPECT_EQ(place.lineOffset, 8u);
  EXPECT_EQ(place.topicEnd, 20u);            // the end of Beta.mat
  EXPECT_EQ(engine.LocateHit(3, place), 0);  // the hit count wraps to the first hit
  EXPECT_EQ(place.topicNumber, 1);
  // 8 bytes of "$ACON]" and 7 of "#Mind", line ends included, come before the hit's line. That
  // line takes 15 more, so topic 2 starts at 30.
  EXPECT_EQ(place.lineOffset, 15u);
  EXPECT_EQ(place.topicEnd, 30u);  // where topic 2 starts
  EXPECT_EQ(place.hitCount, 1);

  ASSERT_EQ(RunMatQuery(engine, {{"mind", "death", "bell"}}), 3);
  EXPECT_EQ(engine.LocateHit(1, place), 1);
  EXPECT_EQ(place.hitCount, 2);
  EXPECT_EQ(place.topicNumber, 1);
  std::string text = "unchanged";
  engine.GetHitTitle(text, 2);
  EXPECT_EQ(text, "Belladonna ");
  // GetHitTitle doesn't wrap as LocateHit does: an index past the last hit leaves the text
  // untouched.
  engine.GetHitTitle(text, 3);
  EXPECT_EQ(text, "Belladonna ");
}

TEST_F(SmallLibrary, WordListPagesPrefixesAndPartialWords) {
  CMatSrCls engine(setup);
  std::vector<std::string> words;
  EXPECT_EQ(engine.DispWords(words, 0, 0, 0), 0);
  EXPECT_EQ(words.size(), 10u);
  EXPECT_EQ(words.front(), "Acon");
  // Here the list runs from index 3 up to but not including 5, and the start index is returned.
  // Words are shown with a capital although the index holds them in lower case.
  EXPECT_EQ(engine.DispWords(words, 1, 3, 5), 3);
  EXPECT_THAT(words, ElementsAre("Fear", "Head"));
  EXPECT_EQ(engine.DispWords(words, 2, 0, 0), 0);  // fewer words than a page: all of them
  EXPECT_EQ(words.back(), "Zinc");

  // Returns the index of the first word with the prefix, in any case: "head" is number 4, before
  // "heat". -1 means that no word has it.
  EXPECT_EQ(engine.FindPrefix("He"), 4);
  EXPECT_EQ(engine.FindPrefix("hx"), -1);
  EXPECT_EQ(engine.FindPrefix("c"), -1);
  EXPECT_THAT(engine.PartialWords("he"), ElementsAre("head", "heat"));
  EXPECT_TRUE(engine.PartialWords("q").empty());

  std::vector<std::string> names;
  std::vector<int> lasts;
  EXPECT_EQ(engine.SearchMat(names, lasts), 2);
  EXPECT_THAT(names, ElementsAre("Alpha", "Beta"));
  // Last topic numbers run on through the books: Alpha ends at 2, and Beta's single topic is 3.
  EXPECT_THAT(lasts, ElementsAre(2, 3));
}

TEST_F(SmallLibrary, ExcerptsReadOnAWorkerWhileHitsAreLocated) {
  CMatSrCls engine(setup);
  ASSERT_EQ(RunMatQuery(engine, {{"fear", "death", "head", "weary"}}), 4);
  // Sized before the worker starts, so the worker fills existing elements and the outer vector
  // doesn't grow while both threads run.
  std::vector<std::vector<std::string>> excerpts(4);
  std::thread worker([&] {
    for (int round = 0; round < 50; ++round)
      for (int i = 0; i < 4; ++i) {
        std::string book, title, section;
        int unit = 0, cache = -1, index = 0;
        engine.ReadMatText(excerpts[std::size_t(i)], book, title, section, i, unit, cache, index);
      }
  });
  int placed = 0;
  for (int round = 0; round < 200; ++round) {
    MatHitPlace place;
    // An index inside the hit list comes back unchanged, so each of the 200 calls should add one.
    placed += engine.LocateHit(round % 4, place) == round % 4;
  }
  // The excerpts and messages are looked at after the join, when the worker can no longer be
  // writing them.
  worker.join();
  EXPECT_EQ(placed, 200);
  EXPECT_EQ(excerpts[3].front(), "weary");
  EXPECT_TRUE(engine.TakeMessages().empty());
}

TEST_F(SmallLibrary, EnginesOfOneFolderShareTheIndex) {
  auto a = MatWordIndex::Load(setup.folder, setup.recordSize);
  // `a` is still held during the second load, so this shows sharing between live users of the
  // index and says nothing about a load after the last one is gone.
  auto b = MatWordIndex::Load(setup.folder, setup.recordSize);
  EXPECT_EQ(a.get(), b.get());
}

TEST_F(SmallLibrary, DamagedIndexFilesGiveAClearErrorAndNoEngine) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&, MatSearchSetup&)> damage;
    const char* message;
  };
  // The letter table has 26 offsets of 4 bytes, 104 in all, so 100 bytes are too few. A record of
  // 25 bytes holds the word but no book column, and 101 columns are refused as too many.
  const Case cases[] = {
      {"no word list", [](auto& f, auto&) { std::filesystem::remove(f / "comb.sdx"); }, kMatFileOpenError},
      {"no letter table", [](auto& f, auto&) { std::filesystem::remove(f / "comb.cdx"); }, kMatFileOpenError},
      {"short letter table", [](auto& f, auto&) { matfixture::WriteFile(f / "comb.cdx", std::string(100, '\0')); },
       kMatIndexError},
      {"record size 25", [](auto&, auto& s) { s.recordSize = 25; }, kMatIndexError},
      {"101 book columns", [](auto&, auto& s) { s.recordSize = 25 + 4 * 101; }, kMatIndexError},
  };
  for (const Case& c : cases) {
    platform::TempDir dir;
    // Each case damages a fresh library and its own setup, so one case's damage can't reach the
    // next.
    MatSearchSetup damaged = matfixture::WriteSmallLibrary(dir / "matmed");
    c.damage(damaged.folder, damaged);
    try {
      CMatSrCls engine(damaged);
      // Reached when the constructor doesn't throw; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.name << ": an engine was built";
    } catch (const MatSearchError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
      EXPECT_FALSE(e.Caption().empty()) << c.name;
    }
  }
}

TEST_F(SmallLibrary, ARunPastTheFileEndIsReportedAndNotRead) {
  std::string alpha = matfixture::SmallIndexFiles().alphaIdx;
  // The run of "of" starts at 70 and takes 9 bytes: a count of 2 and one posting of 7. Cutting 3
  // bytes leaves the count readable but its posting incomplete.
  matfixture::WriteFile(setup.folder / "Alpha.idx", alpha.substr(0, alpha.size() - 3));  // "of" cut short
  CMatSrCls engine(setup);
  EXPECT_EQ(RunMatQuery(engine, {{"of"}}), 0);
  EXPECT_THAT(MessageTexts(engine.TakeMessages()), ElementsAre(kMatIndexError));
  // Damage to one run stays with its word: "fear" lies earlier in the file and is still found in
  // all three topics.
  EXPECT_EQ(RunMatQuery(engine, {{"fear"}}), 3);
}

TEST_F(SmallLibrary, ABookWithoutItsPostingFileIsSkippedAndNamed) {
  std::filesystem::remove(setup.folder / "Beta.idx");
  CMatSrCls engine(setup);
  // The two hits in Alpha remain; the topic in Beta is lost with its file.
  EXPECT_EQ(RunMatQuery(engine, {{"fear"}}), 2);
  EngineMessages messages = engine.TakeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0].text, kMatFileOpenError);
  EXPECT_THAT(messages[0].caption, ::testing::HasSubstr("Beta.idx"));
}

// One book "W" of 100 topics (window 1: topics 0-10, window 2: 11-25, ...) and the given words' runs.
struct RunWord {
  std::string word;
  std::string run;
};

// Writes the three kinds of index file for one book. The words must come in alphabetical order and
// start with a lower-case letter, since the letter table records where each letter's first word
// begins and is indexed from 'a'. A record is 29 bytes: 25 for the word and 4 for the single book.
MatSearchSetup WriteRunLibrary(const std::filesystem::path& folder, const std::vector<RunWord>& words) {
  std::string sdx, idx;
  std::array<std::uint32_t, 26> letters;
  letters.fill(matfixture::kNone);
  for (const auto& w : words) {
    std::size_t letter = std::size_t(w.word[0] - 'a');
    if (letters[letter] == matfixture::kNone) letters[letter] = std::uint32_t(sdx.size());
    // The run's offset is the size of `idx` before the run is added, so the record has to be made
    // before the append below.
    sdx += matfixture::WordRecord(w.word, {std::uint32_t(idx.size())}, 29);
    idx += w.run;
  }
  std::string cdx;
  for (auto o : letters) matfixture::Put32(cdx, o);
  matfixture::WriteFile(folder / "comb.sdx", sdx);
  matfixture::WriteFile(folder / "comb.cdx", cdx);
  matfixture::WriteFile(folder / "W.idx", idx);
  return MatSearchSetup{folder, 29, {{{"W", 100}}, {}}, {}};
}

// Makes a run of `count` postings in one topic, 200 to a line, with positions 0 to 199 that fit
// the single position byte. The count itself is written in 16 bits and so can't exceed 65535.
std::string LongRun(int count, int topic) {
  std::string r;
  matfixture::Put16(r, std::uint16_t(count));
  for (int i = 0; i < count; ++i) {
    matfixture::Put16(r, std::uint16_t(topic));
    matfixture::Put16(r, std::uint16_t(i / 200));
    matfixture::Put16(r, 0);
    r += char(i % 200);
  }
  return r;
}

TEST(MatSearchWindows, EachWindowTakesItsTopicsAndLongRunsAreReadWhole) {
  platform::TempDir tmp;
  MatSearchSetup setup = WriteRunLibrary(
      tmp.Path(), {{"abcdefghijklmnopqrstuvwxy", matfixture::Run({{1, 0, 0, 0}})},
                   {"alpha", matfixture::Run({{10, 0, 0, 0}, {11, 0, 0, 0}, {26, 3, 0, 0}, {100, 1, 0, 0}})},
                   {"bulk", LongRun(20000, 5)}});
  CMatSrCls engine(setup);
  ASSERT_EQ(engine.LookupWord(0, "alpha"), 1);
  int count = 0;
  // FindWordPostings returns nonzero on failure, and a failed first window is then recorded as 0
  // postings.
  std::vector<int> perWindow{engine.FindWordPostings("alpha", 1, 0, count, "W.idx", 0) ? 0 : count};
  EXPECT_EQ(engine.WindowLow(), 0);
  EXPECT_EQ(engine.WindowHigh(), 10);
  EXPECT_EQ(engine.Row(0).front().topic, 10);  // at the window's upper topic: read in this window
  for (int w = 1; w < 10; ++w) {
    engine.NextTopicWindow();
    perWindow.push_back(engine.ReadPostingsNextWindow(0, 1, "W.idx", 0));
  }
  // The first window spans topics 0 to 10 and each later one 15 more. Topics 10, 11 and 26
  // therefore fall into windows 1, 2 and 3, and topic 100 into window 7, which covers 86 to 100.
  EXPECT_THAT(perWindow, ElementsAre(1, 1, 1, 0, 0, 0, 1, 0, 0, 0));
  // 10 + 9 * 15 = 145: the upper bound isn't held to the book's last topic, 100.
  EXPECT_EQ(engine.WindowHigh(), 100 / 10 + 9 * (100 / 10 + 5));

  // 20,000 postings in the first window: every one is read and copied to the work row.
  EXPECT_EQ(RunMatQuery(engine, {{"bulk"}}), 100);  // one hit per line
  ASSERT_EQ(engine.LookupWord(2, "bulk"), 1);
  count = 0;
  engine.FindWordPostings("bulk", 1, 2, count, "W.idx", 0);
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(engine.CopyToWorkRow(2, 0), 20000);

  std::vector<std::string> words;
  engine.DispWords(words, 0, 0, 0);
  // The first word has 25 letters and fills its whole field, leaving no room for a closing zero.
  // It is shown cut, and the cut is reported once.
  EXPECT_EQ(words.front(), "Abcdefghijklmnopqrstuvwx");  // cut to 24 characters
  EXPECT_THAT(MessageTexts(engine.TakeMessages()), ElementsAre("Exceeds array memory in DispWords"));
}

MatPosting P(int topic, int line, int unit, int position) {
  return MatPosting{std::uint16_t(topic), std::uint16_t(line), std::uint16_t(unit), std::uint8_t(position)};
}

TEST(MatRowOperators, PartnersByOperator) {
  struct Case {
    const char* name;
    MatOperator op;
    int within;
    std::vector<MatPosting> left, right, expected;
  };
  const Case cases[] = {
      {"Adj pairs position 4", MatOperator::Adjacent, 0, {P(1, 2, 0, 5)}, {P(1, 2, 0, 4)}, {P(1, 2, 0, 4)}},
      {"Adj pairs position 6", MatOperator::Adjacent, 0, {P(1, 2, 0, 5)}, {P(1, 2, 0, 6)}, {P(1, 2, 0, 6)}},
      {"Adj passes over 5 and 7", MatOperator::Adjacent, 0, {P(1, 2, 0, 5)}, {P(1, 2, 0, 5), P(1, 2, 0, 7)}, {}},
      {"Adj on another line", MatOperator::Adjacent, 0, {P(1, 2, 0, 5)}, {P(1, 3, 0, 6)}, {}},
      {"Adj in another topic", MatOperator::Adjacent, 0, {P(1, 2, 0, 5)}, {P(2, 2, 0, 6)}, {}},
      {"Adj across 127 and 128", MatOperator::Adjacent, 0, {P(1, 2, 0, 127)}, {P(1, 2, 0, 128)}, {P(1, 2, 0, 128)}},
      {"Adj at 0 and 255",
       MatOperator::Adjacent,
       0,
       {P(1, 2, 0, 0), P(1, 3, 0, 255)},
       {P(1, 2, 0, 255), P(1, 3, 0, 0), P(1, 3, 0, 254)},
       {P(1, 3, 0, 254)}},
      {"Adj finds every partner",
       MatOperator::Adjacent,
       0,
       {P(1, 2, 0, 3), P(1, 2, 0, 8)},
       {P(1, 2, 0, 4), P(1, 2, 0, 9)},
       {P(1, 2, 0, 4), P(1, 2, 0, 9)}},
      {"Wd2 pairs 3", MatOperator::Within, 2, {P(1, 2, 0, 5)}, {P(1, 2, 0, 3)}, {P(1, 2, 0, 3)}},
      {"Wd2 pairs 7", MatOperator::Within, 2, {P(1, 2, 0, 5)}, {P(1, 2, 0, 7)}, {P(1, 2, 0, 7)}},
      {"Wd2 passes over 2 and 8", MatOperator::Within, 2, {P(1, 2, 0, 5)}, {P(1, 2, 0, 2), P(1, 2, 0, 8)}, {}},
      {"Wd6 near the line start", MatOperator::Within, 6, {P(1, 2, 0, 1)}, {P(1, 2, 0, 7)}, {P(1, 2, 0, 7)}},
      {"Ln any position", MatOperator::SameLine, 0, {P(1, 2, 0, 0)}, {P(1, 1, 0, 1), P(1, 2, 0, 90)}, {P(1, 2, 0, 90)}},
      {"Pr points at the unit", MatOperator::SamePara, 0, {P(1, 5, 4, 0)}, {P(1, 7, 4, 2)}, {P(1, 4, 4, 2)}},
      {"Pr pairs unit 0", MatOperator::SamePara, 0, {P(1, 1, 0, 0)}, {P(1, 2, 0, 3)}, {P(1, 0, 0, 3)}},
      {"St passes over unit 0", MatOperator::SameSection, 0, {P(1, 1, 0, 0)}, {P(1, 2, 0, 3)}, {}},
      {"St same unit", MatOperator::SameSection, 0, {P(1, 5, 4, 0)}, {P(1, 3, 3, 1), P(1, 6, 4, 2)}, {P(1, 4, 4, 2)}},
      {"Rem one hit per topic at line 0",
       MatOperator::SameRemedy,
       0,
       {P(1, 2, 0, 0), P(1, 9, 0, 0), P(3, 1, 0, 0)},
       {P(1, 7, 6, 2), P(2, 1, 0, 0)},
       {P(1, 0, 6, 2)}},
  };
  for (const Case& c : cases) EXPECT_EQ(CombineMatRows(c.left, c.right, c.op, c.within), c.expected) << c.name;
}

TEST(MatRowOperators, EngineCombinersKeepTheStartAndTakeTheLeftWord) {
  platform::TempDir tmp;
  MatSearchSetup setup = WriteRunLibrary(tmp.Path(), {{"alpha", matfixture::Run({{1, 0, 0, 1}, {2, 0, 0, 1}})},
                                                      {"beta", matfixture::Run({{2, 0, 0, 2}})}});
  CMatSrCls engine(setup);
  engine.LookupWord(0, "alpha");
  engine.LookupWord(1, "beta");
  int count = 0;
  engine.FindWordPostings("alpha", 1, 0, count, "W.idx", 0);
  count = 0;
  engine.FindWordPostings("beta", 1, 1, count, "W.idx", 0);
  // Topic 2 has "alpha" at 1 and "beta" at 2, the one adjacent pair; the result goes to row 25.
  EXPECT_EQ(engine.AdjacentRows(0, 1, 0, 25), 1);
  EXPECT_EQ(engine.RowWord(25), "alpha");
  EXPECT_EQ(engine.CopyToWorkRow(0, 0), 2);
  // The third argument is the number of entries to keep in the target row. New ones are added
  // after them, and the return value is the total, 2 kept and 1 added.
  EXPECT_EQ(engine.SameLineRows(0, 1, 2, CMatSrCls::kWorkRow), 3);  // the first two entries stay
  EXPECT_EQ(engine.Row(CMatSrCls::kWorkRow)[2], P(2, 0, 0, 2));
}

}  // namespace
}  // namespace suite
