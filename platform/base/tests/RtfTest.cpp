#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/base/RtfDocument.h"
#include "platform/base/TempDir.h"

using namespace platform;

namespace {

constexpr std::string_view kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n";

RtfDocument Read(std::string_view body) { return ReadRtf(std::string(kHead) + std::string(body) + "}"); }

// A character format on `face`, changed by `change`.
template <class Change>
RtfCharFormat Format(const char* face, Change change) {
  RtfCharFormat f;
  f.face = face;
  change(f);
  return f;
}
RtfCharFormat Format(const char* face) {
  return Format(face, [](RtfCharFormat&) {});
}

std::string Text(const RtfParagraph& p) {
  std::string text;
  for (const RtfRun& run : p.runs) text += run.text;
  return text;
}

}  // namespace

TEST(Rtf, CharacterFormatsOfHandWrittenRuns) {
  const RtfDocument doc = Read(
      "\\pard\\plain\\f0\\fs20 plain {\\b bold} \\cf1 red\\cf0  \\i\\ul both\\i0\\ulnone  "
      "\\f1\\fs28\\strike struck\\plain  reset\\par");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  const auto& runs = doc.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 9u);
  EXPECT_EQ(runs[0].text, "plain ");
  EXPECT_EQ(runs[0].format.face, "Arial");
  EXPECT_EQ(runs[0].format.halfPoints, 20);
  EXPECT_EQ(runs[1].text, "bold");
  EXPECT_TRUE(runs[1].format.bold);
  EXPECT_FALSE(runs[2].format.bold);  // the group ended
  EXPECT_EQ(runs[3].text, "red");
  EXPECT_EQ(runs[3].format.colour, (RtfColor{255, 0, 0}));
  EXPECT_FALSE(runs[4].format.colour);
  EXPECT_EQ(runs[5].text, "both");
  EXPECT_TRUE(runs[5].format.italic && runs[5].format.underline);
  EXPECT_EQ(runs[7].text, "struck");
  EXPECT_TRUE(runs[7].format.strike);
  EXPECT_EQ(runs[7].format.face, "Times New Roman");
  EXPECT_EQ(runs[7].format.halfPoints, 28);
  EXPECT_EQ(runs[8].text, " reset");
  EXPECT_EQ(runs[8].format, Format("Arial"));
}

