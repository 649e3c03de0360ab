/*
 * Runs the record sets for patients, physicians and follow-ups against a temporary database and
 * checks what they read, write and refuse. Patient queries combine a filter, a sort and searches;
 * the tests compare the registration numbers that come back, so both the choice of rows and their
 * order are covered. ScanCounter listens on the connection to show that the same queries are
 * answered from keys and indexes. The last test covers the guarded writes, which need the patient
 * or physician to be present.
 */
#include <gtest/gtest.h>

#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/tests/PatientDbFixture.h"

using namespace suite;
using platform::db::DateTime;
using platform::db::DbError;

namespace {

// Fills only what the tests vary; the other fields keep their defaults, so the middle name is
// empty.
PatientRecord Patient(long regNo, long iddr, std::string first, std::string last, DateTime visit) {
  PatientRecord p;
  p.regNo = regNo;
  p.iddr = iddr;
  p.fname = std::move(first);
  p.lname = std::move(last);
  p.fstVsDate = visit;
  p.lang = "English";
  return p;
}

// Keeps the order of the rows, so one vector comparison checks both which rows came and how they
// were sorted.
std::vector<long> RegNos(const std::vector<PatientRecord>& rows) {
  std::vector<long> out;
  for (const auto& r : rows) out.push_back(r.regNo);
  return out;
}

}  // namespace

// Adds four patients to the empty database before each test, chosen so that the sorts and filters
// have something to tell apart.
class PatientSetTest : public PatientDbTest {
 protected:
  void SetUp() override {
    // The rows go in out of number order, mira and abbott begin with small letters, and 3 and 5
    // share a visit date to give a tie. Plain AddNew takes them although no physician is in the
    // table, unlike AddNewWithNextRegNo.
    CNewDAOPatientSet set(Db());
    set.AddNew(Patient(3, 1, "mira", "Okafor", DateTime::Date(2023, 5, 1)));
    set.AddNew(Patient(1, 1, "Bela", "abbott", DateTime::Date(2024, 1, 9)));
    set.AddNew(Patient(7, 2, "Anil", "Zeller", DateTime::Date(2022, 11, 30)));
    set.AddNew(Patient(5, 1, "Cato", "Mbeki", DateTime::Date(2023, 5, 1)));
  }
};

TEST_F(PatientSetTest, FiltersByNumberPhysicianOrBoth) {
  CNewDAOPatientSet set(Db());
  // Table order is registration-number order, whatever order the rows were added in.
  EXPECT_EQ(RegNos(set.Select()), (std::vector<long>{1, 3, 5, 7}));
  EXPECT_EQ(RegNos(set.Select(PatientFilter::ByPhysician(1))), (std::vector<long>{1, 3, 5}));
  EXPECT_EQ(RegNos(set.Select(PatientFilter::ByRegNo(7))), (std::vector<long>{7}));
  // Both conditions must hold: patient 7 exists but belongs to physician 2.
  EXPECT_EQ(RegNos(set.Select(PatientFilter::ByPhysicianAndRegNo(1, 7))), (std::vector<long>{}));
  EXPECT_EQ(set.SelectFirst(PatientFilter::ByPhysicianAndRegNo(1, 5))->fname, "Cato");
  EXPECT_FALSE(set.SelectFirst(PatientFilter::ByPhysician(9)));
}

