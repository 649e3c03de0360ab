// The words a compared rubric is searched by, and the texts its hits are compared with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/extraction/CompareRecording.h"

namespace {

using namespace suite;
using Words = std::vector<std::string>;

// Words come out in lower case and in path order. Single letters, numbers and small words such as
// "of", "the" and "in" are dropped, a word is cut at 24 characters, and the list stops after ten
// words.
TEST(CompareRecording, PathWords) {
  const std::vector<std::pair<std::string, Words>> cases = {
      {" Mind: fear: of the dark", {"mind", "fear", "dark"}},
      {" ANXIETY: a night, IN bed; if alone", {"anxiety", "night", "bed", "alone"}},
      {" x-ray: b 12 cold", {"ray", "cold"}},
      {"one two three four five six seven eight nine ten eleven",
       {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}},
      {std::string(30, 'q') + " z", {std::string(24, 'q')}},
      {" : ; 2", {}},
  };
  for (const auto& [path, words] : cases) EXPECT_EQ(SplitPathWords(path), words) << path;
}

// The wanted and the candidate text must come out identical for a hit to match, so both turn ";"
// into ":" and lose the blanks after it. Digits go from the candidate, which leaves two blanks in
// "COLD  agg.".
TEST(CompareRecording, HitTextsMeetThePath) {
  EXPECT_EQ(WantedRubricText(" ANGER: violent;trifles, at: "), "ANGER:violent:trifles, at:");
  EXPECT_EQ(CandidateRubricText(" ANGER;violent;", "4 trifles, at:  "), "ANGER:violent:trifles, at:");
  EXPECT_EQ(CandidateRubricText("", "2 ANGER:"), "ANGER:");
  EXPECT_EQ(CandidateRubricText("", "2 COLD 3 agg. 56"), "COLD  agg.");
}

// The ends are exclusive: file 100 already belongs to repertory 1, and repertory 2 holds file 300
// alone. Numbers outside the ranges give -1.
TEST(CompareRecording, RepertoryOfAFileNumber) {
  const std::vector<int> ends = {100, 300, 301};
  EXPECT_EQ(RepertoryOfFile(ends, 0), 0);
  EXPECT_EQ(RepertoryOfFile(ends, 99), 0);
  EXPECT_EQ(RepertoryOfFile(ends, 100), 1);
  EXPECT_EQ(RepertoryOfFile(ends, 300), 2);
  EXPECT_EQ(RepertoryOfFile(ends, 301), -1);
  EXPECT_EQ(RepertoryOfFile(ends, -1), -1);
}

}  // namespace