TEST(Rtf, CharactersFromHexUnicodeAndSymbols) {
  const struct {
    const char* body;
    const char* text;
  } cases[] = {
      {"caf\\'e9\\par", "caf\xC3\xA9"},
      {"\\'80 \\'93q\\'94\\par", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
      {"\\u1076?x\\par", "\xD0\xB4x"},                     // the stand-in "?" is dropped
      {"\\uc2\\u-3913\\'3f\\'3fy\\par", "\xEF\x82\xB7y"},  // negative, two stand-ins
      {"\\u55357?\\u56832?\\par", "\xF0\x9F\x98\x80"},     // a surrogate pair
      {"a\\tab b\\line c\\~d\\par",
       "a\tb\nc\xC2\xA0"
       "d"},
      {"\\{x\\}\\\\\\par", "{x}\\"},
      {"one\r\ntwo\\par", "onetwo"},
  };
  for (const auto& c : cases) {
    const RtfDocument doc = Read(c.body);
    ASSERT_EQ(doc.paragraphs.size(), 1u) << c.body;
    EXPECT_EQ(Text(doc.paragraphs[0]), c.text) << c.body;
  }
}

TEST(Rtf, ParagraphFormatsBulletsAndTabs) {
  const RtfDocument doc = Read(
      "\\pard\\qc centred\\par"
      "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360 first\\par"
      "{\\listtext\\f1\\'b7\\tab}\\ls1 second\\par"
      "\\pard\\tx1440\\tx2880\\qr name\\tab value\\par"
      "\\pard\\qj last");
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  EXPECT_EQ(doc.paragraphs[0].align, RtfAlign::Center);
  EXPECT_EQ(Text(doc.paragraphs[1]), "first");
  EXPECT_TRUE(doc.paragraphs[1].bullet);
  EXPECT_EQ(doc.paragraphs[1].firstIndent, -360);
  EXPECT_EQ(doc.paragraphs[1].leftIndent, 360);
  EXPECT_EQ(Text(doc.paragraphs[2]), "second");  // the list text is not part of the paragraph
  EXPECT_TRUE(doc.paragraphs[2].bullet);
  EXPECT_EQ(doc.paragraphs[3].tabs, (std::vector<int>{1440, 2880}));
  EXPECT_EQ(doc.paragraphs[3].align, RtfAlign::Right);
  EXPECT_FALSE(doc.paragraphs[3].bullet);
  EXPECT_EQ(Text(doc.paragraphs[3]), "name\tvalue");
  EXPECT_EQ(doc.paragraphs[4].align, RtfAlign::Justify);  // a last paragraph without "\par" is kept
}

// Footnotes, endnotes and pictures of the text are left out and named; a picture the file leaves out anyway
// (in a header, as a list's bullet) is not, though the header is.
TEST(Rtf, FootnotesEndnotesAndPicturesLeftOutAreNamed) {
  const struct {
    const char* body;
    RtfLeftOut leftOut;
  } cases[] = {
      {"a{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} note}b\\par", {.footnotes = true}},
      {"a{\\footnote\\ftnalt\\pard end}b{\\footnote foot}\\par", {.footnotes = true, .endnotes = true}},
      {"a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b\\par", {.pictures = true}},
      {"a{\\field{\\*\\fldinst INCLUDEPICTURE x}{\\fldrslt{\\pict\\jpegblip 00}}}b\\par", {.pictures = true}},
      {"{\\header {\\pict 00} head}{\\*\\listtable{\\list{\\listlevel{\\*\\listpicture{\\pict 00}}}\\listid1}}ab\\par",
       {.headers = true}},
  };
  for (const auto& c : cases) {
    const RtfDocument doc = Read(c.body);
    EXPECT_EQ(doc.leftOut, c.leftOut) << c.body;
    ASSERT_EQ(doc.paragraphs.size(), 1u) << c.body;
    EXPECT_EQ(Text(doc.paragraphs[0]), "ab") << c.body;
  }
}

TEST(Rtf, DestinationsPicturesAndObjectsAreSkipped) {
  const RtfDocument doc = Read(
      "{\\info{\\title Secret}}{\\*\\generator Any;}{\\*\\unknowndest {\\b hidden} text}"
      "a{\\pict\\wmetafile8 0a0b0c}b{\\object{\\*\\objdata 01}{\\result}}c"
      "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}\\par");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(Text(doc.paragraphs[0]), "abcshown");
}

TEST(Rtf, WriteThenReadKeepsEveryFormat) {
  RtfDocument doc;
  doc.defaultFace = "Arial";
  RtfParagraph title;
  title.align = RtfAlign::Center;
  title.runs = {{"Prescription", Format("Arial", [](RtfCharFormat& f) {
                   f.bold = true;
                   f.halfPoints = 32;
                   f.colour = RtfColor{0, 0, 128};
                 })}};
  RtfParagraph body;
  body.align = RtfAlign::Justify;
  body.tabs = {720, 4320};
  body.runs = {{"Caf\xC3\xA9 {x} \\ \xE2\x82\xAC \xD0\xB4 \xF0\x9F\x98\x80\t", Format("Arial")},
               {"italic", Format("Times New Roman",
                                 [](RtfCharFormat& f) {
                                   f.italic = true;
                                   f.halfPoints = 21;
                                 })},
               {"under\nline", Format("Arial", [](RtfCharFormat& f) { f.underline = true; })},
               {"struck", Format("Arial", [](RtfCharFormat& f) {
                  f.strike = true;
                  f.colour = RtfColor{255, 0, 0};
                })}};
  RtfParagraph bullet;
  bullet.bullet = true;
  bullet.leftIndent = 360;
  bullet.firstIndent = -360;
  bullet.align = RtfAlign::Right;
  bullet.runs = {{"Rest", Format("Arial")}};
  bullet.listId = 1;  // the file's first list
  RtfParagraph empty;
  doc.paragraphs = {title, body, bullet, empty, empty};
  const std::string rtf = WriteRtf(doc);
  EXPECT_EQ(ReadRtf(rtf), doc) << rtf;
  EXPECT_EQ(rtf.find_first_of("\x80\xC3"), std::string::npos) << "seven-bit output";
}

TEST(Rtf, DamagedInputIsAnErrorNotACrash) {
  const std::string head(kHead);
  const char* cases[] = {
      "plain text",                                         // not rich text
      "{\\rtf1 unbalanced",                                 // cut inside the group
      "{\\rtf1 {\\b bold}",                                 // a group left open
      "{\\rtf1 x\\",                                        // cut after a backslash
      "{\\rtf1 x\\'4",                                      // cut inside a hex byte
      "{\\rtf1 x\\'zz}",                                    // not hexadecimal
      "{\\rtf1 \\fs99999999999 x}",                         // a number out of range
      "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghij x}",  // a word too long
  };
  for (const char* c : cases) EXPECT_THROW(ReadRtf(c), RtfError) << c;
  EXPECT_THROW(ReadRtf("{\\rtf1 " + std::string(RtfTokenizer::kMaxDepth + 1, '{')), RtfError);
  std::string huge = "{\\rtf1 ";
  huge.resize(RtfTokenizer::kMaxBytes + 1, 'x');
  EXPECT_THROW(ReadRtf(huge), RtfError);
  // Text after the closing brace is not read; values within range but absurd are clamped.
  const RtfDocument doc = ReadRtf(head + "\\fs2000000000\\li-2000000000\\cf99\\f77 x\\par}trailing{");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.halfPoints, kRtfMaxHalfPoints);
  EXPECT_EQ(doc.paragraphs[0].leftIndent, -kRtfMaxIndent);
  EXPECT_FALSE(doc.paragraphs[0].runs[0].format.colour);
}

