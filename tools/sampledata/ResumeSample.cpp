// The resume template "reports\phyresum.tpl" (rich text with every tag, block and start marker the resume
// fills; a block that may go takes its line break with it) and the sample physician's resume
// "Patdata\Reports\1.res": two posts with achievement lines, an education record, seminars, a full list of
// accreditations, articles and memberships; no presentations, patents, awards or interests; the references
// left out of the document.
#include <filesystem>

#include "carnelio/physicians/ResumeFile.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/RtfDocument.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using platform::RtfAlign;
using platform::RtfCharFormat;
using platform::RtfDocument;
using platform::RtfParagraph;

constexpr platform::RtfColor kNavy{0, 0, 128};
// One inch in twips; the values after "Residence:" and the other contact labels start here.
constexpr int kLabelTab = 1440;

// Colour follows from weight and size together: bold above 22 half points is navy, which takes in
// the name (36) and the list headings (24). The bold address headings at 22 stay uncoloured.
RtfCharFormat Format(bool bold, int halfPoints = 22) {
  RtfCharFormat f;
  f.face = "Liberation Sans";
  f.bold = bold;
  f.halfPoints = halfPoints;
  if (bold && halfPoints > 22) f.colour = kNavy;
  return f;
}

RtfParagraph Para(const std::string& text, bool bold = false, int halfPoints = 22) {
  RtfParagraph p;
  p.runs = {{text, Format(bold, halfPoints)}};
  // The label tab is set on every paragraph, though just the contact lines contain a tab
  // character.
  p.tabs = {kLabelTab};
  return p;
}

// A heading followed by up to six address lines, each line's block holding its line break.
void Address(std::vector<RtfParagraph>& p, const std::string& name, const std::string& heading,
             const std::string& before = "") {
  // `before` carries the closing tags of the preceding part. Placed here, at the head of the next
  // paragraph, they leave the preceding line break inside the block that ends.
  p.push_back(Para(before + "<" + name + ">" + heading, true));
  for (int line = 1; line <= 6; ++line) {
    const std::string n = std::to_string(line);
    // Each line closes the one before it. For CADD the paragraphs read <CADD1>[CADD1], then
    // </CADD1><CADD2>[CADD2], and so on, so dropping CADD2 removes its text and its line break and
    // leaves no gap.
    const std::string close = line > 1 ? "</" + name + std::to_string(line - 1) + ">" : "";
    p.push_back(Para(close + "<" + name + n + ">[" + name + n + "]"));
  }
  // The sixth line has no follower to close it, so this paragraph does. The outer block stays
  // open; the caller closes it through the next part's text.
  p.push_back(Para("</" + name + "6>"));
}

// A list's heading and its start marker; the next part's text follows its closing tag.
void List(std::vector<RtfParagraph>& p, const std::string& name, const std::string& heading,
          const std::string& before) {
  // The closing tag of this list is not written here. The caller hands it to the next call as
  // `before`, so the list's last line break falls inside its block.
  p.push_back(Para(before + "<" + name + ">" + heading, true, 24));
  // The start marker has a paragraph to itself, apart from the heading's format.
  p.push_back(Para("<" + name + "START>"));
}

RtfDocument ResumeTemplate() {
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  std::vector<RtfParagraph>& p = doc.paragraphs;
  RtfParagraph name = Para("[PHYNAME]", true, 36);
  name.align = RtfAlign::Center;
  p.push_back(name);
  RtfParagraph qualification = Para("<QUAL>[QUAL]</QUAL>");
  qualification.align = RtfAlign::Center;
  p.push_back(qualification);
  p.push_back(Para(""));
  Address(p, "CADD", "Clinic");
  // RHADD encloses both the residence and the hospital address. It opens here, after the clinic
  // block closes, and ends once HADD has closed, so the two blocks nest properly.
  Address(p, "RADD", "Residence", "</CADD><RHADD>");
  Address(p, "HADD", "Hospital", "</RADD>");
  // TEL holds the two telephone lines under one heading. It closes after CTEL, at the start of the
  // mobile line.
  p.push_back(Para("</HADD></RHADD><TEL>Telephone", true));
  p.push_back(Para("<RTEL>Residence:\t[RTEL]"));
  p.push_back(Para("</RTEL><CTEL>Clinic:\t[CTEL]"));
  p.push_back(Para("</CTEL></TEL><MOBILE>Mobile:\t[MOBILE]"));
  p.push_back(Para("</MOBILE><PAGER>Pager:\t[PAGER]"));
  p.push_back(Para("</PAGER><FAX>Fax:\t[FAX]"));
  p.push_back(Para("</FAX><WEBMAIL>E-mail:\t[WEBMAIL]"));
  p.push_back(Para("</WEBMAIL>"));
  // The order of this table is the order of the parts in the document. A new entry needs nothing
  // else in this function, since the loop derives its tags from the name.
  const struct {
    const char* name;
    const char* heading;
  } lists[] = {{"PE", "PROFESSIONAL EXPERIENCE"},
               {"APE", "ADDITIONAL PROFESSIONAL EXPERIENCE"},
               {"EDU", "EDUCATION"},
               {"SEMCONF", "SEMINARS AND CONFERENCES"},
               {"ACCRED", "ACCREDITATIONS"},
               {"ART", "ARTICLES"},
               {"PRESENT", "PRESENTATIONS"},
               {"PATENT", "PATENTS AND PUBLICATIONS"},
               {"COMMU", "COMMUNITY ACTIVITIES"},
               {"PROFMEM", "PROFESSIONAL MEMBERSHIPS"},
               {"AWARD", "AWARDS RECEIVED"},
               {"INTEREST", "INTERESTS"},
               {"REFER", "REFERENCES"}};
  // Empty for the first list, as the contact part has closed its own blocks. From then on it holds
  // the previous closing tag: the second heading becomes </PE><APE>ADDITIONAL PROFESSIONAL
  // EXPERIENCE.
  std::string before;
  for (const auto& list : lists) {
    List(p, list.name, list.heading, before);
    before = "</" + std::string(list.name) + ">";
  }
  // The last list has no successor, so its closing tag gets a paragraph of its own; without it
  // REFER would stay open.
  p.push_back(Para(before));
  return doc;
}

