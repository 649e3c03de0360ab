// The tag operations and the fillers on small rich-text templates in the report editor's rich edit.
#include <gtest/gtest.h>

#include <QTextBlock>

#include "carnelio/physicians/ReportFillers.h"
#include "carnelio/physicians/ui/EditReportText.h"
#include "controls/FormatRichEdit.h"
#include "platform/gui/RichTextRtf.h"

using namespace carnelio;

namespace {

// A template of plain paragraphs, one a line of `lines`.
std::string Template(std::initializer_list<const char*> lines) {
  // \pard sets the paragraph format back before each line. The line breaks after \par are only for
  // reading, since RTF ignores them.
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Liberation Sans;}}";
  for (const char* line : lines) rtf += std::string("\\pard ") + line + "\\par\r\n";
  return rtf + "}";
}

// Reads the template into a rich edit, lets the given function change it through the ReportText
// interface, and returns the plain text. Formats are lost in this result, so the test of formats
// below looks at the document itself.
template <class Fill>
QString Filled(const std::string& rtf, Fill fill) {
  controls::CFormatRichEdit edit;
  platform::ReadRtfInto(*edit.document(), rtf);
  EditReportText text(edit);
  fill(text);
  return edit.toPlainText();
}

// Values for the header and footer with no switch changed. The signing and heading names differ,
// so the output shows which one was used; headProf ends in spaces that must not reach the report;
// and no home address is given.
ReportSettings Settings() {
  ReportSettings s;
  s.signPhyName = "Dr. A. Darrow";
  s.headPhyName = "Dr. Anselm Darrow";
  s.headQual = "BHMS";
  s.headProf = "Consulting Homeopath  ";
  s.headRegNo = "MH-1234";
  s.headConTime = "9 to 5";
  s.footOffAdd = "3 Mill Lane";
  s.footEmail = "clinic@darrow.example";
  return s;
}

}  // namespace

TEST(ReportTags, ReplaceKeepAndRemoveWithTheShortLineRule) {
  const std::string rtf = Template({"Dear [NAME] and [NAME] and [NAME]", "<A>kept</A> text", "<B>gone</B>",
                                    "<C>gone</C> tail", "abcd<D>x</D>", "end"});
  const QString out = Filled(rtf, [](ReportText& t) {
    // Each call replaces one occurrence, the first it finds. With three tags and two calls, "Ann"
    // goes into the first, the empty text into the second, which leaves two spaces, and the third
    // tag stays.
    ReplaceTag(t, "[NAME]", "Ann");
    ReplaceTag(t, "[NAME]", "");
    KeepBlock(t, "<A>", "</A>");
    RemoveBlock(t, "<B>", "</B>");   // an empty line is left: it goes
    RemoveBlock(t, "<C>", "</C>");   // " tail" has five characters: it stays
    RemoveBlock(t, "<D>", "</D>");   // "abcd" has four: it goes
    RemoveBlock(t, "<E>", "</E>");   // absent: nothing
    ReplaceTag(t, "[ABSENT]", "x");  // absent: nothing
  });
  EXPECT_EQ(out, "Dear Ann and  and [NAME]\nkept text\n tail\nend");
}

