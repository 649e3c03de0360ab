/*
 * Builds the HTML pages for a remedy's keynotes, properties, relations and picture by joining
 * fixed table fragments with text. Source text is cut at its markers: "$" before the title and "#"
 * before each heading in keynotes, line ends in relations. Text for the table cells passes through
 * Tagged, and comma spacing is applied after it. PageLayout::DrugInfo selects a second form of the
 * property and relation pages, with spacer rows between the entries.
 */
#include "suite/materiamedica/KeynotePages.h"

#include <algorithm>
#include <vector>

#include "suite/materiamedica/TopicHtmlPage.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::string_view kHead =
    "<html><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<title>Keynotes</title></head><body>";
constexpr std::string_view kTable = "<table border=\"0\" width=\"100%\">";
constexpr std::string_view kGreyTitle = "<tr><td width=\"100%\" colspan=\"3\" height=\"50\" bgcolor=\"#C5C5C5\">";
constexpr std::string_view kWhiteTitle = "<tr><td width=\"100%\" colspan=\"3\" height=\"50\" bgcolor=\"white\">";
constexpr std::string_view kTitleFont = "<p align=\"center\"><b><font face=\"Times New Roman\" size=\"4\">";
constexpr std::string_view kTitleEnd = "</font></b></td></tr>";
constexpr std::string_view kIntro = "<tr><td width=\"100%\" colspan=\"3\"><p><font color=\"#800040\" size=\"2\">";
constexpr std::string_view kIntroEnd = "</font></p><b><p></td></b></tr>";
// A row is spread over several pieces: kLabel opens it, kColon and kValue add cells, and kValueEnd
// closes it, so they have to be written in this order.
constexpr std::string_view kLabel =
    "<tr><td width=\"25%\" valign=\"top\" align=\"left\"><b><font color=\"#000080\" size=\"2\">";
constexpr std::string_view kLabelEnd = "</font></b></td>";
constexpr std::string_view kColon =
    "<td width=\"2%\" valign=\"top\" align=\"left\"><b><font color=\"#000080\" size=\"2\">:</font></b></td>";
constexpr std::string_view kValue = "<td width=\"73%\"><font color=\"#800040\" size=\"2\">";
constexpr std::string_view kValueEnd = "</font></td></tr>";
constexpr std::string_view kPageEnd = "</table></body></html>";
constexpr std::string_view kSpacer = "<tr><td width=\"100%\" colspan=\"3\"><br></td></tr>";
constexpr std::string_view kPlainTitle = "<tr><td width=\"100%\" colspan=\"3\" height=\"50\">";
constexpr std::string_view kPictureRow = "<tr><td align = center width=\"100%\" colspan=\"3\"><img src = ";
constexpr std::string_view kPictureEnd = "></td></tr>";
constexpr std::size_t kShortText = 10;

// Escaped, with each line feed written as the line-break tag.
std::string Tagged(std::string_view raw) {
  std::string out;
  // Escaping comes first; done afterwards, it would turn the inserted tags into visible text.
  for (char c : platform::EscapeHtml(raw)) out += c == '\n' ? std::string("<BR>") : std::string(1, c);
  return out;
}
// The length of the text with its line feeds as tags, as the short-text rule counts it.
std::size_t TaggedLength(std::string_view raw) {
  // Each line feed grows from 1 character to the 4 of the tag, hence 3 more: "ab\ncd\n" counts as
  // 6 + 6 = 12. Growth by escaping is not counted.
  return raw.size() + 3 * std::size_t(std::count(raw.begin(), raw.end(), '\n'));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text; from the same place, "," replaced by ", " would
  // be found again without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string LabelledRow(std::string_view label, const std::string& valueHtml) {
  return std::string(kLabel) + std::string(label) + std::string(kLabelEnd) + std::string(kColon) + std::string(kValue) +
         valueHtml + std::string(kValueEnd);
}

// Up to and with the line feed at or after `from`; to the end when there is none.
std::size_t LineEnd(std::string_view s, std::size_t from) {
  std::size_t lf = s.find('\n', from);
  return lf == std::string_view::npos ? s.size() : lf + 1;
}

std::string Head(std::string_view title) {
  return "<html><head>"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<title>" +
         std::string(title) + "</title></head><body>" + std::string(kTable);
}

std::string WithoutColons(std::string_view s) {
  // The page sets the colon in a cell of its own, so one left in the heading would show twice.
  std::string out(s);
  out.erase(std::remove(out.begin(), out.end(), ':'), out.end());
  return out;
}

}  // namespace

