/*
 * Turns patient, visit and physician values into complete HTML pages held in strings. Apart from
 * WriteFollowupHtml, which writes its own wider frame, the page functions create a local
 * PreviewPage, add rows from top to bottom and return what Finish gives. Stored text is tidied
 * first, then escaped, and only then joined with tags, because escaping later would make the tags
 * visible as text. The functions share no state, so the order in which pages are made does not
 * matter.
 */
#include "suite/caserecord/PreviewPages.h"

#include <algorithm>
#include <cstdio>

#include "suite/caserecord/PreviewPage.h"
#include "platform/base/Text.h"
#include "platform/db/DateFormat.h"

namespace suite {

namespace {

constexpr const char* kDate = "%d %b %Y";
constexpr int kNarrow = 410, kWide = 430;

// Takes page text that is already escaped; a raw value passed here would reach the page unescaped.
std::string Bold(const std::string& html) { return "<b>" + html + "</b>"; }

std::string HeaderName(const PreviewHeader& h) {
  return PatientDisplayName(h.title, h.firstName, h.middleName, h.lastName);
}

// Rows appear in the order of the calls, so this has to run right after the page is created,
// before the page's own rows are added.
void PhysicianAndPatientRows(PreviewPage& page, const PreviewHeader& h) {
  page.LabelRow("PHYSICIAN", HtmlText(h.physicianName));
  page.LabelRow("PATIENT", Bold(HtmlText(HeaderName(h))));
  page.LabelRow("Reg. No.", HtmlText(h.regNo));
}

// Residence or office address: street, city " - " postal code, country, state, one a line.
std::string AddressHtml(const std::string& street, const std::string& city, const std::string& zip,
                        const std::string& country, const std::string& state) {
  // The parts are escaped one by one and joined afterwards, since HtmlText over the joined text
  // would escape the break tags too. An empty part still keeps its line, so the address has four
  // breaks between its lines or fewer only if this expression changes.
  return HtmlText(street) + "<BR>" + HtmlText(city) + " - " + HtmlText(zip) + "<BR>" + HtmlText(country) + "<BR>" +
         HtmlText(state);
}

// The residence and office addresses and the two telephone numbers, as the patient and physician pages show them.
void AddressRows(PreviewPage& page, const std::string& residenceHtml, const std::string& officeHtml,
                 const std::string& telRes, const std::string& telOff) {
  // The values arrive in two forms: the addresses are finished page text from AddressHtml, while
  // the telephone numbers are raw and are escaped here. All four parameters have the same type, so
  // swapping them would compile without a warning.
  page.LabelRow("Address (Res)", residenceHtml);
  page.LabelRow("(Off)", officeHtml);
  page.LabelRow("Telephone (Res)", HtmlText(telRes) + "&nbsp;&nbsp;(Off) " + HtmlText(telOff));
}

// Replaces every `from` in `text` by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again and the loop ends. `from` must not be empty, because an empty string is found
  // at each position and the loop would never finish.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A text stored with colons between its lines or names: the trailing `cut` characters removed and the blanks
// around each colon dropped.
std::string TidyColons(std::string text, const char* cut) {
  // When the text consists of nothing but `cut` characters, no last character is found and the
  // whole text is erased. Cutting the end first also keeps a closing colon from producing an empty
  // last line or name.
  const std::size_t end = text.find_last_not_of(cut);
  text.erase(end == std::string::npos ? 0 : end + 1);
  // The passes build on one another. "a : b" becomes "a: b" and then "a:b" in the first two; with
  // two blanks on each side, those passes leave "a : b", which the third one closes.
  for (const char* spaced : {" :", ": ", " : "}) text = ReplaceAll(text, spaced, ":");
  return text;
}

// The next line of a multi-line text: the text up to the next CR; `rest` keeps what follows its CR LF.
std::string NextLine(std::string& rest) {
  const std::size_t cr = rest.find('\r');
  std::string line = rest.substr(0, cr);
  // Without a CR the whole text was the last line and `rest` becomes empty, so further calls
  // return empty lines. The min covers a text that ends in a lone CR: there cr + 2 is one past the
  // size, and substr would throw.
  rest = cr == std::string::npos ? std::string() : rest.substr(std::min(rest.size(), cr + 2));
  return line;
}

// Cuts only the end, because leading blank lines in a prescription column hold the place of rows
// and must stay. A text of blanks alone gives an empty string.
std::string TrimRight(const std::string& text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

// "Fever : Cough :" loses its closing blank and colon, becomes "Fever:Cough" and ends as "Fever,
// Cough". The result is plain text, which the history page escapes before showing it.
std::string DiagnosisListText(const std::string& diag1) { return ReplaceAll(TidyColons(diag1, " \t\r\n:"), ":", ", "); }

std::string WritePatientInfoHtml(const std::string& physicianName, const suite::PatientRecord& p) {
  PreviewPage page("Patient Information", kWide, 4);
  page.LabelRow("PHYSICIAN", HtmlText(physicianName));
  char age[32];
  // Two decimals are always written, so 12.5 shows as 12.50. The size argument bounds the write to
  // the buffer, and the number goes into the page without escaping.
  std::snprintf(age, sizeof age, "%.2f", double(p.age));
  page.LabelRow("PATIENT", Bold(HtmlText(PatientDisplayName(p.title, p.fname, p.mname, p.lname))) +
                               "&nbsp;&nbsp;Age : " + age + "&nbsp;&nbsp;Sex : " + HtmlText(p.sex));
  page.LabelRow("Reg. No.", std::to_string(p.regNo));
  page.LabelRow("Visit Date", platform::db::FormatDate(p.fstVsDate, kDate));
  page.LabelRow("Marital Status", HtmlText(p.marStatus));
  // The fields without a number form the residence address and those ending in 2 the office
  // address; the telephone numbers follow in the same order.
  AddressRows(page, AddressHtml(p.add1, p.city, p.zipcode, p.country, p.state),
              AddressHtml(p.add2, p.city2, p.zipcode2, p.country2, p.state2), p.resPhone, p.offPhone);
  page.LabelRow("Mobile", HtmlText(p.mobile));
  page.LabelRow("Email", HtmlText(p.email));
  page.LabelRow("Fax", HtmlText(p.fax));
  return page.Finish();
}

std::string WriteMoreInfoHtml(const PreviewHeader& header, const MoreInfoValues& v) {
  // Six columns are needed for the rows made by pairRow, which put two labels, two colons and two
  // values side by side. On the ordinary label rows the value spans the last four.
  PreviewPage page("Patient More Information", kNarrow, 6);
  PhysicianAndPatientRows(page, header);
  page.LabelRow("Visit Date", platform::db::FormatDate(header.firstVisit, "%d-%m-%Y"));
  page.LabelRow("Occupation", HtmlText(v.occupation));
  page.LabelRow("Religion", HtmlText(v.religion));
  page.LabelRow("Diet", HtmlText(v.diet));
  // Adds a date and its number in one row, which LabelRow cannot do. The labels go in as they are,
  // so they must be fixed text; the number is escaped here.
  auto pairRow = [&](const char* dateLabel, const platform::db::DateTime& date, const char* noLabel,
                     const std::string& no) {
    page.Append(std::string("<tr><td><font size=\"2\">") + dateLabel +
                "</font></td><td><font size=\"2\">:</font></td><td><font size=\"2\">" +
                (date.IsZero() ? "" : platform::db::FormatDate(date, kDate)) +
                "</font></td><td><font size=\"2\">" + noLabel +
                "</font></td><td><font size=\"2\">:</font></td><td><font size=\"2\">" + HtmlText(no) +
                "</font></td></tr>\n");
  };
  pairRow("OPD Date", v.opdDate, "OPD No.", v.opdNo);
  pairRow("IPD Date", v.ipdDate, "IPD No.", v.ipdNo);
  page.LabelRow("Comments", HtmlText(v.comments));
  return page.Finish();
}

std::string WritePatientListHtml(const std::string& physicianName, const std::vector<suite::PatientRecord>& rows) {
  PreviewPage page("Patient List", kNarrow, 3);
  page.LabelRow("PHYSICIAN", HtmlText(physicianName));
  // The list is a bordered table nested in a single cell that spans the three columns of the outer
  // one. It is collected separately and appended in one piece with its closing tags, so the outer
  // table is intact when Finish closes it. With no patients only the headings remain.
  std::string table =
      "<tr><td colspan=\"3\"><table border=\"1\" width=\"100%\" cellspacing=\"1\" cellpadding=\"2\">\n"
      "<tr><td align=\"right\"><font size=\"2\"><b>Reg No.</b></font></td>"
      "<td align=\"center\"><font size=\"2\"><b>Visit Date</b></font></td>"
      "<td><font size=\"2\"><b>Name of Patient</b></font></td></tr>\n";
  for (const suite::PatientRecord& p : rows)
    table += "<tr><td align=\"right\"><font size=\"2\">" + std::to_string(p.regNo) +
             "</font></td><td align=\"center\"><font size=\"2\">" + platform::db::FormatDate(p.fstVsDate, kDate) +
             "</font></td><td><font size=\"2\">" + HtmlText(PatientDisplayName(p.title, p.fname, p.mname, p.lname)) +
             "</font></td></tr>\n";
  page.Append(table + "</table></td></tr>\n");
  return page.Finish();
}

std::string WriteDiagnosisHtml(const PreviewHeader& header, const DiagnosisValues& v) {
  PreviewPage page("Diagnosis", kNarrow, 3);
  PhysicianAndPatientRows(page, header);
  page.LabelRow("Visit Date", platform::db::FormatDate(v.visitDate, kDate));
  std::string diagnoses;
  for (const std::string& d : v.diagnoses) {
    // Empty entries are skipped and a break is added only between names already present, so "A",
    // "" and "B" give two lines without a gap.
    if (d.empty()) continue;
    if (!diagnoses.empty()) diagnoses += "<BR>";
    diagnoses += HtmlText(d);
  }
  page.LabelRow("Diagnosis", diagnoses);
  return page.Finish();
}

std::string WriteFirstPrescriptionHtml(const PreviewHeader& header, const PrescriptionValues& v) {
  // The same page serves both kinds of visit. The flag chooses the banner name, the head title and
  // the complaints label here, and adds the evaluation row at the end for a follow-up.
  PreviewPage page(v.firstPrescription ? "First Prescription" : "Followup", kNarrow, 4, PreviewPage::kBanner,
                   v.firstPrescription ? "First Prescription" : "FOLLOWUP");
  PhysicianAndPatientRows(page, header);
  page.LabelRow("Visit Date", platform::db::FormatDate(v.visitDate, kDate));
  page.LabelRow(v.firstPrescription ? "Chief Complaints" : "Complaints", HtmlText(v.complaints));
  page.Append(
      "<tr><td colspan=\"2\" width=\"89\"><font size=\"2\"><u><b>Rx</b></u></font></td>"
      "<td width=\"117\"><font size=\"2\"><u><b>Potency</b></u></font></td>"
      "<td width=\"224\"><font size=\"2\"><u><b>Repitition</b></u></font></td></tr>\n");
  // Trailing line ends are removed before counting, otherwise each would add an empty row. Lines
  // inside the three texts stay where they are, since line n of each belongs to row n.
  std::string remedies = TrimRight(v.remedies), potencies = TrimRight(v.potencies),
              repetitions = TrimRight(v.repetitions);
  // The remedies alone set the number of rows, one more than their CRs: "A", CR LF, "B" has one CR
  // and gives two rows. An empty text still gives one blank row.
  const auto rows = std::count(remedies.begin(), remedies.end(), '\r') + 1;
  for (long row = 0; row < rows; ++row) {
    // Each call takes a line off the front of its text, so the three must advance together once
    // per row. A column that runs out early yields empty cells.
    const std::string remedy = NextLine(remedies), potency = NextLine(potencies), repetition = NextLine(repetitions);
    page.Append("<tr><td colspan=\"2\"><font size=\"2\">" + HtmlText(remedy) + "</font></td><td><font size=\"2\">" +
                HtmlText(potency) + "</font></td><td><font size=\"2\">" + HtmlText(repetition) + "</font></td></tr>\n");
  }
  if (!v.firstPrescription) page.LabelRow("Evaln. Code", HtmlText(v.evaluation));
  return page.Finish();
}

std::string WriteDiagnosisHistoryHtml(const PreviewHeader& header, std::vector<DiagnosisRecord> rows) {
  // Sorts the function's own copy, so the caller's vector keeps its order. The stable sort leaves
  // diagnoses of the same date in the order they came in.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const DiagnosisRecord& a, const DiagnosisRecord& b) { return a.vstDate < b.vstDate; });
  PreviewPage page("Diagnosis History", kNarrow, 3);
  PhysicianAndPatientRows(page, header);
  std::string table =
      "<tr><td colspan=\"3\"><table border=\"1\" width=\"100%\">\n"
      "<tr><td width=\"25%\"><font size=\"2\"><b>Visit Date</b></font></td>"
      "<td width=\"75%\"><font size=\"2\"><b>Diagnosis</b></font></td></tr>\n";
  for (const DiagnosisRecord& r : rows)
    table += "<tr><td><font size=\"2\">" + platform::db::FormatDate(r.vstDate, kDate) +
             "</font></td><td><font size=\"2\">" + HtmlText(DiagnosisListText(r.diag1)) + "</font></td></tr>\n";
  page.Append(table + "</table></td></tr>\n");
  return page.Finish();
}

namespace {

// A follow-up value as the list shows it: trimmed, "--" when empty; multi-line entries one line each.
std::string FollowValue(const std::string& stored, bool multiLine) {
  std::string text = platform::Trim(stored);
  if (multiLine) text = TidyColons(text, " \t\r\n:");
  // Tested after the tidying, so a multi-line entry holding only colons also shows as "--".
  if (text.empty()) return "--";
  std::string html = HtmlText(text);
  // The colons become breaks only after escaping, so the break tags survive. "Arnica : Bryonia:"
  // is first tidied to "Arnica:Bryonia" and then shown on two lines; a single-line value keeps its
  // colons.
  return multiLine ? ReplaceAll(html, ":", "<BR>") : html;
}

std::string FollowCell(const std::string& value, const char* attributes = "") {
  return std::string("<td") + attributes + "><font color=\"#800000\" face=\"Times New Roman\">" + value +
         "</font></td>";
}

}  // namespace

// Visits appear in the order given, each as a grey date bar followed by its own bordered table.
// Without visits the page ends after the three header rows.
std::string WriteFollowupHtml(const PreviewHeader& header, const std::vector<suite::FollowUpVisit>& visits) {
  std::string html =
      "<html><head>\n<meta http-equiv=\"Content-Language\" content=\"en-us\">\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
      "<title>Followup List</title>\n</head>\n<body>\n<table border=\"0\" width=\"674\">\n"
      "<tr><td colspan=\"3\" background=\"WMarkLrg.jpg\" height=\"55\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
      "&nbsp;&nbsp;<b><i><font size=\"5\">Followup List</font></i></b></td></tr>\n";
  // Does here what LabelRow does for the other pages, with fixed column widths; the value must
  // already be page text.
  auto row = [&](const char* label, const std::string& value) {
    html += std::string("<tr><td width=\"14%\"><font size=\"2\">") + label +
            "</font></td><td width=\"2%\"><font size=\"2\">:</font></td><td width=\"86%\"><font size=\"2\">" + value +
            "</font></td></tr>\n";
  };
  row("PHYSICIAN", HtmlText(header.physicianName));
  row("PATIENT", Bold(HtmlText(HeaderName(header))));
  row("Reg. No.", HtmlText(header.regNo));
  for (const suite::FollowUpVisit& v : visits) {
    html += "<tr><td colspan=\"3\" bgcolor=\"#C0C0C0\"><b><i><font size=\"4\" name=\"subheading\" face=\"Arial\">" +
            platform::db::FormatDate(v.visitDate, "%d %b, %Y") + "</font></i></b></td></tr>\n";
    html += "<tr><td colspan=\"3\"><table border=\"1\" width=\"100%\">\n";
    // The complaints cell spans three columns so that this row matches the four columns of the
    // prescription rows below it.
    html += "<tr><td><b>Complaints :</b></td>" + FollowCell(FollowValue(v.comp, true), " colspan=\"3\"");
    html +=
        "</tr>\n<tr><td width=\"14%\"><b>Rx</b></td><td width=\"15%\"><b>Potency</b></td>"
        "<td width=\"22%\"><b>Repetition</b></td><td width=\"49%\"><b>Evaluation</b></td></tr>\n<tr>";
    // The cells must follow the order of the headings just written. The evaluation is the one
    // value treated as a single line, so a colon in it is shown.
    html += FollowCell(FollowValue(v.prescn, true)) + FollowCell(FollowValue(v.potency, true)) +
            FollowCell(FollowValue(v.repetition, true)) + FollowCell(FollowValue(v.evaln, false));
    html += "</tr>\n</table></td></tr>\n";
  }
  return html + "</table></body></html>\n";
}

// Uses the wide frame and the address rows of the patient page, but sets the physician's name in
// bold, as the page is about the physician.
std::string WritePhysicianInfoHtml(const std::string& physicianName, const std::string& physicianId,
                                   const suite::PhysicianRecord& d) {
  PreviewPage page("Physician Information", kWide, 4);
  page.LabelRow("PHYSICIAN", Bold(HtmlText(physicianName)));
  page.LabelRow("Phy. ID.", HtmlText(physicianId));
  page.LabelRow("Birth Date",
                platform::db::FormatDate(d.birthDate, kDate) + "&nbsp;&nbsp;Qual. : " + HtmlText(d.qualifct));
  AddressRows(page, AddressHtml(d.add1, d.city, d.zipcode, d.country, d.state),
              AddressHtml(d.add2, d.city2, d.zipcode2, d.country2, d.state2), d.telRes, d.telOff);
  page.LabelRow("Pager", HtmlText(d.pager));
  page.LabelRow("Mobile", HtmlText(d.mobile));
  page.LabelRow("Email", HtmlText(d.email));
  page.LabelRow("Fax", HtmlText(d.fax));
  return page.Finish();
}

}  // namespace suite
