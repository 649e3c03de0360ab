/*
 * Turns a template into a report by a fixed run of tag replacements and block removals on the
 * ReportText passed in, the one state the fillers share. A tag operation takes the first
 * occurrence still left, so a tag that stands twice in a template needs two calls, and different
 * values for the same tag would have to follow document order. That is why some calls below are
 * repeated word for word. FillHeaderFooter shares no tags with the report type fillers.
 */
#include "carnelio/physicians/ReportFillers.h"

#include <cstdio>

#include "platform/base/Text.h"

namespace carnelio {
namespace {

// Cuts spaces only; tabs and line breaks stay. A string of nothing but spaces becomes empty, which
// is what lets callers treat it as not filled in.
std::string CutTrailingBlanks(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string AgeOrNa(const std::string& age) {
  const std::string cut = CutTrailingBlanks(age);
  return cut.empty() ? "NA" : cut;
}

// Every filler starts with the report's title.
void FillTitle(ReportText& text, const std::string& title) {
  // The title block is kept unconditionally, so its markers go even when the title is empty.
  KeepBlock(text, "<REPTITLE>", "</REPTITLE>");
  ReplaceTag(text, "[REPTITLE]", title);
}

// One call fills one title and one name. Fillers whose letters name the patient twice call it
// twice.
void FillPatient(ReportText& text, const PatientFields& patient) {
  ReplaceTag(text, "[TITLE]", patient.title);
  ReplaceTag(text, "[PATNAME]", patient.name);
}

// A block kept with its tag filled when its switch is on and its text, cut, is not empty.
void SwitchedBlock(ReportText& text, const char* name, bool on, const std::string& value) {
  // The cut text is used for both the test and the insertion: "Homeo  " goes in as "Homeo", and "
  // " removes the block even when it is switched on.
  const std::string cut = CutTrailingBlanks(value);
  KeepOrRemove(text, name, on && !cut.empty(), cut);
}

// Cents of an amount's leading number; the third decimal rounds.
long long Cents(const std::string& amount) {
  std::size_t i = 0;
  long long whole = 0;
  // Fifteen digits at most keep `whole * 100` well inside a long long.
  for (; i < amount.size() && i < 15 && amount[i] >= '0' && amount[i] <= '9'; ++i)
    whole = whole * 10 + (amount[i] - '0');
  long long fraction = 0;
  // A decimal part counts only after at least one digit, so ".50" is 0.
  if (i > 0 && i < amount.size() && amount[i] == '.') {
    int digits = 0;
    for (++i; i < amount.size() && amount[i] >= '0' && amount[i] <= '9' && digits < 3; ++i, ++digits)
      fraction = fraction * 10 + (amount[i] - '0');
    // Pads to thousandths before rounding: ".5" is read as 5 and becomes 500, then 50 cents.
    for (; digits < 3; ++digits) fraction *= 10;
    fraction = (fraction + 5) / 10;
  }
  return whole * 100 + fraction;
}

}  // namespace

std::string SumOfAmounts(const std::string& first, const std::string& second) {
  const long long cents = Cents(first) + Cents(second);
  char out[32];
  // The cents are padded to two digits, so 5 cents print as "0.05". With 15000 and 7550 the sum
  // 22550 prints as "225.50".
  std::snprintf(out, sizeof out, "%lld.%02lld", cents / 100, cents % 100);
  return out;
}

void FillHeaderFooter(ReportText& text, const ReportSettings& s) {
  // Looks at the stored texts, not at their switches: a header whose one text is switched off is
  // still kept, with that part removed inside it.
  const bool anyHeader = !s.headPhyName.empty() || !s.headQual.empty() || !s.headProf.empty() || !s.headRegNo.empty() ||
                         !s.headConTime.empty();
  if (s.header && anyHeader) {
    KeepBlock(text, "<HEADER>", "</HEADER>");
    ReplaceTag(text, "[HEADPHYNAME]", s.headPhyName);
    // The qualification is a bare tag without a block, so switching it off empties the tag and
    // leaves its line standing.
    ReplaceTag(text, "[QUAL]", s.qual ? s.headQual : std::string());
    SwitchedBlock(text, "PROFTYPE", s.profType, s.headProf);
    SwitchedBlock(text, "CONTIME", s.conTime, s.headConTime);
    const std::string regNo = CutTrailingBlanks(s.headRegNo);
    // A registration number of "0" counts as none, just like a blank one.
    KeepOrRemove(text, "REGNO", s.regNo && !regNo.empty() && regNo != "0", regNo);
  } else {
    RemoveBlock(text, "<HEADER>", "</HEADER>");
  }

  // `value` is a reference into `s`, so no text is copied; the table must not outlive this call.
  const struct {
    const char* name;
    bool on;
    const std::string& value;
  } footer[] = {{"OFFADD", s.offAdd, s.footOffAdd}, {"RESADD", s.resAdd, s.footResAdd},
                {"OFFTEL", s.offTel, s.footOffTel}, {"RESTEL", s.resTel, s.footResTel},
                {"FAX", s.fax, s.footFax},          {"MOBILE", s.mobile, s.footMobile},
                {"EMAIL", s.email, s.footEmail},    {"WEB", s.web, s.footWeb}};
  bool anyFooter = false;
  for (const auto& line : footer) anyFooter = anyFooter || !line.value.empty();
  if (s.footer && anyFooter) {
    KeepBlock(text, "<FOOTER>", "</FOOTER>");
    for (const auto& line : footer) SwitchedBlock(text, line.name, line.on, line.value);
  } else {
    // Removing the outer block takes the address and phone blocks inside it along, so they need no
    // calls of their own.
    RemoveBlock(text, "<FOOTER>", "</FOOTER>");
  }
  // The signature is filled whether or not the header and footer were kept.
  ReplaceTag(text, "[SIGNPHYNAME]", s.signPhyName);
}

void FillPrescription(ReportText& text, const std::string& title, const PrescriptionReportValues& v) {
  FillTitle(text, title);
  ReplaceTag(text, "[DATE]", v.date);
  FillPatient(text, v.patient);
  for (std::size_t i = 0; i < v.lines.size(); ++i) {
    const PrescriptionLine& line = v.lines[i];
    // Template lines count from 1, so lines[0] fills "<LINE1>". The closing bracket is part of the
    // search text, which keeps "<LINE1>" from matching "<LINE10>".
    const std::string n = std::to_string(i + 1);
    // One filled column is enough to keep a line. Blanks are not cut here, so a column holding a
    // single space counts as filled.
    const bool used =
        line.on && (!line.medicine.empty() || !line.potency.empty() || !line.repetition.empty() || !line.days.empty());
    if (!used) {
      RemoveBlock(text, "<LINE" + n + ">", "</LINE" + n + ">");
      continue;
    }
    KeepBlock(text, "<LINE" + n + ">", "</LINE" + n + ">");
    ReplaceTag(text, "[REM" + n + "]", line.medicine);
    ReplaceTag(text, "[POT" + n + "]", line.potency);
    ReplaceTag(text, "[REPET" + n + "]", line.repetition);
    ReplaceTag(text, "[DAYS" + n + "]", line.days);
  }
  // The switch alone decides: a dispense date left empty still keeps its block.
  KeepOrRemove(text, "DISPDATE", v.dispense, v.dispenseDate);
}

void FillBill(ReportText& text, const std::string& title, const BillValues& v) {
  FillTitle(text, title);
  // With the switch fixed to true, a blank bill number is the one thing that removes this block.
  SwitchedBlock(text, "BILLNO", true, v.billNo);
  ReplaceTag(text, "[DATE]", v.date);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[AGE]", AgeOrNa(v.age));
  ReplaceTag(text, "[SEX]", v.sex);
  ReplaceTag(text, "[CURRENCY]", v.currency);
  ReplaceTag(text, "[CONCHARGES]", v.conCharges);
  // The first currency tag is already replaced, so this same call reaches the second one.
  ReplaceTag(text, "[CURRENCY]", v.currency);
  ReplaceTag(text, "[MEDCHARGES]", v.medCharges);
  ReplaceTag(text, "[STARTDATE]", v.startDate);
  ReplaceTag(text, "[ENDDATE]", v.endDate);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[DIAGINFO]", v.diagInfo);
}

void FillReceipt(ReportText& text, const std::string& title, const ReceiptValues& v) {
  FillTitle(text, title);
  SwitchedBlock(text, "RECEIPTNO", true, v.receiptNo);
  ReplaceTag(text, "[DATE]", v.date);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[AGE]", AgeOrNa(v.age));
  ReplaceTag(text, "[SEX]", v.sex);
  ReplaceTag(text, "[CURRENCY]", v.currency);
  // The total is worked out from the same two charges that are printed one by one further down.
  ReplaceTag(text, "[AMT]", SumOfAmounts(v.conCharges, v.treatCharges));
  FillPatient(text, v.patient);
  ReplaceTag(text, "[DIAGINFO]", v.diagInfo);
  ReplaceTag(text, "[STARTDATE]", v.startDate);
  ReplaceTag(text, "[ENDDATE]", v.endDate);
  // Second of three currency calls; they fill the first three occurrences from the top of the
  // document.
  ReplaceTag(text, "[CURRENCY]", v.currency);
  ReplaceTag(text, "[CONCHARGES]", v.conCharges);
  ReplaceTag(text, "[CURRENCY]", v.currency);
  ReplaceTag(text, "[TREATCHARGES]", v.treatCharges);
}

void FillCertificate(ReportText& text, const std::string& title, const CertificateValues& v) {
  FillTitle(text, title);
  ReplaceTag(text, "[DATE]", v.date);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[DIAGINFO]", v.diagInfo);
  ReplaceTag(text, "[STARTDATE]", v.startDate);
  ReplaceTag(text, "[PERIODOFTREAT]", v.period);
  switch (v.periodType) {
    case TreatmentPeriod::Days: ReplaceTag(text, "[PERIODTYPE]", "Day(s)"); break;
    case TreatmentPeriod::Weeks: ReplaceTag(text, "[PERIODTYPE]", "Week(s)"); break;
    case TreatmentPeriod::Months: ReplaceTag(text, "[PERIODTYPE]", "Month(s)"); break;
    case TreatmentPeriod::None: break;
  }
  FillPatient(text, v.patient);
  // Fills a second start date, as the call above used up the first.
  ReplaceTag(text, "[STARTDATE]", v.startDate);
  // Unlike SwitchedBlock, this keeps the block when the comments are switched on but empty.
  KeepOrRemove(text, "COMMENTS", v.comments, v.commentsText);
}

void FillAbroad(ReportText& text, const std::string& title, const AbroadValues& v) {
  FillTitle(text, title);
  ReplaceTag(text, "[DATE]", v.date);
  SwitchedBlock(text, "MEDICINES", v.medicinesOn, v.medicines);
  const std::string carrier = CutTrailingBlanks(v.carrierName);
  // The name decides: a carrier title without a name removes the block. SwitchedBlock does not
  // fit, since this block holds two tags and neither bears the block's name.
  if (v.carrierOn && !carrier.empty()) {
    KeepBlock(text, "<CARRIER>", "</CARRIER>");
    ReplaceTag(text, "[CARTITLE]", v.carrierTitle);
    ReplaceTag(text, "[CARNAME]", carrier);
  } else {
    RemoveBlock(text, "<CARRIER>", "</CARRIER>");
  }
  FillPatient(text, v.patient);
}

void FillReportToPhysician(ReportText& text, const std::string& title, const ReportToPhysicianValues& v) {
  FillTitle(text, title);
  ReplaceTag(text, "[DATE]", v.date);
  ReplaceTag(text, "[OTHERPHYNAME]", v.otherPhyName);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[DIAGINFO]", v.diagInfo);
  ReplaceTag(text, "[PROBLEMDETAILS]", v.problemDetails);
  ReplaceTag(text, "[REPORTBACKDATE]", v.reportBackDate);
  // From here the addressee and the patient are filled a second time.
  ReplaceTag(text, "[OTHERPHYNAME]", v.otherPhyName);
  FillPatient(text, v.patient);
  ReplaceTag(text, "[SUGGINVEST]", v.suggInvest);
}

void FillReferToPhysician(ReportText& text, const std::string& title, const ReferToPhysicianValues& v) {
  FillTitle(text, title);
  ReplaceTag(text, "[DATE]", v.date);
  ReplaceTag(text, "[OTHERPHYNAME]", v.otherPhyName);
  FillPatient(text, v.patient);
  // A blank age prints as "NA", so the sentence around it never shows a gap.
  ReplaceTag(text, "[AGE]", AgeOrNa(v.age));
  ReplaceTag(text, "[DIAGINFO]", v.diagInfo);
  ReplaceTag(text, "[MEDICALHIST]", v.medicalHist);
  ReplaceTag(text, "[INVESTREPORT]", v.investReport);
}

}  // namespace carnelio
