/*
 * Renders preview pages from small made-up records and searches the HTML for a fragment that shows
 * one formatting rule. The builders at the top supply headers, patients, visits and case records,
 * taking as arguments the parts that cases vary. A table pairs each page call with its fragment,
 * and one loop renders and searches them. A second test covers how sections of the full case
 * record are closed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "suite/caserecord/PreviewPages.h"

namespace suite {
namespace {

using platform::db::DateTime;

PreviewHeader Header(const char* middle = "") {
  return {"Dr. Anselm K. Darrow", "Mrs.", "Ida", middle, "Morrow", "27", DateTime::Date(2004, 3, 5)};
}

// These sit at namespace scope so that the captureless lambdas in the table can take their
// addresses; the full case record receives its header by pointer, and a null pointer selects the
// viewer's page.
const PreviewHeader kHeader = Header();
const PreviewHeader kMiddle = Header("K.");

MoreInfoValues MoreInfo() {
  MoreInfoValues v;
  v.occupation = "Clerk";
  v.comments = "line 1\r\nline 2";
  // Differs from the header's 5 March 2004, so the 05-03-2004 expected on the page can only come
  // from the visit date. Day and month differ too, which shows that the day is written first.
  v.opdDate = DateTime::Date(2004, 4, 1);
  return v;
}

suite::PatientRecord Patient(const char* middle, const char* add1 = "12 Elm Row") {
  suite::PatientRecord p;
  p.regNo = 27;
  p.title = "Mrs.";
  p.fname = "Ida";
  p.mname = middle;
  p.lname = "Morrow";
  // A float holds 35.06 only approximately, so the page has to round it to show exactly 35.06.
  p.age = 35.06f;
  p.sex = "F";
  p.fstVsDate = DateTime::Date(2004, 3, 5);
  p.add1 = add1;
  p.city = "Lanfield";
  p.zipcode = "4400";
  p.country = "Arland";
  p.state = "North";
  return p;
}

// Builds the flat list of texts the full case record is written from, addressed by position.
// Entries not named in set stay empty, apart from the flags from 85 on. An index must be below
// size, because the assignment is not bounds checked.
std::vector<std::string> Record(std::initializer_list<std::pair<int, const char*>> set, std::size_t size = 94) {
  std::vector<std::string> entries(size);
  // With the default 94 entries this fills 85 to 93; with 76 the loop never runs, which gives the
  // shorter record that has no flags.
  for (std::size_t i = 85; i < size; ++i) entries[i] = "FALSE";
  for (const auto& [index, text] : set) entries[index] = text;
  return entries;
}

suite::FollowUpVisit Visit(const char* comp, const char* potency) {
  suite::FollowUpVisit v;
  v.visitDate = DateTime::Date(2004, 3, 5);
  v.comp = comp;
  v.prescn = "Nat-m";
  v.potency = potency;
  // The trailing colon is a separator, so the page is expected to show just TDS.
  v.repetition = "TDS : ";
  v.evaln = "Improved";
  return v;
}

TEST(PreviewPages, EachModeShowsItsValues) {
  struct Case {
    const char* what;
    // Called by the loop, not while the table is built, so each page is rendered right before its
    // own check.
    std::function<std::string()> page;
    std::string fragment;
    // False turns the case round: the fragment must not appear anywhere in the page.
    bool present = true;
  };
  const Case cases[] = {
      {"name without middle name", [] { return WritePatientInfoHtml("Dr. A", Patient("")); },
       "<b>Mrs. Ida Morrow</b>&nbsp;&nbsp;Age : 35.06&nbsp;&nbsp;Sex : F"},
      {"name with middle name", [] { return WritePatientInfoHtml("Dr. A", Patient("K.")); },
       "<b>Mrs. Ida K. Morrow</b>"},
      {"first visit date", [] { return WritePatientInfoHtml("Dr. A", Patient("")); }, "05 Mar 2004"},
      {"address lines", [] { return WritePatientInfoHtml("Dr. A", Patient("")); },
       "12 Elm Row<BR>Lanfield - 4400<BR>Arland<BR>North"},
      {"typed markup shown as text", [] { return WritePatientInfoHtml("Dr. A", Patient("", "<b>Flat & Co</b>")); },
       "&lt;b&gt;Flat &amp; Co&lt;/b&gt;<BR>"},
      {"typed markup never a tag", [] { return WritePatientInfoHtml("Dr. A", Patient("", "<b>Flat & Co</b>")); },
       "<b>Flat", false},
      {"more information: visit date day first", [] { return WriteMoreInfoHtml(Header(), MoreInfo()); }, "05-03-2004"},
      {"more information: comments keep their lines", [] { return WriteMoreInfoHtml(Header(), MoreInfo()); },
       "line 1<BR>line 2"},
      {"patient list row", [] { return WritePatientListHtml("Dr. A", {Patient("")}); },
       "<td align=\"right\"><font size=\"2\">27</font></td><td align=\"center\"><font size=\"2\">05 Mar 2004</font>"
       "</td><td><font size=\"2\">Mrs. Ida Morrow</font>"},
      {"diagnoses one a line, empty ones left out",
       [] {
         // The blank middle entry must leave no empty line: three entries give two lines with one
         // break between them.
         return WriteDiagnosisHtml(Header(), {DateTime::Date(2004, 3, 5), {"Asthma", "", "Eczema"}});
       },
       "Asthma<BR>Eczema</font>"},
      {"prescription rows: potency only in the first",
       [] {
         // Medicine, potency and repetition are split into lines and matched by row. Sulph, in row
         // two, gets an empty potency and BD; Puls, in row three, has no potency either. The
         // potency 200 belongs to row one alone.
         return WriteFirstPrescriptionHtml(Header(), {true, DateTime::Date(2004, 3, 5), "Headache",
                                                      "Nat-m\r\nSulph\r\nPuls\r\n", "200", "OD\r\nBD", ""});
       },
       "Sulph</font></td><td><font size=\"2\"></font></td><td><font size=\"2\">BD</font></td></tr>\n"
       "<tr><td colspan=\"2\"><font size=\"2\">Puls</font></td><td><font size=\"2\"></font>"},
      {"first prescription heading",
       [] {
         // The leading true gives the first prescription's heading; the three cases after this one
         // pass false and get the follow-up form of the same page.
         return WriteFirstPrescriptionHtml(Header(), {true, DateTime::Date(2004, 3, 5), "Headache", "", "", "", ""});
       },
       "Chief Complaints"},
      {"a changed follow-up is titled in capitals",
       [] {
         return WriteFirstPrescriptionHtml(Header(), {false, DateTime::Date(2004, 3, 5), "Cough", "", "", "", ""});
       },
       "<title>FOLLOWUP</title>"},
      {"a changed follow-up keeps its heading",
       [] {
         return WriteFirstPrescriptionHtml(Header(), {false, DateTime::Date(2004, 3, 5), "Cough", "", "", "", ""});
       },
       "<font size=\"5\">Followup</font>"},
      {"a changed follow-up shows its evaluation",
       [] {
         // The last value is the evaluation, left empty in the cases above and expected here in a
         // row of its own.
         return WriteFirstPrescriptionHtml(Header(), {false, DateTime::Date(2004, 3, 5), "Cough", "", "", "", "2"});
       },
       "Evaln. Code</font></td><td><font size=\"2\">:</font></td><td colspan=\"2\"><font size=\"2\">2</font>"},
      {"diagnosis history: colons become commas",
       [] {
         // The blank part after the last colon is dropped, so two names are joined by one comma
         // and none trails.
         return WriteDiagnosisHistoryHtml(Header(), {{27, 1, DateTime::Date(2004, 3, 5), "Asthma : Eczema :  ", ""}});
       },
       "<font size=\"2\">05 Mar 2004</font></td><td><font size=\"2\">Asthma, Eczema</font>"},
      {"follow-up lines from colons", [] { return WriteFollowupHtml(Header(), {Visit("Cough : fever :", "")}); },
       "<font color=\"#800000\" face=\"Times New Roman\">Cough<BR>fever</font>"},
      {"follow-up empty potency", [] { return WriteFollowupHtml(Header(), {Visit("Cough", " ")}); },
       "Nat-m</font></td><td><font color=\"#800000\" face=\"Times New Roman\">--</font></td>"
       "<td><font color=\"#800000\" face=\"Times New Roman\">TDS</font>"},
      {"follow-up visit date", [] { return WriteFollowupHtml(Header(), {Visit("Cough", "")}); }, ">05 Mar, 2004<"},
      {"follow-up markup", [] { return WriteFollowupHtml(Header(), {Visit("<i>x</i> & y", "")}); },
       "&lt;i&gt;x&lt;/i&gt; &amp; y"},
      {"thermal state subscripts",
       [] {
         // Entries 85 and 93 each add one term, joined by a comma. The lower-case true at 89 must
         // add none, so the flags are matched by exact case.
         return WriteFullCaseRecordHtml(nullptr, Record({{85, "TRUE"}, {93, "TRUE"}, {89, "true"}}));
       },
       "<B>Thermal State</B></TD><TD WIDTH=5% VALIGN=TOP><B>:</B></TD><TD WIDTH=75% COLSPAN=2><FONT COLOR=\"MAROON\" "
       "FACE=\"Arial\" NAME=\"bodytxt\" SIZE=\"3\">C<SUB>5</SUB>H<SUB>0</SUB>, C<SUB>0</SUB>H<SUB>5</SUB></FONT>"},
      {"a 76-entry record has no thermal state",
       [] {
         // Entry 39 is filled so that the page has content; the heading must be absent because the
         // record ends before the flags.
         return WriteFullCaseRecordHtml(&kHeader, Record({{39, "Hot"}}, 76));
       },
       "Thermal State", false},
      {"a 76-entry record keeps its thermal text",
       [] {
         // The same short record must still be rendered, with the section for its filled entry,
         // and not be refused for its length.
         return WriteFullCaseRecordHtml(&kHeader, Record({{39, "Hot"}}, 76));
       },
       "<B>Weather/Season</B>"},
      {"only notes: its heading",
       [] {
         // Checks both escaping and line breaks: the typed tag appears as text, and the last line
         // is followed by a break as well.
         return WriteFullCaseRecordHtml(&kHeader, Record({{75, "See <b>again</b>\r\nsoon"}}));
       },
       ">Notes/Observations</FONT></I></B></TD></TR>\n<TR><TD COLSPAN=3><FONT COLOR=\"MAROON\" FACE=\"Arial\" "
       "NAME=\"bodytxt\" SIZE=\"3\">See &lt;b&gt;again&lt;/b&gt;<BR>soon<BR></FONT><BR></TD></TR>"},
      {"only notes: no other section",
       [] {
         // A section whose entries are all empty must leave out its heading too, so a record with
         // notes alone never mentions complaints.
         return WriteFullCaseRecordHtml(&kHeader, Record({{75, "See"}}));
       },
       "Complaints", false},
      {"case record header", [] { return WriteFullCaseRecordHtml(&kMiddle, Record({})); }, "<B>Mrs. Ida K. Morrow</B>"},
      {"the viewer's page has no banner",
       [] {
         // One filled entry and no header: the large banner picture must be missing, while the
         // next case expects the title row to remain.
         return WriteFullCaseRecordHtml(nullptr, Record({{0, "x"}}));
       },
       "WMarkLrg.jpg", false},
      {"the viewer's page has its title row",
       [] {
         return WriteFullCaseRecordHtml(nullptr, Record({{0, "x"}}));
       },
       "<B><U><I><FONT SIZE=\"5\">Full Case Record</FONT></I></U></B>"},
      {"appearance comments as a block after the rows",
       [] {
         // Entry 2 gives an ordinary row and entry 8 the comments, which must follow after a
         // spacer row under their own heading.
         return WriteFullCaseRecordHtml(nullptr, Record({{2, "160"}, {8, "Thin"}}));
       },
       "<TR><TD COLSPAN=3>&nbsp;</TD></TR>\n<TR><TD COLSPAN=3><B><U>Comments</U></B> :</TD></TR>"},
      {"the full case record names the code page of its bytes for any browser",
       [] { return WriteFullCaseRecordHtml(&kHeader, Record({{75, "Ren\xE9"}})); },
       "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"},
      {"a missing physician row still gives the page",
       [] { return WritePhysicianInfoHtml("Dr. Anselm K. Darrow", "1", {}); },
       "Phy. ID.</font></td><td><font size=\"2\">:</font></td><td colspan=\"2\"><font size=\"2\">1</font>"},
  };
  for (const Case& c : cases) {
    const std::string html = c.page();
    // Compares whether the fragment was found with whether it should be, so one line serves both
    // kinds of case. A failure prints the case's name and the whole page, and the loop goes on to
    // the remaining cases.
    EXPECT_EQ(html.find(c.fragment) != std::string::npos, c.present) << c.what << "\n" << html;
  }
}

TEST(PreviewPages, RowsSectionsEndWithAnEmptyRowUnlessTheirBlockEndsThem) {
  // Entry 52 alone makes a section of rows with no closing block, so a row with an empty line must
  // follow it.
  const std::string fever = WriteFullCaseRecordHtml(nullptr, Record({{52, "Rigor"}}));
  EXPECT_NE(fever.find("Rigor</FONT></TD></TR>\n<TR><TD COLSPAN=4><BR></TD></TR>"), std::string::npos) << fever;
  // Entry 23 adds a closing block after the row of entry 9. That block ends the section itself, so
  // the four-column empty row must not appear.
  const std::string general = WriteFullCaseRecordHtml(nullptr, Record({{9, "Poor"}, {23, "More"}}));
  EXPECT_EQ(general.find("<TD COLSPAN=4>"), std::string::npos) << general;
}

}  // namespace
}  // namespace suite
