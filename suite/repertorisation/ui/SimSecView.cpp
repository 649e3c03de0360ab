/*
 * Shows twelve groups of questions built from a table and, on &Result, turns the chosen controls
 * into values of the shared answers. The form holds the state until ReadAnswers copies it into the
 * disease, response and similarity groups, after which OnResult calls the evaluate service. Two
 * rules act while the form is filled in: severity stays disabled until a stage is clicked, and a
 * Mixed box shuts out the other boxes of its miasm column.
 */
#include "suite/repertorisation/ui/SimSecView.h"

#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>

#include "suite/workspace/ViewKinds.h"

namespace suite {

namespace {

// The enumerators follow the order of the question groups in Spec(), from kStage for the first to
// kResponse for the twelfth. ReadAnswers names the groups by them, so a group added or moved in
// one place must be added or moved in the other.
enum Question {
  kStage,
  kSeverity,
  kDominant,
  kFundamental,
  kMentalPredominance,
  kPhysicalPredominance,
  kPredominanceFlags,
  kSimilarity,
  kSimilarityFlags,
  kMentalLevel,
  kPhysicalLevel,
  kResponse
};

// OnMixed counts up from the first id, so the four miasm boxes of a column need consecutive ids:
// 1082 to 1085 here and 1072 to 1075 below, with the Mixed id outside the run.
constexpr int kDominantMixed = 1086, kFirstDominant = 1082;
constexpr int kFundamentalMixed = 1076, kFirstFundamental = 1072;
constexpr int kAcute = 1040, kChronic = 1041, kFirstSeverity = 1077;

// Each option gives its control id, its label and the value stored for it. The flag before the
// options goes with the way ReadAnswers reads the group: those with true through Answer, as one
// value, those with false through Ticked, as a list.
const SimilimumFormSpec& Spec() {
  static const SimilimumFormSpec spec{
      {{1118, "Disease Info.", {10, 8, 380, 22}},
       {1119, "Miasm", {10, 120, 380, 22}},
       {1121, "Type of Similarity", {10, 306, 380, 22}},
       {1120, "Predominance of Symptoms", {410, 8, 380, 22}},
       {1122, "Response Desired", {410, 256, 380, 22}}},
      {
          {"Stage", {10, 34, 380, 48}, 2, true, {{kAcute, "Acute", 1}, {kChronic, "Chronic", 2}}},
          {nullptr,
           {10, 84, 380, 30},
           3,
           true,
           {{kFirstSeverity, "Mild", 1}, {1078, "Moderate", 2}, {1079, "Severe", 3}}},
          {"Dominant",
           {10, 146, 185, 150},
           1,
           false,
           {{kDominantMixed, "Mixed", 1},
            {1082, "Psora", 2},
            {1083, "Sycotic", 3},
            {1084, "Tubercular", 4},
            {1085, "Syphilitic", 5}}},
          {"Fundamental",
           {205, 146, 185, 150},
           1,
           false,
           {{kFundamentalMixed, "Mixed", 1},
            {1072, "Psora", 2},
            {1073, "Sycotic", 3},
            {1074, "Tubercular", 4},
            {1075, "Syphilitic", 5}}},
          {"  Mental",
           {410, 34, 185, 100},
           1,
           false,
           {{1097, "Emotional", 1}, {1098, "Intellectual", 2}, {1099, "Subconscious", 3}}},
          {"Physical", {605, 34, 185, 100}, 1, false, {{1101, "General", 1}, {1102, "Particulars", 2}}},
          {nullptr,
           {410, 138, 380, 112},
           1,
           false,
           {{1090, "Pathological / Organ Changes", 1},
            {1091, "Common / Disease Symptoms", 2},
            {1092, "Characteristic Symptoms", 3},
            {1093, "Maze Of Symptoms", 4},
            {1094, "Acute Exacerbation", 5}}},
          {nullptr, {10, 332, 380, 28}, 2, true, {{1095, "More", 1}, {1096, "Partial", 2}}},
          {nullptr, {10, 362, 380, 28}, 2, false, {{1104, "PQRS", 1}, {1105, "Centre/Essence", 2}}},
          {"At Mental Level",
           {10, 394, 380, 66},
           2,
           false,
           {{1080, "Emotional", 1}, {1081, "Intellectual", 2}, {1087, "Subconscious", 3}, {1100, "Spiritual", 4}}},
          {"At Physical Level",
           {10, 464, 380, 48},
           3,
           false,
           {{1088, "General", 1}, {1089, "Particular", 2}, {1103, "Pathology", 3}}},
          {nullptr,
           {410, 282, 380, 84},
           2,
           true,
           {{1123, "Cure", 1},
            {1124, "Palliation", 2},
            {1125, "Prophylaxis", 3},
            {1126, "Relief", 4},
            {1127, "Removal of Block", 5}}},
      }};
  return spec;
}

bool Has(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

CSimSecView::CSimSecView(Workspace& workspace, SimilimumServices services, QWidget* parent)
    : CSimilimumFormView(kSimSecView, "Similimum II", 160, Spec(), workspace, std::move(services), parent) {
  connect(Form().AddButton(kResultButton, "&Result", {590, 540, 90, 30}), &QPushButton::clicked, this,
          &CSimSecView::OnResult);
  connect(Form().AddButton(kPreviousButton, "&Previous", {690, 540, 90, 30}), &QPushButton::clicked, this,
          &CSimSecView::OnPrevious);
  // The toggled signal also fires when code changes the box, so the rest of the column follows
  // Mixed however it was set.
  connect(Button(kDominantMixed), &QAbstractButton::toggled, this, [this] { OnMixed(kDominantMixed, kFirstDominant); });
  connect(Button(kFundamentalMixed), &QAbstractButton::toggled, this,
          [this] { OnMixed(kFundamentalMixed, kFirstFundamental); });
  for (int stage : {kAcute, kChronic})
    connect(Button(stage), &QAbstractButton::clicked, this, [this] { EnableSeverity(true); });
}

// A severity can be chosen only after a click on Acute or Chronic, which calls
// EnableSeverity(true).
void CSimSecView::OnFirstUpdate() { EnableSeverity(false); }

void CSimSecView::EnableSeverity(bool enable) {
  for (int id = kFirstSeverity; id < kFirstSeverity + 3; ++id) Button(id)->setEnabled(enable);
}

// "Mixed" clears and disables the other four boxes of its column; cleared, it enables them again.
void CSimSecView::OnMixed(int mixedId, int firstOther) {
  const bool mixed = Button(mixedId)->isChecked();
  for (int id = firstOther; id < firstOther + 4; ++id) {
    QAbstractButton* b = Button(id);
    // Disabling alone would leave an earlier tick in place. With Psora and Sycotic ticked, ticking
    // Mixed clears both, so the column is left with the value 1; clearing Mixed enables the boxes
    // but does not bring the ticks back.
    if (mixed) b->setChecked(false);
    b->setEnabled(!mixed);
  }
}

// Without an answers object nothing is read and the form keeps its state.
void CSimSecView::ReadAnswers() {
  if (!m_services.answers) return;
  const SimilimumForm& f = Form();
  DiseaseAttributes& d = m_services.answers->disease;
  d.ResetTallies();
  // The reset must come before the Add calls and the flags below: an unticked box makes no call,
  // so nothing else here would remove a value left by an earlier &Result.
  d.Reset();
  d.SetStage(f.Answer(kStage));
  d.SetSeverity(f.Answer(kSeverity));
  for (int v : f.Ticked(kDominant)) d.AddDominantMiasm(unsigned(v));
  for (int v : f.Ticked(kFundamental)) d.AddFundamentalMiasm(unsigned(v));
  for (int v : f.Ticked(kMentalPredominance)) d.AddMentalPredominance(unsigned(v));
  for (int v : f.Ticked(kPhysicalPredominance)) d.AddPhysicalPredominance(unsigned(v));
  // Each option value of this group stands for one flag with its own setter. Ticking 1090 and 1092
  // gives the values 1 and 3, which set the pathological and the characteristic flag.
  const std::vector<int> flags = f.Ticked(kPredominanceFlags);
  if (Has(flags, 1)) d.SetPathological(1);
  if (Has(flags, 2)) d.SetCommonDisease(1);
  if (Has(flags, 3)) d.SetCharacteristic(1);
  if (Has(flags, 4)) d.SetMazeOfSymptoms(1);
  if (Has(flags, 5)) d.SetAcuteExacerbation(1);

  ResponseAttributes& r = m_services.answers->response;
  r.ResetTallies();
  r.SetResponse(f.Answer(kResponse));

  SimilarityAttributes& s = m_services.answers->similarity;
  s.ResetTallies();
  s.Reset();
  s.SetSimilarity(f.Answer(kSimilarity));
  for (int v : f.Ticked(kMentalLevel)) s.AddMentalLevel(unsigned(v));
  for (int v : f.Ticked(kPhysicalLevel)) s.AddPhysicalLevel(unsigned(v));
  const std::vector<int> similarityFlags = f.Ticked(kSimilarityFlags);
  if (Has(similarityFlags, 1)) s.SetPQRS(1);
  if (Has(similarityFlags, 2)) s.SetCentreEssence(1);
}

// The answers are stored first, so that evaluate runs after the form's current state has reached
// them. The callback is optional.
void CSimSecView::OnResult() {
  ReadAnswers();
  if (m_services.evaluate) m_services.evaluate();
}

// Goes back without calling ReadAnswers, so choices made here since the last &Result stay in the
// form's controls and do not reach the answers.
void CSimSecView::OnPrevious() { ShowOrOpenView(m_workspace, kSimilimView); }

}  // namespace suite