TEST(ReportTags, AValueKeepsTheFormatOfItsTag) {
  controls::CFormatRichEdit edit;
  // The tag is italic and the text before it bold, so the value shows whose format it took.
  platform::ReadRtfInto(*edit.document(), "{\\rtf1 {\\b Name: }{\\i [PATNAME]}\\par}");
  EditReportText text(edit);
  ReplaceTag(text, "[PATNAME]", "Lena");
  const QTextBlock block = edit.document()->firstBlock();
  QTextBlock::iterator it = block.begin();
  EXPECT_EQ(it.fragment().text(), "Name: ");
  // A fragment is a stretch of text in one format, so the next one begins where the italic does.
  ++it;
  EXPECT_EQ(it.fragment().text(), "Lena");
  EXPECT_TRUE(it.fragment().charFormat().fontItalic());
  EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(ReportFillers, HeaderAndFooterSwitches) {
  // The HEADER and FOOTER blocks span several paragraphs and hold smaller blocks, each with its
  // own condition. With no home address set, the RESADD line goes in every case.
  const std::string rtf = Template(
      {"<HEADER>[HEADPHYNAME]", "[QUAL]", "<PROFTYPE>Prof: [PROFTYPE]</PROFTYPE>", "<REGNO>Reg. [REGNO]</REGNO>",
       "<CONTIME>Time: [CONTIME]</CONTIME></HEADER>", "Body", "<FOOTER><OFFADD>Clinic: [OFFADD]</OFFADD>",
       "<RESADD>Home: [RESADD]</RESADD>", "<EMAIL>Mail: [EMAIL]</EMAIL></FOOTER>", "[SIGNPHYNAME]"});
  const struct {
    const char* name;
    void (*change)(ReportSettings&);
    const char* expected;
  } cases[] = {
      {"all on", [](ReportSettings&) {},
       "Dr. Anselm Darrow\nBHMS\nProf: Consulting Homeopath\nReg. MH-1234\nTime: 9 to 5\nBody\nClinic: 3 Mill "
       "Lane\nMail: clinic@darrow.example\nDr. A. Darrow"},
      {"qualifications off, number 0",
       [](ReportSettings& s) {
         // [QUAL] stands in no block of its own, so switching it off leaves an empty line. The
         // number "0" counts as none and takes the whole REGNO line with it.
         s.qual = false;
         s.headRegNo = "0";
       },
       "Dr. Anselm Darrow\n\nProf: Consulting Homeopath\nTime: 9 to 5\nBody\nClinic: 3 Mill Lane\nMail: "
       "clinic@darrow.example\nDr. A. Darrow"},
      {"header and footer off",
       [](ReportSettings& s) {
         // The paragraphs in both blocks go entirely, while the signature stands outside them and
         // stays.
         s.header = false;
         s.footer = false;
       },
       "Body\nDr. A. Darrow"},
      {"header texts all empty",
       [](ReportSettings& s) {
         // The header is still switched on here, but with all five texts empty it is removed. The
         // footer loses its clinic line and stays for the mail address.
         s.headPhyName = s.headQual = s.headProf = s.headRegNo = s.headConTime = "";
         s.offAdd = false;
       },
       "Body\nMail: clinic@darrow.example\nDr. A. Darrow"},
  };
  for (const auto& c : cases) {
    // Starts each case from fresh settings, so one case's changes do not reach the next.
    ReportSettings s = Settings();
    c.change(s);
    EXPECT_EQ(Filled(rtf, [&](ReportText& t) { FillHeaderFooter(t, s); }), c.expected) << c.name;
  }
}

TEST(ReportFillers, PrescriptionLinesAndDispenseDate) {
  // [TITLE] stands twice and is filled once, so the last line of the result still shows the tag.
  const std::string rtf = Template(
      {"<REPTITLE>[REPTITLE]</REPTITLE>", "[DATE] [TITLE] [PATNAME]", "<LINE1>[REM1] [POT1] [REPET1] [DAYS1]</LINE1>",
       "<LINE2>[REM2] [POT2] [REPET2] [DAYS2]</LINE2>", "<LINE3>[REM3] [POT3] [REPET3] [DAYS3]</LINE3>",
       "<DISPDATE>Dispensed [DISPDATE]</DISPDATE>", "[TITLE]"});
  PrescriptionReportValues v;
  v.date = "05/03/2004";
  v.patient = {"Mrs.", "Lena Fairholm"};
  // A line is its switch, then remedy, potency, repetition and days.
  v.lines[0] = {true, "Pulsatilla", "30", "TDS", "5"};
  v.lines[1] = {true, "", "", "", ""};     // on but empty: removed
  v.lines[2] = {true, "", "200", "", ""};  // only a potency: kept
  v.dispenseDate = "06/03/2004";
  const struct {
    // The dispense date stays set in both cases, so the switch alone decides whether its line is
    // kept. The third medicine line reads " 200  " because the spaces around its empty tags
    // remain.
    bool dispense;
    const char* expected;
  } cases[] = {
      {true, "Rx\n05/03/2004 Mrs. Lena Fairholm\nPulsatilla 30 TDS 5\n 200  \nDispensed 06/03/2004\n[TITLE]"},
      {false, "Rx\n05/03/2004 Mrs. Lena Fairholm\nPulsatilla 30 TDS 5\n 200  \n[TITLE]"},
  };
  for (const auto& c : cases) {
    v.dispense = c.dispense;
    EXPECT_EQ(Filled(rtf, [&](ReportText& t) { FillPrescription(t, "Rx", v); }), c.expected);
  }
}

TEST(ReportFillers, BillAndReceipt) {
  const std::string bill =
      Template({"<BILLNO>No. [BILLNO]</BILLNO>", "[DATE] [TITLE] [PATNAME] [AGE] [SEX]",
                "[CURRENCY][CONCHARGES] [CURRENCY][MEDCHARGES] [STARTDATE]-[ENDDATE]", "[TITLE] [PATNAME] [DIAGINFO]"});
  // The bill number and the age are left unset at first: the number's line disappears, while the
  // age is printed as NA. Here the second [TITLE] and [PATNAME] are filled as well.
  BillValues b;
  b.date = "01/02/2024";
  b.patient = {"Mr.", "Tobin Castell"};
  b.sex = "M";
  b.currency = "$";
  b.conCharges = "150";
  b.medCharges = "40";
  b.startDate = "01/01/2024";
  b.endDate = "31/01/2024";
  b.diagInfo = "Coryza";
  EXPECT_EQ(Filled(bill, [&](ReportText& t) { FillBill(t, "Bill", b); }),
            "01/02/2024 Mr. Tobin Castell NA M\n$150 $40 01/01/2024-31/01/2024\nMr. Tobin Castell Coryza");
  // Spaces at the end of both values must be trimmed, giving "No. B-17" and 67.
  b.billNo = "B-17  ";
  b.age = "67 ";
  EXPECT_EQ(Filled(bill, [&](ReportText& t) { FillBill(t, "Bill", b); }).split('\n').mid(0, 2).join('|'),
            "No. B-17|01/02/2024 Mr. Tobin Castell 67 M");

  const std::string receipt = Template({"<RECEIPTNO>No. [RECEIPTNO]</RECEIPTNO>", "[CURRENCY] [AMT]"});
  // Both charges are texts read up to the first character that does not fit a number, and counted
  // as 0 if none is found: "10.5x" gives 10.5, and "1,5" gives 1, so 99 + 1 is 100.00. The sum is
  // rounded by its decimal digits: 1.005 must give 1.01, although the nearest double lies just
  // below it.
  const struct {
    const char* con;
    const char* treat;
    const char* amount;
  } sums[] = {{"150", "75.50", "225.50"},
              {"", "12", "12.00"},
              {"abc", "1.005", "1.01"},
              {"10.5x", "0.25", "10.75"},
              {"99", "1,5", "100.00"}};
  for (const auto& s : sums) {
    // No receipt number is set, so its line goes and the amount is the whole result.
    ReceiptValues r;
    r.currency = "Rs.";
    r.conCharges = s.con;
    r.treatCharges = s.treat;
    EXPECT_EQ(Filled(receipt, [&](ReportText& t) { FillReceipt(t, "Receipt", r); }), QString("Rs. ") + s.amount);
  }
}

TEST(ReportFillers, CertificatesAbroadAndPhysicianLetters) {
  const std::string certificate =
      Template({"[DATE] [TITLE] [PATNAME] [DIAGINFO] [STARTDATE] [PERIODOFTREAT] [PERIODTYPE]",
                "[TITLE] [PATNAME] [STARTDATE]", "<COMMENTS>Note: [COMMENTS]</COMMENTS>"});
  CertificateValues c;
  c.date = "d";
  c.patient = {"Ms.", "Oona"};
  c.diagInfo = "flu";
  c.startDate = "s";
  c.period = "2";
  c.commentsText = "rest";
  // Without a period type the [PERIODTYPE] tag is left as it is. The comment text is set
  // throughout, so its switch alone removes the line.
  const struct {
    TreatmentPeriod type;
    bool comments;
    const char* expected;
  } certificates[] = {
      {TreatmentPeriod::Weeks, true, "d Ms. Oona flu s 2 Week(s)\nMs. Oona s\nNote: rest"},
      {TreatmentPeriod::Months, false, "d Ms. Oona flu s 2 Month(s)\nMs. Oona s"},
      {TreatmentPeriod::None, false, "d Ms. Oona flu s 2 [PERIODTYPE]\nMs. Oona s"},
  };
  for (const auto& k : certificates) {
    c.periodType = k.type;
    c.comments = k.comments;
    EXPECT_EQ(Filled(certificate, [&](ReportText& t) { FillCertificate(t, "Fit", c); }), k.expected);
  }

  const std::string abroad = Template({"[DATE]", "<MEDICINES>Carrying [MEDICINES]</MEDICINES>",
                                       "<CARRIER>By [CARTITLE] [CARNAME]</CARRIER>", "[TITLE] [PATNAME]"});
  AbroadValues a;
  a.date = "d";
  a.medicines = "Arnica 30  ";
  a.carrierTitle = "Mr.";
  a.carrierName = "Corin ";
  a.patient = {"Miss", "Oona"};
  EXPECT_EQ(Filled(abroad, [&](ReportText& t) { FillAbroad(t, "Abroad", a); }),
            "d\nCarrying Arnica 30\nBy Mr. Corin\nMiss Oona");
  // A name of spaces counts as empty and removes the carrier's line, although the title is still
  // set. The medicines go by their switch, with their text unchanged.
  a.carrierName = "  ";
  a.medicinesOn = false;
  EXPECT_EQ(Filled(abroad, [&](ReportText& t) { FillAbroad(t, "Abroad", a); }), "d\nMiss Oona");

  // One template serves both letters, so the tags left in each result show what that filler does
  // not touch.
  const std::string letter = Template({"[DATE] [OTHERPHYNAME] [TITLE] [PATNAME] [AGE] [DIAGINFO]",
                                       "[PROBLEMDETAILS] [REPORTBACKDATE] [OTHERPHYNAME] [TITLE] [PATNAME]",
                                       "[SUGGINVEST] [MEDICALHIST] [INVESTREPORT]"});
  // This letter fills the physician, title and name twice, and leaves the age, history and
  // investigation report tags alone.
  ReportToPhysicianValues r{"d", "Dr. Bell", {"Mr.", "Ravi"}, "dx", "pain", "b", "x-ray"};
  EXPECT_EQ(Filled(letter, [&](ReportText& t) { FillReportToPhysician(t, "Rep", r); }),
            "d Dr. Bell Mr. Ravi [AGE] dx\npain b Dr. Bell Mr. Ravi\nx-ray [MEDICALHIST] [INVESTREPORT]");
  // This one fills them once, so the second line keeps all its tags. The empty age becomes NA.
  ReferToPhysicianValues f{"d", "Dr. Bell", {"Mr.", "Ravi"}, "", "dx", "hist", "inv"};
  EXPECT_EQ(Filled(letter, [&](ReportText& t) { FillReferToPhysician(t, "Ref", f); }),
            "d Dr. Bell Mr. Ravi NA dx\n[PROBLEMDETAILS] [REPORTBACKDATE] [OTHERPHYNAME] [TITLE] [PATNAME]\n"
            "[SUGGINVEST] hist inv");
}
