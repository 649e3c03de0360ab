// The reader of RtfDocument: a group stack of character states over the tokenizer's output. Text is decoded
// by the code page of its font or the document, gathered into runs of one format and handed to a sink run by
// run and paragraph by paragraph, so that a caller can build its own document while the file is read.
#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "platform/base/RtfCodePage.h"
#include "platform/base/RtfDocument.h"
#include "platform/base/Text.h"

namespace platform {
namespace {

// Shape: a drawn shape, of which only its words are read: a text box's text ("\shptxt") or the text property of
// a shape with words typed into it ("gtextUNICODE"). PropertyName: the name ("\sn") of one of its properties.
enum class Destination {
  Text, Skip, FontTable, ColourTable, Numbering, ListTable, ListOverrides, NestedRow, Shape, PropertyName
};

// The shape property that holds the words typed into a drawn shape.
constexpr std::string_view kShapeTextProperty = "gtextUNICODE";

struct GroupState {
  Destination destination = Destination::Text;
  bool bold = false, italic = false, underline = false, strike = false;
  int font = -1;  // -1: the default font
  int halfPoints = 24;
  int colour = 0;
  int unicodeSkip = 1;  // bytes standing in after "\uN"

  bool SameCharacters(const GroupState& o) const { return Key() == o.Key(); }
  std::array<int, 4> Key() const {
    return {bold | italic << 1 | underline << 2 | strike << 3, font, halfPoints, colour};
  }
};

struct Font {
  std::string face;
  int codePage = 0;  // 0: the document's
};

// Destinations whose content is not part of the document's text.
constexpr std::array<std::string_view, 34> kSkipped = {
    "pict",         "object",     "info",     "stylesheet", "header",
    "headerl",      "headerr",    "headerf",  "footer",     "footerl",
    "footerr",      "footerf",    "footnote", "pntext",     "listtext",
    "pntxtb",       "pntxta",     "fldinst",  "themedata",  "colorschememapping",
    "latentstyles", "datastore",  "xmlnstbl", "rsidtbl",    "generator",
    "revtbl",       "filetbl",    "shppict",  "nonshppict", "template",
    "annotation",   "objdata",    "comment",
    // What a writer of nested tables puts there for readers without them.
    "nonesttables"};

constexpr std::size_t kMaxFonts = 4096, kMaxColours = 4096, kMaxLists = 4096, kMaxListLevels = kRtfMaxListLevel + 1;
// Cells of a row beyond this (more than any word processor makes) join the row's last cell.
constexpr int kMaxCells = 63;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The marks of a list level's number format ("\levelnfcN"); nothing for a level without marks.
std::optional<RtfNumbering> NumberingOfLevel(int format) {
  switch (format) {
    case 1: return RtfNumbering::UpperRoman;
    case 2: return RtfNumbering::LowerRoman;
    case 3: return RtfNumbering::UpperLetter;
    case 4: return RtfNumbering::LowerLetter;
    case 23: return RtfNumbering::Bullet;
    case 255: return std::nullopt;
    default: return RtfNumbering::Decimal;  // decimal and its variants (ordinals, zero-padded, full-width)
  }
}

struct FormatLess {
  static auto Key(const RtfCharFormat& f) {
    const RtfColor c = f.colour.value_or(RtfColor{});
    return std::tuple(f.bold, f.italic, f.underline, f.strike, f.halfPoints, f.colour.has_value(), c.red, c.green,
                      c.blue, std::string_view(f.face));
  }
  bool operator()(const RtfCharFormat& a, const RtfCharFormat& b) const { return Key(a) < Key(b); }
};

class Reader {
 public:
  Reader(std::string_view rtf, RtfSink& sink) : tokens_(rtf), sink_(sink) {}

