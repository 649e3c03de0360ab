// The full case record page: the header rows, then each of the fourteen sections that holds something.
#include <vector>

#include "suite/caserecord/CaseRecordFile.h"
#include "suite/caserecord/PreviewPage.h"
#include "suite/caserecord/PreviewPages.h"
#include "platform/db/DateFormat.h"

namespace suite {

namespace {

// How a section's entries stand on the page.
enum class Layout {
  Block,     // label over the text
  Rows,      // label, ":" and the text on one row
  TextOnly,  // the text alone
};

// The index is an entry's position in the completed record. The labels are the page's own and
// differ in places from CaseEntryTable's: entry 41 is "Fan/Air Condition" here and
// "Fan/AirCondition" there. A change to one table does not reach the other.
struct PageEntry {
  int index;
  const char* label;
};

struct PageSection {
  const char* name;
  Layout layout;
  std::vector<PageEntry> entries;
  // The default -1 matches no index. The entry has to be the last in the section's list, because
  // the entries are written in list order.
  int blockEntry = -1;  // in a Rows section, the entry written as a block after the rows
  bool scale = false;   // the thermal scale flags 85 to 93
};

constexpr int kFirstFlag = int(kFirstCaseFlag), kFlagCount = int(kCaseRecordEntries - kFirstCaseFlag);
// Code i belongs to record entry 85 + i, so "C5H0" is entry 85 and "C0H5" entry 93. The order must
// stay that of the flags in the file.
constexpr const char* kScaleCodes[kFlagCount] = {"C5H0", "C4H1", "C3H2", "C2H1", "CH", "C1H2", "C2H3", "C1H4", "C0H5"};

// Sections and their entries appear on the page in the order given here, which is not the file's
// order: Mind (36 to 38) comes before General (9 to 23). The number after a list is the block
// entry; Thermal spells out -1 only to reach the scale member behind it.
const std::vector<PageSection>& PageSections() {
  static const std::vector<PageSection> sections = {
      {"Complaints", Layout::Block, {{0, "Chief Complaints"}, {1, "Associated Complaints"}}},
      {"Appearance",
       Layout::Rows,
       {{2, "Height"}, {3, "Weight"}, {4, "Built"}, {5, "Hair"}, {6, "Gait"}, {7, "Skin/Nails"}, {8, "Comments"}},
       8},
      {"Mind", Layout::Block, {{36, "Emotional"}, {37, "Intellectual"}, {38, "Subconscious"}}},
      {"Mental State",
       Layout::Rows,
       {{64, "Anger"},
        {65, "Sadness"},
        {66, "Love"},
        {67, "Hate"},
        {68, "Fear"},
        {69, "Fright"},
        {70, "Anxiety Agitation"},
        {71, "Anxiety Anticipatory"},
        {72, "Anxiety Depression"},
        {73, "Guilt"},
        {74, "Conflict"}}},
      {"General",
       Layout::Rows,
       {{9, "Appetite"},
        {10, "Thirst"},
        {11, "Habits"},
        {12, "Craving"},
        {13, "Aversion"},
        {14, "Aggravation"},
        {15, "Flatulence/Intestinal"},
        {16, "Eructations"},
        {17, "Stool"},
        {18, "Urine"},
        {19, "Perspiration"},
        {20, "Sleep"},
        {21, "Dreams"},
        {22, "Sexual Functions"},
        {23, "Others"}},
       23},
      {"Systemic",
       Layout::Rows,
       {{24, "Head"},
        {25, "Face"},
        {26, "Eyes/Vision"},
        {27, "Ears/Hearing"},
        {28, "Nose"},
        {29, "Mouth/Toungue"},
        {30, "Teeth/Gums"},
        {31, "GIT"},
        {32, "Respiratory"},
        {33, "Urinary"},
        {34, "Extremities"},
        {35, "Genetalia"}}},
      {"Thermal",
       Layout::Rows,
       {{39, "Weather/Season"},
        {40, "Sun"},
        {41, "Fan/Air Condition"},
        {42, "Bath"},
        {43, "Covering"},
        {44, "Getting Wet"},
        {76, "Ice"},
        {77, "Ice Cream"},
        {78, "Cold Drinks"},
        {79, "Cold Water"},
        {80, "Cold Food"},
        {81, "WarmFood"},
        {82, "Hot Food"},
        {83, "Hot Drink"},
        {84, "Hot Water"}},
       -1,
       true},
      {"Fever", Layout::Rows, {{52, "Chill"}, {53, "Heat"}, {54, "Sweat"}, {55, "Thirst"}, {56, "Periodicity"}}},
      {"Female",
       Layout::Block,
       {{45, "Menses: Menarche/LMP/Menopause/Cycle"},
        {46, "Menses Before"},
        {47, "Menses During"},
        {48, "Menses After"},
        {49, "Leucorrhoea"},
        {50, "Pregnancy, Labour, Puerperium"},
        {51, "Others"}}},
      {"Life Space", Layout::Block, {{57, "Developmental Landmarks"}, {58, "Life Situation"}}},
      {"History", Layout::Block, {{62, "Past History"}, {63, "Family History"}}},
      {"Examination", Layout::Block, {{59, "General"}, {60, "Systemic"}}},
      {"Investigation", Layout::TextOnly, {{61, ""}}},
      {"Notes/Observations", Layout::TextOnly, {{75, ""}}},
  };
  return sections;
}

// Opens a font element that each user has to close after the value.
constexpr const char* kValueFont = "<FONT COLOR=\"MAROON\" FACE=\"Arial\" NAME=\"bodytxt\" SIZE=\"3\">";
constexpr const char* kEmptyRow = "<TR><TD COLSPAN=4><BR></TD></TR>\n";

// The label is escaped here but the value is inserted as it is, so the caller must escape plain
// text first. That lets the thermal codes bring their own subscript markup.
std::string RowHtml(const std::string& label, const std::string& valueHtml) {
  return "<TR><TD WIDTH=20% VALIGN=TOP><B>" + HtmlText(label) + "</B></TD><TD WIDTH=5% VALIGN=TOP><B>:</B></TD>" +
         "<TD WIDTH=75% COLSPAN=2>" + kValueFont + valueHtml + "</FONT></TD></TR>\n";
}

// Unlike RowHtml this takes the value as plain text and escapes it itself; passing escaped text
// would escape it twice. An empty label leaves out the caption row, which the TextOnly sections
// use.
std::string BlockHtml(const char* label, const std::string& value) {
  std::string html;
  if (*label) html += "<TR><TD COLSPAN=3><B><U>" + HtmlText(label) + "</U></B> :</TD></TR>\n";
  return html + "<TR><TD COLSPAN=3>" + kValueFont + HtmlText(value) + "<BR></FONT><BR></TD></TR>\n";
}

// "C5H0" with its digits as subscripts; a shorter code ("CH") as it is.
std::string ScaleCodeHtml(const std::string& code) {
  if (code.size() < 3) return code;
  // Takes one character at a time, so a longer code has to be letter, digit, letter, digit;
  // further characters would be lost.
  return code.substr(0, 1) + "<SUB>" + code.substr(1, 1) + "</SUB>" + code.substr(2, 1) + "<SUB>" + code.substr(3, 1) +
         "</SUB>";
}

// The index is not checked: the list must have been completed to 94 entries.
bool IsFlagSet(const std::vector<std::string>& entries, int index) { return IsCaseFlagSet(entries[index]); }

// Decides whether a section appears at all, heading included. The flags need a test of their own:
// they are not in the section's list, and an unset one holds the non-empty text "FALSE".
bool HasContent(const PageSection& section, const std::vector<std::string>& entries) {
  for (const PageEntry& e : section.entries)
    if (!entries[e.index].empty()) return true;
  if (section.scale)
    for (int i = 0; i < kFlagCount; ++i)
      if (IsFlagSet(entries, kFirstFlag + i)) return true;
  return false;
}

// Writes the heading, the filled entries in list order, then the thermal codes. In Appearance,
// entries 2 to 7 become rows and entry 8, the comments, a block below them.
std::string SectionHtml(const PageSection& section, const std::vector<std::string>& entries) {
  std::string html = std::string("<TR><TD COLSPAN=3 BGCOLOR=\"#C8C8C8\" ALIGN=CENTER><B><I>") +
                     "<FONT NAME=\"subheading\" SIZE=\"4\" FACE=\"Arial\">" + HtmlText(section.name) +
                     "</FONT></I></B></TD></TR>\n";
  bool rowsWritten = false, blockWritten = false;
  for (const PageEntry& e : section.entries) {
    const std::string& value = entries[e.index];
    // The Thermal section also leaves out a text that is exactly "FALSE"; other sections print it.
    if (value.empty() || (section.scale && value == "FALSE")) continue;
    if (section.layout == Layout::Rows && e.index != section.blockEntry) {
      html += RowHtml(e.label, HtmlText(value));
      rowsWritten = true;
    } else if (section.layout == Layout::TextOnly) {
      html += BlockHtml("", value);
    } else {
      // A spacer parts the block from the rows above it. If only the block entry is filled, no row
      // was written and none is needed.
      if (rowsWritten) html += "<TR><TD COLSPAN=3>&nbsp;</TD></TR>\n";
      html += BlockHtml(e.label, value);
      // Only a Rows section needs to remember this, for the closing row below.
      blockWritten = section.layout == Layout::Rows;
    }
  }
  // The set flags share one row, joined by commas: with 85 and 89 set the row reads "C5H0, CH",
  // digits as subscripts. With no flag set there is no row.
  if (section.scale) {
    std::string codes;
    for (int i = 0; i < kFlagCount; ++i) {
      if (!IsFlagSet(entries, kFirstFlag + i)) continue;
      if (!codes.empty()) codes += ", ";
      codes += ScaleCodeHtml(kScaleCodes[i]);
    }
    if (!codes.empty()) html += RowHtml("Thermal State", codes);
  }
  // A block brings its own line breaks at its end, but plain rows do not; the empty row keeps the
  // next heading apart from them.
  if (section.layout == Layout::Rows && !blockWritten) html += kEmptyRow;
  return html;
}

}  // namespace

// Returns the whole page as one string. A null header selects the plain title; the sections are
// the same either way.
std::string WriteFullCaseRecordHtml(const PreviewHeader* header, const std::vector<std::string>& stored) {
  // A copy, because completing changes the list. It must come before the sections are written:
  // they index up to entry 93 without a check, and the stored list may have only 76 entries.
  CaseRecord entries = stored;
  CompleteCaseRecord(entries);
  std::string html =
      "<HTML><HEAD>"
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<TITLE>Full Case Record</TITLE></HEAD>\n<BODY>\n<TABLE BORDER=0 WIDTH=100%>\n";
  if (header) {
    html +=
        "<TR><TD WIDTH=674 COLSPAN=3 BACKGROUND=\"WMarkLrg.jpg\" HEIGHT=55><FONT SIZE=\"5\">Full Case Record</FONT>"
        "</TD></TR>\n";
    // Like RowHtml, it inserts the value unescaped, so each call with free text goes through
    // HtmlText first.
    auto row = [&](const char* label, const std::string& valueHtml) {
      html += std::string("<TR><TD><FONT SIZE=\"2\">") + label + "</FONT></TD><TD><FONT SIZE=\"2\">:</FONT></TD>" +
              "<TD><FONT SIZE=\"2\">" + valueHtml + "</FONT></TD></TR>\n";
    };
    row("PHYSICIAN", HtmlText(header->physicianName));
    // The name is escaped before the bold tags are put round it; the other way round the tags
    // would show as text.
    row("PATIENT",
        "<B>" + HtmlText(PatientDisplayName(header->title, header->firstName, header->middleName, header->lastName)) +
            "</B>");
    row("Reg. No.", HtmlText(header->regNo));
    row("Visit Date", platform::db::FormatDate(header->firstVisit, "%d %b %Y"));
    html += "<TR><TD COLSPAN=3>&nbsp;</TD></TR>\n";
  } else {
    // The case viewer names physician and patient beside the page: a title row and a spacer instead.
    html +=
        "<TR><TD COLSPAN=3 ALIGN=CENTER VALIGN=MIDDLE><BR><B><U><I><FONT SIZE=\"5\">Full Case Record</FONT></I></U>"
        "</B><FONT SIZE=\"5\"></FONT></TD></TR>\n"
        "<TR><TD WIDTH=100% COLSPAN=3 ALIGN=CENTER>&nbsp;<P>&nbsp;</TD></TR>\n";
  }
  // A record with nothing filled in and no flag set gives a page with just its top part.
  for (const PageSection& section : PageSections())
    if (HasContent(section, entries)) html += SectionHtml(section, entries);
  return html + "</TABLE></BODY></HTML>\n";
}

}  // namespace suite
