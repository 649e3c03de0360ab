#pragma once
// The potency and repetition advisor. Every answer about the patient, the remedy, the disease, the
// similarity and the response desired adds points to six tallies; the evaluation sums the five answer
// groups, applies the tie and override rules and picks the recommended potency and repetition.
#include <optional>
#include <string>
#include <vector>

namespace suite {

// Points an answer adds to the six tallies.
struct SimilimumPoints {
  int high = 0, medium = 0, low = 0, frequent = 0, infrequent = 0, tillResponse = 0;
};

struct SimilimumScore {
  int high = 0;
  int medium = 0;
  int low = 0;
  int frequent = 0;
  int infrequent = 0;
  int tillResponse = 0;
  std::string potencyText;
  std::string repetitionText;
  // The tallies in the order the picks scan them; filled by the evaluation.
  int pickHigh = 0, pickMedium = 0, pickLow = 0;
  int pickInfrequent = 0, pickFrequent = 0, pickTillResponse = 0;

  void Add(const SimilimumPoints& p);
  void Add(const SimilimumScore& s);
  void ResetTallies();
  bool AnyTally() const;
  // First largest wins; a largest of 0 leaves the text empty.
  void PickPotency();
  void PickRepetition();
};

// One answer of a group: the number chosen (0 none) and the text of the last valid answer.
struct SimilimumAnswer {
  int number = 0;
  std::string text;
};

struct PatientAttributes : SimilimumScore {
  SimilimumAnswer ageGroup, occupation, mentalState, physicalStatus, sleep, nutrition, sensitivity, vitality;

  void SetAgeGroup(int answer);
  void SetOccupation(int answer);
  void SetMentalState(int answer);
  void SetPhysicalStatus(int answer);
  void SetSleepNutrition(int sleepAnswer, int nutritionAnswer);
  void SetSensitivity(int answer);
  void SetVitality(int answer);
};

struct RemedyAttributes : SimilimumScore {
  SimilimumAnswer source, nature, type, proving;

  void SetSource(int answer);
  void SetNature(int answer);
  void SetType(int answer);
  void SetProving(int answer);
};

struct DiseaseAttributes : SimilimumScore {
  int stage = 0;     // 1 acute, 2 chronic
  int severity = 0;  // 1 mild, 2 moderate, 3 severe
  std::string severityText;
  std::vector<unsigned> dominantMiasms, fundamentalMiasms, mentalPredominance, physicalPredominance;
  int pathological = 0, commonDisease = 0, characteristic = 0, mazeOfSymptoms = 0, acuteExacerbation = 0;

  void Reset();
  void SetStage(int answer) { stage = answer; }
  void SetSeverity(int answer);
  void AddDominantMiasm(unsigned value);
  void AddFundamentalMiasm(unsigned value);
  void AddMentalPredominance(unsigned value);
  void AddPhysicalPredominance(unsigned value);
  void SetPathological(int flag);
  void SetCommonDisease(int flag);
  void SetCharacteristic(int flag);
  void SetMazeOfSymptoms(int flag);
  void SetAcuteExacerbation(int flag);
};

struct SimilarityAttributes : SimilimumScore {
  SimilimumAnswer similarity;
  std::vector<unsigned> mentalLevels, physicalLevels;
  int pqrs = 0, centreEssence = 0;

  void Reset();
  void SetSimilarity(int answer);
  void AddMentalLevel(unsigned value);
  void AddPhysicalLevel(unsigned value);
  void SetPQRS(int flag);
  void SetCentreEssence(int flag);
};

struct ResponseAttributes : SimilimumScore {
  SimilimumAnswer response;
  void SetResponse(int answer);
};

// The result and the five groups, kept for the whole run of the program.
struct SimilimumAnswers {
  SimilimumScore total;
  PatientAttributes patient;
  RemedyAttributes remedy;
  DiseaseAttributes disease;
  SimilarityAttributes similarity;
  ResponseAttributes response;
};

inline constexpr const char* kNoSimilimumAnswers = "Please Select Options for Similimum Result";
inline constexpr int kSimilimumLmHigh = 100;  // a high tally of exactly this suggests an LM potency

// Sums the groups into the total, applies the rules and picks. Returns the message to show instead of the
// result when no answer gave a point.
std::optional<std::string> EvaluateSimilimum(SimilimumAnswers& answers);

// Names of list values for the printout ("" for a value outside the list).
std::string DominantMiasmName(unsigned value);  // also the fundamental miasms
std::string MentalPredominanceName(unsigned value);
std::string PhysicalPredominanceName(unsigned value);
std::string MentalLevelName(unsigned value);
std::string PhysicalLevelName(unsigned value);

}  // namespace suite