  RtfReadNotes Read() {
    bool firstInGroup = false;
    bool starred = false;
    while (const std::optional<RtfToken> token = tokens_.Next()) {
      const bool first = firstInGroup;
      firstInGroup = false;
      if (token->kind != RtfToken::Kind::Hex && token->kind != RtfToken::Kind::Text) FlushBytes();
      switch (token->kind) {
        case RtfToken::Kind::GroupStart:
          stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
          firstInGroup = true;
          starred = false;
          break;
        case RtfToken::Kind::GroupEnd: EndGroup(); break;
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
    FlushBytes();
    if (paragraphHasText_) EndParagraph(false);
    notes_.defaultFace = FaceOf(defaultFont_);
    return std::move(notes_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenDestination(std::string_view word, bool starred) {
    GroupState& s = State();
    if (s.destination == Destination::Skip) return;
    if (s.destination == Destination::Shape) return OpenShapePart(word);
    if (s.destination == Destination::Text) NoteLeftOut(word);
    if (word == "shp" || word == "shpgrp") {
      s.destination = Destination::Shape;
      if (word == "shp") OpenShape();
    } else if (word == "fonttbl") {
      s.destination = Destination::FontTable;
    } else if (word == "colortbl") {
      s.destination = Destination::ColourTable;
    } else if (word == "pn") {
      s.destination = Destination::Numbering;
      pnBullet_ = false;
      pnMarks_ = RtfNumbering::Decimal;
      pnDepth_ = stack_.size();
    } else if (word == "listtable") {
      s.destination = Destination::ListTable;
    } else if (word == "listoverridetable") {
      s.destination = Destination::ListOverrides;
    } else if (word == "nesttableprops") {
      s.destination = Destination::NestedRow;  // the properties of a nested table's row, which it ends
    } else if (starred || std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end()) {
      s.destination = Destination::Skip;
    }
  }

  // Footnotes, endnotes, pictures, page headers and footers and comments of the text are skipped; the notes say
  // that the file had them. A picture stands in several forms for readers of each kind.
  void NoteLeftOut(std::string_view word) {
    static constexpr std::array<std::string_view, 4> kPictures = {"pict", "shppict", "nonshppict", "object"};
    static constexpr std::array<std::pair<std::string_view, bool RtfLeftOut::*>, 9> kParts = {{
        {"header", &RtfLeftOut::headers},
        {"headerl", &RtfLeftOut::headers},
        {"headerr", &RtfLeftOut::headers},
        {"headerf", &RtfLeftOut::headers},
        {"footer", &RtfLeftOut::footers},
        {"footerl", &RtfLeftOut::footers},
        {"footerr", &RtfLeftOut::footers},
        {"footerf", &RtfLeftOut::footers},
        {"annotation", &RtfLeftOut::comments},
    }};
    if (word == "footnote") {
      footnoteDepth_ = stack_.size();
      endnote_ = false;
    } else if (std::find(kPictures.begin(), kPictures.end(), word) != kPictures.end()) {
      notes_.leftOut.pictures = true;
    }
    for (const auto& [name, kind] : kParts) {
      if (word != name) continue;
      part_ = {stack_.size(), kind, false};
    }
  }

  // The parts of a shape: the pictures or drawing that stand for it and its properties are skipped but for its
  // words, which are read where the shape stands: the text of a text box, the text property of a drawn shape.
  void OpenShapePart(std::string_view word) {
    if (word == "shp") {
      OpenShape();
    } else if (word == "shptxt") {
      OpenTextBox(false);
    } else if (word == "sp") {
      propertyName_.clear();
    } else if (word == "sn") {
      State().destination = Destination::PropertyName;
    } else if (word == "sv" && Trim(propertyName_) == kShapeTextProperty) {
      OpenTextBox(true);
    } else if (word != "shpinst" && word != "shpgrp") {
      State().destination = Destination::Skip;
    }
  }

  void OpenShape() {
    shapeDepth_ = stack_.size();
    shapeHasTextBox_ = shapeHasWords_ = false;
  }

  // A text box's paragraphs stand on their own, between the text before the shape and the text after it, in
  // the cell that holds the shape. Its paragraph properties are its own. So do a drawn shape's `words`.
  // A drawn shape's words start with their first text, so that a shape whose text is empty leaves the paragraph
  // around it whole.
  void OpenTextBox(bool words) {
    State().destination = Destination::Text;
    boxes_.push_back({stack_.size(), paragraph_, inTable_, listOverride_, listLevel_, words, false});
    if (!words) StartBox();
  }

  void StartBox() {
    Box box = boxes_.back();
    boxes_.pop_back();
    if (paragraphHasText_) EndParagraph(false);
    box.started = true;
    boxes_.push_back(box);
    (box.words ? shapeHasWords_ : shapeHasTextBox_) = true;
    paragraph_ = RtfParagraph{};
    listOverride_ = listLevel_ = 0;
  }

  void CloseTextBox() {
    const Box box = boxes_.back();
    if (!box.started) return boxes_.pop_back();
    if (paragraphHasText_) EndParagraph(false);
    boxes_.pop_back();
    paragraph_ = box.paragraph;
    inTable_ = box.inTable;
    listOverride_ = box.listOverride;
    listLevel_ = box.listLevel;
  }

  // Within a text box that stands in a table's cell: the box's paragraphs stay in that cell.
  bool InBoxInCell() const { return !boxes_.empty() && boxes_.back().inTable; }

  void EndGroup() {
    if (stack_.size() == footnoteDepth_) {
      (endnote_ ? notes_.leftOut.endnotes : notes_.leftOut.footnotes) = true;
      footnoteDepth_ = 0;
    }
    if (stack_.size() == part_.depth) {
      if (part_.hasText) notes_.leftOut.*part_.kind = true;
      part_ = {};
    }
    if (!boxes_.empty() && stack_.size() == boxes_.back().depth) CloseTextBox();
    if (stack_.size() == shapeDepth_) {
      if (shapeHasTextBox_) notes_.leftOut.textBoxes = true;
      if (shapeHasWords_) notes_.leftOut.shapesWithText = true;
      if (!shapeHasTextBox_ && !shapeHasWords_) notes_.leftOut.pictures = true;
      shapeDepth_ = 0;
    }
    const Destination destination = State().destination;
    if (destination == Destination::FontTable) EndFontEntry();
    if (destination == Destination::Numbering && stack_.size() == pnDepth_) {
      paragraph_.bullet = true;
      paragraph_.numbering = pnBullet_ ? RtfNumbering::Bullet : pnMarks_;
    }
    stack_.pop_back();
  }

  void Word(std::string_view w, std::optional<int> param) {
    GroupState& s = State();
    const int value = param.value_or(1);
    switch (s.destination) {
      case Destination::Skip:
        if (w == "ftnalt" && stack_.size() == footnoteDepth_) endnote_ = true;  // an endnote
        if (w == "u") NoteSkippedText("?");
        return;
      case Destination::Shape:
      case Destination::PropertyName: return;
      case Destination::FontTable: return FontTableWord(w, value);
      case Destination::ColourTable:
        if (w == "red") colour_.red = std::uint8_t(Clamp(value, 0, 255));
        if (w == "green") colour_.green = std::uint8_t(Clamp(value, 0, 255));
        if (w == "blue") colour_.blue = std::uint8_t(Clamp(value, 0, 255));
        if (w == "red" || w == "green" || w == "blue") colourSet_ = true;
        return;
      case Destination::Numbering: return NumberingWord(w);
      case Destination::ListTable: return ListTableWord(w, value);
      case Destination::ListOverrides:
        if (w == "listid") overrideListId_ = value;
        if (w == "ls" && listOfOverride_.size() < kMaxLists) listOfOverride_[value] = overrideListId_;
        return;
      case Destination::NestedRow:
        if (w == "nestrow") TableWord(w);
        return;
      case Destination::Text: break;
    }
    if (ParagraphWord(w, param) || TableWord(w) || DocumentWord(w, value)) return;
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
    } else if (w == "uc") {
      s.unicodeSkip = Clamp(value, 0, 8);
    } else if (w == "u") {
      Unicode(param.value_or(0));
    } else {
      SpecialCharacter(w);
    }
  }

  void SpecialCharacter(std::string_view w) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kCharacters = {{
        {"line", "\n"},
        {"tab", "\t"},
        {"bullet", "\u2022"},
        {"emdash", "\u2014"},
        {"endash", "\u2013"},
        {"lquote", "\u2018"},
        {"rquote", "\u2019"},
        {"ldblquote", "\u201C"},
        {"rdblquote", "\u201D"},
    }};
    if (w == "par") return EndParagraph(false);
    for (const auto& [word, text] : kCharacters)
      if (w == word) return Append(text);
  }

  bool DocumentWord(std::string_view w, int value) {
    if (w == "deff") {
      defaultFont_ = value;
      FormatsChanged();
    } else if (w == "ansicpg") {
      if (value > 0) documentCodePage_ = value;
    } else if (w == "mac") {
      documentCodePage_ = kCodePageMacRoman;
    } else if (w == "pc") {
      documentCodePage_ = 437;
    } else if (w == "pca") {
      documentCodePage_ = 850;
    } else {
      return false;
    }
    return true;
  }

  void FontTableWord(std::string_view w, int value) {
    if (w == "f") {
      EndFontEntry();
      fontNumber_ = value;
    } else if (w == "fcharset") {
      fontCodePage_ = CodePageOfCharset(value);
    } else if (w == "cpg" && value > 0) {
      fontCodePage_ = value;
    }
  }

  // Words of an old-style "\pn" group: a bullet, or numbers and their kind.
  void NumberingWord(std::string_view w) {
    static constexpr std::array<std::pair<std::string_view, RtfNumbering>, 5> kMarks = {{
        {"pndec", RtfNumbering::Decimal},
        {"pnlcltr", RtfNumbering::LowerLetter},
        {"pnucltr", RtfNumbering::UpperLetter},
        {"pnlcrm", RtfNumbering::LowerRoman},
        {"pnucrm", RtfNumbering::UpperRoman},
    }};
    if (w == "pnlvlblt") pnBullet_ = true;
    for (const auto& [word, marks] : kMarks)
      if (w == word) pnMarks_ = marks;
  }

  // "\listtable": each "\list" gives its levels' number formats, then its "\listid".
  void ListTableWord(std::string_view w, int value) {
    if (w == "list") {
      listLevels_.clear();
    } else if (w == "listlevel") {
      if (listLevels_.size() < kMaxListLevels) listLevels_.push_back(0);
    } else if ((w == "levelnfc" || w == "levelnfcn") && !listLevels_.empty()) {
      listLevels_.back() = value;
    } else if (w == "listid" && lists_.size() < kMaxLists) {
      lists_[value] = listLevels_;
    }
  }

  // Paragraph properties last until "\pard", whatever the groups.
  bool ParagraphWord(std::string_view w, std::optional<int> param) {
    const int value = param.value_or(0);
    if (w == "pard") {
      paragraph_ = RtfParagraph{};
      inTable_ = false;
      listOverride_ = 0;
      listLevel_ = 0;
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
      listOverride_ = value;
      if (value <= 0) paragraph_.bullet = false;
    } else if (w == "ilvl") {
      listLevel_ = Clamp(value, 0, kRtfMaxListLevel);
    } else if (w == "intbl") {
      inTable_ = true;
    } else {
      return false;
    }
    return true;
  }

  // A cell ends its last paragraph; a row ends its cells. Cells of nested tables stay apart as tabs and their
  // rows as line breaks inside the outer cell; each waits for the text after it, so that no row ends in a tab
  // and no cell in a line break.
  bool TableWord(std::string_view w) {
    if (InBoxInCell()) return BoxInCellTableWord(w);
    if (w == "nestcell") {
      AppendNestedBreak();
      nestedBreak_ = "\t";
    } else if (w == "nestrow") {
      nestedBreak_ = "\n";
    } else if (w == "cell") {
      EndParagraph(true);
      cell_ = std::min(cell_ + 1, kMaxCells - 1);
    } else if (w == "row") {
      if (paragraphHasText_) EndParagraph(true);
      if (rowHasCells_) ++row_;
      rowHasCells_ = false;
      cell_ = 0;
    } else {
      return false;
    }
    return true;
  }

  // A table inside a text box that stands in a cell: its cells end paragraphs of the outer cell.
  bool BoxInCellTableWord(std::string_view w) {
    if (w == "cell" || w == "nestcell") {
      EndParagraph(false);
    } else if (w != "row" && w != "nestrow") {
      return false;
    }
    return true;
  }

  void AppendNestedBreak() {
    if (nestedBreak_.empty()) return;
    const std::string_view text = std::exchange(nestedBreak_, std::string_view());
    Append(text);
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
      case '\n': EndParagraph(false); break;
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
          if (colours_.size() < kMaxColours) colours_.push_back(colourSet_ ? std::optional(colour_) : std::nullopt);
          FormatsChanged();
          colour_ = {};
          colourSet_ = false;
        }
        return;
      case Destination::Text: return TextBytes(bytes);
      case Destination::Skip: return NoteSkippedText(bytes);
      case Destination::PropertyName:
        if (propertyName_.size() < 256) propertyName_ += bytes;
        return;
      default: return;
    }
  }

