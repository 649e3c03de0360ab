// Recorded cases of the sample patients ("Patdata\<regno>.rsy"): several visits on different days, symptoms
// from several books with symptom types and miasms, and a visit whose symptoms were all deleted.
#include <memory>
#include <stdexcept>
#include <vector>

#include "suite/cases/CaseStore.h"
#include "suite/repertory/RemedyEntry.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using suite::CaseDate;
using suite::RecordedSymptom;
using suite::RemedyEntry;

// Builds case files from made-up visits by filling the program's own RecordedCase and calling
// SaveCase, so nothing here deals with the file layout itself. Patients() holds the short cases as
// a table and LongVisit() computes one long case; WriteCases passes their visits one at a time to
// SaveVisit, which uses MakeSymptom to convert the rows. Visits of one patient go to the same path
// in table order, oldest first. A symptom row may leave out its last two values, and the defaults
// for symptom type and miasm then apply.
struct SampleSymptom {
  char classChar;
  int bookCode;
  int level;
  const char* text;
  std::vector<RemedyEntry> remedies;  // {grade, remedy number}
  int symptomType = suite::kNoSymptomType;
  int miasm = suite::kNoMiasm;
};

// Either list may be empty: patient 1's visit of 14 February 2025 records nothing and deletes two
// symptoms. Dates are written day, month, year, as {24, 1, 2025} shows.
struct SampleVisit {
  CaseDate date;
  std::vector<SampleSymptom> recorded;
  std::vector<SampleSymptom> deleted;
};

// The visits belong in date order, because WriteCases saves them exactly as they are listed.
struct SamplePatient {
  const char* regno;
  std::vector<SampleVisit> visits;
};

// Converts a table row to the program's type. The recording index is not in the row: SaveVisit
// counts it, from 0 for the recorded symptoms and again from 0 for the deleted ones.
RecordedSymptom MakeSymptom(const SampleSymptom& s, int recordingIndex) {
  RecordedSymptom r;
  r.kind = s.classChar;
  r.book = s.bookCode;
  r.level = s.level;
  r.text = s.text;
  r.SetRemedies(s.remedies);
  r.symptomIndex = recordingIndex;
  r.symptomType = s.symptomType;
  r.miasm = s.miasm;
  return r;
}

