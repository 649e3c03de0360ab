// The extraction engine on a small chapter whose remedy entries are written out byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/extraction/RepExtractor.h"
#include "suite/extraction/tests/RubricFixture.h"

namespace {

using fixture::Rubric;

using suite::CRepExtractor;
using suite::ExtractMode;
using suite::ExtractSelection;
using suite::RubricRecord;

// Remedy numbers of the chapter and their code bytes ((n + 1) / 222 + 33, (n + 1) % 222 + 33).
constexpr int A = 5;     // 33, 39
constexpr int B = 221;   // 34, 33
constexpr int C = 7;     // 33, 41
constexpr int D = 2000;  // 42, 36
constexpr int E = 3558;  // 49, 40
constexpr int F = 1569;  // 40, 49: the bytes where an entry of E meets an entry of grade 1

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

//  0  2 Anger      A3 B1
//  1  3 violent
//  2  4 night      A2
//  3  4 morning    A1 B2
//  4  3 sudden     C1
//  5  2 Fear       D2
//  6  3 dark       E2 B1      (bytes 40 '1' in the middle read as a code of F with grade '1' before it)
//  7  2 Grief      A1 B1 C4
//  8  3 silent     C2
//  9  2 Joy
std::vector<RubricRecord> Chapter() {
  return {
      Rubric(2, "2 Anger", Bytes({'3', 33, 39, '1', 34, 33})),
      Rubric(3, "3 violent", ""),
      Rubric(4, "4 night", Bytes({'2', 33, 39})),
      Rubric(4, "4 morning", Bytes({'1', 33, 39, '2', 34, 33})),
      Rubric(3, "3 sudden", Bytes({'1', 33, 41})),
      Rubric(2, "2 Fear", Bytes({'2', 42, 36})),
      Rubric(3, "3 dark", Bytes({'2', 49, 40, '1', 34, 33})),
      Rubric(2, "2 Grief", Bytes({'1', 33, 39, '1', 34, 33, '4', 33, 41})),
      Rubric(3, "3 silent", Bytes({'2', 33, 41})),
      Rubric(2, "2 Joy", ""),
  };
}

std::string Abbreviation(int remedy) { return "R" + std::to_string(remedy); }

CRepExtractor RunOn(ExtractMode mode, const ExtractSelection& selection) {
  CRepExtractor x(mode, "Haverell->Mind", "HAVERELL\\hvmind.new", "/data/repdata/HAVERELL/hvmind.new", selection,
                  Abbreviation);
  EXPECT_FALSE(x.EncodeRemedies());
  x.Run(Chapter());
  return x;
}

// Each row as "<rubric>^<parent>" followed by its cell texts ("-" for a blank cell), e.g. "2^1 2:R5 -".
std::vector<std::string> Render(const CRepExtractor& x) {
  std::vector<std::string> out;
  for (int r = 0; r < x.RowCount(); ++r) {
    const auto& row = x.Rows()[r];
    std::string line = std::to_string(row.rubric) + "^" + std::to_string(row.parent);
    for (int s = 0; x.HasCells() && s < x.SlotCount(); ++s) {
      std::string text = x.CellText(r, s);
      line += " " + (text == std::string(10, ' ') ? std::string("-") : text);
    }
    out.push_back(line);
  }
  return out;
}

struct Case {
  const char* name;
  ExtractMode mode;
  ExtractSelection selection;
  std::vector<std::string> rows;
  std::vector<std::string> summaries;
  std::vector<std::string> names;
};

ExtractSelection Pick(std::vector<int> remedies, std::uint32_t mask = 127, int chosen = 0) {
  return ExtractSelection{std::move(remedies), chosen, mask, false, 0};
}

ExtractSelection Group(std::vector<int> remedies, int minimum) {
  return ExtractSelection{std::move(remedies), 0, 127, true, minimum};
}

}  // namespace

