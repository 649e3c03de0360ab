// The diagnosis list file, a visit's DIAG1 text both ways, completing a typed diagnosis, and the visit's row.
#include <gtest/gtest.h>

#include "carnelio/clinical/DiagnosisEntry.h"
#include "carnelio/clinical/DiagnosisList.h"
#include "carnelio/clinical/VisitDiagnosis.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"

using namespace carnelio;
using namespace suite;
using platform::db::DateTime;
using Names = std::vector<std::string>;

TEST(DiagnosisList, ShowsNamesSortedWithRepeatedNeighboursOnce) {
  // Long enough to pass the 99-byte limit: the 120 bytes are expected back as names of 99 and 20,
  // one byte short of the total. The shorter one sorts first because it is a prefix of the other.
  const std::string longName(120, 'L');
  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  } cases[] = {
      {"only neighbours collapse", "Asthma:Asthma:Cough:Asthma:", {"Asthma", "Asthma", "Cough"}},
      {"an empty entry stands between", "Fever::Fever:", {"Fever", "Fever"}},
      {"sorted, letter case aside", "cough:Asthma:Bronchitis:", {"Asthma", "Bronchitis", "cough"}},
      {"last entry without a colon", "Asthma:Cough", {"Asthma", "Cough"}},
      {"a stray last byte", "Asthma:\n", {"Asthma"}},
      {"a name over 99 bytes", longName + ":Asthma:", {"Asthma", std::string(20, 'L'), std::string(99, 'L')}},
      {"empty", "", {}},
  };
  // Neighbours collapse before the sort: "Asthma:Asthma:Cough:Asthma:" becomes Asthma, Cough,
  // Asthma and then sorts to two Asthmas. Sorting first would have brought all three together and
  // left one.
  for (const Case& c : cases) EXPECT_EQ(DiagnosisListNames(c.bytes), c.expected) << c.what;
}

TEST(DiagnosisList, AddsAndRemovesWholeEntries) {
  // "Cold" stands here twice as an entry and also inside "Common Cold" and "Colder", so a removal
  // that matched parts of names or stopped at the first hit would show.
  const std::string list = "Common Cold:Cold:Fever:Cold:Colder:";
  EXPECT_EQ(WithDiagnosisRemoved(list, "Cold"), "Common Cold:Fever:Colder:");
  EXPECT_EQ(WithDiagnosisRemoved(list, "cold"), list) << "letter case matters";
  EXPECT_EQ(WithDiagnosisRemoved("Fever:Cold", "Cold"), "Fever:");
  // The new entry goes to the end of the text; order is a matter for DiagnosisListNames, not for
  // the stored list.
  EXPECT_EQ(WithDiagnosisAdded(list, "Asthma"), list + "Asthma:");
  // A name already listed under another letter case is still an entry of its own.
  EXPECT_EQ(DiagnosisListNames(WithDiagnosisAdded("Asthma:", "ASTHMA")), (Names{"Asthma", "ASTHMA"}));
  // The colon ends an entry in the file, so a name holding one would be read back as two names.
  EXPECT_EQ(DiagnosisNameProblem("Cold: acute"), "A diagnosis name cannot contain ':'.");
  EXPECT_EQ(DiagnosisNameProblem(std::string(99, 'x')), "A diagnosis name can have at most 98 characters.");
  EXPECT_EQ(DiagnosisNameProblem(std::string(98, 'x')), "");
}

TEST(DiagnosisList, FileMessagesAndWritesThatKeepTheList) {
  platform::TempDir dir;
  DiagnosisListFile file(dir.Path());
  // Gives the text of a DiagnosisListError, or "no error" so that a call which wrongly succeeds
  // fails the comparison. Other exceptions pass through and fail the test.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const DiagnosisListError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { file.Read(); }), "Error reading diaglst.dat file");
  EXPECT_EQ(message([&] { file.Add("Asthma"); }), "Error reading diaglst.dat file");
  EXPECT_FALSE(std::filesystem::exists(dir / "datfile")) << "the list is never created";
  std::filesystem::create_directories(dir / "datfile");
  platform::AtomicWriteFile(dir / "datfile" / "diaglst.dat", "");
  // An empty file is refused by Read with a message of its own, yet the Add calls below accept the
  // same file and fill it.
  EXPECT_EQ(message([&] { file.Read(); }), "Error diaglst.dat file truncated to zero");
  DiagnosisListFile found(dir.Path());
  found.Add("Cold");
  found.Add("Common Cold");
  found.Remove("Cold");
  EXPECT_EQ(platform::ReadFileText(dir / "datfile" / "diaglst.dat"), "Common Cold:");
  EXPECT_EQ(found.Read(), Names{"Common Cold"});
}