  // Bytes of text wait until the next token that is not text, so that a character of two bytes is decoded
  // whole whether its bytes were written as "\'hh" or plain.
  void TextBytes(std::string_view bytes) {
    // The bytes standing in for a "\uN" are dropped.
    const std::size_t skip = std::min<std::size_t>(pendingSkip_, bytes.size());
    pendingSkip_ -= int(skip);
    bytes.remove_prefix(skip);
    if (bytes.empty()) return;
    const int page = TextCodePage();
    if (page != pendingCodePage_) {
      FlushBytes();
      pendingCodePage_ = page;
    }
    pendingBytes_ += bytes;
  }

  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    std::string utf8;
    if (!codePages_.Decode(pendingCodePage_, pendingBytes_, utf8)) NoteUnknownCodePage(pendingCodePage_);
    pendingBytes_.clear();
    const int skip = pendingSkip_;
    Append(utf8);
    pendingSkip_ = skip;
  }

  // Text of a header, footer or comment being skipped: blanks alone leave nothing out.
  void NoteSkippedText(std::string_view bytes) {
    if (part_.depth && bytes.find_first_not_of(" \t") != std::string_view::npos) part_.hasText = true;
  }

  int TextCodePage() const {
    const auto it = fonts_.find(stack_.back().font < 0 ? defaultFont_ : stack_.back().font);
    return it != fonts_.end() && it->second.codePage != 0 ? it->second.codePage : documentCodePage_;
  }