namespace {

// A paragraph as one line: "[row,cell] " in a table, then its list mark ("*" a bullet; "1", "a", "A", "i", "I"
// the kind of number) after two spaces for each level it is nested, then its text.
std::string Describe(const RtfParagraph& p) {
  std::string line;
  if (p.row >= 0) line += "[" + std::to_string(p.row) + "," + std::to_string(p.cell) + "] ";
  if (p.bullet) line += std::string(2 * std::size_t(p.level), ' ') + std::string(1, "*1aAiI"[int(p.numbering)]) + " ";
  return line + Text(p);
}

std::vector<std::string> Describe(const RtfDocument& doc) {
  std::vector<std::string> lines;
  for (const RtfParagraph& p : doc.paragraphs) lines.push_back(Describe(p));
  return lines;
}

// A paragraph of one run in `face`; in a table's cell when `row` is 0 or more.
RtfParagraph Paragraph(std::string text, const char* face, int row, int cell) {
  RtfParagraph p;
  p.row = row;
  p.cell = cell;
  p.runs = {{std::move(text), Format(face)}};
  return p;
}

std::string Fixture(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(LUMETRA_RTF_FIXTURES_DIR) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("fixture " + name + " not found");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Rtf, HandWrittenFilesInOtherWordProcessorsShapes) {
  const struct {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      // Row properties before the cells and again in a group before "\row", a cell of two paragraphs, a table
      // written inside one group.
      {"word_table.rtf",
       {"Remedies given", "[0,0] Remedy", "[0,1] Potency", "[1,0] Sulphur", "[1,0] Twice daily", "[1,1] 200C",
        "Review in a month.", "[0,0] A", "[0,1] B", "C"}},
      // A list table with levels and overrides, "\listtext" marks, then old-style "\pn" numbers.
      {"list_text.rtf",
       {"1 Aconite", "1 Belladonna", "  i in water", "* Rest", "A Morning", "I First visit", "I Second visit",
        "Plain again"}},
      // The document's code page, and fonts of other charsets: Cyrillic, Shift-JIS (a trail byte written plain),
      // Greek, GB2312, Mac Roman; Unicode with one and two stand-in bytes.
      {"code_pages.rtf",
       {"Wroc\xC5\x82"
        "aw, \xC4\x85\xC4\x87\xC4\x99",
        "\xD0\x94\xD0\xBE\xD0\xB1\xD1\x80\xD1\x8B\xD0\xB9 "
        "\xD0\xB4\xD0\xB5\xD0\xBD\xD1\x8C",
        "\xE3\x81\x82\xE3\x82\xA2\xE6\x97\xA5\xE6\x9C\xAC", "\xCE\xB1\xCE\xB2\xCE\xB3", "\xE4\xBD\xA0\xE5\xA5\xBD",
        "caf\xC3\xA9", "\xD0\xB4\xC4\x85 \xE3\x81\x82!"}},
      // A table nested in a cell, as its text there: no row ends in a tab, an empty cell keeps its place, and
      // what the writer put for readers without nested tables is not read.
      {"nested_table.rtf", {"[0,0] Outer", "[0,1] a\tb\nc\t", "[0,1] after", "End"}},
      // Braces, backslashes and NULs inside "\bin" data neither end the picture nor refuse the file.
      {"binary_picture.rtf", {"Before  after", "End"}},
  };
  for (const auto& c : cases) {
    const RtfDocument doc = ReadRtf(Fixture(c.file));
    EXPECT_EQ(Describe(doc), c.lines) << c.file;
    EXPECT_TRUE(doc.unknownCodePages.empty()) << c.file;
  }
  const RtfDocument japanese = ReadRtf(Fixture("code_pages.rtf"));
  EXPECT_EQ(japanese.paragraphs[2].runs[0].format.face, "\xEF\xBC\xAD\xEF\xBC\xB3 Mincho");  // a name in its charset
}

TEST(Rtf, EachCodePageDecodesItsBytes) {
  const struct {
    const char* head;  // document words, or a font whose charset names the page
    const char* bytes;
    const char* text;
  } cases[] = {
      {"\\ansicpg1250", "\\'b9", "\xC4\x85"},
      {"\\ansicpg1251", "\\'e4", "\xD0\xB4"},
      {"\\ansicpg1252", "\\'e9", "\xC3\xA9"},
      {"\\ansicpg1253", "\\'e1", "\xCE\xB1"},
      {"\\ansicpg1254", "\\'fe", "\xC5\x9F"},
      {"\\ansicpg1255", "\\'e0", "\xD7\x90"},
      {"\\ansicpg1256", "\\'c7", "\xD8\xA7"},
      {"\\ansicpg1257", "\\'e0", "\xC4\x85"},
      {"\\ansicpg1258", "\\'e0", "\xC3\xA0"},
      {"\\ansicpg874", "\\'a1", "\xE0\xB8\x81"},
      {"\\ansicpg932", "\\'82\\'a0", "\xE3\x81\x82"},
      {"\\ansicpg936", "\\'c4\\'e3", "\xE4\xBD\xA0"},
      {"\\ansicpg949", "\\'c7\\'d1", "\xED\x95\x9C"},
      {"\\ansicpg950", "\\'a4\\'a4", "\xE4\xB8\xAD"},
      {"\\mac", "\\'8e", "\xC3\xA9"},
      {"{\\fonttbl{\\f0\\fcharset238 A;}}", "\\'b9", "\xC4\x85"},
      {"{\\fonttbl{\\f0\\fcharset136 A;}}", "\\'a4\\'a4", "\xE4\xB8\xAD"},
      {"{\\fonttbl{\\f0\\fcharset77 A;}}", "\\'8e", "\xC3\xA9"},
      {"{\\fonttbl{\\f0\\cpg1251 A;}}", "\\'e4", "\xD0\xB4"},
      {"\\ansicpg1250{\\fonttbl{\\f0\\fcharset0 A;}}", "\\'b9", "\xC4\x85"},  // ANSI: the document's page
      {"\\ansicpg932", "\\'82", "\xEF\xBF\xBD"},                              // a lead byte without its trail
      {"\\ansicpg1255", "\\'e0\\'db", "\xD7\x90\xEF\xBF\xBD"},  // a letter held back, then a byte undefined
  };
  for (const auto& c : cases) {
    const std::string rtf = std::string("{\\rtf1\\ansi") + c.head + "\\pard " + c.bytes + "\\par}";
    const RtfDocument doc = ReadRtf(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1u) << rtf;
    EXPECT_EQ(Text(doc.paragraphs[0]), c.text) << rtf;
    EXPECT_TRUE(doc.unknownCodePages.empty()) << rtf;
  }
}

TEST(Rtf, AnUnknownCodePageIsNamedOnceAndNotGuessed) {
  const RtfDocument doc = ReadRtf(
      "{\\rtf1\\ansi\\ansicpg12345{\\fonttbl{\\f0 A;}{\\f1\\cpg23456 B;}}\\pard ab\\'e9\\'e8\\par "
      "\\f1\\'e9\\u1076?\\par\\f0\\'41\\par}");
  EXPECT_EQ(Describe(doc), (std::vector<std::string>{"ab\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xD0\xB4", "A"}));
  EXPECT_EQ(doc.unknownCodePages, (std::vector<int>{12345, 23456}));
  EXPECT_TRUE(ReadRtf("{\\rtf1\\ansi\\ansicpg12345 plain text\\par}").unknownCodePages.empty())
      << "no byte needed the page";
}

TEST(Rtf, BinaryDataIsSkippedWholeOrRefused) {
  const RtfDocument doc = ReadRtf("{\\rtf1 a{\\pict\\bin5 " + std::string("}{\\\0'", 5) + "}b\\par}");
  EXPECT_EQ(Describe(doc), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(Describe(ReadRtf("{\\rtf1 a{\\pict\\bin0 }b\\par}")), (std::vector<std::string>{"ab"}));
  for (const char* damaged : {"{\\rtf1 {\\pict\\bin99 xyz}}", "{\\rtf1 {\\pict\\bin-3 xyz}}"})
    EXPECT_THROW(ReadRtf(damaged), RtfError) << damaged;
}

TEST(Rtf, TablesOfManyCellsAndEmptyRows) {
  std::string row = "{\\rtf1\\trowd\\intbl ";
  for (int c = 0; c < 70; ++c) row += std::to_string(c) + "\\cell ";
  row += "\\row\\row\\row\\intbl x\\cell\\row\\pard after\\par}";
  const RtfDocument doc = ReadRtf(row);
  ASSERT_EQ(doc.paragraphs.size(), 72u);
  EXPECT_EQ(Describe(doc.paragraphs[62]), "[0,62] 62");
  EXPECT_EQ(Describe(doc.paragraphs[69]), "[0,62] 69") << "cells past the last one join it";
  EXPECT_EQ(Describe(doc.paragraphs[70]), "[1,0] x") << "rows without cells are no rows";
  EXPECT_EQ(Describe(doc.paragraphs[71]), "after");
}

TEST(Rtf, TablesAndListsWriteAndReadBack) {
  RtfDocument doc;
  doc.defaultFace = "Arial";
  const auto paragraph = [](std::string text, int row = -1, int cell = -1) {
    return Paragraph(std::move(text), "Arial", row, cell);
  };
  doc.paragraphs = {paragraph("Title"),         paragraph("Remedy", 0, 0),         paragraph("Potency", 0, 1),
                    paragraph("Sulphur", 1, 0), paragraph("\xD0\xB4 twice", 1, 0), paragraph("", 1, 1),
                    paragraph("Between"),       paragraph("Next", 0, 0),           paragraph("After")};
  doc.paragraphs[5].runs.clear();  // an empty cell
  doc.paragraphs[2].runs[0].format.bold = true;
  const struct {
    RtfNumbering numbering;
    int items;
    const char* lastMark;
  } lists[] = {
      {RtfNumbering::Bullet, 2, "\\'b7"},     {RtfNumbering::Decimal, 12, "12."},
      {RtfNumbering::LowerLetter, 28, "ab."}, {RtfNumbering::UpperLetter, 3, "C."},
      {RtfNumbering::LowerRoman, 9, "ix."},   {RtfNumbering::UpperRoman, 1994, "MCMXCIV."},
  };
  for (const auto& list : lists) {
    for (int n = 0; n < list.items; ++n) {
      RtfParagraph item = paragraph("item " + std::to_string(n));
      item.bullet = true;
      item.numbering = list.numbering;
      item.listId = int(&list - lists) + 1;
      item.leftIndent = 360;
      item.firstIndent = -360;
      doc.paragraphs.push_back(item);
    }
    doc.paragraphs.push_back(paragraph("between"));
  }
  RtfParagraph inCell = paragraph("in a cell", 0, 1);
  inCell.bullet = true;
  inCell.numbering = RtfNumbering::Decimal;
  inCell.listId = 7;
  doc.paragraphs.push_back(paragraph("first", 0, 0));
  doc.paragraphs.push_back(inCell);
  doc.paragraphs.push_back(paragraph("last"));

  const std::string rtf = WriteRtf(doc);
  EXPECT_EQ(ReadRtf(rtf), doc) << rtf;
  for (const auto& list : lists) EXPECT_NE(rtf.find(std::string(list.lastMark) + "\\tab}"), std::string::npos);
  EXPECT_NE(rtf.find("\\trowd\\trgaph108\\cellx4680\\cellx9360"), std::string::npos);
  EXPECT_NE(rtf.find("\\pard\\intbl\\cell"), std::string::npos) << "the empty cell";
}

namespace {

// The marks written for readers without lists ("\pntext"), in order.
std::vector<std::string> OldFormMarks(const std::string& rtf) {
  std::vector<std::string> marks;
  constexpr std::string_view kStart = "{\\pntext\\f0", kEnd = "\\tab}";
  for (std::size_t at = rtf.find(kStart); at != std::string::npos; at = rtf.find(kStart, at)) {
    at += kStart.size();
    const std::size_t end = rtf.find(kEnd, at);
    std::string mark = rtf.substr(at, end - at);
    if (mark.starts_with(' ')) mark.erase(0, 1);
    marks.push_back(mark);
  }
  return marks;
}

// The file without its old-form numbering groups ("{\*\pn...}").
std::string WithoutOldFormNumbering(std::string rtf) {
  for (std::size_t at; (at = rtf.find("{\\*\\pn\\")) != std::string::npos;) {
    std::size_t end = at;
    for (int depth = 0; end < rtf.size(); ++end) {
      depth += rtf[end] == '{' ? 1 : rtf[end] == '}' ? -1 : 0;
      if (depth == 0) break;
    }
    rtf.erase(at, end + 1 - at);
  }
  return rtf;
}

RtfParagraph ListItem(std::string text, RtfNumbering numbering, int level, int listId = 0) {
  RtfParagraph p = Paragraph(std::move(text), "Arial", -1, -1);
  p.bullet = true;
  p.numbering = numbering;
  p.level = level;
  p.listId = listId;
  p.leftIndent = 360 * (level + 1);
  p.firstIndent = -360;
  return p;
}

}  // namespace

TEST(Rtf, ListsOfEveryKindAndDepthKeepTheirCountsInTheListTable) {
  using enum RtfNumbering;
  RtfDocument doc;
  doc.defaultFace = "Arial";
  // Each list of its own, as the file's list numbers read back.
  doc.paragraphs = {ListItem("outer one", Decimal, 0, 1), ListItem("sub a", LowerLetter, 1, 2),
                    ListItem("sub b", LowerLetter, 1, 2), ListItem("deeper", UpperRoman, 2, 3),
                    ListItem("outer two", Decimal, 0, 1), ListItem("sub again", LowerLetter, 1, 4),
                    ListItem("roman", LowerRoman, 0, 5),  ListItem("ROMAN", UpperRoman, 0, 6),
                    ListItem("ALPHA", UpperLetter, 0, 7), ListItem("bullet", Bullet, 0, 8),
                    Paragraph("plain", "Arial", -1, -1),  ListItem("again one", Decimal, 0, 9)};
  const std::string rtf = WriteRtf(doc);
  EXPECT_EQ(ReadRtf(rtf), doc) << rtf;
  EXPECT_EQ(OldFormMarks(rtf), (std::vector<std::string>{"1.", "a.", "b.", "I.", "2.", "a.", "i.", "I.", "A.",
                                                         "\\'b7", "1."}));
  const std::string listsOnly = WithoutOldFormNumbering(rtf);
  EXPECT_EQ(listsOnly.find("\\pnlvl"), std::string::npos);
  EXPECT_EQ(Describe(ReadRtf(listsOnly)), Describe(doc)) << listsOnly;
  for (const char* format : {"\\levelnfc0", "\\levelnfc1", "\\levelnfc2", "\\levelnfc3", "\\levelnfc4", "\\levelnfc23"})
    EXPECT_NE(rtf.find(format), std::string::npos) << format;
}

// A word processor's list goes on counting after an ordinary paragraph, since its items name one list ("\ls1");
// a deeper level starts again under each item above it.
TEST(Rtf, ItemsOfOneListCountOnAcrossOrdinaryParagraphs) {
  const RtfDocument doc = Read(
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc4}\\listid7}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
      "\\pard\\ls1 one\\par\\pard\\ls1 two\\par\\pard text\\par\\pard\\ls1\\ilvl1 sub\\par\\pard\\ls1 three\\par"
      "\\pard\\ls1\\ilvl1 sub again\\par\\pard\\ls1 four\\par");
  std::vector<std::string> counted;
  RtfListCounter counter;
  for (const RtfParagraph& p : doc.paragraphs) counted.push_back(std::to_string(counter.Next(p).number) + Text(p));
  EXPECT_EQ(counted, (std::vector<std::string>{"1one", "2two", "0text", "1sub", "3three", "1sub again", "4four"}));
  // Written out, the marks count the same for readers without lists.
  EXPECT_EQ(OldFormMarks(WriteRtf(doc)), (std::vector<std::string>{"1.", "2.", "a.", "3.", "a.", "4."}));
}

