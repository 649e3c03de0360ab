#pragma once
// Rich text without a screen: paragraphs of formatted runs, read from and written to RTF for the subset the
// report templates use and other word processors write (font and colour tables; bold, italic, underline,
// strike-out, face, size and colour; alignment, left and first-line indent, tab stops, bulleted and numbered
// lists, tables). Text is UTF-8; inside a run "\t" is a tab and "\n" a line break within the paragraph.
// Lengths are in twips (1/1440 inch), sizes in half points.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RtfTokenizer.h"

namespace platform {

struct RtfColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const RtfColor&) const = default;
};

struct RtfCharFormat {
  bool bold = false, italic = false, underline = false, strike = false;
  std::string face;                // empty: the document's default face
  int halfPoints = 24;             // 12 points
  std::optional<RtfColor> colour;  // nothing: the automatic colour
  bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
  std::string text;
  RtfCharFormat format;
  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };
// How the items of a list are marked: 1. 2. 3., a. b. c., A. B. C., i. ii. iii., I. II. III.
enum class RtfNumbering { Bullet, Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman };

struct RtfParagraph {
  RtfAlign align = RtfAlign::Left;
  int leftIndent = 0;   // twips
  int firstIndent = 0;  // twips, relative to leftIndent; negative for a hanging indent
  std::vector<int> tabs;
  bool bullet = false;  // an item of a list, marked as `numbering` says
  RtfNumbering numbering = RtfNumbering::Bullet;
  int level = 0;  // how deep a list item is nested: 0 for the outermost list, up to kRtfMaxListLevel
  // The list the item belongs to, numbered within the document (a file's "\lsN", an editor's list): items of
  // one list and depth go on counting across the paragraphs between them. 0: the item's place alone decides.
  int listId = 0;
  // A paragraph of a table's cell: row and cell count from 0 within the table; -1 outside tables. A table is
  // a run of such paragraphs, row by row and cell by cell; a row lower than the one before starts another.
  int row = -1, cell = -1;
  std::vector<RtfRun> runs;
  bool operator==(const RtfParagraph&) const = default;
};

// What a file held that a document here cannot keep and the reader left out. Headers, footers and comments
// count only when they held text. A text box, and a drawn shape with words typed into it, is kept as its text,
// in paragraphs of their own where it stood; a drawn shape without words is a picture.
struct RtfLeftOut {
  bool footnotes = false, endnotes = false, pictures = false;
  bool headers = false, footers = false, comments = false, textBoxes = false, shapesWithText = false;
  bool Any() const {
    return footnotes || endnotes || pictures || headers || footers || comments || textBoxes || shapesWithText;
  }
  bool operator==(const RtfLeftOut&) const = default;
};

struct RtfDocument {
  std::string defaultFace;
  std::vector<RtfParagraph> paragraphs;
  // Code pages the file uses that cannot be decoded here, each once; their characters read as U+FFFD.
  std::vector<int> unknownCodePages;
  RtfLeftOut leftOut;  // what the file held that the reader left out (see ReadRtf)
  bool operator==(const RtfDocument&) const = default;
};

inline constexpr int kRtfMaxListLevel = 8;

// Which list an item belongs to and its number there, counted as the editor shows lists: consecutive items of
// one place (outside tables, or one table cell) form lists by depth. An item continues the list open at its
// depth when it has the same marks, and ends the lists deeper than it; anything else starts a list. Outside
// tables an item with a list id continues its list's count at its depth instead, whatever came between, as
// word processors count the items of one list.
class RtfListCounter {
 public:
  struct Item {
    int list = -1;  // counted from 0 over the document; -1 for a paragraph outside lists
    int number = 0;  // from 1 within its list
    bool startsList = false;
  };
  // Called for every paragraph in the document's order.
  Item Next(const RtfParagraph& paragraph);

 private:
  struct Open {
    RtfNumbering numbering;
    int list, count;
  };
  std::vector<std::optional<Open>> open_;  // by depth
  std::map<int, std::vector<std::optional<Open>>> openById_;  // by list id, then depth
  int row_ = -1, cell_ = -1;
  int lists_ = 0;
};

// What the reader hands on while it reads, for a caller that builds its own document in the same pass.
class RtfSink {
 public:
  virtual ~RtfSink() = default;
  // A run of the paragraph being read. Runs come in order, and never two of the same format one after the
  // other; equal formats come with the same `formatId` (counted from 0) throughout one read.
  virtual void Run(std::string_view utf8, const RtfCharFormat& format, int formatId) = 0;
  // Ends the paragraph of the runs before it; its own `runs` are empty.
  virtual void EndParagraph(const RtfParagraph& paragraph) = 0;
};

struct RtfReadNotes {
  std::string defaultFace;
  std::vector<int> unknownCodePages;
  RtfLeftOut leftOut;
};

// Limits the reader holds a file to; values beyond the clamps are brought within them.
inline constexpr std::size_t kRtfMaxParagraphs = 500'000;
inline constexpr std::size_t kRtfMaxTabs = 64;
inline constexpr int kRtfMaxIndent = 31'680;  // 22 inches
inline constexpr int kRtfMinHalfPoints = 2, kRtfMaxHalfPoints = 3'276;

// Throws RtfError on damaged input; what the sink was given up to then is not taken back. Pictures, objects,
// footnotes, endnotes, page headers and footers, comments and unknown "\*" destinations are skipped unread,
// and of a shape only the text of its text box is read; the notes say what of these the file held.
RtfReadNotes ReadRtf(std::string_view rtf, RtfSink& sink);
RtfDocument ReadRtf(std::string_view rtf);
// Windows-1252 text with "\'hh" for bytes above 127 and "\uN" for characters it cannot hold; lists with their
// marks written out before each item, tables as rows of equal cells across the page's text width.
std::string WriteRtf(const RtfDocument& document);

}  // namespace platform
