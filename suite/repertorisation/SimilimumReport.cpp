/*
 * Lays the advisor's answers and recommendation out as two pages of positioned text and rules,
 * without drawing them. Each page function fills its own PageWriter, whose line counter moves down
 * as sections and rows are added, so the order of the calls is the order on paper. Empty answers
 * take no line, and what follows moves up. The recommendation is read from the total, so
 * EvaluateSimilimum has to run first.
 */
#include "suite/repertorisation/SimilimumReport.h"

#include <functional>

namespace suite {

namespace {

constexpr int kRuleLeft = 4, kRuleRight = 80, kSectionX = 30, kLabelX = 6, kSubLabelX = 12;
constexpr int kValueX1 = 21, kValueX2 = 24;

// Writes one page top-down: `line` is where the next row goes.
class PageWriter {
 public:
  explicit PageWriter(int valueX) : m_valueX(valueX) {}

  // Places text at a given line without moving the counter; callers that use the current line must
  // advance it themselves.
  void Text(int line, int x, ReportFont font, std::string text) {
    m_page.push_back({line, x, 0, font, std::move(text)});
  }
  // A non-zero ruleEnd marks the item as a rule, so its text stays empty.
  void Rule(int line) { m_page.push_back({line, kRuleLeft, kRuleRight, ReportFont::Value, {}}); }
  void Section(const char* title) {
    Text(line, kSectionX, ReportFont::Value, title);
    Rule(line + 1);
    line += 2;
  }
  // A label with its answer; nothing when the answer is empty.
  void Row(const char* label, const std::string& value, int labelX = kLabelX) {
    if (value.empty()) return;
    Text(line, labelX, ReportFont::Label, label);
    Text(line, m_valueX, ReportFont::Value, value);
    ++line;
  }
  // A label with one line per named value; nothing when no value has a name.
  void ListRows(const char* label, const std::vector<unsigned>& values, std::string (*name)(unsigned),
                int labelX = kLabelX) {
    bool first = true;
    // The label shares the line of the first value that has a name. If the first value has none,
    // the label waits for the next one instead of standing alone.
    for (unsigned v : values) {
      const std::string text = name(v);
      if (text.empty()) continue;
      if (first) Text(line, labelX, ReportFont::Label, label);
      first = false;
      Text(line++, m_valueX, ReportFont::Value, text);
    }
  }
  void Flag(int flag, const char* text) {
    if (flag) Text(line++, m_valueX, ReportFont::Value, text);
  }
  // Moves the page out, so this is the last call on a writer.
  ReportPage Take() { return std::move(m_page); }

  int line = 0;

 private:
  int m_valueX;
  ReportPage m_page;
};

// The text of an answer given now; a text kept from an earlier answer is not printed.
std::string Given(const SimilimumAnswer& a) { return a.number ? a.text : std::string(); }

ReportPage FirstPage(const SimilimumAnswers& a) {
  PageWriter w(kValueX1);
  w.Text(2, kSectionX, ReportFont::Title, "Similimum");
  w.Text(5, 20, ReportFont::Value, "Kestrom Similimum Recommends");
  w.Rule(6);
  // Where the patient section starts when there is no recommendation. With one it starts at 14, or
  // at 16 when the LM line pushes the rule from 12 to 14.
  w.line = 8;
  if (!a.total.potencyText.empty()) {
    w.Text(7, 20, ReportFont::Result, a.total.potencyText);
    w.Text(9, kSectionX, ReportFont::Label, "And");
    w.Text(10, 20, ReportFont::Result, a.total.repetitionText);
    int rule = 12;
    // Relies on the evaluation setting high to exactly this value when its override applies.
    if (a.total.high == kSimilimumLmHigh) {
      w.Text(12, 20, ReportFont::Value, "Or Try LM Potency");
      rule = 14;
    }
    w.Rule(rule);
    w.line = rule + 2;
  }
  const PatientAttributes& p = a.patient;
  w.Section("Patient");
  w.Row("Age Group", Given(p.ageGroup));
  w.Row("Occupation", Given(p.occupation));
  w.Row("Mental Status", Given(p.mentalState));
  w.Row("Physical Status", Given(p.physicalStatus));
  w.Row("Sleep", Given(p.sleep));
  w.Row("Nutrition", Given(p.nutrition));
  w.Row("Vitality", Given(p.vitality));
  w.Row("Sensitivity", Given(p.sensitivity));
  w.line += 2;
  const RemedyAttributes& r = a.remedy;
  w.Section("Drug / Remedy ");
  w.Row("Source", Given(r.source));
  w.Row("Nature", Given(r.nature));
  w.Row("Type", Given(r.type));
  w.Row("Proving", Given(r.proving));
  return w.Take();
}

ReportPage SecondPage(const SimilimumAnswers& a) {
  PageWriter w(kValueX2);
  w.line = 3;
  w.Section("Disease");
  const DiseaseAttributes& d = a.disease;
  // The text outlives a Reset of the disease answers, so both numbers are checked before it is
  // printed.
  w.Row("Stage", d.stage && d.severity ? d.severityText : std::string());
  w.ListRows("Miasm - Dominant", d.dominantMiasms, DominantMiasmName);
  w.ListRows("Miasm - Fundamental", d.fundamentalMiasms, DominantMiasmName);
  const bool flags = d.pathological || d.commonDisease || d.characteristic || d.mazeOfSymptoms || d.acuteExacerbation;
  // The heading has a line of its own above the lists and flags, so whether anything was chosen
  // must be known before they are written.
  if (!d.mentalPredominance.empty() || !d.physicalPredominance.empty() || flags)
    w.Text(w.line++, kLabelX, ReportFont::Label, "Predominance");
  w.ListRows("Mental", d.mentalPredominance, MentalPredominanceName, kSubLabelX);
  w.ListRows("Physical", d.physicalPredominance, PhysicalPredominanceName, kSubLabelX);
  w.Flag(d.pathological, "Pathological Predominance");
  w.Flag(d.commonDisease, "Common / Disease Symptom");
  w.Flag(d.characteristic, "Charateristic Symptoms");
  w.Flag(d.mazeOfSymptoms, "Maze of Symptoms");
  w.Flag(d.acuteExacerbation, "Acute Exacerbation");
  w.line += 2;
  const SimilarityAttributes& s = a.similarity;
  w.Section("Type of similarity");
  w.Row("Similarity", Given(s.similarity));
  if (!s.mentalLevels.empty() || !s.physicalLevels.empty()) w.Text(w.line++, kLabelX, ReportFont::Label, "Level");
  w.ListRows("Mental", s.mentalLevels, MentalLevelName, kSubLabelX);
  w.ListRows("Physical", s.physicalLevels, PhysicalLevelName, kSubLabelX);
  w.Flag(s.pqrs, "PQRS");
  w.Flag(s.centreEssence, "Centre / Essence");
  w.Row("Response Desired", Given(a.response.response));
  return w.Take();
}

}  // namespace

// The total is printed as it stands; answers changed since the last evaluation appear in the rows
// but not in the recommendation.
std::vector<ReportPage> SimilimumReport(const SimilimumAnswers& answers) {
  return {FirstPage(answers), SecondPage(answers)};
}

}  // namespace suite
