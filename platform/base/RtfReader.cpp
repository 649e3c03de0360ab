// The reader of RtfDocument: a group stack of character states over the tokenizer's output.
#include <algorithm>
#include <array>
#include <map>

#include "platform/base/RtfDocument.h"
#include "platform/base/Text.h"

namespace platform {
namespace {

enum class Destination { Text, Skip, FontTable, ColourTable, Bullet };

struct GroupState {
  Destination destination = Destination::Text;
  bool bold = false, italic = false, underline = false, strike = false;
  int font = -1;  // -1: the default font
  int halfPoints = 24;
  int colour = 0;
  int unicodeSkip = 1;  // characters standing in after "\uN"

  bool SameCharacters(const GroupState& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike && font == o.font &&
           halfPoints == o.halfPoints && colour == o.colour;
  }
};

// Destinations whose content is not part of the document's text.
constexpr std::array<std::string_view, 36> kSkipped = {"pict",
                                                       "object",
                                                       "info",
                                                       "stylesheet",
                                                       "header",
                                                       "headerl",
                                                       "headerr",
                                                       "headerf",
                                                       "footer",
                                                       "footerl",
                                                       "footerr",
                                                       "footerf",
                                                       "footnote",
                                                       "pntext",
                                                       "listtext",
                                                       "pntxtb",
                                                       "pntxta",
                                                       "listtable",
                                                       "listoverridetable",
                                                       "fldinst",
                                                       "themedata",
                                                       "colorschememapping",
                                                       "latentstyles",
                                                       "datastore",
                                                       "xmlnstbl",
                                                       "rsidtbl",
                                                       "generator",
                                                       "revtbl",
                                                       "filetbl",
                                                       "shppict",
                                                       "nonshppict",
                                                       "shp",
                                                       "template",
                                                       "annotation",
                                                       "objdata",
                                                       "comment"};

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

class Reader {
 public:
  explicit Reader(std::string_view rtf) : tokens_(rtf) {}