namespace {

std::optional<std::filesystem::path> OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return std::nullopt;
}

// Runs a program without a shell and waits for it; its exit status, or -1 when it could not start.
int RunConverter(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Our file read by an installed word processor and written back by it as it writes rich text, then read by us.
TEST(Rtf, RoundTripThroughAnInstalledWordProcessor) {
  const std::optional<std::filesystem::path> soffice = OnPath("soffice");
  if (!soffice && std::getenv("CI")) FAIL() << "soffice is not installed: make test installs it";
  if (!soffice) GTEST_SKIP() << "soffice is not installed";
  RtfDocument doc;
  doc.defaultFace = "Liberation Sans";
  const auto paragraph = [](std::string text, int row = -1, int cell = -1) {
    return Paragraph(std::move(text), "Liberation Sans", row, cell);
  };
  doc.paragraphs = {paragraph("Ren\xC3\xA9 \xD0\xB4\xD0\xB0 \xE4\xB8\xAD \xE2\x82\xAC"),
                    paragraph("Remedy", 0, 0),
                    paragraph("Potency", 0, 1),
                    paragraph("Sulphur", 1, 0),
                    paragraph("30C", 1, 1),
                    paragraph("Between")};
  using enum RtfNumbering;
  for (RtfNumbering numbering : {Decimal, Bullet, LowerLetter, UpperLetter, LowerRoman, UpperRoman}) {
    for (const char* text : {"first", "second"}) doc.paragraphs.push_back(ListItem(text, numbering, 0));
    doc.paragraphs.push_back(paragraph("after the list"));
  }
  for (const RtfParagraph& item : {ListItem("outer one", Decimal, 0), ListItem("inner a", LowerLetter, 1),
                                   ListItem("inner b", LowerLetter, 1), ListItem("outer two", Decimal, 0)})
    doc.paragraphs.push_back(item);
  // One list whose items go on counting after an ordinary paragraph.
  for (const RtfParagraph& item : {ListItem("going one", Decimal, 0, 40), ListItem("going two", Decimal, 0, 40),
                                   paragraph("text between"), ListItem("going three", Decimal, 0, 40),
                                   ListItem("going four", Decimal, 0, 40)})
    doc.paragraphs.push_back(item);
  platform::TempDir dir;
  std::filesystem::create_directories(dir / "in");
  std::ofstream(dir / "in" / "report.rtf", std::ios::binary) << WriteRtf(doc);
  ASSERT_EQ(RunConverter({soffice->string(), "--headless", "--norestore",
                        "-env:UserInstallation=file://" + (dir / "profile").string(), "--convert-to", "rtf", "--outdir",
                        (dir / "out").string(), (dir / "in" / "report.rtf").string()}),
            0);
  std::ifstream in(dir / "out" / "report.rtf", std::ios::binary);
  ASSERT_TRUE(in) << "no file came back";
  const RtfDocument back = ReadRtf(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  const auto lines = [](const RtfDocument& d) {
    std::vector<std::string> all = Describe(d);
    std::erase_if(all, [](const std::string& line) { return line.empty(); });
    return all;
  };
  EXPECT_EQ(lines(back), lines(doc));
  EXPECT_TRUE(back.unknownCodePages.empty());
  std::vector<std::string> counted;  // as the editor counts the items it read back
  RtfListCounter counter;
  for (const RtfParagraph& p : back.paragraphs) {
    const RtfListCounter::Item item = counter.Next(p);
    if (Text(p).starts_with("going")) counted.push_back(std::to_string(item.number) + ". " + Text(p));
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"1. going one", "2. going two", "3. going three", "4. going four"}));

  // Its plain text shows each item's mark as it counts them: the outer list goes on after the nested one.
  ASSERT_EQ(RunConverter({soffice->string(), "--headless", "--norestore",
                          "-env:UserInstallation=file://" + (dir / "profile").string(), "--convert-to",
                          "txt:Text (encoded):UTF8", "--outdir", (dir / "out").string(),
                          (dir / "in" / "report.rtf").string()}),
            0);
  std::ifstream text(dir / "out" / "report.txt", std::ios::binary);
  std::vector<std::string> items;
  for (std::string line; std::getline(text, line);) {
    std::erase_if(line, [](char c) { return c == '\r'; });
    const std::size_t start = line.find_first_not_of(" \t\xEF\xBB\xBF");
    if (start != std::string::npos && (line.ends_with("first") || line.ends_with("second") ||
                                       line.find(" outer ") != std::string::npos ||
                                       line.find(" inner ") != std::string::npos ||
                                       line.find(" going ") != std::string::npos))
      items.push_back(line.substr(start));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"1. first", "2. second", "\xE2\x80\xA2 first", "\xE2\x80\xA2 second",
                                             "a. first", "b. second", "A. first", "B. second", "i. first",
                                             "ii. second", "I. first", "II. second", "1. outer one", "a. inner a",
                                             "b. inner b", "2. outer two", "1. going one", "2. going two",
                                             "3. going three", "4. going four"}));
}