TEST_F(PatientSetTest, SortsFromTheFixedList) {
  CNewDAOPatientSet set(Db());
  using C = PatientSortColumn;
  // Ties stay in number order even when the sort is descending: by visit date downwards, 1 (2024)
  // comes first, then 3 before 5. Sorted by byte value, abbott would come after Okafor, because
  // capitals have the lower codes.
  struct Case {
    PatientSort sort;
    std::vector<long> order;
  } cases[] = {
      {{C::RegNo, false}, {1, 3, 5}},     {{C::RegNo, true}, {5, 3, 1}},
      {{C::FName, false}, {1, 5, 3}},     {{C::FName, true}, {3, 5, 1}},  // names ignore case
      {{C::LName, false}, {1, 5, 3}},     {{C::MName, true}, {1, 3, 5}},  // equal keys keep table order
      {{C::FstVsDate, false}, {3, 5, 1}}, {{C::FstVsDate, true}, {1, 3, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RegNos(set.Select(PatientFilter::ByPhysician(1), c.sort)), c.order)
        << int(c.sort.column) << c.sort.descending;
}

// Counts, for each statement run on the connection, the rows stepped through in a full scan of a table and the
// sorts made outside an index.
class ScanCounter {
 public:
  // SQLite is given the address of this object, so the counter must stay where it is and must not
  // outlive the database. A connection has one trace callback, and a second counter on it would
  // replace the first.
  explicit ScanCounter(platform::db::Database& db) : db_(db) {
    sqlite3_trace_v2(db_.Handle(), SQLITE_TRACE_PROFILE, &ScanCounter::Profile, this);
  }
  // An empty mask takes the callback off, so later statements do not call into a destroyed object.
  ~ScanCounter() { sqlite3_trace_v2(db_.Handle(), 0, nullptr, nullptr); }
  int fullScanSteps = 0;
  int sorts = 0;

 private:
  // Called as a statement finishes, with the statement itself as third argument; its counters can
  // still be read then. They are added up over all statements the counter sees.
  static int Profile(unsigned, void* self, void* stmt, void*) {
    auto* counter = static_cast<ScanCounter*>(self);
    counter->fullScanSteps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    counter->sorts += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_SORT, 0);
    return 0;
  }
  platform::db::Database& db_;
};

TEST_F(PatientSetTest, LooksUpByTheKeyOrThePhysiciansIndexAndSortsOnAnIndex) {
  CNewDAOPatientSet set(Db());
  using C = PatientSortColumn;
  struct Case {
    PatientFilter filter;
    PatientSort sort;
  } cases[] = {{PatientFilter::ByRegNo(5), {}},
               {PatientFilter::ByPhysician(1), {}},
               {PatientFilter::ByPhysicianAndRegNo(1, 5), {}},
               {PatientFilter::ByPhysician(1), {C::RegNo, true}},
               {PatientFilter::ByPhysician(1), {C::FName, false}},
               {PatientFilter::ByPhysician(1), {C::MName, false}},
               {PatientFilter::ByPhysician(1), {C::LName, false}},
               {PatientFilter::ByPhysician(1), {C::FstVsDate, false}}};
  for (const Case& c : cases) {
    // A failure names the case by number, physician and sort column, with -1 for a filter part
    // that is not set.
    SCOPED_TRACE(testing::Message() << c.filter.regNo.value_or(-1) << " " << c.filter.iddr.value_or(-1) << " "
                                    << int(c.sort.column));
    // Made anew for each case, after the rows were added, so that only the three queries below are
    // counted.
    ScanCounter counter(Db());
    set.Select(c.filter, c.sort);
    set.SelectFirst(c.filter, c.sort);
    set.SelectRegNos(c.filter, c.sort);
    // With so few rows a scan would return the same result unnoticed, so the steps are counted.
    // Filtering without a usable index raises this count, and ordering without one raises the
    // sorts.
    EXPECT_EQ(counter.fullScanSteps, 0);
    EXPECT_EQ(counter.sorts, 0);
  }
}

TEST_F(PatientSetTest, SearchesNarrowByTheBeginningOfTheShownValue) {
  CNewDAOPatientSet set(Db());
  // The name holds a percent sign and the surname an apostrophe, to show that a search takes both
  // as ordinary characters.
  set.AddNew(Patient(10, 1, "Bel%", "O'Kane", DateTime::Date(2023, 5, 1)));
  using C = PatientSortColumn;
  const PatientFilter mine = PatientFilter::ByPhysician(1);
  // Searches compare the beginning of the text as shown: number 1 finds 1 and 10, and the date is
  // written day-month-year. As a pattern, bel% would find Bela as well as Bel%.
  struct Case {
    std::vector<PatientSearch> searches;
    std::vector<long> regNos;
  } cases[] = {
      {{}, {1, 3, 5, 10}},
      {{{C::RegNo, "1"}}, {1, 10}},
      {{{C::FName, "BE"}}, {1, 10}},           // any letter case
      {{{C::FName, "bel%"}}, {10}},            // no wildcards
      {{{C::LName, "o"}, {C::LName, "o'"}}, {10}},
      {{{C::LName, "o"}, {C::FName, "m"}}, {3}},  // every search at once
      {{{C::FstVsDate, "01-05-2023"}}, {3, 5, 10}},
      {{{C::MName, "x"}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(set.SelectRegNos(mine, {}, c.searches), c.regNos) << c.searches.size();
  // The apostrophe sorts before k, so O'Kane precedes Okafor upwards and follows it here.
  EXPECT_EQ(set.SelectRegNos(mine, {C::LName, true}, {{C::LName, "O"}}), (std::vector<long>{3, 10}));
}

TEST_F(PatientSetTest, NumbersRoundTripAndUpdate) {
  CNewDAOPatientSet set(Db());
  EXPECT_EQ(set.NextRegNo(), 8);
  // The number is unique over all physicians: 3 is refused under physician 2 because physician 1
  // has it.
  EXPECT_THROW(set.AddNew(Patient(3, 2, "Dup", "Licate", DateTime{})), DbError);

  // The values are chosen to be awkward to store: a byte outside ASCII, quotes, a line break in
  // the address and a visit with a time of day.
  PatientRecord full = Patient(8, 2, "Siobh\xE1n", "O'Neil", DateTime{2024, 6, 1, 10, 15, 0});
  full.title = "Ms.";
  full.mname = "\"Kit\"";
  full.sex = "F";
  full.birthDate = DateTime::Date(1989, 2, 28);
  full.age = 35.06f;
  full.marStatus = "Single";
  full.add1 = "Flat 2\r\n14 Quay St";
  full.email = "kit@example.org";
  set.AddNew(full);
  EXPECT_EQ(set.SelectFirst(PatientFilter::ByRegNo(8)), full);
  platform::db::Statement age = Db().Prepare("SELECT AGE FROM PBNEW WHERE REG_NO = 8");
  ASSERT_TRUE(age.Step());
  // Widened directly, the float 35.06 would be about 35.0600014 as a double, and this exact
  // comparison would fail.
  EXPECT_EQ(age.ColumnReal(0), 35.06);  // stored as the decimal value, not float noise

  full.city = "Galway";
  EXPECT_TRUE(set.Update(full));
  EXPECT_EQ(set.SelectFirst(PatientFilter::ByRegNo(8))->city, "Galway");
  full.iddr = 1;  // the row belongs to physician 2: nothing is written
  // Update finds the row by number and physician together; with no match it returns false instead
  // of moving the patient.
  EXPECT_FALSE(set.Update(full));
}

TEST_F(PatientDbTest, EmptyTablesReadAsNothingFound) {
  EXPECT_TRUE(CNewDAOPatientSet(Db()).Select().empty());
  EXPECT_EQ(CNewDAOPatientSet(Db()).NextRegNo(), 1);
  EXPECT_EQ(CPhySetDao(Db()).Count(2), 0);
  EXPECT_TRUE(CFollowRec(Db()).Select(1).empty());
}

TEST_F(PatientDbTest, PhysiciansInTableOrderAndCountStopsAtTheLimit) {
  AddPhysician(4, "Rhea", "", "Lind");
  AddPhysician(2, "Omar", "T", "Haddad");
  EXPECT_EQ(CPhySetDao(Db()).Count(2), 2);
  AddPhysician(9, "Ines", "", "Paz");
  // Counting stops at the limit: 3 physicians still give 2, which is enough to tell one from
  // several.
  EXPECT_EQ(CPhySetDao(Db()).Count(2), 2);
  EXPECT_EQ(CPhySetDao(Db()).Count(5), 3);
  std::vector<PhysicianRecord> rows = CPhySetDao(Db()).Select();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].iddr, 2);
  EXPECT_EQ(rows[1].fname, "Rhea");
  EXPECT_THROW(AddPhysician(2, "Again", "", "Two"), DbError);

  PhysicianRecord changed = rows[1];
  changed.city = "Tromso";
  changed.iddr = 5;
  // The old id is passed apart from the record because the update may change the id itself: row 4
  // becomes row 5.
  EXPECT_TRUE(CPhySetDao(Db()).Update(4, changed));
  EXPECT_FALSE(CPhySetDao(Db()).SelectById(4));
  EXPECT_EQ(CPhySetDao(Db()).SelectById(5), changed);
  EXPECT_FALSE(CPhySetDao(Db()).Update(4, changed)) << "no physician 4 any more";
  changed.iddr = 2;
  // A clash with another physician's id throws, while a missing row only returns false.
  EXPECT_THROW(CPhySetDao(Db()).Update(5, changed), DbError) << "id 2 is taken";
}

TEST_F(PatientDbTest, FollowUpsOfOnePatientByVisitDate) {
  Db().Exec("INSERT INTO PBNEW (REG_NO, IDDR) VALUES (4, 1), (9, 1)");
  Db().Exec(
      "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN) VALUES"
      " (4, '2024-03-01 00:00:00', 'second', 'Sulph'), (9, '2020-01-01 00:00:00', 'other', ''),"
      " (4, '2024-01-15 00:00:00', 'first', 'Puls'), (4, '2024-03-01 00:00:00', 'same day', 'Nux-v')");
  std::vector<FollowUpVisit> visits = CFollowRec(Db()).Select(4);
  // Patient 9's visit is left out, the earlier date comes first although it was added later, and
  // two visits on one day keep the order they were added in.
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[0].comp, "first");
  EXPECT_EQ(visits[1].comp, "second");
  EXPECT_EQ(visits[2].comp, "same day");
  EXPECT_EQ(visits[0].visitDate, DateTime::Date(2024, 1, 15));
}

// A new patient's number is one above the highest ever given, so a deleted patient's number (and whatever still
// names it) never reaches another; he is added only under a physician who is there, and a save for a patient
// who is gone writes nothing.
TEST_F(PatientDbTest, NumbersAreNeverGivenTwiceAndRowsNeedTheirPatientAndPhysician) {
  PhysicianRecord physician;
  physician.iddr = 1;
  CPhySetDao(Db()).AddNew(physician);
  CNewDAOPatientSet set(Db());
  // The 0 in the record is only a placeholder; the number given is the return value.
  EXPECT_EQ(set.AddNewWithNextRegNo(Patient(0, 1, "Ada", "Quill", {}), {1}), 1);
  EXPECT_EQ(set.AddNewWithNextRegNo(Patient(0, 1, "Bo", "Lind", {}), {1}), 2);
  Db().Exec("DELETE FROM PBNEW WHERE REG_NO = 2");
  // The highest number left in the table is 1, yet the next is 3, so the count cannot come from
  // the remaining rows alone.
  EXPECT_EQ(set.NextRegNo(), 3);
  EXPECT_EQ(set.AddNewWithNextRegNo(Patient(0, 1, "Cy", "Moor", {}), {1}), 3);

  EXPECT_THROW(set.AddNewWithNextRegNo(Patient(0, 9, "No", "Physician", {}), {9}), PhysicianGone);
  // Patients 1 and 3 are left; the refused one added no row.
  EXPECT_EQ(set.Select().size(), 2u);

  int written = 0;
  // The patient is looked for before the callback runs, so for the deleted patient 2 the counter
  // stays at 0.
  EXPECT_THROW(WriteForPatient(Db(), 2, [&] { ++written; }), PatientGone);
  EXPECT_NO_THROW(WriteForPatient(Db(), 3, [&] {
    ++written;
    CFollowRec(Db()).AddNew({0, 3, DateTime::Date(2024, 1, 2), "Cough", "", "", "", ""});
  }));
  // One for both calls together: the callback ran for patient 3 only, and ran once.
  EXPECT_EQ(written, 1);
  EXPECT_EQ(CFollowRec(Db()).Select(3).size(), 1u);
}