  RtfDocument Read() {
    bool firstInGroup = false;
    bool starred = false;
    while (const std::optional<RtfToken> token = tokens_.Next()) {
      const bool first = firstInGroup;
      firstInGroup = false;
      switch (token->kind) {
        case RtfToken::Kind::GroupStart:
          stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
          firstInGroup = true;
          starred = false;
          break;
        case RtfToken::Kind::GroupEnd:
          if (State().destination == Destination::FontTable) EndFontEntry();
          stack_.pop_back();
          break;
        case RtfToken::Kind::Symbol:
          if (token->symbol == '*' && first) {
            starred = true;
            firstInGroup = true;  // the destination's word follows
          } else {
            Symbol(token->symbol);
          }
          break;
        case RtfToken::Kind::Word:
          if (first || starred) OpenDestination(token->word, starred);
          starred = false;
          Word(token->word, token->param);
          break;
        case RtfToken::Kind::Hex: Bytes(std::string_view(reinterpret_cast<const char*>(&token->byte), 1)); break;
        case RtfToken::Kind::Text: Bytes(token->word); break;
      }
    }
    if (!paragraph_.runs.empty()) EndParagraph();
    document_.defaultFace = FaceOf(defaultFont_);
    for (RtfParagraph& p : document_.paragraphs)
      for (RtfRun& run : p.runs)
        if (run.format.face.empty()) run.format.face = document_.defaultFace;
    return std::move(document_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenDestination(std::string_view word, bool starred) {
    GroupState& s = State();
    if (s.destination == Destination::Skip) return;
    if (word == "fonttbl") {
      s.destination = Destination::FontTable;
    } else if (word == "colortbl") {
      s.destination = Destination::ColourTable;
    } else if (word == "pn") {
      s.destination = Destination::Bullet;
    } else if (starred || std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end()) {
      s.destination = Destination::Skip;
    }
  }

  void Word(std::string_view w, std::optional<int> param) {
    GroupState& s = State();
    const int value = param.value_or(1);
    switch (s.destination) {
      case Destination::Skip: return;
      case Destination::FontTable:
        if (w == "f") {
          EndFontEntry();
          fontNumber_ = value;
        }
        return;
      case Destination::ColourTable:
        if (w == "red") colour_.red = std::uint8_t(Clamp(value, 0, 255));
        if (w == "green") colour_.green = std::uint8_t(Clamp(value, 0, 255));
        if (w == "blue") colour_.blue = std::uint8_t(Clamp(value, 0, 255));
        if (w == "red" || w == "green" || w == "blue") colourSet_ = true;
        return;
      case Destination::Bullet:
        if (w == "pnlvlblt") paragraph_.bullet = true;
        return;
      case Destination::Text: break;
    }
    if (ParagraphWord(w, param)) return;
    if (w == "plain") {
      const int unicodeSkip = s.unicodeSkip;
      s = GroupState{};
      s.unicodeSkip = unicodeSkip;
    } else if (w == "b") {
      s.bold = value != 0;
    } else if (w == "i") {
      s.italic = value != 0;
    } else if (w == "ul") {
      s.underline = value != 0;
    } else if (w == "ulnone") {
      s.underline = false;
    } else if (w == "strike") {
      s.strike = value != 0;
    } else if (w == "fs") {
      s.halfPoints = Clamp(value, kRtfMinHalfPoints, kRtfMaxHalfPoints);
    } else if (w == "f") {
      s.font = value;
    } else if (w == "cf") {
      s.colour = value;
    } else if (w == "deff") {
      defaultFont_ = value;
      formatState_.reset();
    } else if (w == "uc") {
      s.unicodeSkip = Clamp(value, 0, 8);
    } else if (w == "u") {
      Unicode(param.value_or(0));
    } else if (w == "par") {
      EndParagraph();
    } else if (w == "line") {
      Append("\n");
    } else if (w == "tab") {
      Append("\t");
    } else if (w == "bullet") {
      Append("\u2022");
    } else if (w == "emdash") {
      Append("\u2014");
    } else if (w == "endash") {
      Append("\u2013");
    } else if (w == "lquote") {
      Append("\u2018");
    } else if (w == "rquote") {
      Append("\u2019");
    } else if (w == "ldblquote") {
      Append("\u201C");
    } else if (w == "rdblquote") {
      Append("\u201D");
    }
  }

  // Paragraph properties last until "\pard", whatever the groups.
  bool ParagraphWord(std::string_view w, std::optional<int> param) {
    const int value = param.value_or(0);
    if (w == "pard") {
      const std::vector<RtfRun> runs = std::move(paragraph_.runs);
      paragraph_ = RtfParagraph{};
      paragraph_.runs = std::move(runs);
    } else if (w == "ql") {
      paragraph_.align = RtfAlign::Left;
    } else if (w == "qc") {
      paragraph_.align = RtfAlign::Center;
    } else if (w == "qr") {
      paragraph_.align = RtfAlign::Right;
    } else if (w == "qj") {
      paragraph_.align = RtfAlign::Justify;
    } else if (w == "li") {
      paragraph_.leftIndent = Clamp(value, -kRtfMaxIndent, kRtfMaxIndent);
    } else if (w == "fi") {
      paragraph_.firstIndent = Clamp(value, -kRtfMaxIndent, kRtfMaxIndent);
    } else if (w == "tx") {
      if (paragraph_.tabs.size() < kRtfMaxTabs) paragraph_.tabs.push_back(Clamp(value, 0, kRtfMaxIndent));
    } else if (w == "ls") {
      paragraph_.bullet = value > 0;
    } else {
      return false;
    }
    return true;
  }

  void Symbol(char c) {
    if (State().destination != Destination::Text) {
      if (c == '\\' || c == '{' || c == '}') Bytes(std::string_view(&c, 1));
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}': Bytes(std::string_view(&c, 1)); break;
      case '~': Append("\u00A0"); break;
      case '_': Append("-"); break;
      case '\n': EndParagraph(); break;
      default:  // "\-" optional hyphen, "\|", "\:" and the rest show nothing
        break;
    }
  }

  void Bytes(std::string_view bytes) {
    switch (State().destination) {
      case Destination::FontTable:
        for (char c : bytes) {
          if (c == ';') {
            EndFontEntry();
          } else if (fontName_.size() < 256) {
            fontName_ += c;
          }
        }
        return;
      case Destination::ColourTable:
        for (char c : bytes) {
          if (c != ';') continue;
          if (colours_.size() < 4096) colours_.push_back(colourSet_ ? std::optional(colour_) : std::nullopt);
          formatState_.reset();
          colour_ = {};
          colourSet_ = false;
        }
        return;
      case Destination::Text: {
        // The characters standing in for a "\uN" are dropped.
        const std::size_t skip = std::min<std::size_t>(pendingSkip_, bytes.size());
        pendingSkip_ -= int(skip);
        if (skip < bytes.size()) Append(Cp1252ToUtf8(bytes.substr(skip)));
        return;
      }
      default: return;
    }
  }

  void Unicode(int value) {
    if (State().destination != Destination::Text) return;
    char32_t c = char32_t(value < 0 ? value + 65536 : value);
    const int skip = State().unicodeSkip;
    if (c >= 0xD800 && c < 0xDC00) {
      highSurrogate_ = c;
      pendingSkip_ = skip;
      return;
    }
    if (c >= 0xDC00 && c < 0xE000) {
      c = highSurrogate_ ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00) : 0xFFFD;
    }
    highSurrogate_ = 0;
    if (c > 0x10FFFF) c = 0xFFFD;
    if (c != 0) {
      std::string utf8;
      AppendUtf8(utf8, c);
      Append(utf8);
    }
    pendingSkip_ = skip;
  }