  void NoteUnknownCodePage(int page) {
    std::vector<int>& pages = notes_.unknownCodePages;
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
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
    if (!boxes_.empty() && !boxes_.back().started) StartBox();
    AppendNestedBreak();
    pendingSkip_ = 0;
    // Most text continues the run before it in the same state; the format is looked up only when it changes.
    if (!formatState_ || !formatState_->SameCharacters(State())) {
      formatState_ = State();
      formatId_ = FormatIdOf(State());
    }
    if (formatId_ != runFormatId_) {
      FlushRun();
      runFormatId_ = formatId_;
    }
    runText_ += utf8;
    paragraphHasText_ = true;
  }

  void FlushRun() {
    if (runText_.empty()) return;
    const int id = runFormatId_;
    sink_.Run(runText_, formats_[std::size_t(id)], id);
    runText_.clear();
  }

  // One number per distinct format for the whole read; states that give the same format share it.
  int FormatIdOf(const GroupState& s) {
    const auto [state, added] = idOfState_.try_emplace(s.Key(), 0);
    if (!added) return state->second;
    const RtfCharFormat format = CurrentFormat();
    const auto [known, isNew] = idOfFormat_.try_emplace(format, int(formats_.size()));
    if (isNew) formats_.push_back(format);
    state->second = known->second;
    return known->second;
  }

