// The writer of RtfDocument: one font and one colour table, then each paragraph with all its properties and
// each run with all its character properties, so that no state carries from one to the next; a table row by
// row.
#include <algorithm>

#include "platform/base/RtfDocument.h"
#include "platform/base/Text.h"

namespace platform {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\'";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

void AppendText(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextUtf8(utf8, i).value_or(0xFFFD);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += char(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c >= 0x80) {
      const int byte = CodePointToCp1252(c);
      if (byte >= 0) {
        AppendHex(out, static_cast<unsigned char>(byte));
      } else if (c < 0x10000) {
        out += "\\u" + std::to_string(int(std::int16_t(c))) + "?";
      } else {
        const char32_t v = c - 0x10000;
        out += "\\u" + std::to_string(int(std::int16_t(0xD800 + (v >> 10)))) + "?";
        out += "\\u" + std::to_string(int(std::int16_t(0xDC00 + (v & 0x3FF)))) + "?";
      }
    }
    // Other control characters have no place in a paragraph and are left out.
  }
}

template <class T>
int IndexOf(std::vector<T>& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) return int(it - list.begin());
  list.push_back(value);
  return int(list.size()) - 1;
}

void AppendRun(std::string& out, const RtfRun& run, int font, int colour) {
  const RtfCharFormat& f = run.format;
  out += "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(f.halfPoints);
  if (colour > 0) out += "\\cf" + std::to_string(colour);
  if (f.bold) out += "\\b";
  if (f.italic) out += "\\i";
  if (f.underline) out += "\\ul";
  if (f.strike) out += "\\strike";
  out += ' ';
  AppendText(out, run.text);
}