std::string BuildKeynotePage(std::string_view s) {
  std::size_t dollar = s.find('$');
  // Text before the first "$" is ignored; without one the title starts at the beginning.
  std::size_t titleStart = dollar == std::string_view::npos ? 0 : dollar + 1;
  std::size_t after = LineEnd(s, titleStart);  // just past the title's line feed
  std::string page = std::string(kHead) + std::string(kTable) + std::string(kGreyTitle) + std::string(kTitleFont) +
                     Tagged(s.substr(titleStart, after - titleStart)) + std::string(kTitleEnd);
  bool first = true;
  // Each turn ends the text before a "#" and opens a row for its heading. In "$Aconite\nIntro text
  // here\n#Mind:\nFear of death\n" the title ends at 9 and "#" stands at 25; the piece between
  // counts 19, above 10, and becomes the intro. The heading becomes "Mind<BR>", and "Fear of
  // death" is left for the last value.
  for (std::size_t hash = s.find('#', after); hash != std::string_view::npos; hash = s.find('#', after)) {
    std::string_view piece = s.substr(after, hash - after);
    // The piece before the first "#" has no heading and spans the three columns; later ones fill
    // the value cell of the row opened in the turn before. Pieces counting 10 or fewer are left
    // out.
    if (TaggedLength(piece) > kShortText)
      page += first ? std::string(kIntro) + Tagged(piece) + std::string(kIntroEnd)
                    : std::string(kValue) + Tagged(piece) + std::string(kValueEnd);
    first = false;
    after = LineEnd(s, hash + 1);
    page += std::string(kLabel) + Tagged(WithoutColons(s.substr(hash + 1, after - hash - 1))) + std::string(kLabelEnd) +
            std::string(kColon);
  }
  // No "#" follows the last value, so it is written after the loop, whatever its length.
  return page + std::string(kValue) + Tagged(s.substr(std::min(after, s.size()))) + std::string(kValueEnd) +
         std::string(kPageEnd);
}

std::string KingdomPicture(std::string_view kingdom, KingdomPictureSet pictures) {
  // The two sets differ in their file names except for "general"; an unknown kingdom gives an
  // empty name.
  const bool library = pictures == KingdomPictureSet::Library;
  if (platform::EqualsNoCase(kingdom, "plant")) return library ? "plantrem.dat" : "plrem.dat";
  if (platform::EqualsNoCase(kingdom, "animal")) return library ? "animalrem.dat" : "anlrem.dat";
  if (platform::EqualsNoCase(kingdom, "mineral")) return library ? "mineralRem.dat" : "minRem.dat";
  if (platform::EqualsNoCase(kingdom, "general")) return "general.dat";
  return {};
}

namespace {

// Every row shown, each followed by a spacer row; minerals show their elements and group, the others their types.
std::string DrugInfoPropertyPage(const DrugPropertyFields& p) {
  const std::string& kingdom = p[2];
  std::string page = Head("Drug Properties") +
                     "<tr><td align=\"center\" width=\"100%\" colspan=\"3\"><img src=" + KingdomPicture(kingdom) +
                     "></td></tr>" + std::string(kPlainTitle) + std::string(kTitleFont) + Tagged(p[0] + " : " + p[1]) +
                     std::string(kTitleEnd);
  // Matched in exact letter case. Fields 6 and 7 belong to minerals; for another kingdom fields 4
  // and 5 are shown.
  const bool mineral = kingdom == "Mineral";
  const std::pair<const char*, const std::string*> rows[] = {
      {"Kingdom", &p[2]},
      {"Basic Properties", &p[3]},
      {mineral ? "Elements" : "Class Type", mineral ? &p[6] : &p[4]},
      {mineral ? "Common Group" : "Specific Type", mineral ? &p[7] : &p[5]}};
  for (const auto& [label, value] : rows) page += LabelledRow(label, Tagged(*value)) + std::string(kSpacer);
  return page + std::string(kPageEnd);
}

}  // namespace

std::string BuildPropertyPage(const DrugPropertyFields& p, KingdomPictureSet pictures, PageLayout layout) {
  if (layout == PageLayout::DrugInfo) return DrugInfoPropertyPage(p);
  const std::string& kingdom = p[2];
  std::string page = std::string(kHead) + std::string(kTable) + std::string(kPictureRow) +
                     KingdomPicture(kingdom, pictures) + std::string(kPictureEnd) + std::string(kWhiteTitle) +
                     std::string(kTitleFont) + Tagged(p[0] + " : " + p[1]) + std::string(kTitleEnd);
  auto row = [&](std::string_view label, const std::string& value, bool always = false) {
    // A "$" in a field keeps its row off the page; the kingdom row is shown even then.
    if (!always && value.find('$') != std::string::npos) return;
    page += LabelledRow(label, ReplaceAll(Tagged(value), ",", ", ") + "<p>");
  };
  row("Kingdom", kingdom, true);
  row("Basic Properties", p[3]);
  if (kingdom == "Plant" || kingdom == "Animal") {
    row("Class Type", p[4]);
    row("Specific Type", p[5]);
  }
  if (kingdom == "Mineral") {
    row("Elements", p[6]);
    row("Common Group", p[7]);
  }
  return page;
}