  // Fonts or colours were (re)defined: a state may now give another format.
  void FormatsChanged() {
    formatState_.reset();
    idOfState_.clear();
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
    if (f.face.empty()) f.face = FaceOf(defaultFont_);
    if (s.colour > 0 && std::size_t(s.colour) < colours_.size()) f.colour = colours_[std::size_t(s.colour)];
    return f;
  }

  std::string FaceOf(int font) const {
    const auto it = fonts_.find(font);
    return it == fonts_.end() ? std::string() : it->second.face;
  }

  void EndFontEntry() {
    if (fontNumber_ && fonts_.size() < kMaxFonts) {
      const int page = fontCodePage_ != 0 ? fontCodePage_ : documentCodePage_;
      Font& font = fonts_[*fontNumber_];
      font.face.clear();
      if (!codePages_.Decode(page, Trim(fontName_), font.face)) NoteUnknownCodePage(page);
      font.codePage = fontCodePage_;
    }
    FormatsChanged();
    fontName_.clear();
    fontNumber_.reset();
    fontCodePage_ = 0;
  }

  void EndParagraph(bool endsCell) {
    nestedBreak_ = {};
    FlushRun();
    if (paragraphs_ >= kRtfMaxParagraphs) {
      throw RtfError("The rich text has more than " + std::to_string(kRtfMaxParagraphs) + " paragraphs.");
    }
    ++paragraphs_;
    RtfParagraph ended = paragraph_;
    if (inTable_ || endsCell || InBoxInCell()) {
      ended.row = row_;
      ended.cell = cell_;
      tableOpen_ = rowHasCells_ = true;
    } else if (tableOpen_) {
      tableOpen_ = rowHasCells_ = false;
      row_ = cell_ = 0;
    }
    if (listOverride_ > 0) MarkListItem(ended);
    sink_.EndParagraph(ended);
    paragraphHasText_ = false;
  }

  // A paragraph of "\lsN" takes its marks from the list table; without one it keeps what "\pn" said.
  void MarkListItem(RtfParagraph& p) const {
    p.bullet = true;
    p.level = listLevel_;
    p.listId = listOverride_;
    const auto list = listOfOverride_.find(listOverride_);
    if (list == listOfOverride_.end()) return;
    const auto levels = lists_.find(list->second);
    if (levels == lists_.end() || levels->second.empty()) return;
    const std::vector<int>& formats = levels->second;
    const std::optional<RtfNumbering> marks =
        NumberingOfLevel(formats[std::min<std::size_t>(std::size_t(listLevel_), formats.size() - 1)]);
    p.bullet = marks.has_value();
    p.numbering = marks.value_or(RtfNumbering::Bullet);
  }

