/*
 * Exercises the edits a user makes to the symptom list of a case, and the text made from it for
 * display. Cases are built in memory from short symptoms, then deleted from, restored, reordered
 * or given a new type and miasm. Several lists of the case run in parallel by position, so the
 * tests compare them together after an edit. The class lists are the exception after a deletion:
 * they change only when RebuildClassLists is called. The last tests cover how the remedies of one
 * symptom are collected, sorted and searched.
 */
#include <gtest/gtest.h>

#include "suite/cases/PatientInfo.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/cases/SymptomRemedies.h"

using namespace suite;

namespace {

// Has one remedy unless told otherwise, which is why the expected remedy counts are mostly "1".
RecordedSymptom Symptom(const std::string& text, char kind = kClassParticular, int type = kNoSymptomType,
                        int miasm = kNoMiasm, std::vector<RemedyEntry> remedies = {{2, 5}}) {
  RecordedSymptom s;
  s.text = text;
  s.kind = kind;
  s.book = 1;
  s.symptomType = type;
  s.miasm = miasm;
  s.SetRemedies(std::move(remedies));
  return s;
}

RecordedCase CaseOf(const std::vector<RecordedSymptom>& symptoms) {
  RecordedCase rc;
  // The position is the count before the increment, so symptoms are stored at 0, 1, 2 and the
  // count ends equal to the list size.
  for (const RecordedSymptom& s : symptoms) rc.StoreSymptom(rc.symptomCount++, s);
  return rc;
}

std::vector<std::string> Texts(const std::vector<SymptomPtr>& list) {
  std::vector<std::string> texts;
  // An empty slot shows up as a text in a failed comparison instead of crashing the test.
  for (const SymptomPtr& s : list) texts.push_back(s ? s->text : "<null>");
  return texts;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(DeleteRecordedSymptom, MovesTheSymptomToTheDeletedListsAndClosesTheGap) {
  RecordedCase rc = CaseOf({Symptom("A"), Symptom("B"), Symptom("C", kClassParticular, 26, -1, {{1, 7}, {3, 8}}),
                            Symptom("D"), Symptom("E")});
  // Kept to show that the very same record object moves to the deleted list, not a copy of it.
  const SymptomPtr c = rc.recorded[2];
  SymptomClipboards clipboards;
  // The lower-case "c" is a separate record standing before the deleted one. Matching goes by
  // text, so "c" leaves the clipboard and the deleted record itself stays.
  clipboards[0] = {rc.recorded[0], std::make_shared<RecordedSymptom>(Symptom("c")), rc.recorded[2]};
  clipboards[2] = {rc.recorded[4]};

  DeleteRecordedSymptom(rc, 2, &clipboards);

  EXPECT_EQ(Texts(rc.recorded), (Strings{"A", "B", "D", "E"}));
  EXPECT_EQ(rc.symptomTexts, (Strings{"A", "B", "D", "E"}));
  EXPECT_EQ(Texts(rc.repSymptoms), (Strings{"A", "B", "D", "E"}));
  EXPECT_EQ(rc.remedyCounts, (Strings{"1", "1", "1", "1"}));
  EXPECT_EQ(rc.deleted.back(), c);
  EXPECT_EQ(rc.deletedTexts.back(), "C");
  EXPECT_EQ(rc.deletedRemedyCounts.back(), "2");
  // Only the first entry with the same text (without regard to case) leaves each clipboard.
  EXPECT_EQ(Texts(clipboards[0]), (Strings{"A", "C"}));
  EXPECT_EQ(Texts(clipboards[2]), (Strings{"E"}));
  EXPECT_EQ(rc.particular.size(), 5u);  // class lists wait for the closing step
  RebuildClassLists(rc);
  EXPECT_EQ(Texts(rc.particular), (Strings{"A", "B", "D", "E"}));

  // The gap closes after each call, so position 0 is the next symptom every time. A null clipboard
  // pointer is allowed.
  for (int i = 0; i < 4; ++i) DeleteRecordedSymptom(rc, 0, nullptr);
  EXPECT_EQ(rc.RecordedCount(), 0u);
  EXPECT_EQ(rc.deletedTexts, (Strings{"C", "A", "B", "D", "E"}));
  DeleteRecordedSymptom(rc, 0, nullptr);  // nothing left: no change
  EXPECT_EQ(rc.deleted.size(), 5u);
}

TEST(UndeleteSymptom, RestoresOneOrAllAtTheEndOfTheCase) {
  RecordedCase rc = CaseOf({Symptom("X"), Symptom("A"), Symptom("B"), Symptom("C")});
  // Position 1 three times removes A, B and C in turn, as each moves up into the gap; X stays.
  for (int i = 0; i < 3; ++i) DeleteRecordedSymptom(rc, 1, nullptr);
  ASSERT_EQ(rc.deletedTexts, (Strings{"A", "B", "C"}));

  // The index refers to the deleted lists, so 1 is B. It comes back at the end of the case, not at
  // its old position.
  UndeleteSymptom(rc, 1);
  EXPECT_EQ(rc.deletedTexts, (Strings{"A", "C"}));
  EXPECT_EQ(Texts(rc.deleted), (Strings{"A", "C"}));
  EXPECT_EQ(Texts(rc.recorded), (Strings{"X", "B"}));
  EXPECT_EQ(Texts(rc.repSymptoms), (Strings{"X", "B"}));
  EXPECT_EQ(rc.symptomTexts, (Strings{"X", "B"}));

  UndeleteAllSymptoms(rc);
  EXPECT_EQ(Texts(rc.recorded), (Strings{"X", "B", "A", "C"}));
  EXPECT_EQ(rc.remedyCounts.size(), 4u);
  // The three deleted lists describe the same symptoms by position and must empty together.
  EXPECT_TRUE(rc.deleted.empty() && rc.deletedTexts.empty() && rc.deletedRemedyCounts.empty());
}

TEST(SymptomOrder, EvaluationMiasmAndNormalOrders) {
  RecordedCase rc = CaseOf(
      {Symptom("S1", 'M', 3, 2), Symptom("S2", 'G', 0, kNoMiasm), Symptom("S3", 'F', 26, 0), Symptom("S4", 'F', 0, 2)});
  // The result lists old positions in their new order. S2 and S4 both have type 0 and keep their
  // case order, followed by type 3 and then type 26.
  EXPECT_EQ(OrderedPositions(rc, SymptomOrder::Evaluation, 27), (std::vector<int>{1, 3, 0, 2}));
  // Miasm 0 comes first, then the two symptoms with miasm 2 in case order; the one without a miasm
  // goes last.
  EXPECT_EQ(OrderedPositions(rc, SymptomOrder::Miasm, 27), (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(OrderedPositions(rc, SymptomOrder::Normal, 27), (std::vector<int>{0, 1, 2, 3}));

  // Entry i of the list names the old position that moves to place i: {1, 3, 0, 2} puts S2 first
  // and S3 last.
  ApplySymptomOrder(rc, OrderedPositions(rc, SymptomOrder::Evaluation, 27));
  EXPECT_EQ(Texts(rc.recorded), (Strings{"S2", "S4", "S1", "S3"}));
  EXPECT_EQ(rc.symptomTexts, (Strings{"S2", "S4", "S1", "S3"}));
  EXPECT_EQ(SymptomTypesOfCase(rc), (std::vector<int>{0, 0, 3, 26}));
}

TEST(SymptomOrder, ATypeOrMiasmOutsideTheListsStillAppearsOnce) {
  // Type 30 is beyond a five-line type file, miasm 9 beyond the eight miasms: they go last, in case order.
  RecordedCase rc = CaseOf({Symptom("odd type", 'F', 30, 1), Symptom("odd miasm", 'F', 2, 9),
                            Symptom("plain", 'F', 26, kNoMiasm), Symptom("typed", 'F', 4, 0)});
  // "None" has its own place ahead of the values outside the lists. By evaluation, position 2
  // (type 26, none) precedes position 0 (type 30); by miasm, position 2 (none) precedes position 1
  // (miasm 9).
  const std::pair<SymptomOrder, std::vector<int>> cases[] = {
      {SymptomOrder::Normal, {0, 1, 2, 3}},
      {SymptomOrder::Evaluation, {1, 3, 2, 0}},
      {SymptomOrder::Miasm, {3, 0, 2, 1}},
  };
  for (const auto& [order, expected] : cases) EXPECT_EQ(OrderedPositions(rc, order, 5), expected) << int(order);
}

TEST(SetSymptomChoice, ReplacesTheRecordInEveryCaseList) {
  RecordedCase rc = CaseOf({Symptom("A", 'M'), Symptom("B", 'G')});
  // Deliberately different from the two symptoms stored, so that the index 7 expected below can
  // only come from this count.
  rc.symptomCount = 7;
  const SymptomPtr before = rc.recorded[1];
  // The arguments after the case are position, type and miasm.
  SetSymptomChoice(rc, 1, 4, 3);
  const SymptomPtr after = rc.recorded[1];
  EXPECT_NE(after, before);
  EXPECT_EQ(before->symptomType, kNoSymptomType);  // shared records never change
  EXPECT_EQ(after->symptomType, 4);
  EXPECT_EQ(after->miasm, 3);
  EXPECT_EQ(after->symptomIndex, 7);
  // The lists must share the one new record; a list left with the old pointer would go on showing
  // the old choice.
  EXPECT_EQ(rc.repSymptoms[1], after);
  EXPECT_EQ(rc.general[0], after);

  RebuildSymptomTypes(rc, SymptomTypesOfCase(rc));
  ASSERT_EQ(rc.symptomTypes.size(), 2u);
  EXPECT_EQ(rc.symptomTypes[1].position, 1);
  EXPECT_EQ(rc.symptomTypes[1].type, 4);
}

TEST(SymptomListLine, BookCodeAndTextFromTheFirstBracket) {
  // The line is built for position 2, which is shown as 3 because numbering starts at 1.
  auto line = [](int book, const std::string& text) {
    RecordedSymptom s;
    s.book = book;
    s.text = text;
    return SymptomListLine(2, s);
  };
  // The part before the first ']' gives way to the number and book code, and the text continues
  // from that bracket. Text without a bracket gets one after the code, and books 0 and 40 show a
  // blank code.
  EXPECT_EQ(line(1, "[MERVALE ] [Mind] ANXIETY"), "3. [MV] [Mind] ANXIETY");
  EXPECT_EQ(line(21, "plain text"), "3. [UR] plain text");
  EXPECT_EQ(line(0, "x]y]z"), "3. [ ]y]z");
  EXPECT_EQ(line(40, "t"), "3. [ ] t");
  // The whole line, number and code included, is cut to 2999 characters.
  EXPECT_EQ(line(2, std::string(4000, 'a')).size(), 2999u);
}

TEST(SymptomListText, HeadingAndOneLinePerSymptom) {
  RecordedCase rc = CaseOf({Symptom("[MERVALE ] [Mind] ANXIETY"), Symptom("[HAVERELL ] [Head] PAIN")});
  // The blanks are part of the expected result: two after the title, four between first and last
  // name. The last symptom also ends with a line end.
  const std::string expected =
      "       KESTROM LUMETRA 8.0\r\n"
      "       ------------------- \r\n"
      "Patient Name :Mr  Ann    Lee  Date: 14/03/2025\r\n"
      "Physician Name: Dr. Torvenhal\r\n"
      "\r\n"
      "[MERVALE ] [Mind] ANXIETY\r\n"
      "[HAVERELL ] [Head] PAIN\r\n";
  PatientInfo patient;
  patient.title = "Mr";
  patient.firstName = "Ann";
  patient.lastName = "Lee";
  EXPECT_EQ(SymptomListText(rc, {PatientHeadingName(patient), "14/03/2025", "Dr. Torvenhal"}), expected);
  EXPECT_FALSE(IsSpeedCaseName(PatientHeadingName(patient)));
  // A patient with no details filled in gives the heading that is recognised as a speed case.
  EXPECT_TRUE(IsSpeedCaseName(PatientHeadingName(PatientInfo{})));
}

TEST(SymptomTypeLines, SplitOnLineEnds) {
  EXPECT_EQ(SplitSymptomTypeLines("Mental\r\nGeneral\r\nKeynote"), (Strings{"Mental", "General", "Keynote"}));
  // A line end at the very end adds no empty entry, so a type's index matches its line either way.
  EXPECT_EQ(SplitSymptomTypeLines("A\r\nB\r\n"), (Strings{"A", "B"}));
  EXPECT_TRUE(SplitSymptomTypeLines("").empty());
}

TEST(SymptomRemedies, ARemedyListedTwiceShowsOnceWithTheLaterGrade) {
  // Remedy 10 comes twice, with grades 1 and 4, and grade 7 is out of range.
  const RecordedSymptom s = Symptom("A", 'F', 26, -1, {{1, 10}, {3, 20}, {2, 30}, {4, 10}, {7, 40}});
  // Numbers not in the map give an empty name. The remedies 1 and 6555 below therefore share a
  // name and still stay separate, as merging goes by number.
  auto names = [](int n) {
    return std::map<int, std::string>{{10, "bry"}, {20, "Acon"}, {30, "calc"}, {40, "Zinc"}}[n];
  };
  CollectedRemedies got = CollectRemedies(s, names, true);
  EXPECT_TRUE(got.levelError);
  ASSERT_EQ(got.lines.size(), 4u);
  EXPECT_EQ(got.lines[0].grade, 4);
  // The merged line keeps the place of the first listing and takes the grade of the last.
  EXPECT_EQ(got.lines[0].occurrences, 2);
  EXPECT_EQ(got.lines[3].grade, kErrorLevelGrade);
  // With false the grade stays as recorded; with true it is replaced by kErrorLevelGrade and
  // levelError is set.
  EXPECT_EQ(CollectRemedies(s, names, false).lines[3].grade, 7);

  // Two remedies whose numbers differ by 6554 stay apart.
  EXPECT_EQ(CollectRemedies(Symptom("B", 'F', 26, -1, {{1, 1}, {2, 6555}}), names, true).lines.size(), 2u);

  auto texts = [](const std::vector<RemedyLine>& lines) {
    Strings t;
    for (const RemedyLine& l : lines) t.push_back(RemedyLineText(l));
    return t;
  };
  SortRemedies(got.lines, true);
  // Highest grade first, then by name within a grade. The replaced grade of Zinc prints as 3, so
  // it sorts beside Acon.
  EXPECT_EQ(texts(got.lines), (Strings{"4: bry", "3: Acon", "3: Zinc", "2: calc"}));
  SortRemedies(got.lines, false);
  // By name without regard to case; a plain byte comparison would put Zinc before bry.
  EXPECT_EQ(texts(got.lines), (Strings{"3: Acon", "4: bry", "2: calc", "3: Zinc"}));

  // Finds the first line whose name starts with the typed letters, ignoring case. Index 2 depends
  // on the name order set just above. An empty search matches the first line, or gives -1 when
  // there are no lines.
  EXPECT_EQ(FindRemedyLine(got.lines, "CA"), 2);
  EXPECT_EQ(FindRemedyLine(got.lines, ""), 0);
  EXPECT_EQ(FindRemedyLine(got.lines, "q"), -1);
  EXPECT_EQ(FindRemedyLine({}, ""), -1);
  // Takes a shown line apart again, the reverse of RemedyLineText: the grade before ": " and the
  // name after it.
  const ShownRemedy shown = ParseRemedyLineText("3: Zinc");
  EXPECT_EQ(shown.grade, 3);
  EXPECT_EQ(shown.abbreviation, "Zinc");
}
