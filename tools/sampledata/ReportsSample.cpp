// The report templates under "reports" (rich text with every tag and block the report sheet fills: header and
// footer with their inner blocks, tags standing two and three times, the ten prescription lines), two saved
// reports of the first sample patient ("Patdata\Reports\<RPT_ID>.rep" with their REPORTS rows) and the sample
// physician's report settings.
#include <filesystem>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/shell/CGenInfoRS.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/RtfDocument.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using platform::RtfAlign;
using platform::RtfCharFormat;
using platform::RtfColor;
using platform::RtfDocument;
using platform::RtfParagraph;

// Navy marks the physician's name and the medicine table's headings; teal marks the report titles.
// The saved reports use the same two colours.
constexpr RtfColor kNavy{0, 0, 128};
constexpr RtfColor kTeal{0, 110, 110};

// Sizes are in half points, as RTF counts them, so the default 22 is 11 point type and the
// footer's 16 is 8 point.
RtfCharFormat Plain(int halfPoints = 22) {
  RtfCharFormat f;
  f.face = "Liberation Sans";
  f.halfPoints = halfPoints;
  return f;
}
// Leaving out the colour keeps the run's colour unset, so labels and the signature take the
// reader's default text colour.
RtfCharFormat Bold(int halfPoints = 22, std::optional<RtfColor> colour = std::nullopt) {
  RtfCharFormat f = Plain(halfPoints);
  f.bold = true;
  f.colour = colour;
  return f;
}

// A call with no runs gives an empty paragraph, which Framed and Prescription use as a blank line.
RtfParagraph Line(std::vector<platform::RtfRun> runs, RtfAlign align = RtfAlign::Left) {
  RtfParagraph p;
  p.align = align;
  p.runs = std::move(runs);
  return p;
}

// Header and footer blocks every template carries, around `body`.
RtfDocument Framed(const std::vector<RtfParagraph>& body) {
  // The paragraphs go in reading order: letterhead, blank line, title, the caller's body, blank
  // line, signature, blank line, footer. The body builders therefore supply just what stands
  // between title and signature.
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  auto& p = doc.paragraphs;
  // The HEADER block opens in this paragraph and closes at the end of the consultation hours four
  // paragraphs down. Its inner blocks lie wholly inside it, so a new letterhead line has to go
  // between these two.
  p.push_back(Line({{"<HEADER>[HEADPHYNAME]", Bold(32, kNavy)}}, RtfAlign::Center));
  p.push_back(Line({{"[QUAL]", Plain(20)}}, RtfAlign::Center));
  p.push_back(Line({{"<PROFTYPE>[PROFTYPE]</PROFTYPE>", Plain(20)}}, RtfAlign::Center));
  p.push_back(Line({{"<REGNO>Reg. No. [REGNO]</REGNO>", Plain(18)}}, RtfAlign::Center));
  p.push_back(Line({{"<CONTIME>Consultation: [CONTIME]</CONTIME></HEADER>", Plain(18)}}, RtfAlign::Center));
  p.push_back(Line({}));
  // The title tag sits in a block of its own, outside HEADER, so it can be handled apart from the
  // letterhead.
  p.push_back(Line({{"<REPTITLE>[REPTITLE]</REPTITLE>", Bold(28, kTeal)}}, RtfAlign::Center));
  p.insert(p.end(), body.begin(), body.end());
  p.push_back(Line({}));
  p.push_back(Line({{"[SIGNPHYNAME]", Bold()}}, RtfAlign::Right));
  p.push_back(Line({}));
  // FOOTER opens in the first entry and closes in the last. Adding a line at either end means
  // moving the outer tag with it, or the new line falls outside the block.
  const char* footer[] = {"<FOOTER><OFFADD>Clinic: [OFFADD]</OFFADD>",
                          "<RESADD>Residence: [RESADD]</RESADD>",
                          "<OFFTEL>Clinic Tel.: [OFFTEL]</OFFTEL>",
                          "<RESTEL>Res. Tel.: [RESTEL]</RESTEL>",
                          "<FAX>Fax: [FAX]</FAX>",
                          "<MOBILE>Mobile: [MOBILE]</MOBILE>",
                          "<EMAIL>E-mail: [EMAIL]</EMAIL>",
                          "<WEB>Web: [WEB]</WEB></FOOTER>"};
  for (const char* text : footer) p.push_back(Line({{text, Plain(16)}}, RtfAlign::Center));
  return doc;
}

