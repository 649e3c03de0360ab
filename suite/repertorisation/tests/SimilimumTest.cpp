/*
 * Checks how the answers about patient, remedy, disease, similarity and response turn into points,
 * then into a potency and a repetition, and finally into report pages. The answer setters add
 * points to their own group; EvaluateSimilimum sums the groups into the total, applies the
 * overrides and picks the largest tallies. SimilimumReport then prints the texts of that total
 * beside the answers given, so evaluation has to run before the report. The table-driven tests
 * either put tallies straight into a group, to test evaluation alone, or use the setters and add
 * up the groups themselves, to test the points alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "suite/repertorisation/Similimum.h"
#include "suite/repertorisation/SimilimumReport.h"

namespace suite {
namespace {

constexpr const char* kHigh = "  High (>200) Potency ";
constexpr const char* kMedium = "  Medium (30-200) Potency";
constexpr const char* kLow = "  Low (<30) Potency";
constexpr const char* kInfrequent = "Infrequent Repetition";
constexpr const char* kFrequent = "Frequent Repetition";
constexpr const char* kTill = "Frequent Till Response";

// Tallies put straight into a group, as the answers would have added them.
void Tallies(SimilimumScore& s, int h, int m, int l, int f, int i, int t = 0) {
  // The parameters put frequent before infrequent, so in a call such as Tallies(s, 3, 0, 6, 4, 2)
  // the 4 is the frequent tally and the 2 the infrequent one.
  s.high = h, s.medium = m, s.low = l, s.frequent = f, s.infrequent = i, s.tillResponse = t;
}

// One evaluation: how to fill fresh answers, the two texts expected, and the six tallies the total
// must hold after the overrides, not before them.
struct EvaluationCase {
  const char* name;
  std::function<void(SimilimumAnswers&)> answer;
  const char* potency;
  const char* repetition;
  int high, medium, low, frequent, infrequent, tillResponse;
};

// Each row isolates one rule by its tallies. A nosode with H 5 and L 5 gets H raised to 6, while
// palliation with 4 and 4 raises L to 5, so the same tie falls to opposite sides. With H 3 below L
// 6 the nosode rule sets medium to 3 + 1 = 4, yet low still wins with 6. Where the high potency is
// forced, its tally becomes 100, which beats the others. The neighbouring rows with a lead of 8
// and of 7 pin the border of that rule.
TEST(EvaluateSimilimum, TieRulesOverridesAndPicks) {
  const EvaluationCase cases[] = {
      {"nosode, H = L", [](SimilimumAnswers& a) { a.remedy.source.number = 4, Tallies(a.patient, 5, 0, 5, 0, 0); },
       kHigh, kInfrequent, 6, 0, 5, 0, 1, 0},
      {"nosode, H < L", [](SimilimumAnswers& a) { a.remedy.source.number = 4, Tallies(a.patient, 3, 0, 6, 4, 2); },
       kLow, kInfrequent, 3, 4, 6, 4, 5, 0},
      {"sarcode, I > F untouched",
       [](SimilimumAnswers& a) { a.remedy.source.number = 5, Tallies(a.patient, 7, 0, 2, 1, 3); }, kHigh, kInfrequent,
       7, 0, 2, 1, 3, 0},
      {"palliation, H = L and I = F",
       [](SimilimumAnswers& a) { a.response.response.number = 2, Tallies(a.disease, 4, 0, 4, 2, 2); }, kLow, kFrequent,
       4, 0, 5, 3, 2, 0},
      {"palliation, I > F",
       [](SimilimumAnswers& a) { a.response.response.number = 2, Tallies(a.disease, 0, 0, 0, 2, 5); }, kLow, kTill, 0,
       0, 1, 2, 5, 6},
      {"palliation, H > L",
       [](SimilimumAnswers& a) { a.response.response.number = 2, Tallies(a.disease, 5, 0, 1, 3, 1); }, kMedium,
       kFrequent, 5, 6, 1, 3, 1, 0},
      {"nosode with palliation: nosode rules only",
       [](SimilimumAnswers& a) {
         // Both conditions hold here and would pull the ties apart. The result 5, 0, 4 with
         // infrequent 3 shows that high and infrequent gain the extra point, as for a nosode; the
         // palliation rule would have raised low to 5 and frequent to 3.
         a.remedy.source.number = 4, a.response.response.number = 2, Tallies(a.similarity, 4, 0, 4, 2, 2);
       },
       kHigh, kInfrequent, 5, 0, 4, 2, 3, 0},
      {"H above 20", [](SimilimumAnswers& a) { Tallies(a.patient, 21, 0, 0, 0, 1); }, kHigh, kInfrequent, 100, 0, 0, 0,
       1, 0},
      {"H exceeds L by 8", [](SimilimumAnswers& a) { Tallies(a.patient, 9, 0, 1, 0, 1); }, kHigh, kInfrequent, 100, 0,
       1, 0, 1, 0},
      {"H exceeds L by 7 only", [](SimilimumAnswers& a) { Tallies(a.patient, 8, 0, 1, 0, 1); }, kHigh, kInfrequent, 8,
       0, 1, 0, 1, 0},
      {"chronic and severe",
       [](SimilimumAnswers& a) { a.disease.stage = 2, a.disease.severity = 3, Tallies(a.patient, 0, 2, 0, 1, 0); },
       kHigh, kFrequent, 100, 2, 0, 1, 0, 0},
      {"maze of symptoms", [](SimilimumAnswers& a) { a.disease.mazeOfSymptoms = 1, Tallies(a.patient, 0, 0, 3, 1, 0); },
       kHigh, kFrequent, 100, 0, 3, 1, 0, 0},
      {"equal largest: high, infrequent", [](SimilimumAnswers& a) { Tallies(a.patient, 3, 3, 3, 2, 2, 2); }, kHigh,
       kInfrequent, 3, 3, 3, 2, 2, 2},
      {"equal largest: medium, frequent", [](SimilimumAnswers& a) { Tallies(a.patient, 1, 3, 3, 2, 1, 2); }, kMedium,
       kFrequent, 1, 3, 3, 2, 1, 2},
      {"groups summed",
       [](SimilimumAnswers& a) { Tallies(a.patient, 1, 0, 0, 0, 1), Tallies(a.response, 0, 2, 0, 0, 1); }, kMedium,
       kInfrequent, 1, 2, 0, 0, 2, 0},
  };
  for (const EvaluationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh answers for each row, because tallies and totals left by an earlier row would change
    // the sums.
    SimilimumAnswers a;
    c.answer(a);
    // No value means that a recommendation was found; a string would be the message for the user.
    EXPECT_EQ(EvaluateSimilimum(a), std::nullopt);
    const SimilimumScore& t = a.total;
    EXPECT_EQ(t.potencyText, c.potency);
    EXPECT_EQ(t.repetitionText, c.repetition);
    // The outer parentheses are needed: without them the preprocessor would split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::array{t.high, t.medium, t.low, t.frequent, t.infrequent, t.tillResponse}),
              (std::array{c.high, c.medium, c.low, c.frequent, c.infrequent, c.tillResponse}));
    // The picks must equal the final tallies, overrides included. Infrequent comes before frequent
    // here, unlike in the comparison above, and the expected side is reordered to match.
    EXPECT_EQ((std::array{t.pickHigh, t.pickMedium, t.pickLow, t.pickInfrequent, t.pickFrequent, t.pickTillResponse}),
              (std::array{c.high, c.medium, c.low, c.infrequent, c.frequent, c.tillResponse}));
  }
}

// Age group 0 means nothing chosen and scores nothing, so the total stays empty. The stale text
// put in first proves that evaluation clears the texts even when it ends with the message.
TEST(EvaluateSimilimum, NoAnswerGivesTheMessageAndEmptyTexts) {
  SimilimumAnswers a;
  a.total.potencyText = "old";
  a.patient.SetAgeGroup(0);
  EXPECT_EQ(EvaluateSimilimum(a), std::string("Please Select Options for Similimum Result"));
  EXPECT_EQ(a.total.potencyText, "");
  EXPECT_EQ(a.total.repetitionText, "");
}

// Well proved gives one high and one infrequent point. If the second run added the groups to the
// old total, both tallies would read 2.
TEST(EvaluateSimilimum, ARerunStartsFromTheGroupsAgain) {
  SimilimumAnswers a;
  a.remedy.SetProving(1);
  ASSERT_EQ(EvaluateSimilimum(a), std::nullopt);
  ASSERT_EQ(EvaluateSimilimum(a), std::nullopt);
  EXPECT_EQ(a.total.high, 1);
  EXPECT_EQ(a.total.infrequent, 1);
}

// One set of answers given through the setters, with the points that all five groups together must
// hold.
struct PointsCase {
  const char* name;
  std::function<void(SimilimumAnswers&)> answer;
  SimilimumPoints total;
};

// Covers the points before any tie rule or override, since EvaluateSimilimum is not called. An
// empty expected total, as for a severity without a stage, means that the answer must score
// nothing at all.
TEST(SimilimumAnswers, PointsOfTheAnswers) {
  const PointsCase cases[] = {
      {"well proved alone", [](SimilimumAnswers& a) { a.remedy.SetProving(1); }, {1, 0, 0, 0, 1, 0}},
      {"adult with average states",
       [](SimilimumAnswers& a) {
         // Three answers in one group add up: only the sum of five medium and five infrequent
         // points is checked, not the share of each answer.
         a.patient.SetAgeGroup(3), a.patient.SetMentalState(2), a.patient.SetPhysicalStatus(2);
       },
       {0, 5, 0, 0, 5, 0}},
      {"sleep and nutrition each scored",
       [](SimilimumAnswers& a) { a.patient.SetSleepNutrition(1, 2); },
       {1, 0, 1, 1, 1, 0}},
      {"poor vitality", [](SimilimumAnswers& a) { a.patient.SetVitality(4); }, {0, 0, 3, 0, 0, 3}},
      {"constitutional type with a source",
       [](SimilimumAnswers& a) { a.remedy.SetSource(1), a.remedy.SetType(6); },
       {1, 4, 1, 1, 2, 3}},
      {"severity without a stage", [](SimilimumAnswers& a) { a.disease.SetSeverity(3); }, {}},
      {"chronic and moderate",
       [](SimilimumAnswers& a) { a.disease.SetStage(2), a.disease.SetSeverity(2); },
       {0, 1, 0, 0, 1, 0}},
      {"miasms, one unknown value",
       [](SimilimumAnswers& a) {
         // Two dominant miasms and a fundamental one go in, and the value 9 has no known meaning.
         // The expected sum must come out with it present.
         a.disease.AddDominantMiasm(3), a.disease.AddFundamentalMiasm(4), a.disease.AddDominantMiasm(9);
       },
       {1, 1, 1, 0, 2, 0}},
      {"flags given 0 score nothing",
       [](SimilimumAnswers& a) { a.disease.SetPathological(0), a.disease.SetAcuteExacerbation(1); },
       {3, 3, 0, 3, 0, 0}},
      {"PQRS scores only for 1",
       [](SimilimumAnswers& a) { a.similarity.SetPQRS(2), a.similarity.SetCentreEssence(1); },
       {2, 0, 0, 0, 2, 0}},
      {"partial similarity at the level of pathology",
       [](SimilimumAnswers& a) { a.similarity.SetSimilarity(2), a.similarity.AddPhysicalLevel(3); },
       {0, 5, 5, 5, 0, 0}},
      {"removal of block", [](SimilimumAnswers& a) { a.response.SetResponse(5); }, {1, 0, 0, 0, 1, 0}},
  };
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimilimumAnswers a;
    c.answer(a);
    SimilimumScore sum;
    // The casts give the list a single element type, because the groups are distinct classes and
    // their pointers would not deduce to one. A new answer group must be added here, or its points
    // would go unchecked.
    for (const SimilimumScore* g :
         {static_cast<SimilimumScore*>(&a.patient), static_cast<SimilimumScore*>(&a.remedy),
          static_cast<SimilimumScore*>(&a.disease), static_cast<SimilimumScore*>(&a.similarity),
          static_cast<SimilimumScore*>(&a.response)})
      sum.Add(*g);
    const SimilimumPoints& e = c.total;
    EXPECT_EQ((std::array{sum.high, sum.medium, sum.low, sum.frequent, sum.infrequent, sum.tillResponse}),
              (std::array{e.high, e.medium, e.low, e.frequent, e.infrequent, e.tillResponse}));
  }
}

// Number and text of an answer are kept separately and can differ: 0 replaces the number but
// leaves the text, and occupation 7 is stored although it has no text.
TEST(SimilimumAnswers, TextsOfTheAnswers) {
  SimilimumAnswers a;
  a.patient.SetAgeGroup(3);
  a.patient.SetAgeGroup(0);  // nothing chosen keeps the earlier text
  EXPECT_EQ(a.patient.ageGroup.number, 0);
  EXPECT_EQ(a.patient.ageGroup.text, "Adult");
  a.patient.SetOccupation(7);
  EXPECT_EQ(a.patient.occupation.number, 7);
  EXPECT_EQ(a.patient.occupation.text, "");
  // The severity text joins stage and severity, so without a stage only the number is stored. Once
  // the stage is set, setting the severity again builds the text.
  a.disease.SetSeverity(2);
  EXPECT_EQ(a.disease.severity, 2);
  EXPECT_EQ(a.disease.severityText, "");
  a.disease.SetStage(1);
  a.disease.SetSeverity(3);
  EXPECT_EQ(a.disease.severityText, "Acute And Severe");
  a.remedy.SetType(6);
  EXPECT_EQ(a.remedy.type.text, "Consitutional in acute");
  // A value without a known miasm still enters the list; setting does not filter it.
  a.disease.AddDominantMiasm(9);
  EXPECT_EQ(a.disease.dominantMiasms, (std::vector<unsigned>{9}));
  // Reset empties the lists and zeroes the numbers, but callers must not expect the texts to be
  // cleared.
  a.disease.Reset();
  EXPECT_TRUE(a.disease.dominantMiasms.empty());
  EXPECT_EQ(a.disease.stage, 0);
  EXPECT_EQ(a.disease.severityText, "Acute And Severe") << "texts survive a reset";
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// The texts of a report page by line, "x:text" each, rules left out.
std::vector<std::string> Texts(const ReportPage& page) {
  std::vector<std::string> texts;
  for (const ReportItem& item : page)
    if (!item.ruleEnd) texts.push_back(std::to_string(item.line) + ":" + std::to_string(item.x) + ":" + item.text);
  return texts;
}

TEST(SimilimumReport, RecommendationLmNoteAndOnlyTheAnswersGiven) {
  SimilimumAnswers a;
  a.patient.SetAgeGroup(3);
  a.patient.SetVitality(2);
  a.remedy.SetProving(1);
  // The maze of symptoms forces the high tally to 100, which settles the potency whatever the
  // other answers score.
  a.disease.SetMazeOfSymptoms(1);
  a.disease.AddDominantMiasm(2);
  a.disease.AddDominantMiasm(5);
  a.similarity.SetPQRS(1);
  // The recommendation lines print the texts this call leaves in the total, so it has to come
  // before the report.
  ASSERT_EQ(EvaluateSimilimum(a), std::nullopt);
  const std::vector<ReportPage> pages = SimilimumReport(a);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{
                                 "2:30:Similimum", "5:20:Kestrom Similimum Recommends", "7:20:  High (>200) Potency ",
                                 "9:30:And", "10:20:Infrequent Repetition", "12:20:Or Try LM Potency", "16:30:Patient",
                                 "18:6:Age Group", "18:21:Adult", "19:6:Vitality", "19:21:Low", "22:30:Drug / Remedy ",
                                 "24:6:Proving", "24:21:Well Proved"}));
  // The caption stands only beside the first dominant miasm; the second takes the next line at the
  // same x without one.
  EXPECT_EQ(Texts(pages[1]), (std::vector<std::string>{"3:30:Disease", "5:6:Miasm - Dominant", "5:24:Psora",
                                                       "6:24:Syphilitic", "7:6:Predominance", "8:24:Maze of Symptoms",
                                                       "11:30:Type of similarity", "13:24:PQRS"}));
  std::vector<int> rules;
  for (const ReportItem& item : pages[0])
    if (item.ruleEnd) rules.push_back(item.line);
  EXPECT_EQ(rules, (std::vector<int>{6, 14, 17, 23}));
}

TEST(SimilimumReport, NoRecommendationBlockWithoutAPotency) {
  SimilimumAnswers a;
  EvaluateSimilimum(a);
  const std::vector<std::string> first = Texts(SimilimumReport(a)[0]);
  EXPECT_EQ(first, (std::vector<std::string>{"2:30:Similimum", "5:20:Kestrom Similimum Recommends", "8:30:Patient",
                                             "12:30:Drug / Remedy "}));
}

}  // namespace
}  // namespace suite
