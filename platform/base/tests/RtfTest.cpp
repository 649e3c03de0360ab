#include <gtest/gtest.h>

#include "platform/base/RtfDocument.h"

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