// The mark of a numbered list's item `n` (from 1): "3.", "c.", "C.", "iii.", "III.".
std::string ListMark(RtfNumbering numbering, int n) {
  std::string mark;
  if (numbering == RtfNumbering::LowerLetter || numbering == RtfNumbering::UpperLetter) {
    const char a = numbering == RtfNumbering::LowerLetter ? 'a' : 'A';
    for (int k = n; k > 0; k = (k - 1) / 26) mark.insert(mark.begin(), char(a + (k - 1) % 26));
  } else if ((numbering == RtfNumbering::LowerRoman || numbering == RtfNumbering::UpperRoman) && n < 4000) {
    static constexpr std::pair<int, const char*> kRoman[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    for (int k = n; const auto& [value, letters] : kRoman)
      for (; k >= value; k -= value) mark += letters;
    if (numbering == RtfNumbering::UpperRoman) mark = AsciiUpperCopy(mark);
  } else {
    mark = std::to_string(n);
  }
  return mark + ".";
}

std::string_view NumberingWord(RtfNumbering numbering) {
  switch (numbering) {
    case RtfNumbering::LowerLetter: return "\\pnlcltr";
    case RtfNumbering::UpperLetter: return "\\pnucltr";
    case RtfNumbering::LowerRoman: return "\\pnlcrm";
    case RtfNumbering::UpperRoman: return "\\pnucrm";
    default: return "\\pndec";
  }
}

// The number format of a list level ("\levelnfcN").
int LevelFormat(RtfNumbering numbering) {
  switch (numbering) {
    case RtfNumbering::Bullet: return 23;
    case RtfNumbering::UpperRoman: return 1;
    case RtfNumbering::LowerRoman: return 2;
    case RtfNumbering::UpperLetter: return 3;
    case RtfNumbering::LowerLetter: return 4;
    case RtfNumbering::Decimal: break;
  }
  return 0;
}

// A list item carries its mark as text ("\pntext") for readers without lists, its numbering in the old form
// ("\pn") for older readers, and its list and depth ("\ls", "\ilvl") for the rest.
void AppendListItem(std::string& out, const RtfParagraph& p, RtfListCounter::Item item) {
  if (p.numbering == RtfNumbering::Bullet) {
    out += "{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}";
  } else {
    out += "{\\pntext\\f0 " + ListMark(p.numbering, item.number) + "\\tab}";
    out += "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1";
    out += NumberingWord(p.numbering);
    out += "{\\pntxta .}}";
  }
  out += "\\ls" + std::to_string(item.list + 1) + "\\ilvl" + std::to_string(p.level);
}

void AppendParagraphStart(std::string& out, const RtfParagraph& p, RtfListCounter::Item item) {
  out += "\\pard";
  if (p.row >= 0) out += "\\intbl";
  if (p.align == RtfAlign::Center) out += "\\qc";
  if (p.align == RtfAlign::Right) out += "\\qr";
  if (p.align == RtfAlign::Justify) out += "\\qj";
  if (p.bullet) AppendListItem(out, p, item);
  if (p.firstIndent != 0) out += "\\fi" + std::to_string(p.firstIndent);
  if (p.leftIndent != 0) out += "\\li" + std::to_string(p.leftIndent);
  for (int tab : p.tabs) out += "\\tx" + std::to_string(tab);
}

// What a list's definition takes from its first item.
struct ListStart {
  RtfNumbering numbering;
  int level, leftIndent, firstIndent;
};

// One level of a list's definition: its marks, each followed by a tab, and the indents of its first item.
void AppendListLevel(std::string& out, const ListStart& first, int level) {
  const std::string format = std::to_string(LevelFormat(first.numbering));
  out += "{\\listlevel\\levelnfc" + format + "\\levelnfcn" + format +
         "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0";
  if (first.numbering == RtfNumbering::Bullet) {
    out += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
  } else {
    // The level's own number and a full stop: "\'02" characters, the first standing for the number.
    out += "{\\leveltext\\'02";
    AppendHex(out, static_cast<unsigned char>(level));
    out += ".;}{\\levelnumbers\\'01;}";
  }
  out += "\\fi" + std::to_string(first.firstIndent) + "\\li" + std::to_string(first.leftIndent) + "\\lin" +
         std::to_string(first.leftIndent) + "}";
}

// Every list gets a definition and an override of its own, so that each keeps its own count. A list of the
// outermost depth has one level; a deeper one has all nine, its marks on each.
std::string ListTables(const std::vector<ListStart>& firstItems) {
  if (firstItems.empty()) return {};
  std::string out = "{\\*\\listtable";
  for (std::size_t i = 0; i < firstItems.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    const ListStart& first = firstItems[i];
    out += "\r\n{\\list\\listtemplateid" + id + (first.level == 0 ? "\\listsimple" : "");
    for (int level = 0; level <= (first.level == 0 ? 0 : kRtfMaxListLevel); ++level)
      AppendListLevel(out, first, level);
    out += "{\\listname ;}\\listid" + id + "}";
  }
  out += "}\r\n{\\*\\listoverridetable";
  for (std::size_t i = 0; i < firstItems.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
  }
  return out + "}\r\n";
}

// The body of the document; the fonts and colours it uses are gathered on the way for the tables before it.
class BodyWriter {
 public:
  explicit BodyWriter(const RtfDocument& document) : fonts{FaceName(document.defaultFace)}, document_(document) {}

  std::string Write() {
    const std::vector<RtfParagraph>& ps = document_.paragraphs;
    for (std::size_t i = 0; i < ps.size();) {
      if (ps[i].row < 0) {
        Paragraph(ps[i], "\\par");
        ++i;
      } else {
        i = Row(i);
      }
    }
    return std::move(body_);
  }

  std::vector<std::string> fonts;
  std::vector<RtfColor> colours;
  std::vector<ListStart> firstItems;  // of each list in turn

 private:
  // Face names cannot hold the table's separator.
  static std::string FaceName(std::string face) {
    std::erase(face, ';');
    return face;
  }

  // One row of a table: its cells' right edges across the text width, then each cell's paragraphs, the last
  // one ended by "\cell"; a cell without paragraphs is written empty. Returns the paragraph after the row.
  std::size_t Row(std::size_t first) {
    static constexpr int kTextWidth = 9360;  // 6.5 inches: a letter page less one-inch margins
    const std::vector<RtfParagraph>& ps = document_.paragraphs;
    std::size_t end = first;
    int cells = 0;
    for (; end < ps.size() && ps[end].row == ps[first].row; ++end) cells = std::max(cells, ps[end].cell + 1);
    body_ += "\\trowd\\trgaph108";
    for (int c = 1; c <= cells; ++c) body_ += "\\cellx" + std::to_string(kTextWidth * c / cells);
    body_ += "\r\n";
    for (int c = 0; c < cells; ++c) {
      std::size_t last = end;
      for (std::size_t k = first; k < end; ++k)
        if (ps[k].cell == c) last = k;
      if (last == end) body_ += "\\pard\\intbl\\cell\r\n";
      for (std::size_t k = first; k < end; ++k)
        if (ps[k].cell == c) Paragraph(ps[k], k == last ? "\\cell" : "\\par");
    }
    body_ += "\\row\r\n";
    return end;
  }

  void Paragraph(const RtfParagraph& p, std::string_view end) {
    const RtfListCounter::Item item = counter_.Next(p);
    if (item.startsList) firstItems.push_back({p.numbering, p.level, p.leftIndent, p.firstIndent});
    AppendParagraphStart(body_, p, item);
    for (const RtfRun& run : p.runs) {
      const std::string face = FaceName(run.format.face.empty() ? document_.defaultFace : run.format.face);
      const int colour = run.format.colour ? IndexOf(colours, *run.format.colour) + 1 : 0;
      AppendRun(body_, run, IndexOf(fonts, face), colour);
    }
    body_ += end;
    body_ += "\r\n";
  }

  const RtfDocument& document_;
  std::string body_;
  RtfListCounter counter_;
};

}  // namespace

RtfListCounter::Item RtfListCounter::Next(const RtfParagraph& p) {
  if (!p.bullet || p.row != row_ || p.cell != cell_) open_.clear();
  row_ = p.row;
  cell_ = p.cell;
  if (!p.bullet) return {};
  std::vector<std::optional<Open>>& byDepth = p.listId > 0 && p.row < 0 ? openById_[p.listId] : open_;
  // The lists deeper than the item end.
  byDepth.resize(std::size_t(std::clamp(p.level, 0, kRtfMaxListLevel)) + 1);
  std::optional<Open>& open = byDepth.back();
  if (open && open->numbering == p.numbering) return {open->list, ++open->count, false};
  open = Open{p.numbering, lists_++, 1};
  return {open->list, 1, true};
}

std::string WriteRtf(const RtfDocument& document) {
  BodyWriter writer(document);
  const std::string body = writer.Write();
  const std::vector<std::string>& fonts = writer.fonts;
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    AppendText(out, fonts[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (const RtfColor& c : writer.colours) {
    out +=
        "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" + std::to_string(c.blue) + ";";
  }
  out += "}\r\n";
  out += ListTables(writer.firstItems);
  out += "\\viewkind4\\uc1\r\n";
  out += body;
  out += "}\r\n";
  return out;
}

}  // namespace platform