RtfDocument Prescription() {
  std::vector<RtfParagraph> body;
  RtfParagraph dated = Line({{"Date:\t[DATE]", Plain()}});
  // RTF measures in twips, 1440 to the inch, so the date starts one inch in.
  dated.tabs = {1440};
  body.push_back(dated);
  body.push_back(Line({{"Patient: ", Bold()}, {"[TITLE] [PATNAME]", Plain()}}));
  body.push_back(Line({}));
  RtfParagraph heads = Line({{"Medicine\tPotency\tRepeat\tDays", Bold(20, kNavy)}});
  // Three stops serve the three tabs between the four headings. The medicine lines below repeat
  // the same stops, and the columns line up only while both lists agree.
  heads.tabs = {3600, 5040, 6480};
  body.push_back(heads);
  // Each pass numbers the block and its four tags alike. For n = 3 the text is <LINE3>[REM3],
  // [POT3], [REPET3] and [DAYS3]</LINE3> with tabs between, so an unused line can be told apart
  // from the others by its number.
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    RtfParagraph line =
        Line({{"<LINE" + k + ">[REM" + k + "]\t[POT" + k + "]\t[REPET" + k + "]\t[DAYS" + k + "]</LINE" + k + ">",
               Plain()}});
    line.bullet = true;
    line.leftIndent = 360;
    // The negative first indent cancels the left indent for the first line (360 - 360 = 0). The
    // bullet stands at the margin and wrapped text hangs a quarter inch in.
    line.firstIndent = -360;
    line.tabs = {3600, 5040, 6480};
    body.push_back(line);
  }
  body.push_back(Line({}));
  body.push_back(Line({{"<DISPDATE>Dispensed on [DISPDATE]</DISPDATE>", Plain(20)}}));
  return Framed(body);
}

// The text may hold block tags and value tags together; it goes into a single run, so a tag is
// never split between two formats.
RtfParagraph Para(const std::string& text, int halfPoints = 22) { return Line({{text, Plain(halfPoints)}}); }
RtfParagraph Justified(const std::string& text) {
  RtfParagraph p = Para(text);
  p.align = RtfAlign::Justify;
  return p;
}
// The tab belongs to the plain run, so just the label is bold. The stop at 2880 twips puts the
// values of successive lines in one column, two inches in.
RtfParagraph Tabbed(const std::string& label, const std::string& value) {
  RtfParagraph p = Line({{label, Bold()}, {"\t" + value, Plain()}});
  p.tabs = {2880};
  return p;
}

RtfDocument Bill() {
  // The patient's title and name stand both in the patient line and in the closing sentence, and
  // the currency before both amounts. Filling this template means replacing each of those tags
  // more than once.
  return Framed({Para("<BILLNO>Bill No. [BILLNO]</BILLNO>"), Tabbed("Date:", "[DATE]"),
                 Tabbed("Patient:", "[TITLE] [PATNAME], [AGE] years, [SEX]"), Para(""),
                 Tabbed("Consultation:", "[CURRENCY] [CONCHARGES]"), Tabbed("Medicines:", "[CURRENCY] [MEDCHARGES]"),
                 Tabbed("Treatment:", "[STARTDATE] to [ENDDATE]"), Para(""),
                 Justified("Charges for the treatment of [TITLE] [PATNAME] for [DIAGINFO].")});
}

RtfDocument Receipt() {
  // The name tags come twice here and the currency three times, once in the sentence and once
  // before each charge.
  return Framed({Para("<RECEIPTNO>Receipt No. [RECEIPTNO]</RECEIPTNO>"), Tabbed("Date:", "[DATE]"),
                 Justified("Received from [TITLE] [PATNAME] ([AGE] years, [SEX]) the sum of [CURRENCY] [AMT]."),
                 Justified("[TITLE] [PATNAME] was treated for [DIAGINFO] from [STARTDATE] to [ENDDATE]."),
                 Tabbed("Consultation:", "[CURRENCY] [CONCHARGES]"),
                 Tabbed("Treatment:", "[CURRENCY] [TREATCHARGES]")});
}