// Taking the record by value gives Fwd a named object even when the caller passes a temporary. The
// type is deduced from both arguments, so a plain literal has to be wrapped in std::string.
template <class Record>
void Add(carnelio::RecordList<Record>& list, Record record) {
  list.Fwd(record);
}

carnelio::ExperienceRecord Post(const char* duration, const char* organisation, const char* place, const char* title,
                                std::initializer_list<const char*> lines) {
  carnelio::ExperienceRecord r;
  r.Duration = duration;
  r.Organisation = organisation;
  r.Place = place;
  r.Title = title;
  // An empty list leaves the post without achievements, as for the visiting post below.
  for (const char* line : lines) {
    std::string text = line;
    r.Achievements.Fwd(text);
  }
  return r;
}

std::vector<std::string> SampleResume() {
  carnelio::ResumePage1Data p1;
  p1.name = "Anselm K. Darrow";
  // The strings stand in the order of the page's fields, and there must be at least
  // kResumeFieldCount of them, because the loop below reads that many. An empty string keeps the
  // place of a field without a value; dropping it would shift the later ones.
  const char* fields[] = {"12 Linden Walk\r\nHarwick HW4 2LP\r\nWestmark",
                          "Darrow Clinic\r\n3 Mill Lane\r\nHarwick",
                          "",
                          "0455 118 204",
                          "0455 210 330",
                          "07700 900 417",
                          "",
                          "",
                          "clinic@darrow.example",
                          "BHMS, MD (Hom.)"};
  // The flag is true for every field, the empty ones included, so a field with no text is still a
  // marked one.
  for (std::size_t f = 0; f < carnelio::kResumeFieldCount; ++f) p1.fields[f] = {true, fields[f]};

  carnelio::ResumePage2Data p2;
  auto& posts = p2.experience[carnelio::kProfessional].part;
  Add(posts, Post("1998-2009", "Harwick Homoeo Hosp", "Harwick", "Resident Physician",
                  {"Ran the outpatient clinic", "Trained six house physicians"}));
  Add(posts, Post("2009-", "Darrow Clinic", "Harwick", "Consulting Homoeopath", {"Founded the clinic"}));
  Add(p2.experience[carnelio::kAdditional].part,
      Post("2012-2016", "Saltby Free Clinic", "Saltby", "Visiting Physician", {}));
  Add(p2.experience[carnelio::kEducation].part,
      Post("1991-1997", "Westmark College", "Oxley", "BHMS", {"First class with distinction"}));
  Add(p2.seminars.part, carnelio::SeminarRecord{"Chronic disease in practice", "14/05/2015", "Oxley"});
  Add(p2.seminars.part, carnelio::SeminarRecord{"Case taking in children", "02/10/2019", "Harwick"});

  carnelio::ResumePage3Data p3;
  // Filling up to kResumeListLimit gives one list at exactly its limit, whatever that constant is.
  for (int i = 1; i <= carnelio::kResumeListLimit; ++i)
    Add(p3.accreditations.part, "Certificate course, module " + std::to_string(i));
  Add(p3.articles.part, carnelio::ArticleRecord{"Remedies of the cold season", "11/2016", "Westmark Homoeo J"});

  carnelio::ResumePage4Data p4;
  // The five lists follow the last five headings of the template: 0 community, 1 memberships, 2
  // awards, 3 interests, 4 references. Lists 2 and 3 stay empty.
  Add(p4.lists[0].part, std::string("Free clinic at the Saltby market"));
  Add(p4.lists[1].part, std::string("Westmark Homoeopathic Society"));
  Add(p4.lists[1].part, std::string("Harwick Medical Circle"));
  Add(p4.lists[4].part, std::string("Dr. Pia Lindqvist, Oxley"));
  // The reference itself is kept in the data; just its include flag is turned off.
  p4.lists[4].include = false;

  // All four pages are stored into this one vector, in page order; the calls should keep that
  // order.
  std::vector<std::string> entries;
  carnelio::StorePage1(p1, entries);
  carnelio::StorePage2(p2, entries);
  carnelio::StorePage3(p3, entries);
  carnelio::StorePage4(p4, entries);
  return entries;
}

void WriteResume(SampleContext& ctx) {
  std::filesystem::create_directories(ctx.root / "reports");
  platform::AtomicWriteFile(ctx.root / "reports" / "phyresum.tpl", platform::WriteRtf(ResumeTemplate()));
  // The file is named by the physician's number, 1, as text.
  carnelio::WriteResumeFile(carnelio::ResumePath(ctx.root, "1"), SampleResume());
}

SampleRegistration regResume(770, "the physician's resume and its template", WriteResume);

}  // namespace
}  // namespace sampledata
