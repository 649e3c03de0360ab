// The writer of RtfDocument: one font and one colour table, then each paragraph with all its properties and
// each run with all its character properties, so that no state carries from one to the next.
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

void AppendParagraphStart(std::string& out, const RtfParagraph& p) {
  out += "\\pard";
  if (p.align == RtfAlign::Center) out += "\\qc";
  if (p.align == RtfAlign::Right) out += "\\qr";
  if (p.align == RtfAlign::Justify) out += "\\qj";
  if (p.bullet) out += "{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}";
  if (p.firstIndent != 0) out += "\\fi" + std::to_string(p.firstIndent);
  if (p.leftIndent != 0) out += "\\li" + std::to_string(p.leftIndent);
  for (int tab : p.tabs) out += "\\tx" + std::to_string(tab);
}

}  // namespace

std::string WriteRtf(const RtfDocument& document) {
  // Face names cannot hold the table's separator.
  const auto faceName = [](std::string face) {
    std::erase(face, ';');
    return face;
  };
  std::vector<std::string> fonts{faceName(document.defaultFace)};
  std::vector<RtfColor> colours;
  std::string body;
  for (const RtfParagraph& p : document.paragraphs) {
    AppendParagraphStart(body, p);
    for (const RtfRun& run : p.runs) {
      const std::string face = faceName(run.format.face.empty() ? document.defaultFace : run.format.face);
      const int colour = run.format.colour ? IndexOf(colours, *run.format.colour) + 1 : 0;
      AppendRun(body, run, IndexOf(fonts, face), colour);
    }
    body += "\\par\r\n";
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    AppendText(out, fonts[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (const RtfColor& c : colours) {
    out +=
        "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" + std::to_string(c.blue) + ";";
  }
  out += "}\r\n\\viewkind4\\uc1\r\n";
  out += body;
  out += "}\r\n";
  return out;
}

}  // namespace platform