TEST(RepExtractor, KeepsTheRubricsOfEachModeWithTheirAncestors) {
  const std::vector<Case> cases = {
      {"differentiate two remedies",
       ExtractMode::Differentiate,
       Pick({A, B}),
       {"0^-1 - -", "1^0 - -", "2^1 2:R5 -", "5^-1 - -", "6^5 - 1:R221"},
       {"1 / 2", "1 / 1"},
       {"R5", "R221"}},
      {"differentiate one remedy", ExtractMode::Differentiate, Pick({A}), {}, {"0 / 0"}, {"R5"}},
      {"compare",
       ExtractMode::Compare,
       Pick({A, B}),
       {"0^-1 3:R5 1:R221", "1^0 - -", "3^1 1:R5 2:R221", "7^-1 1:R5 1:R221"},
       {"3 / 5", "3 / 4"},
       {"R5", "R221"}},
      // Grade 3 is unwanted under mask 3, so Anger fails and comes back only as an ancestor.
      {"compare, grades 1 and 2",
       ExtractMode::Compare,
       Pick({A, B}, 3),
       {"0^-1 - -", "1^0 - -", "3^1 1:R5 2:R221", "7^-1 1:R5 1:R221"},
       {"2 / 2", "2 / 3"},
       {"R5", "R221"}},
      // Two kept siblings share their unmatched ancestors, which are included once.
      {"complete, shared ancestors",
       ExtractMode::Complete,
       Pick({A}, 3),
       {"0^-1 -", "1^0 -", "2^1 2:R5", "3^1 1:R5", "7^-1 1:R5"},
       {"3 / 4"},
       {"R5"}},
      {"complete, remedy 2000", ExtractMode::Complete, Pick({D}), {"5^-1 2:R2000"}, {"1 / 2"}, {"R2000"}},
      {"complete, no entry straddles", ExtractMode::Complete, Pick({F}), {}, {"0 / 0"}, {"R1569"}},
      {"complete, the straddled entry",
       ExtractMode::Complete,
       Pick({E}),
       {"5^-1 -", "6^5 2:R3558"},
       {"1 / 2"},
       {"R3558"}},
      {"single drug keeps nothing", ExtractMode::SingleDrug, Pick({A}), {}, {"0 / 0"}, {"R5"}},
      // Grief holds C with other remedies: not specific.
      {"specific PQRS",
       ExtractMode::SpecificPqrs,
       Pick({A, C}, 127, 1),
       {"0^-1 -", "4^0 1:R7", "7^-1 -", "8^7 2:R7"},
       {"2 / 3"},
       {"R7"}},
      {"create: rows, no cells",
       ExtractMode::Create,
       Pick({A, C}),
       {"0^-1", "1^0", "2^1", "3^1", "7^-1"},
       {"4"},
       {"R5"}},
      {"one remedy rubrics",
       ExtractMode::OneRemedyRubrics,
       Pick({A, B}, 127, 1),
       {"0^-1 1:R221", "1^0 -", "3^1 2:R221", "5^-1 -", "6^5 1:R221", "7^-1 1:R221"},
       {"4 / 5"},
       {"R221"}},
      {"single remedy rubrics",
       ExtractMode::SingleRemedyRubrics,
       Pick({A}),
       {"0^-1 -", "1^0 -", "2^1 2:R5", "4^0 1:R7", "5^-1 2:R2000", "7^-1 -", "8^7 2:R7"},
       {"4"},
       {}},
      {"single remedy rubrics, grade 1",
       ExtractMode::SingleRemedyRubrics,
       Pick({A}, 1),
       {"0^-1 -", "4^0 1:R7"},
       {"1"},
       {}},
      // At least two of three: Anger, morning and Grief; dark holds one, the one-remedy rubrics are too small.
      {"group, minimum 2",
       ExtractMode::Compare,
       Group({A, B, C}, 2),
       {"0^-1 3:R5 1:R221 -", "1^0 - - -", "3^1 1:R5 2:R221 -", "7^-1 1:R5 1:R221 4:R7"},
       {"3 / 5", "3 / 4", "1 / 4"},
       {"R5", "R221", "R7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRepExtractor x = RunOn(c.mode, c.selection);
    EXPECT_EQ(Render(x), c.rows);
    EXPECT_EQ(x.Summaries(), c.summaries);
    EXPECT_EQ(x.SlotRemedyNames(), c.names);
    EXPECT_EQ(x.CellCount(), c.mode == ExtractMode::Create ? 0u : c.rows.size() * x.SlotCount());
    for (int r = 0; r < x.RowCount(); ++r) {
      EXPECT_EQ(x.RowOfRubric(x.Rows()[r].rubric), r);
      EXPECT_EQ(x.Rows()[r].text, Chapter()[x.Rows()[r].rubric].text);
    }
  }
}

// Ancestors are found at every level of the chapter format (2 to 12), and a sub-rubric that skips a level
// hangs under the nearest rubric above it of a lower level.
TEST(RepExtractor, AncestorsComeFromEveryLevel) {
  std::vector<RubricRecord> chapter;
  for (int level = 2; level <= 12; ++level) chapter.push_back(Rubric(level, std::to_string(level) + " deep", ""));
  chapter.push_back(Rubric(12, "12 kept", Bytes({'1', 33, 39})));  // a sibling of "12 deep", under "11 deep"
  chapter.push_back(Rubric(2, "2 Fear", ""));
  chapter.push_back(Rubric(4, "4 skipped a level", Bytes({'2', 33, 39})));
  CRepExtractor x(ExtractMode::Complete, "t", "f", "p", Pick({A}), Abbreviation);
  ASSERT_FALSE(x.EncodeRemedies());
  x.Run(chapter);
  std::vector<std::string> want;
  for (int i = 0; i < 10; ++i) want.push_back(std::to_string(i) + "^" + std::to_string(i - 1) + " -");
  for (auto row : {"11^9 1:R5", "12^-1 -", "13^12 2:R5"}) want.push_back(row);
  EXPECT_EQ(Render(x), want);
}

TEST(RepExtractor, TitlesAndSlotsFollowTheMode) {
  CRepExtractor compare = RunOn(ExtractMode::Compare, Pick({A, B, C}));
  EXPECT_EQ(compare.Title(), "Compare Materia Medica for  Haverell->Mind");
  EXPECT_EQ(compare.SlotCount(), 3);
  CRepExtractor pqrs = RunOn(ExtractMode::SpecificPqrs, Pick({A, B, C}, 127, 2));
  EXPECT_EQ(pqrs.Title(), "Specific PQRS rubrics for  the selected drug  Haverell->Mind");
  EXPECT_EQ(pqrs.SlotCount(), 1);
  EXPECT_EQ(RunOn(ExtractMode::Compare, Group({A, B}, 1)).Title(), "Group Symptoms for  Haverell->Mind");
  CRepExtractor beyond = RunOn(suite::ExtractModeFromNumber(12), Pick({A}));
  EXPECT_EQ(beyond.Mode(), ExtractMode::SingleRemedyRubrics);
  CRepExtractor longTitle(ExtractMode::Compare, std::string(120, 'x'), "f", "p", Pick({A}), Abbreviation);
  EXPECT_EQ(longTitle.Title().size(), CRepExtractor::kMaxTitleChars);
}

TEST(RepExtractor, EncodesRemedyCodesAndRefusesAMissingSelection) {
  CRepExtractor x(ExtractMode::Compare, "t", "f", "p", Pick({D, 0, suite::kMaxRemedyNumber}), Abbreviation);
  ASSERT_FALSE(x.EncodeRemedies());
  using Code = suite::RemedyCode;
  EXPECT_EQ(x.RemedyCodes(), (std::vector<Code>{{42, 36}, {33, 34}, {255, 254}}));
  EXPECT_EQ(suite::DecodeRemedyNumber(42, 36), D);

  struct Refused {
    const char* name;
    ExtractMode mode;
    ExtractSelection selection;
  };
  for (const auto& r :
       std::vector<Refused>{{"no remedy", ExtractMode::Compare, Pick({})},
                            {"no remedy, single remedy rubrics", ExtractMode::SingleRemedyRubrics, Pick({})},
                            {"chosen outside the selection", ExtractMode::Create, Pick({A}, 127, 1)},
                            {"number beyond the code", ExtractMode::Complete, Pick({A, 50000})}}) {
    SCOPED_TRACE(r.name);
    CRepExtractor refused(r.mode, "t", "f", "p", r.selection, Abbreviation);
    EXPECT_EQ(refused.EncodeRemedies(), std::string("Drug not selected"));
    refused.Run(Chapter());
    EXPECT_EQ(refused.RowCount(), 0);
    EXPECT_FALSE(refused.HasCells());
  }
}
