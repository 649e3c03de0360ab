/*
 * Turns numbered answers into points through constant tables, and the summed points into two
 * recommendation texts. A group's setters look the answer up in a table and add its points to the
 * tallies the group inherits from SimilimumScore. EvaluateSimilimum then adds the groups into the
 * total, lets the tie rules and the high override change it, copies the result to the pick fields
 * and chooses the texts from those. The setters have to run before the evaluation, and the stage
 * has to be set before the severity. Points pile up over repeated calls, so a group's tallies must
 * be reset before its answers are entered again.
 */
#include "suite/repertorisation/Similimum.h"

#include <array>

namespace suite {

namespace {

// One table row. Its index is the answer number less one, so moving a row changes what a stored
// number means and can break the constants that the rules compare with.
struct Choice {
  const char* text;
  SimilimumPoints points;
};

// The argument order must match the member order of SimilimumPoints, because the braces fill it by
// position. Only two rows pass t: "Poor" in kVitalities and the last one in kTypes.
constexpr SimilimumPoints Pts(int h, int m, int l, int f, int i, int t = 0) { return {h, m, l, f, i, t}; }

// Points written as (H, M, L, F, I, T).
constexpr SimilimumPoints kHI1 = Pts(1, 0, 0, 0, 1), kMI1 = Pts(0, 1, 0, 0, 1), kLF1 = Pts(0, 0, 1, 1, 0),
                          kMF1 = Pts(0, 1, 0, 1, 0);

const std::array<Choice, 4> kAgeGroups{
    {{"Infant / Child", kHI1}, {"Adolescent", kHI1}, {"Adult", kMI1}, {"Old Age", kLF1}}};
const std::array<Choice, 4> kOccupations{
    {{"Professional", kHI1}, {"Techinical", kMI1}, {"Sedentary worker", kHI1}, {"Manual Worker", kLF1}}};
const std::array<Choice, 3> kMentalStates{
    {{"Intelligent", Pts(2, 0, 0, 0, 2)}, {"Average", Pts(0, 2, 0, 0, 2)}, {"Dull/Unintelligent", Pts(0, 0, 2, 2, 0)}}};
const std::array<Choice, 3> kPhysicalStates{
    {{"Strong , Robust", Pts(2, 0, 0, 0, 2)}, {"Average", Pts(0, 2, 0, 0, 2)}, {"Weak ,Feeble", Pts(0, 0, 2, 2, 0)}}};
const std::array<Choice, 2> kGoodPoor{{{"Good", kHI1}, {"Poor", kLF1}}};
const std::array<Choice, 3> kSensitivities{
    {{"Hyper sensitive", Pts(3, 0, 0, 0, 3)}, {"Average", Pts(0, 3, 0, 0, 3)}, {"Less sensitive", Pts(0, 0, 3, 3, 0)}}};
// The rows are not a falling scale: answer 2 is Low and 3 is Normal. Poor adds 3 to low and 3 to
// tillResponse, so it favours neither frequent nor infrequent repetition.
const std::array<Choice, 4> kVitalities{{{"High", Pts(3, 0, 0, 0, 3)},
                                         {"Low", Pts(0, 0, 3, 3, 0)},
                                         {"Normal", Pts(0, 3, 0, 0, 3)},
                                         {"Poor", Pts(0, 0, 3, 0, 0, 3)}}};

// Raises the three potency tallies alike, so it does not shift the balance between them; for
// repetition it puts infrequent one point ahead of frequent.
constexpr SimilimumPoints kNaturalSource = Pts(1, 1, 1, 1, 2);
const std::array<Choice, 8> kSources{{{"Plant", kNaturalSource},
                                      {"Animal", kNaturalSource},
                                      {"Mineral", kNaturalSource},
                                      {"Nosode", Pts(3, 0, 0, 0, 3)},
                                      {"Sarcode", Pts(3, 0, 0, 0, 3)},
                                      {"Tautopathic", Pts(1, 0, 1, 1, 1)},
                                      {"Physiochemical", kLF1},
                                      {"Imponderabilia", kLF1}}};
const std::array<Choice, 3> kNatures{{{"Inert", kLF1}, {"Active", kHI1}, {"Toxic", kHI1}}};
// Intercurrent is the one row here that pairs high with frequent; Chronic pairs high with
// infrequent.
const std::array<Choice, 6> kTypes{{{"Acute", Pts(0, 3, 0, 0, 3)},
                                    {"Chronic", Pts(3, 0, 0, 0, 3)},
                                    {"Organ Remedy", Pts(0, 0, 3, 3, 0)},
                                    {"Intercurrent", Pts(3, 0, 0, 3, 0)},
                                    {"Specific", Pts(0, 0, 3, 3, 0)},
                                    {"Consitutional in acute", Pts(0, 3, 0, 0, 0, 3)}}};
const std::array<Choice, 2> kProvings{{{"Well Proved", kHI1}, {"Not Well Proved", kMF1}}};

const std::array<Choice, 3> kAcuteSeverities{
    {{"Acute And Mild", kLF1}, {"Acute And Moderate", kMF1}, {"Acute And Severe", kHI1}}};
const std::array<Choice, 3> kChronicSeverities{
    {{"Chronic And Mild", kMF1}, {"Chronic And Moderate", kMI1}, {"Chronic And Severe", kHI1}}};

// List values: the name printed and the points.
constexpr SimilimumPoints kHMI1 = Pts(1, 1, 0, 0, 1);
// The names must keep the same order as in kFundamentalMiasms, because DominantMiasmName serves
// both lists. The points do differ: Mixed adds to low here but to high there.
const std::array<Choice, 5> kDominantMiasms{{{"Mixed", Pts(0, 0, 1, 0, 1)},
                                             {"Psora", kHI1},
                                             {"Sycotic", kHMI1},
                                             {"Tubercular", kHMI1},
                                             {"Syphilitic", Pts(0, 0, 1, 0, 1)}}};
const std::array<Choice, 5> kFundamentalMiasms{
    {{"Mixed", kHI1}, {"Psora", kMI1}, {"Sycotic", kHI1}, {"Tubercular", Pts(0, 0, 1, 0, 1)}, {"Syphilitic", kMI1}}};
const std::array<Choice, 3> kMentalPredominance{
    {{"Emotional", Pts(3, 0, 0, 0, 3)}, {"Intellectual", Pts(3, 0, 0, 0, 3)}, {"Subconscious", Pts(3, 0, 0, 0, 3)}}};
const std::array<Choice, 2> kPhysicalPredominance{
    {{"General", Pts(3, 3, 0, 0, 3)}, {"Particular", Pts(3, 3, 0, 3, 0)}}};

// Partial lifts medium and low by the same 3 points, so it speaks against high without choosing
// between the other two.
const std::array<Choice, 2> kSimilarities{{{"More", Pts(3, 0, 0, 0, 3)}, {"Partial", Pts(0, 3, 3, 3, 0)}}};
const std::array<Choice, 4> kMentalLevels{{{"Emotional", Pts(2, 0, 0, 0, 2)},
                                           {"Intellectual", Pts(2, 0, 0, 0, 2)},
                                           {"Subconscious", Pts(2, 0, 0, 0, 2)},
                                           {"Spiritural", Pts(2, 0, 0, 0, 2)}}};
const std::array<Choice, 3> kPhysicalLevels{
    {{"General", Pts(2, 2, 0, 0, 2)}, {"Particular", Pts(2, 2, 0, 0, 2)}, {"Pathology", Pts(0, 2, 2, 2, 0)}}};

const std::array<Choice, 5> kResponses{
    {{"Cure", kHI1}, {"Palliation", kLF1}, {"Prophylaxis", kHI1}, {"Relief", kMF1}, {"Removal Of Block", kHI1}}};

// Answers count from 1: number 3 gives table[2], while 0, a negative number or one above N gives
// null. The wide parameter takes int and unsigned values unchanged, and the cast of N keeps the
// comparison signed. The pointer stays valid because the tables have static lifetime.
template <std::size_t N>
const Choice* ChoiceOf(const std::array<Choice, N>& table, long long number) {
  return number >= 1 && number <= static_cast<long long>(N) ? &table[number - 1] : nullptr;
}

// Stores the number; a valid one also stores its text and adds its points.
template <std::size_t N>
void Answer(SimilimumScore& score, SimilimumAnswer& answer, const std::array<Choice, N>& table, int number) {
  // Stored even when it is outside the table. Setting 0 therefore withdraws the answer, but the
  // old text and the points already added stay.
  answer.number = number;
  if (const Choice* c = ChoiceOf(table, number)) {
    answer.text = c->text;
    score.Add(c->points);
  }
}

// Appends the value; a valid one adds its points.
template <std::size_t N>
void Append(SimilimumScore& score, std::vector<unsigned>& list, const std::array<Choice, N>& table, unsigned value) {
  // Duplicates are not filtered: a value appended twice is listed twice and scores twice.
  list.push_back(value);
  if (const Choice* c = ChoiceOf(table, value)) score.Add(c->points);
}

// Any non-zero value scores, not just 1. Setting the flag back to 0 does not take its points away
// again.
void Flag(SimilimumScore& score, int& flag, int value, const SimilimumPoints& points) {
  flag = value;
  if (value != 0) score.Add(points);
}

template <std::size_t N>
std::string NameOf(const std::array<Choice, N>& table, unsigned value) {
  const Choice* c = ChoiceOf(table, value);
  return c ? c->text : "";
}

// The first largest of three values: 0, 1 or 2, or -1 when the largest is 0.
int FirstLargest(int a, int b, int c) {
  int best = 0, value = a;
  // The strict comparisons let the earlier value win a tie: 5, 5, 3 gives 0 and 2, 5, 5 gives 1.
  if (b > value) best = 1, value = b;
  if (c > value) best = 2, value = c;
  return value > 0 ? best : -1;
}

// Answer numbers, counted from 1: the first two are rows of kSources and kPalliation is a row of
// kResponses; kChronic is a stage and kSevere a severity. They must follow any reordering of those
// tables.
constexpr int kNosode = 4, kSarcode = 5, kPalliation = 2, kChronic = 2, kSevere = 3;

// Works on the summed total, so the groups keep their own points. The source is tested first: with
// a Nosode or Sarcode the response is not looked at, even if it is Palliation. Other combinations
// leave the tallies unchanged.
void ApplyTieRules(SimilimumScore& t, int source, int response) {
  if (source == kNosode || source == kSarcode) {
    // The extra point can also beat medium: high 5, medium 6, low 5 becomes high 6, which draws
    // level with medium and wins because the pick scans high first.
    if (t.high == t.low)
      t.high = t.high + 1;
    else if (t.high < t.low)
      t.medium = t.high + 1;
    // Infrequent ends above frequent whenever it was not already: 4 and 4 becomes 5 against 4, and
    // 2 against 5 becomes 6 against 5.
    if (t.infrequent == t.frequent)
      t.infrequent = t.infrequent + 1;
    else if (t.infrequent < t.frequent)
      t.infrequent = t.frequent + 1;
  } else if (response == kPalliation) {
    // Without the extra point a tie would go to high, which the pick scans before low. With 4 and
    // 4, low becomes 5.
    if (t.high == t.low)
      t.low = t.low + 1;
    else if (t.high > t.low)
      t.medium = t.high + 1;
    // The same applies to repetition: infrequent is scanned first, so frequent needs one more
    // point to win a tie.
    if (t.infrequent == t.frequent)
      t.frequent = t.frequent + 1;
    else if (t.infrequent > t.frequent)
      t.tillResponse = t.infrequent + 1;
  }
}

}  // namespace

void SimilimumScore::Add(const SimilimumPoints& p) {
  high += p.high;
  medium += p.medium;
  low += p.low;
  frequent += p.frequent;
  infrequent += p.infrequent;
  tillResponse += p.tillResponse;
}

// Takes over the six tallies only; the texts and pick fields of the other score are ignored.
void SimilimumScore::Add(const SimilimumScore& s) {
  Add(SimilimumPoints{s.high, s.medium, s.low, s.frequent, s.infrequent, s.tillResponse});
}

// Leaves the texts and the pick fields alone; the next evaluation overwrites them.
void SimilimumScore::ResetTallies() { high = medium = low = frequent = infrequent = tillResponse = 0; }

bool SimilimumScore::AnyTally() const {
  return high > 0 || medium > 0 || low > 0 || frequent > 0 || infrequent > 0 || tillResponse > 0;
}

// Reads the pick fields, not the tallies, so they must be filled first. The texts stand in the
// order of the arguments to FirstLargest, whose result indexes them. The old text is cleared
// first, so nothing stale remains when the three picks are 0.
void SimilimumScore::PickPotency() {
  static const char* const kTexts[] = {"  High (>200) Potency ", "  Medium (30-200) Potency", "  Low (<30) Potency"};
  potencyText.clear();
  if (int i = FirstLargest(pickHigh, pickMedium, pickLow); i >= 0) potencyText = kTexts[i];
}

void SimilimumScore::PickRepetition() {
  static const char* const kTexts[] = {"Infrequent Repetition", "Frequent Repetition", "Frequent Till Response"};
  repetitionText.clear();
  // Infrequent comes before frequent here, unlike in the tallies, and so wins a tie: 3, 3, 0 gives
  // "Infrequent Repetition".
  if (int i = FirstLargest(pickInfrequent, pickFrequent, pickTillResponse); i >= 0) repetitionText = kTexts[i];
}

void PatientAttributes::SetAgeGroup(int a) { Answer(*this, ageGroup, kAgeGroups, a); }
void PatientAttributes::SetOccupation(int a) { Answer(*this, occupation, kOccupations, a); }
void PatientAttributes::SetMentalState(int a) { Answer(*this, mentalState, kMentalStates, a); }
void PatientAttributes::SetPhysicalStatus(int a) { Answer(*this, physicalStatus, kPhysicalStates, a); }
void PatientAttributes::SetSleepNutrition(int sleepAnswer, int nutritionAnswer) {
  Answer(*this, sleep, kGoodPoor, sleepAnswer);
  Answer(*this, nutrition, kGoodPoor, nutritionAnswer);
}
void PatientAttributes::SetSensitivity(int a) { Answer(*this, sensitivity, kSensitivities, a); }
void PatientAttributes::SetVitality(int a) { Answer(*this, vitality, kVitalities, a); }

void RemedyAttributes::SetSource(int a) { Answer(*this, source, kSources, a); }
void RemedyAttributes::SetNature(int a) { Answer(*this, nature, kNatures, a); }
void RemedyAttributes::SetType(int a) { Answer(*this, type, kTypes, a); }
void RemedyAttributes::SetProving(int a) { Answer(*this, proving, kProvings, a); }

// Clears the answers but not the inherited tallies, which need ResetTallies. The severity text
// stays too; the printout shows it only while both stage and severity are set.
void DiseaseAttributes::Reset() {
  stage = severity = 0;
  dominantMiasms.clear();
  fundamentalMiasms.clear();
  mentalPredominance.clear();
  physicalPredominance.clear();
  pathological = commonDisease = characteristic = mazeOfSymptoms = acuteExacerbation = 0;
}

// Needs the stage first, because it selects the table: stage 2 with answer 3 finds "Chronic And
// Severe" and adds 1 to high and 1 to infrequent. Under another stage than 1 or 2 the number is
// stored without text or points. A later change of stage does not rescore it.
void DiseaseAttributes::SetSeverity(int answer) {
  severity = answer;
  const Choice* c = stage == 1   ? ChoiceOf(kAcuteSeverities, answer)
                    : stage == 2 ? ChoiceOf(kChronicSeverities, answer)
                                 : nullptr;
  if (!c) return;
  severityText = c->text;
  Add(c->points);
}

void DiseaseAttributes::AddDominantMiasm(unsigned v) { Append(*this, dominantMiasms, kDominantMiasms, v); }
void DiseaseAttributes::AddFundamentalMiasm(unsigned v) { Append(*this, fundamentalMiasms, kFundamentalMiasms, v); }
void DiseaseAttributes::AddMentalPredominance(unsigned v) { Append(*this, mentalPredominance, kMentalPredominance, v); }
void DiseaseAttributes::AddPhysicalPredominance(unsigned v) {
  Append(*this, physicalPredominance, kPhysicalPredominance, v);
}
void DiseaseAttributes::SetPathological(int f) { Flag(*this, pathological, f, Pts(0, 0, 3, 3, 0)); }
void DiseaseAttributes::SetCommonDisease(int f) { Flag(*this, commonDisease, f, Pts(0, 0, 3, 3, 0)); }
void DiseaseAttributes::SetCharacteristic(int f) { Flag(*this, characteristic, f, Pts(3, 3, 0, 3, 0)); }
void DiseaseAttributes::SetMazeOfSymptoms(int f) { Flag(*this, mazeOfSymptoms, f, Pts(3, 3, 0, 0, 3)); }
void DiseaseAttributes::SetAcuteExacerbation(int f) { Flag(*this, acuteExacerbation, f, Pts(3, 3, 0, 3, 0)); }

// The similarity text and the tallies survive. A number of 0 is enough to keep the text out of the
// printout, but the points need ResetTallies.
void SimilarityAttributes::Reset() {
  similarity.number = 0;
  mentalLevels.clear();
  physicalLevels.clear();
  pqrs = centreEssence = 0;
}
void SimilarityAttributes::SetSimilarity(int a) { Answer(*this, similarity, kSimilarities, a); }
void SimilarityAttributes::AddMentalLevel(unsigned v) { Append(*this, mentalLevels, kMentalLevels, v); }
void SimilarityAttributes::AddPhysicalLevel(unsigned v) { Append(*this, physicalLevels, kPhysicalLevels, v); }
// These two score only the answer 1.
void SimilarityAttributes::SetPQRS(int f) {
  pqrs = f;
  if (f == 1) Add(Pts(2, 0, 0, 2, 0));
}
void SimilarityAttributes::SetCentreEssence(int f) {
  centreEssence = f;
  if (f == 1) Add(Pts(2, 0, 0, 0, 2));
}

void ResponseAttributes::SetResponse(int a) { Answer(*this, response, kResponses, a); }

// The order of the steps matters. The tie rules compare the plain sums, so they run before the
// override replaces high, and the pick fields are copied after both so that the texts reflect
// them.
std::optional<std::string> EvaluateSimilimum(SimilimumAnswers& a) {
  SimilimumScore& t = a.total;
  // Starts from zero so that a repeated evaluation does not build on the last sums, tie points or
  // override.
  t.ResetTallies();
  // The casts give the list one element type; the five groups are different types that share only
  // the base.
  for (const SimilimumScore* group :
       {static_cast<const SimilimumScore*>(&a.patient), static_cast<const SimilimumScore*>(&a.remedy),
        static_cast<const SimilimumScore*>(&a.disease), static_cast<const SimilimumScore*>(&a.similarity),
        static_cast<const SimilimumScore*>(&a.response)})
    t.Add(*group);
  ApplyTieRules(t, a.remedy.source.number, a.response.response.number);
  const bool chronicSevere = a.disease.stage == kChronic && a.disease.severity == kSevere;
  // High is replaced, not raised, because the printout looks for exactly this value to suggest LM.
  // A lead over low of 8 is enough: 12 against 4 triggers it, 11 against 4 does not. A chronic
  // severe disease or a maze of symptoms triggers it whatever the sums are.
  if (t.high > 20 || t.high - t.low > 7 || chronicSevere || a.disease.mazeOfSymptoms != 0) t.high = kSimilimumLmHigh;
  t.pickHigh = t.high;
  t.pickMedium = t.medium;
  t.pickLow = t.low;
  t.pickInfrequent = t.infrequent;
  t.pickFrequent = t.frequent;
  t.pickTillResponse = t.tillResponse;
  t.PickPotency();
  t.PickRepetition();
  // By now both texts are empty if no tally is above 0, so the caller gets the message and no
  // leftover recommendation.
  if (!t.AnyTally()) return std::string(kNoSimilimumAnswers);
  return std::nullopt;
}

// Serves the fundamental miasms as well, since only the names are read and not the points.
std::string DominantMiasmName(unsigned v) { return NameOf(kDominantMiasms, v); }
std::string MentalPredominanceName(unsigned v) { return NameOf(kMentalPredominance, v); }
std::string PhysicalPredominanceName(unsigned v) { return NameOf(kPhysicalPredominance, v); }
std::string MentalLevelName(unsigned v) { return NameOf(kMentalLevels, v); }
std::string PhysicalLevelName(unsigned v) { return NameOf(kPhysicalLevels, v); }

}  // namespace suite