  RtfTokenizer tokens_;
  RtfSink& sink_;
  RtfReadNotes notes_;
  std::vector<GroupState> stack_;
  RtfParagraph paragraph_;  // the properties of the paragraph being read; its runs go to the sink
  bool paragraphHasText_ = false;
  std::size_t paragraphs_ = 0;

  bool inTable_ = false, tableOpen_ = false, rowHasCells_ = false;
  int row_ = 0, cell_ = 0;
  std::string_view nestedBreak_;  // after a nested table's cell or row, until text follows

  std::size_t footnoteDepth_ = 0;  // the group depth of the footnote being skipped; 0 outside footnotes
  bool endnote_ = false;
  // The header, footer or comment being skipped: its group depth (0 outside them), its kind, whether it had text.
  struct SkippedPart {
    std::size_t depth = 0;
    bool RtfLeftOut::*kind = nullptr;
    bool hasText = false;
  } part_;
  std::size_t shapeDepth_ = 0;  // the group depth of the shape being read; 0 outside shapes
  bool shapeHasTextBox_ = false, shapeHasWords_ = false;
  std::string propertyName_;  // of the shape property being read
  // The text boxes (and drawn shapes' words) being read, the innermost last: the group depth of each, and what the
  // paragraph around it was.
  struct Box {
    std::size_t depth;
    RtfParagraph paragraph;
    bool inTable;
    int listOverride, listLevel;
    bool words;    // a drawn shape's words rather than a text box
    bool started;  // its first paragraph began
  };
  std::vector<Box> boxes_;

  bool pnBullet_ = false;
  RtfNumbering pnMarks_ = RtfNumbering::Decimal;
  std::size_t pnDepth_ = 0;
  std::vector<int> listLevels_;
  std::map<int, std::vector<int>> lists_;  // list id: number format of each level
  std::map<int, int> listOfOverride_;      // "\lsN": list id
  int overrideListId_ = 0;
  int listOverride_ = 0, listLevel_ = 0;

  int defaultFont_ = 0;
  int documentCodePage_ = kCodePageWindowsLatin;
  std::map<int, Font> fonts_;
  std::optional<int> fontNumber_;
  std::string fontName_;
  int fontCodePage_ = 0;
  std::vector<std::optional<RtfColor>> colours_;
  RtfColor colour_;
  bool colourSet_ = false;

  RtfCodePages codePages_;
  std::string pendingBytes_;
  int pendingCodePage_ = kCodePageWindowsLatin;
  int pendingSkip_ = 0;
  char32_t highSurrogate_ = 0;

  std::optional<GroupState> formatState_;  // the state formatId_ was looked up for
  int formatId_ = -1;
  std::map<std::array<int, 4>, int> idOfState_;
  std::map<RtfCharFormat, int, FormatLess> idOfFormat_;
  std::vector<RtfCharFormat> formats_;
  std::string runText_;
  int runFormatId_ = -1;
};

// Gathers what the reader hands on into an RtfDocument.
class DocumentSink : public RtfSink {
 public:
  void Run(std::string_view utf8, const RtfCharFormat& format, int) override {
    std::vector<RtfRun>& runs = runs_;
    if (!runs.empty() && runs.back().format == format) {
      runs.back().text += utf8;
    } else {
      runs.push_back({std::string(utf8), format});
    }
  }
  void EndParagraph(const RtfParagraph& paragraph) override {
    document.paragraphs.push_back(paragraph);
    document.paragraphs.back().runs = std::move(runs_);
    runs_.clear();
  }

  RtfDocument document;

 private:
  std::vector<RtfRun> runs_;
};

}  // namespace

RtfReadNotes ReadRtf(std::string_view rtf, RtfSink& sink) { return Reader(rtf, sink).Read(); }

RtfDocument ReadRtf(std::string_view rtf) {
  DocumentSink sink;
  RtfReadNotes notes = ReadRtf(rtf, sink);
  sink.document.defaultFace = std::move(notes.defaultFace);
  sink.document.unknownCodePages = std::move(notes.unknownCodePages);
  sink.document.leftOut = notes.leftOut;
  return std::move(sink.document);
}

}  // namespace platform