RtfDocument Certificate(const std::string& state) {
  // One body serves two certificates, and just the words in `state` differ: "fit to resume work"
  // gives "[PATNAME] is fit to resume work from [STARTDATE]". The start date is used both for the
  // beginning of the treatment and for the state.
  return Framed({Tabbed("Date:", "[DATE]"),
                 Justified("This is to certify that [TITLE] [PATNAME] has been under my treatment for [DIAGINFO] "
                           "since [STARTDATE] for [PERIODOFTREAT] [PERIODTYPE]."),
                 Justified("[TITLE] [PATNAME] is " + state + " from [STARTDATE]."),
                 Para("<COMMENTS>Remarks: [COMMENTS]</COMMENTS>")});
}

RtfDocument Abroad() {
  // The medicines and the carrier each have a block with its wording inside, so the words can go
  // together with the value.
  return Framed({Tabbed("Date:", "[DATE]"),
                 Justified("The medicines below are prescribed for the personal use of the patient named here."),
                 Para("<MEDICINES>Medicines: [MEDICINES]</MEDICINES>"),
                 Para("<CARRIER>Carried by [CARTITLE] [CARNAME] on the patient's behalf.</CARRIER>"),
                 Tabbed("Patient:", "[TITLE] [PATNAME]")});
}

RtfDocument ReportToPhysician() {
  // The other physician is named in the greeting and again in the closing thanks, and the patient
  // twice as well, so this letter too has repeated tags.
  return Framed({Tabbed("Date:", "[DATE]"), Para("Dear [OTHERPHYNAME],"),
                 Justified("[TITLE] [PATNAME] is under my care for [DIAGINFO]."),
                 Tabbed("Problem:", "[PROBLEMDETAILS]"),
                 Justified("Kindly report back by [REPORTBACKDATE]. Thank you, [OTHERPHYNAME], for seeing [TITLE] "
                           "[PATNAME]."),
                 Tabbed("Suggested:", "[SUGGINVEST]")});
}

RtfDocument ReferToPhysician() {
  // Unlike the report letter, each tag here stands once, apart from what Framed adds around the
  // body.
  return Framed({Tabbed("Date:", "[DATE]"), Para("Dear [OTHERPHYNAME],"),
                 Justified("I refer [TITLE] [PATNAME], aged [AGE], treated for [DIAGINFO], to your care."),
                 Tabbed("History:", "[MEDICALHIST]"), Tabbed("Investigations:", "[INVESTREPORT]")});
}

// A prescription as the editor saves it once filled in.
RtfDocument FilledPrescription() {
  // This document is built without Framed and holds no tags: it stands for finished text, with the
  // values already in place.
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  doc.paragraphs.push_back(Line({{"Dr. Anselm K. Darrow", Bold(32, kNavy)}}, RtfAlign::Center));
  doc.paragraphs.push_back(Line({{"PRESCRIPTION", Bold(28, kTeal)}}, RtfAlign::Center));
  RtfParagraph dated = Line({{"Date:\t14/02/2023", Plain()}});
  dated.tabs = {1440};
  doc.paragraphs.push_back(dated);
  doc.paragraphs.push_back(Line({{"Patient: ", Bold()}, {"Mrs. Lena Fairholm", Plain()}}));
  // The tabs in these texts fall on the same three stops as the template's medicine lines: remedy,
  // potency, repeat, days.
  for (const char* text : {"Pulsatilla\t30C\tTDS\t5", "Arnica montana\t200C\tOD\t3"}) {
    RtfParagraph line = Line({{text, Plain()}});
    line.bullet = true;
    line.leftIndent = 360;
    line.firstIndent = -360;
    line.tabs = {3600, 5040, 6480};
    doc.paragraphs.push_back(line);
  }
  return doc;
}

