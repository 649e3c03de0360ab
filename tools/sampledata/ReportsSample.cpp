// The report templates under "reports" (rich text with the tags the report sheet fills) and two saved reports of
// the first sample patient ("Patdata\Reports\<RPT_ID>.rep" with their REPORTS rows).
#include <filesystem>

#include "carnelio/physicians/ReportFiles.h"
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

constexpr RtfColor kNavy{0, 0, 128};
constexpr RtfColor kTeal{0, 110, 110};

RtfCharFormat Plain(int halfPoints = 22) {
  RtfCharFormat f;
  f.face = "Liberation Sans";
  f.halfPoints = halfPoints;
  return f;
}
RtfCharFormat Bold(int halfPoints = 22, std::optional<RtfColor> colour = std::nullopt) {
  RtfCharFormat f = Plain(halfPoints);
  f.bold = true;
  f.colour = colour;
  return f;
}

RtfParagraph Line(std::vector<platform::RtfRun> runs, RtfAlign align = RtfAlign::Left) {
  RtfParagraph p;
  p.align = align;
  p.runs = std::move(runs);
  return p;
}

// Header and footer blocks every template carries, around `body`.
RtfDocument Framed(const std::vector<RtfParagraph>& body) {
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  auto& p = doc.paragraphs;
  p.push_back(Line({{"<HEADER>[HEADPHYNAME]", Bold(32, kNavy)}}, RtfAlign::Center));
  p.push_back(Line({{"[QUAL]", Plain(20)}}, RtfAlign::Center));
  p.push_back(Line({{"<PROFTYPE>[PROFTYPE]</PROFTYPE>", Plain(20)}}, RtfAlign::Center));
  p.push_back(Line({{"<REGNO>Reg. No. [REGNO]</REGNO>", Plain(18)}}, RtfAlign::Center));
  p.push_back(Line({{"<CONTIME>Consultation: [CONTIME]</CONTIME></HEADER>", Plain(18)}}, RtfAlign::Center));
  p.push_back(Line({}));
  p.push_back(Line({{"<REPTITLE>[REPTITLE]</REPTITLE>", Bold(28, kTeal)}}, RtfAlign::Center));
  p.insert(p.end(), body.begin(), body.end());
  p.push_back(Line({}));
  p.push_back(Line({{"[SIGNPHYNAME]", Bold()}}, RtfAlign::Right));
  p.push_back(Line({}));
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
  dated.tabs = {1440};
  body.push_back(dated);
  body.push_back(Line({{"Patient: ", Bold()}, {"[TITLE] [PATNAME]", Plain()}}));
  body.push_back(Line({}));
  RtfParagraph heads = Line({{"Medicine\tPotency\tRepeat\tDays", Bold(20, kNavy)}});
  heads.tabs = {3600, 5040, 6480};
  body.push_back(heads);
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    RtfParagraph line =
        Line({{"<LINE" + k + ">[REM" + k + "]\t[POT" + k + "]\t[REPET" + k + "]\t[DAYS" + k + "]</LINE" + k + ">",
               Plain()}});
    line.bullet = true;
    line.leftIndent = 360;
    line.firstIndent = -360;
    line.tabs = {3600, 5040, 6480};
    body.push_back(line);
  }
  body.push_back(Line({}));
  body.push_back(Line({{"<DISPDATE>Dispensed on [DISPDATE]</DISPDATE>", Plain(20)}}));
  return Framed(body);
}

// A prescription as the editor saves it once filled in.
RtfDocument FilledPrescription() {
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  doc.paragraphs.push_back(Line({{"Dr. Anselm K. Darrow", Bold(32, kNavy)}}, RtfAlign::Center));
  doc.paragraphs.push_back(Line({{"PRESCRIPTION", Bold(28, kTeal)}}, RtfAlign::Center));
  RtfParagraph dated = Line({{"Date:\t14/02/2023", Plain()}});
  dated.tabs = {1440};
  doc.paragraphs.push_back(dated);
  doc.paragraphs.push_back(Line({{"Patient: ", Bold()}, {"Mrs. Lena Fairholm", Plain()}}));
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
  std::filesystem::create_directories(ctx.root / "reports");
  platform::AtomicWriteFile(ctx.root / "reports" / "presc.tpl", platform::WriteRtf(Prescription()));

  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  carnelio::ReportRecord prescription{1, 0, platform::db::DateTime::Date(2023, 2, 14), "PRESCRIPTION", "first visit"};
  carnelio::SaveNewReport(db, ctx.root, prescription, platform::WriteRtf(FilledPrescription()));
  carnelio::ReportRecord fitness{1, 0, platform::db::DateTime::Date(2023, 3, 1), "FITNESS", "back to work"};
  carnelio::SaveNewReport(db, ctx.root, fitness, platform::WriteRtf(FitnessCertificate()));
}

SampleRegistration regReports(760, "report templates and saved reports", WriteReports);

}  // namespace
}  // namespace sampledata