// Page headers, footers and comments with text are named and left out; a text box's words are kept as paragraphs
// of their own where it stood, in the cell that holds it, without the list or format of the paragraph around it;
// so are the words typed into a drawn shape; a shape without text is a picture.
TEST(Rtf, HeadersFootersCommentsAndShapesAreNamedAndTextBoxesKept) {
  const std::string list =
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";
  const struct {
    std::string body;
    RtfLeftOut leftOut;
    std::vector<std::string> lines;
  } cases[] = {
      {"{\\headerr \\pard\\plain Clinic\\par}{\\footerf \\pard{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
       "\\pard ab\\par",
       {.headers = true, .footers = true},
       {"ab"}},
      {"{\\header \\pard\\plain \\par}{\\footer \\pard   \\par}\\pard ab\\par", {}, {"ab"}},
      {"\\pard a{\\*\\atnid R}{\\*\\atnauthor Reviewer}\\chatn{\\*\\annotation{\\*\\atndate 1}\\pard Check}b\\par",
       {.comments = true},
       {"ab"}},
      {"\\pard\\qr Before {\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard\\qc Boxed\\par "
       "\\pard words\\par}}{\\shprslt{\\*\\do\\dobxcolumn{\\dptxbx{\\dptxbxtext\\pard Boxed\\par}}}}}after\\par",
       {.textBoxes = true},
       {"Before ", "Boxed", "words", "after"}},
      {"\\pard a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 00}}}}{\\shprslt{\\pict 00}}}b\\par",
       {.pictures = true},
       {"ab"}},
      {"\\pard\\intbl A{\\shp{\\*\\shpinst{\\shptxt Boxed\\par}}}B\\cell C\\cell\\row\\pard after\\par",
       {.textBoxes = true},
       {"[0,0] A", "[0,0] Boxed", "[0,0] B", "[0,1] C", "after"}},
      {list + "\\pard\\ls1 {\\shp{\\*\\shpinst{\\shptxt Boxed\\par}}}one\\par\\pard\\ls1 two\\par",
       {.textBoxes = true},
       {"Boxed", "1 one", "1 two"}},
      // A drawn shape's words are its text property; other properties, and an empty text, are not words.
      {"\\pard a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 3}}{\\sp{\\sn gtextUNICODE}{\\sv Caf\\u233\\'e9 "
       "\\{x\\}\\par second}}{\\sp{\\sn wzName}{\\sv Ellipse 1}}}{\\shprslt{\\*\\do\\dpellipse}}}b\\par",
       {.shapesWithText = true},
       {"a", "Caf\xC3\xA9 {x}", "second", "b"}},
      {"\\pard a{\\shp{\\*\\shpinst{\\sp{\\sn gtextUNICODE}{\\sv }}{\\sp{\\sn gtextFont}{\\sv Arial}}}}b\\par",
       {.pictures = true},
       {"ab"}},
  };
  for (const auto& c : cases) {
    const RtfDocument doc = Read(c.body);
    EXPECT_EQ(doc.leftOut, c.leftOut) << c.body;
    EXPECT_EQ(Describe(doc), c.lines) << c.body;
  }
  const RtfDocument box = Read(cases[3].body);
  ASSERT_EQ(box.paragraphs.size(), 4u);
  EXPECT_EQ(box.paragraphs[1].align, RtfAlign::Center);
  EXPECT_EQ(box.paragraphs[3].align, RtfAlign::Right) << "the paragraph around the box goes on as it was";
}