RelationPage BuildRelationPage(std::string_view text, const std::function<std::string(const std::string&)>& fullNameOf,
                               PageLayout layout) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
    // The first two characters of each line are skipped, and start then steps over CR and LF: in
    // "1:Acon\r\n2:Bell\r\n" the first CR is at 6 and gives "Acon", start becomes 8 and the next
    // line gives "Bell". The test against start + 2 keeps the length from wrapping below zero on
    // shorter lines. Text after the last CR is not read.
    std::string_view line = cr > start + 2 ? text.substr(start + 2, cr - start - 2) : std::string_view();
    if (std::size_t lf = line.find('\n'); lf != std::string_view::npos) line = line.substr(0, lf + 1);
    entries.emplace_back(line.substr(0, std::min<std::size_t>(line.size(), 1999)));
    start = cr + 2;
    if (start >= text.size()) break;
  }
  const std::size_t lines = entries.size();
  // Entries 0 to 4 are read below without a test, so a short text is filled up with empty ones;
  // the count taken before tells how many were really read.
  entries.resize(std::max<std::size_t>(entries.size(), 5));

  // The order matters: "  Acon.," loses its leading blanks, then the comma, and only then does the
  // full stop stand at the end, where it can be taken off.
  std::string name = entries[0];
  name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
  if (!name.empty() && name.back() == ',') name.pop_back();
  std::size_t last = name.find_last_not_of(" \t\r\n");
  name.erase(last == std::string::npos ? 0 : last + 1);
  while (!name.empty() && name.back() == '.') name.pop_back();

  // Without a lookup function the full name stays empty.
  std::string fullName = fullNameOf ? fullNameOf(name) : std::string();
  RelationPage result;
  result.remedy = name;
  const char* labels[] = {"Complements", "Follow Well", "Inimical", "Antidoting"};
  if (layout == PageLayout::DrugInfo) {
    result.html = Head("Drug Relation") + std::string(kGreyTitle) + std::string(kTitleFont) +
                  Tagged(platform::Trim(entries[0])) + " : " + Tagged(fullName) + std::string(kTitleEnd) +
                  std::string(kSpacer);
    // Rows stop at the last line read: three lines give "Complements" and "Follow Well" only.
    for (std::size_t i = 0; i < 4 && i + 1 < lines; ++i)
      result.html += LabelledRow(labels[i], ReplaceAll(Tagged(entries[i + 1]), ",", ", ")) + std::string(kSpacer);
    result.html += std::string(kPageEnd);
    return result;
  }
  result.html = std::string(kHead) + std::string(kTable) + std::string(kGreyTitle) + std::string(kTitleFont) +
                Tagged(entries[0].substr(0, std::min<std::size_t>(entries[0].size(), 14))) + " : " + Tagged(fullName) +
                std::string(kTitleEnd);
  // All four rows are written in this layout, with an empty value where the text had no line.
  for (std::size_t i = 0; i < 4; ++i)
    result.html += LabelledRow(labels[i], ReplaceAll(Tagged(entries[i + 1]), ",", " , ") + "<p>");
  return result;
}

std::string RemedyPictureFile(std::string_view remedy) {
  // "con" is a reserved device name on Windows and cannot serve as a file name, so that picture is
  // called "conium". BuildPicturePage writes the src attribute without quotes, where a blank would
  // end the value, so the name has to be encoded.
  return "Remedy\\" + PercentEncode(platform::EqualsNoCase(remedy, "con") ? std::string_view("conium") : remedy) +
         ".jpg";
}

std::string BuildPicturePage(std::string_view remedy) {
  return "<html><head>"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<title>Keynotes</title></head><body leftmargin=0 topmargin=0 rightmargin=0 marginwidth=0 "
         "marginheight=0 cellpadding=0 cellspacing=0> <table border=\"0\" width=\"100%\" leftmargin=0 topmargin=0 "
         "rightmargin=0 marginwidth=0 marginheight=0 cellpadding=0 cellspacing=0><tr><td align = center "
         "width=\"100%\" ><img src = " +
         RemedyPictureFile(remedy) + std::string(kPictureEnd) + "</table></html>";
}

}  // namespace suite