RtfDocument FitnessCertificate() {
  // Built directly like the filled prescription, so no block or value tag is left in the saved
  // certificate.
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  doc.paragraphs.push_back(Line({{"FITNESS", Bold(28, kTeal)}}, RtfAlign::Center));
  RtfParagraph text =
      Line({{"This is to certify that Mrs. Lena Fairholm has recovered and is fit to resume her work "
             "from 01/03/2023.",
             Plain()}});
  text.align = RtfAlign::Justify;
  doc.paragraphs.push_back(text);
  doc.paragraphs.push_back(Line({{"Dr. Anselm K. Darrow", Bold()}}, RtfAlign::Right));
  return doc;
}

void WriteReports(SampleContext& ctx) {
  // The folder may already be there from an earlier step; create_directories accepts that, so this
  // step does not depend on who made it.
  std::filesystem::create_directories(ctx.root / "reports");
  // All eight documents are built before the first file is written. The fitness and sickness
  // templates come from the same function with different wording.
  const std::pair<const char*, RtfDocument> templates[] = {
      {"presc.tpl", Prescription()},
      {"bill.tpl", Bill()},
      {"receipt.tpl", Receipt()},
      {"fitness.tpl", Certificate("fit to resume work")},
      {"sickness.tpl", Certificate("advised rest")},
      {"abroad.tpl", Abroad()},
      {"reptophy.tpl", ReportToPhysician()},
      {"reftophy.tpl", ReferToPhysician()},
  };
  for (const auto& [name, doc] : templates)
    platform::AtomicWriteFile(ctx.root / "reports" / name, platform::WriteRtf(doc));

  // ExistingOnly ties this step to the patient database of step 500: the reports are added to that
  // database and none is made here.
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  // The record's date is the one printed in the filled prescription. Change both together, or the
  // row and the document disagree.
  carnelio::ReportRecord prescription{1, 0, platform::db::DateTime::Date(2023, 2, 14), "PRESCRIPTION", "first visit"};
  carnelio::SaveNewReport(db, ctx.root, prescription, platform::WriteRtf(FilledPrescription()));
  // Here the record's date is the day from which the certificate calls the patient fit, so these
  // two also have to change together.
  carnelio::ReportRecord fitness{1, 0, platform::db::DateTime::Date(2023, 3, 1), "FITNESS", "back to work"};
  carnelio::SaveNewReport(db, ctx.root, fitness, platform::WriteRtf(FitnessCertificate()));

  // The sample physician's report settings.
  carnelio::ReportSettings settings;
  // This is the number of the sample's physician, kSamplePhysicianId; it is used again below as
  // the key for saving.
  settings.iddr = 1;
  settings.prescTitle = "Prescription";
  settings.billTitle = "Patient Billing";
  settings.receiptTitle = "Receipt";
  settings.fitTitle = "Fitness Certificate";
  settings.sickTitle = "Sickness Certificate";
  settings.abroadTitle = "Abroad Certificate";
  settings.reportTitle = "Patient Report";
  settings.referTitle = "Reference";
  // One name serves both the letterhead and the signature line, which the templates fill from
  // separate tags.
  settings.signPhyName = settings.headPhyName = "Dr. Anselm K. Darrow";
  settings.headQual = "BHMS, MD (Hom.)";
  settings.headProf = "Consulting Homeopath";
  settings.headRegNo = "WM-20417";
  settings.headConTime = "10:00 AM to 6:00 PM";
  // Of the footer's eight lines the clinic address, clinic telephone and e-mail are given a value.
  // The residence, fax, mobile and web settings keep what ReportSettings starts with, so the
  // sample also has footer lines without a value set here.
  settings.footOffAdd = "Darrow Clinic, 3 Mill Lane, Harwick";
  settings.footOffTel = "0455 210 330";
  settings.footEmail = "clinic@darrow.example";
  // The key is read back from the record itself, so the two cannot drift apart.
  carnelio::CGenInfoRS(db).Save(settings, {settings.iddr});
}

// Constructing this object enters the writer in the registry before main. Step 760 puts it after
// the patient database at 500, which WriteReports opens.
SampleRegistration regReports(760, "report templates and saved reports", WriteReports);

}  // namespace
}  // namespace sampledata