TEST(DiagnosisEntry, JoinsAndSplitsTheVisitText) {
  struct Case {
    VisitDiagnoses edits;
    std::string diag1;
  } joins[] = {
      {{"Asthma", "Cough", "Fever"}, "Asthma : Cough : Fever"},
      {{"", "Cough", ""}, "Cough"},
      {{"Asthma", "", "Fever"}, "Asthma : Fever"},
      {{"", "", ""}, ""},
  };
  for (const Case& c : joins) {
    EXPECT_EQ(JoinDiagnoses(c.edits), c.diag1);
    // Holds for joined text only. Boxes do not survive the other way round: "Asthma", "" and
    // "Fever" join to "Asthma : Fever", which splits into the first two boxes.
    EXPECT_EQ(JoinDiagnoses(SplitDiagnoses(c.diag1)), c.diag1);
  }
  struct Split {
    const char* diag1;
    VisitDiagnoses expected;
  } splits[] = {
      {"Asthma : Cough : Fever : Extra", {"Asthma", "Cough", "Fever"}},
      {"Asthma. : Cough  \r\n", {"Asthma", "Cough", ""}},
      {"Asthma:Cough", {"Asthma", "Cough", ""}},
      {"Asthma :  : Fever", {"Asthma", "", ""}},  // an empty piece ends the reading
      {"Asthma :", {"Asthma", "", ""}},
  };
  // A bare colon separates as well as " : ", a full stop after a name is dropped, and a fourth
  // name has no box to go to.
  for (const Split& s : splits) EXPECT_EQ(SplitDiagnoses(s.diag1), s.expected) << s.diag1;
}

TEST(DiagnosisEntry, CompletesFromTheListOrRefuses) {
  const Names names{"Anaemia", "Asthma", "Common Cold", "Cough"};
  EXPECT_EQ(FindDiagnosis(names, ""), 0u);
  // The first name in list order that starts with the typed letters wins, letter case aside: "co"
  // fits both Common Cold (2) and Cough (3). An empty text fits the first name of all.
  EXPECT_EQ(FindDiagnosis(names, "co"), 2u);
  EXPECT_EQ(FindDiagnosis(names, "x"), std::nullopt);
  const std::string missing12 =
      "Diagnosis 'Xyz' does not exist.\nIf you wish to use this diagnosis first add it to the diagnosis list.";
  const std::string missing3 =
      "Diagnosis 'Xyz' does not exist. \nPlease correct the Diagnosis or \nIf you wish to use this diagnosis first add "
      "it to the diagnosis list.";
  struct Case {
    int edit;
    const char* typed;
    VisitDiagnoses accepted;
    std::string text, message;
  } cases[] = {
      {1, "ASt", {}, "Asthma", ""},
      {1, "cou", {}, "Cough", ""},
      {0, "Xyz", {}, "", missing12},
      {1, "Xyz", {}, "", missing12},
      {2, "Xyz", {}, "", missing3},
      {1, "ast", {"Asthma", "", ""}, "", kDiagnosisAlreadyAdded},
      {0, "ast", {"Asthma", "", ""}, "Asthma", ""},  // its own earlier choice
      {2, "", {"Asthma", "", ""}, "", ""},
  };
  // Edits count from 0, and edit 2 has its own wording for an unknown name. An empty box is
  // accepted as empty, although FindDiagnosis would complete it to the first name. A name is
  // refused as a repeat only when another edit holds it.
  for (const Case& c : cases) {
    DiagnosisCheck check = CheckDiagnosis(names, c.edit, c.typed, c.accepted);
    EXPECT_EQ(check.text, c.text) << c.typed;
    EXPECT_EQ(check.message, c.message) << c.typed;
  }
}

TEST(VisitDiagnosis, EditsTheDaysRowOrAddsOneOnThatDay) {
  platform::TempDir dir;
  std::filesystem::create_directories(dir / "Patdata");
  platform::db::Database db = platform::db::OpenPatientDatabase(dir.Path(), platform::db::OpenMode::CreateIfMissing);
  db.Exec("INSERT INTO PBNEW (REG_NO, IDDR) VALUES (7, 1), (8, 1)");  // the patients the diagnoses belong to
  // Each save holds physician 1 first, which needs his row here.
  db.Exec("INSERT INTO PHYSIDAT (IDDR) VALUES (1)");
  CDiagSet rows(db);
  rows.AddNew({7, 1, DateTime{2024, 3, 5, 9, 30, 0}, "Asthma", "Ars", 0}, {1});
  // Another patient's row on 6 March, the day patient 7 gets a new one below: a lookup by day
  // alone would overwrite it.
  rows.AddNew({8, 1, DateTime{2024, 3, 6, 9, 30, 0}, "Fever", "", 0}, {1});

  // Same day as the 9:30 row, so that row is edited: its time stays and its remedy "Ars" is
  // emptied.
  SaveVisitDiagnosis(rows, 7, {1}, DateTime{2024, 3, 5, 17, 0, 0}, "Asthma : Cough");
  SaveVisitDiagnosis(rows, 7, {1}, DateTime{2024, 3, 6, 11, 0, 0}, "Cough");
  const std::vector<DiagnosisRecord> seven = rows.Select(7, std::nullopt, DiagnosisSort::VisitDate);
  ASSERT_EQ(seven.size(), 2u);
  EXPECT_EQ(seven[0].vstDate, (DateTime{2024, 3, 5, 9, 30, 0}));
  EXPECT_EQ(seven[0].diag1, "Asthma : Cough");
  EXPECT_EQ(seven[0].remedy, "");
  EXPECT_EQ(seven[1].vstDate, (DateTime{2024, 3, 6, 11, 0, 0})) << "dated on the day picked";
  EXPECT_EQ(seven[1].diag1, "Cough");
  EXPECT_EQ(rows.Select(8).size(), 1u);
  EXPECT_FALSE(FindVisitRow(rows, 7, DateTime::Date(2024, 3, 7)));

  rows.Delete(seven[0].rowId);
  EXPECT_EQ(rows.Select(7).size(), 1u);
}
