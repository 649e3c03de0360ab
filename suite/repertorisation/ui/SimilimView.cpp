/*
 * Asks twelve single-choice questions about the patient and the remedy, laid out from a table. The
 * form holds the choices until &Next, when ReadAnswers copies them into the patient and remedy
 * groups of the shared answers and OnNext brings up the second form. Leaving this view by another
 * way stores nothing, since OnNext is the one caller of ReadAnswers here.
 */
#include "suite/repertorisation/ui/SimilimView.h"

#include <QPushButton>

#include "suite/workspace/ViewKinds.h"

namespace suite {

namespace {

// The order is that of the question groups in Spec(), from kAge for the first to kProving for the
// twelfth, and ReadAnswers picks its groups by these names. Change both together.
enum Question {
  kAge,
  kOccupation,
  kSensitivity,
  kMentalState,
  kSleep,
  kNutrition,
  kVitality,
  kPhysical,
  kSource,
  kType,
  kNature,
  kProving
};

// The stored value is the last number of an option and does not depend on its control id. In
// Occupation the ids run down from 2010 while the values run up from 1, so Sedentary Worker, 2008,
// is stored as 3.
const SimilimumFormSpec& Spec() {
  static const SimilimumFormSpec spec{
      {{1998, "Patient Information", {10, 8, 380, 22}},
       {1999, "  General", {10, 356, 380, 20}},
       {2000, "Drug / Remedy", {410, 8, 380, 22}}},
      {
          {"  Age",
           {10, 34, 380, 48},
           4,
           true,
           {{1002, "Infant/Child", 1}, {1003, "Adolescent", 2}, {1004, "Adult", 3}, {1005, "Oldage", 4}}},
          {"  Occupation",
           {10, 86, 380, 66},
           2,
           true,
           {{2010, "Professional", 1},
            {2009, "Technical", 2},
            {2008, "Sedentary Worker", 3},
            {2007, "Manual Worker", 4}}},
          {"  Sensitivity",
           {10, 156, 380, 48},
           3,
           true,
           {{1017, "Hypersensitive", 1}, {1018, "Average", 2}, {1019, "Less Sensitive", 3}}},
          {"  Mental State",
           {10, 208, 380, 66},
           2,
           true,
           {{1012, "Intelligent", 1}, {1013, "Average", 2}, {1014, "Dull / UnIntelligent", 3}}},
          {"Sleep", {10, 380, 185, 48}, 2, true, {{1024, "Good", 1}, {1025, "Poor", 2}}},
          {"Nutrition", {205, 380, 185, 48}, 2, true, {{1028, "Good", 1}, {1029, "Poor", 2}}},
          {"Vitality",
           {10, 432, 380, 48},
           4,
           true,
           {{1143, "High", 1}, {1144, "Low", 2}, {1145, "Normal", 3}, {1146, "Poor", 4}}},
          {"Physical Status",
           {10, 278, 380, 66},
           2,
           true,
           {{1020, "Strong,Robust", 1}, {1021, "Average", 2}, {1022, "Weak,Feeble", 3}}},
          {" Source",
           {410, 34, 380, 100},
           3,
           true,
           {{1056, "Plant", 1},
            {1057, "Animal", 2},
            {1058, "Mineral", 3},
            {1059, "Nosode", 4},
            {1060, "Sarcode", 5},
            {1061, "Tautopathic", 6},
            {1062, "Physiochemical", 7},
            {1063, "Imponderabilia", 8}}},
          {"  Type",
           {410, 138, 380, 84},
           3,
           true,
           {{1044, "Acute ", 1},
            {1045, "Chronic", 2},
            {1046, "Organ", 3},
            {1047, "Intercurrent", 4},
            {1048, "Specific", 5},
            {1069, "Constitutional", 6}}},
          {"  Nature", {410, 226, 380, 48}, 3, true, {{1133, "Inert", 1}, {1134, "Active", 2}, {1135, "Toxic", 3}}},
          {"  Provings", {410, 278, 380, 48}, 2, true, {{1136, "Well Proved", 1}, {1137, "Not Well Proved", 2}}},
      }};
  return spec;
}

}  // namespace

CSimilimView::CSimilimView(Workspace& workspace, SimilimumServices services, QWidget* parent)
    : CSimilimumFormView(kSimilimView, "Similimum I", 159, Spec(), workspace, std::move(services), parent) {
  Button(1135)->hide();  // present on the form, never offered
  connect(Form().AddButton(kNextButton, "&Next", {690, 540, 90, 30}), &QPushButton::clicked, this,
          &CSimilimView::OnNext);
}

void CSimilimView::ReadAnswers() {
  if (!m_services.answers) return;
  const SimilimumForm& f = Form();
  PatientAttributes& p = m_services.answers->patient;
  // The tallies are reset before the setters run, so that reading the form again, after a return
  // from the second form, starts from fresh tallies.
  p.ResetTallies();
  p.SetAgeGroup(f.Answer(kAge));
  p.SetOccupation(f.Answer(kOccupation));
  // Sleep and nutrition are two questions on the form but go into the group in one call, so both
  // answers are read together.
  p.SetSleepNutrition(f.Answer(kSleep), f.Answer(kNutrition));
  p.SetVitality(f.Answer(kVitality));
  p.SetSensitivity(f.Answer(kSensitivity));
  p.SetMentalState(f.Answer(kMentalState));
  p.SetPhysicalStatus(f.Answer(kPhysical));
  RemedyAttributes& r = m_services.answers->remedy;
  r.ResetTallies();
  r.SetSource(f.Answer(kSource));
  r.SetNature(f.Answer(kNature));
  r.SetType(f.Answer(kType));
  r.SetProving(f.Answer(kProving));
}

// Stores the answers before the other view comes up. No check is made that every question has been
// answered, and the second form opens even when there is no answers object to fill.
void CSimilimView::OnNext() {
  ReadAnswers();
  ShowOrOpenView(m_workspace, kSimSecView);
}

}  // namespace suite