// Saves one visit the way the program does on the day of the visit: a fresh case with that day as today.
void SaveVisit(const std::filesystem::path& file, const SampleVisit& visit) {
  suite::RecordedCase rc;
  rc.today = visit.date;
  rc.SetCasePath(file);
  int position = 0;
  for (const SampleSymptom& s : visit.recorded) {
    // One number serves as both slot and symptomIndex, so the two agree; it restarts at 0 with
    // every visit.
    rc.StoreSymptom(position, MakeSymptom(s, position));
    ++position;
  }
  for (const SampleSymptom& s : visit.deleted) {
    // The index is the list's size before the push, so the two symptoms deleted on 14 February
    // 2025 get 0 and 1. The three deleted lists run in parallel: each symptom must add one element
    // to all of them, or later entries no longer line up. The remedy count is stored as text, here
    // "2" and then "4".
    rc.deleted.push_back(std::make_shared<const RecordedSymptom>(MakeSymptom(s, int(rc.deleted.size()))));
    rc.deletedTexts.push_back(s.text);
    rc.deletedRemedyCounts.push_back(std::to_string(s.remedies.size()));
  }
  // SaveCase reports failure in its result, so without this check a case that was not written
  // would go unnoticed.
  if (!suite::SaveCase(rc, suite::WithoutPatientDatabase).ok) throw std::runtime_error("cannot write " + file.string());
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Patient 4's "HEAT agg." has no type or miasm on 8 November 2024 but carries 3 and 4
// from 25 December on, which gives a symptom whose marks change between visits.
const std::vector<SamplePatient>& Patients() {
  static const std::vector<SamplePatient> patients = {
      {"1",
       {{{10, 1, 2025},
         {{'M', 1, 2, "[MERVALE ] [Mind] ANXIETY", {{3, 1}, {2, 5}, {1, 12}}, 2, 0},
          {'M', 1, 3, "[MERVALE ] [Mind] ANXIETY evening", {{2, 5}, {1, 7}}},
          {'G', 4, 2, "[HAVERELL ] [Generalities] COLD agg.", {{3, 3}, {2, 1}, {2, 9}, {1, 14}}, 5, -1},
          {'F', 3, 3, "[GRISEN ] [Head] PAIN forehead", {{2, 2}, {1, 4}}}},
         {}},
        {{24, 1, 2025},
         {{'M', 1, 2, "[MERVALE ] [Mind] ANXIETY", {{3, 1}, {2, 5}, {1, 12}}, 2, 0},
          {'G', 4, 2, "[HAVERELL ] [Generalities] COLD agg.", {{3, 3}, {2, 1}, {2, 9}, {1, 14}}, 5, -1},
          {'F', 18, 2, "[Combsym ] [Combined Symptoms] HEADACHE with nausea", {{2, 2}, {2, 6}}, 26, 3},
          {'F', 5, 3, "[ERSKELL ] [Stomach] THIRST large quantities", {{3, 8}, {1, 10}}}},
         {{'M', 1, 2, "[MERVALE ] [Mind] IRRITABILITY", {{2, 4}}}}},
        {{14, 2, 2025},
         {},
         {{'F', 3, 3, "[GRISEN ] [Head] PAIN forehead", {{2, 2}, {1, 4}}},
          {'G', 4, 2, "[HAVERELL ] [Generalities] COLD agg.", {{3, 3}, {2, 1}, {2, 9}, {1, 14}}}}}}},
      {"2",
       {{{5, 2, 2025},
         {{'M', 4, 2, "[HAVERELL ] [Mind] FEAR of darkness", {{3, 11}, {2, 13}, {1, 2}}, 0, 1},
          {'F', 21, 2, "[UR] [My Repertory] SLEEPLESSNESS after midnight", {{2, 6}, {1, 15}}},
          {'G', 5, 2, "[ERSKELL ] [Generalities] WEAKNESS morning", {{2, 7}, {1, 3}}}},
         {}},
        {{3, 3, 2025},
         {{'M', 4, 2, "[HAVERELL ] [Mind] FEAR of darkness", {{3, 11}, {2, 13}, {1, 2}}, 0, 1},
          {'F', 20, 2, "[CU] [Cured Symptoms] COUGH dry at night", {{2, 9}, {2, 16}}}},
         {}}}},
      {"3",
       {{{12, 3, 2025},
         {{'M', 1, 2, "[MERVALE ] [Mind] WEEPING easily", {{3, 2}, {2, 12}}, 1, 2},
          {'F', 4, 3, "[HAVERELL ] [Skin] ERUPTIONS itching", {{2, 1}, {2, 14}, {1, 17}}}},
         {}}}},
      {"4",
       {{{8, 11, 2024},
         {{'G', 3, 2, "[GRISEN ] [Generalities] HEAT agg.", {{3, 4}, {1, 8}}},
          {'F', 19, 2, "[MATMED ] [Materia Medica] RESTLESSNESS legs", {{2, 10}}}},
         {}},
        {{25, 12, 2024}, {{'G', 3, 2, "[GRISEN ] [Generalities] HEAT agg.", {{3, 4}, {1, 8}}, 3, 4}}, {}},
        {{20, 1, 2025},
         {{'G', 3, 2, "[GRISEN ] [Generalities] HEAT agg.", {{3, 4}, {1, 8}}, 3, 4},
          {'M', 1, 2, "[MERVALE ] [Mind] CONCENTRATION difficult", {{2, 3}, {2, 7}, {1, 18}}}},
         {}}}},
      {"5",
       {{{2, 2, 2025},
         {{'F', 4, 2, "[HAVERELL ] [Back] PAIN lumbar region", {{2, 5}, {1, 19}}},
          {'F', 1, 3, "[MERVALE ] [Extremities] CRAMPS calves", {{3, 6}, {1, 20}}}},
         {}},
        {{9, 2, 2025}, {}, {{'F', 4, 2, "[HAVERELL ] [Back] PAIN lumbar region", {{2, 5}, {1, 19}}}}}}},
  };
  return patients;
}

// A long case for the repertorisation table: 30 symptoms from four repertories and the combined-symptom book,
// naming more remedies than the table shows at once.
SampleVisit LongVisit() {
  struct Rubric {
    char classChar;
    int book;
    const char* text;
  };
  static const Rubric kRubrics[] = {
      {'M', 4, "[HAVERELL ] [Mind] ANXIETY night"},
      {'M', 1, "[MERVALE ] [Mind] FEAR alone, of being"},
      {'M', 3, "[GRISEN ] [Mind] IRRITABILITY morning"},
      {'M', 5, "[ERSKELL ] [Mind] RESTLESSNESS evening"},
      {'M', 4, "[HAVERELL ] [Mind] SADNESS weeping"},
      {'M', 1, "[MERVALE ] [Mind] CONFUSION waking, on"},
      {'M', 4, "[HAVERELL ] [Mind] DELUSIONS falling"},
      {'G', 4, "[HAVERELL ] [Generalities] COLD agg."},
      {'G', 1, "[MERVALE ] [Generalities] HEAT sensation"},
      {'G', 3, "[GRISEN ] [Generalities] WEAKNESS morning"},
      {'G', 5, "[ERSKELL ] [Generalities] MOTION amel."},
      {'G', 4, "[HAVERELL ] [Generalities] WET weather agg."},
      {'G', 1, "[MERVALE ] [Generalities] FOOD fat agg."},
      {'F', 4, "[HAVERELL ] [Head] PAIN forehead"},
      {'F', 3, "[GRISEN ] [Head] PAIN temples, throbbing"},
      {'F', 1, "[MERVALE ] [Eye] LACHRYMATION cold air"},
      {'F', 4, "[HAVERELL ] [Ear] NOISES ringing"},
      {'F', 5, "[ERSKELL ] [Nose] CORYZA fluent"},
      {'F', 4, "[HAVERELL ] [Face] HEAT flushes"},
      {'F', 1, "[MERVALE ] [Mouth] DRYNESS night"},
      {'F', 3, "[GRISEN ] [Throat] PAIN swallowing"},
      {'F', 4, "[HAVERELL ] [Stomach] NAUSEA morning"},
      {'F', 5, "[ERSKELL ] [Abdomen] DISTENSION eating"},
      {'F', 4, "[HAVERELL ] [Rectum] CONSTIPATION"},
      {'F', 1, "[MERVALE ] [Cough] DRY night"},
      {'F', 4, "[HAVERELL ] [Chest] OPPRESSION"},
      {'F', 3, "[GRISEN ] [Back] PAIN lumbar region"},
      {'F', 4, "[HAVERELL ] [Extremities] CRAMPS calves"},
      {'F', 1, "[MERVALE ] [Sleep] SLEEPLESSNESS midnight"},
      {'F', 18, "[Combsym ] [Combined Symptoms] HEADACHE with nausea"},
  };
  // Only the date is set here; the loop fills the recorded list, and the deleted list stays empty.
  SampleVisit visit{{6, 10, 2025}, {}, {}};
  int i = 0;
  for (const Rubric& r : kRubrics) {
    SampleSymptom s{r.classChar, r.book, 2, r.text, {}};
    // Symptoms get 4, 5 or 6 remedies in turn, with grades 1 to 3 and numbers 1 to 40. For i = 2
    // the six numbers are 15, 26, 37, 8, 19 and 30, with grades 3, 1, 2, 3, 1, 2. As 11 and 40
    // share no factor, a remedy cannot occur twice in one symptom.
    for (int j = 0; j < 4 + i % 3; ++j) s.remedies.push_back(RemedyEntry{(i + j) % 3 + 1, (i * 7 + j * 11) % 40 + 1});
    visit.recorded.push_back(std::move(s));
    ++i;
  }
  return visit;
}

// An exception from SaveVisit ends the whole run, so the patients after the failing one get no
// file.
void WriteCases(SampleContext& ctx) {
  for (const SamplePatient& patient : Patients()) {
    const std::filesystem::path file = suite::CaseFilePath(ctx.root, patient.regno);
    for (const SampleVisit& visit : patient.visits) SaveVisit(file, visit);
  }
  // Patient 6 is not in the Patients() table; this computed visit is the only one saved for that
  // number here.
  SaveVisit(suite::CaseFilePath(ctx.root, "6"), LongVisit());
}

// Nothing in this file calls WriteCases directly; constructing this object at program start hands
// it over.
SampleRegistration reg(600, "recorded cases", WriteCases);

}  // namespace
}  // namespace sampledata