  void Append(std::string_view utf8) {
    pendingSkip_ = 0;
    // Most text continues the run before it in the same state; the format is worked out only when it changes.
    if (!formatState_ || !formatState_->SameCharacters(State())) {
      formatState_ = State();
      format_ = CurrentFormat();
    }
    if (paragraph_.runs.empty() || paragraph_.runs.back().format != format_) {
      paragraph_.runs.push_back({std::string(), format_});
    }
    paragraph_.runs.back().text += utf8;
  }

  RtfCharFormat CurrentFormat() {
    const GroupState& s = State();
    RtfCharFormat f;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.strike = s.strike;
    f.halfPoints = s.halfPoints;
    f.face = FaceOf(s.font < 0 ? defaultFont_ : s.font);
    if (s.colour > 0 && std::size_t(s.colour) < colours_.size()) f.colour = colours_[std::size_t(s.colour)];
    return f;
  }

  std::string FaceOf(int font) const {
    const auto it = fonts_.find(font);
    return it == fonts_.end() ? std::string() : it->second;
  }

  void EndFontEntry() {
    const std::string name = Trim(fontName_);
    if (fontNumber_ && !name.empty() && fonts_.size() < 4096) fonts_[*fontNumber_] = Cp1252ToUtf8(name);
    formatState_.reset();
    fontName_.clear();
    fontNumber_.reset();
  }

  void EndParagraph() {
    if (document_.paragraphs.size() >= kRtfMaxParagraphs) {
      throw RtfError("The rich text has more than " + std::to_string(kRtfMaxParagraphs) + " paragraphs.");
    }
    std::vector<int> tabs = paragraph_.tabs;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_.runs.clear();
    paragraph_.tabs = std::move(tabs);
  }

  RtfTokenizer tokens_;
  std::vector<GroupState> stack_;
  RtfDocument document_;
  RtfParagraph paragraph_;
  int defaultFont_ = 0;
  std::map<int, std::string> fonts_;
  std::optional<int> fontNumber_;
  std::string fontName_;
  std::vector<std::optional<RtfColor>> colours_;
  RtfColor colour_;
  bool colourSet_ = false;
  int pendingSkip_ = 0;
  char32_t highSurrogate_ = 0;
  std::optional<GroupState> formatState_;  // the state format_ was worked out for
  RtfCharFormat format_;
};

}  // namespace

RtfDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace platform
