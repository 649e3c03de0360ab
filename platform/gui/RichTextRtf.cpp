#include "platform/gui/RichTextRtf.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace platform {
namespace {

qreal Pixels(int twips) { return qreal(twips) / kTwipsPerPixel; }
int Twips(qreal pixels) { return int(std::lround(pixels * kTwipsPerPixel)); }

Qt::Alignment ToAlignment(RtfAlign align) {
  switch (align) {
    case RtfAlign::Center: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    case RtfAlign::Left: break;
  }
  return Qt::AlignLeft;
}

RtfAlign FromAlignment(Qt::Alignment align) {
  if (align & Qt::AlignHCenter) return RtfAlign::Center;
  if (align & Qt::AlignRight) return RtfAlign::Right;
  if (align & Qt::AlignJustify) return RtfAlign::Justify;
  return RtfAlign::Left;
}

std::string FromScreenText(QString text) {
  text.replace(QChar::LineSeparator, QChar('\n'));
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.remove(QChar::ObjectReplacementCharacter);  // pictures are not kept
  return text.toStdString();
}

RtfCharFormat FromCharFormat(const QTextCharFormat& f, const QFont& defaultFont) {
  RtfCharFormat r;
  const QStringList families = f.fontFamilies().toStringList();
  r.face = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
  const qreal points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF();
  r.halfPoints = std::max(kRtfMinHalfPoints, std::min(int(std::lround(points * 2)), kRtfMaxHalfPoints));
  r.bold = f.fontWeight() >= QFont::Bold;
  r.italic = f.fontItalic();
  r.underline = f.fontUnderline();
  r.strike = f.fontStrikeOut();
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
    const QColor c = f.foreground().color();
    r.colour = RtfColor{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
  }
  return r;
}

constexpr std::pair<RtfNumbering, QTextListFormat::Style> kListStyles[] = {
    {RtfNumbering::Bullet, QTextListFormat::ListDisc},
    {RtfNumbering::Decimal, QTextListFormat::ListDecimal},
    {RtfNumbering::LowerLetter, QTextListFormat::ListLowerAlpha},
    {RtfNumbering::UpperLetter, QTextListFormat::ListUpperAlpha},
    {RtfNumbering::LowerRoman, QTextListFormat::ListLowerRoman},
    {RtfNumbering::UpperRoman, QTextListFormat::ListUpperRoman},
};

QTextListFormat::Style ListStyle(RtfNumbering numbering) {
  for (const auto& [marks, style] : kListStyles)
    if (marks == numbering) return style;
  return QTextListFormat::ListDisc;
}

// Discs, circles and squares are all bullets.
RtfNumbering Numbering(QTextListFormat::Style style) {
  for (const auto& [marks, listStyle] : kListStyles)
    if (listStyle == style) return marks;
  return RtfNumbering::Bullet;
}

// The document's lists numbered from 1 as they first appear, so that the items of one list keep counting
// across the paragraphs between them.
class ListIds {
 public:
  int Of(const QTextList* list) { return ids_.try_emplace(list, int(ids_.size()) + 1).first->second; }

 private:
  std::map<const QTextList*, int> ids_;
};

// A paragraph's properties; in a table, its place in `table`, which may be one that holds the block's own.
RtfParagraph FromBlock(const QTextBlock& block, const QTextTable* table, ListIds& lists) {
  const QTextBlockFormat f = block.blockFormat();
  RtfParagraph p;
  p.align = FromAlignment(f.alignment());
  p.leftIndent = Twips(f.leftMargin());
  if (const QTextList* list = block.textList()) {
    p.bullet = true;
    p.numbering = Numbering(list->format().style());
    // Lists pasted from elsewhere tell their depth by their indent alone.
    const QTextListFormat format = list->format();
    const int level = format.hasProperty(kListLevelProperty) ? format.intProperty(kListLevelProperty)
                                                             : format.indent() - 1;
    p.level = std::clamp(level, 0, kRtfMaxListLevel);
    p.listId = lists.Of(list);
  }
  p.firstIndent = p.bullet ? -f.property(kHangingProperty).toInt() : Twips(f.textIndent());
  for (const QTextOption::Tab& tab : f.tabPositions()) p.tabs.push_back(Twips(tab.position + f.leftMargin()));
  if (table) {
    const QTextTableCell cell = table->cellAt(block.position());
    p.row = cell.row();
    p.cell = cell.column();
  }
  return p;
}

void AddRun(RtfParagraph& p, std::string text, RtfCharFormat format) {
  if (!p.runs.empty() && p.runs.back().format == format) {
    p.runs.back().text += text;
  } else {
    p.runs.push_back({std::move(text), std::move(format)});
  }
}

// The block's text and formats added to the runs of `p`.
void AddBlockRuns(RtfParagraph& p, const QTextBlock& block, const QFont& defaultFont) {
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.isValid()) continue;
    AddRun(p, FromScreenText(fragment.text()), FromCharFormat(fragment.charFormat(), defaultFont));
  }
}

// A paragraph as the reader handed it on: its properties, its screen text and its runs' lengths (UTF-16
// units) and formats.
struct HeldParagraph {
  RtfParagraph properties;
  QString text;
  std::vector<std::pair<int, int>> runs;  // length, index into the builder's formats
  bool plainTail = false;                 // the last run, plain, holds the text from the last format kept on
};

// Whether the first paragraph a writer adds takes the format the file gives it, or goes into a block that keeps
// its own (a paragraph held to the limits in its place).
enum class FirstBlock { Formatted, Kept };

// The width in twips that a list item's mark takes before its text: the mark and the space after it.
int MarkWidth(const QTextBlock& item, const QTextCharFormat& format, const QFont& defaultFont) {
  const QFontMetricsF metrics(format.font().resolve(defaultFont));
  const QTextList* list = item.textList();
  const qreal mark = list->format().style() == QTextListFormat::ListDisc ? metrics.lineSpacing() / 3
                                                                          : metrics.horizontalAdvance(list->itemText(item));
  return Twips(mark + metrics.horizontalAdvance(QChar(' ')));
}

// Adds paragraphs after the cursor's block; the first goes into that block when it is still unused. A
// paragraph longer than kMaxParagraphCharacters goes on in further blocks of its format, outside any list.
class BlockWriter {
 public:
  explicit BlockWriter(const QTextCursor& at, FirstBlock first = FirstBlock::Formatted)
      : cursor(at), keepFirst_(first == FirstBlock::Kept) {}

  void Add(const HeldParagraph& p, const std::vector<QTextCharFormat>& formats) {
    const QTextBlockFormat block = ToBlockFormat(p.properties);
    const QTextCharFormat first = p.runs.empty() ? QTextCharFormat() : formats[std::size_t(p.runs[0].second)];
    if (!fresh_) {
      cursor.insertBlock(block, first);
    } else if (!keepFirst_) {
      cursor.setBlockFormat(block);
    }
    fresh_ = false;
    AddToList(p.properties);
    if (p.properties.bullet && cursor.block().textList()) MakeMarkRoom(p.properties, first);
    qsizetype at = 0, blockEnd = PartEnd(p.text, 0);
    for (auto [length, format] : p.runs) {
      while (length > 0) {
        if (at == blockEnd) {
          cursor.insertBlock(block, formats[std::size_t(format)]);
          blockEnd = PartEnd(p.text, at);
        }
        const qsizetype take = std::min<qsizetype>(length, blockEnd - at);
        // The document copies the characters; the run need not be copied first.
        cursor.insertText(QString::fromRawData(p.text.constData() + at, take), formats[std::size_t(format)]);
        at += take;
        length -= int(take);
      }
    }
  }

  QTextCursor cursor;

 private:
  // Where the block of a paragraph's text that starts at `start` ends: after the last space that leaves it at
  // most kMaxParagraphCharacters long, or at that length in a word without spaces, keeping a character of two
  // UTF-16 units whole.
  static qsizetype PartEnd(const QString& text, qsizetype start) {
    qsizetype end = start + kMaxParagraphCharacters;
    if (end >= text.size()) return text.size();
    const qsizetype space = QStringView(text).sliced(start, end - start).lastIndexOf(QChar(' '));
    if (space > 0) return start + space + 1;
    if (text[end - 1].isHighSurrogate()) --end;
    return end;
  }

  // A list item whose mark would stand left of the page (a list numbered at the margin, with no indent for its
  // marks) is moved right by the mark's width, in which its mark hangs; the width goes up in steps of the
  // editor's own bullet indent, so that the items of a list keep their text in line.
  void MakeMarkRoom(const RtfParagraph& p, const QTextCharFormat& format) {
    const int width = MarkWidth(cursor.block(), format, cursor.document()->defaultFont());
    if (p.leftIndent >= width) return;
    constexpr int kStep = 360;
    const int room = (width + kStep - 1) / kStep * kStep;
    QTextBlockFormat moved;
    moved.setLeftMargin(Pixels(std::max(0, std::min(p.leftIndent, p.leftIndent + p.firstIndent)) + room));
    moved.setProperty(kHangingProperty, room);
    moved.setTabPositions(TabsFromMargin(p.tabs, moved.leftMargin()));
    cursor.mergeBlockFormat(moved);
  }

  void AddToList(const RtfParagraph& p) {
    const RtfListCounter::Item item = counter_.Next(p);
    if (item.list < 0) return;
    if (!item.startsList) {
      lists_[std::size_t(item.list)]->add(cursor.block());
      return;
    }
    QTextListFormat format;
    format.setStyle(ListStyle(p.numbering));
    format.setIndent(0);
    format.setProperty(kListLevelProperty, p.level);
    lists_.resize(std::size_t(item.list) + 1);
    lists_.back() = cursor.createList(format);
  }

  bool fresh_ = true;
  bool keepFirst_ = false;
  RtfListCounter counter_;
  std::vector<QTextList*> lists_;  // by the counter's list number
};

// Builds the screen's document while the reader reads: each paragraph when it ends, each table when its last
// row has ended.
class DocumentBuilder : public RtfSink {
 public:
  static QString ScreenText(std::string_view utf8) {
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.find('\n') != std::string_view::npos) text.replace(QChar('\n'), QChar::LineSeparator);
    return text;
  }

  explicit DocumentBuilder(const QTextCursor& cursor, FirstBlock first = FirstBlock::Formatted)
      : blocks_(cursor, first) {}

  void Run(std::string_view utf8, const RtfCharFormat& format, int formatId) override {
    if (held_.runs.size() >= std::size_t(kMaxParagraphRuns)) {
      // Past the cap the text is gathered as it comes and becomes screen text once, at the paragraph's end. The
      // last run kept starts the plain rest, so that the paragraph has kMaxParagraphRuns formats in all.
      if (!held_.plainTail) {
        held_.plainTail = shortened_ = true;
        held_.runs.back().second = PlainIndex(held_.runs.back().second);
      }
      tail_ += utf8;
      return;
    }
    const QString text = ScreenText(utf8);
    held_.text += text;
    held_.runs.emplace_back(int(text.size()), FormatIndex(format, formatId));
  }

  void EndParagraph(const RtfParagraph& paragraph) override {
    if (held_.plainTail) {
      const QString tail = ScreenText(tail_);
      held_.text += tail;
      held_.runs.back().first += int(tail.size());
      tail_.clear();
    }
    if (held_.text.size() > kMaxParagraphCharacters) shortened_ = true;
    held_.properties = paragraph;
    if (paragraph.row < 0 || (!table_.empty() && paragraph.row < table_.back().properties.row)) EndTable();
    if (paragraph.row >= 0) {
      table_.push_back(std::move(held_));
    } else {
      blocks_.Add(held_, formats_);
    }
    held_ = HeldParagraph{};
  }

  // Ends the document; whether a paragraph had to be shortened.
  bool Finish() {
    EndTable();
    return shortened_;
  }

 private:
  // A table far larger than its paragraphs (a hostile file's) is kept as its paragraphs, one under another.
  static constexpr int kMaxTableCells = 100'000;

  int FormatIndex(const RtfCharFormat& format, int formatId) {
    if (formatId >= 0 && std::size_t(formatId) < indexOfId_.size() && indexOfId_[std::size_t(formatId)] >= 0)
      return indexOfId_[std::size_t(formatId)];
    const int index = int(formats_.size());
    formats_.push_back(ToCharFormat(format));
    if (formatId >= 0) {
      if (indexOfId_.size() <= std::size_t(formatId)) indexOfId_.resize(std::size_t(formatId) + 1, -1);
      indexOfId_[std::size_t(formatId)] = index;
    }
    return index;
  }

  // The format of the text from the cap on: that of the run it starts with, without emphasis or colour.
  int PlainIndex(int index) {
    const auto [known, added] = plainOf_.try_emplace(index, int(formats_.size()));
    if (added) {
      QTextCharFormat plain = formats_[std::size_t(index)];
      plain.setFontWeight(QFont::Normal);
      plain.setFontItalic(false);
      plain.setFontUnderline(false);
      plain.setFontStrikeOut(false);
      plain.clearForeground();
      formats_.push_back(plain);
    }
    return known->second;
  }

  void EndTable() {
    if (table_.empty()) return;
    const int rows = table_.back().properties.row + 1;
    int columns = 0;
    for (const HeldParagraph& p : table_) columns = std::max(columns, p.properties.cell + 1);
    if (qint64(rows) * columns > kMaxTableCells) {
      for (HeldParagraph& p : table_) blocks_.Add(p, formats_);
    } else {
      FillTable(rows, columns);
    }
    table_.clear();
  }

  void FillTable(int rows, int columns) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* table = blocks_.cursor.insertTable(rows, columns, format);
    std::optional<BlockWriter> cell;
    int row = -1, column = -1;
    for (const HeldParagraph& p : table_) {
      if (p.properties.row != row || p.properties.cell != column) {
        row = p.properties.row;
        column = p.properties.cell;
        cell.emplace(table->cellAt(row, column).lastCursorPosition());
      }
      cell->Add(p, formats_);
    }
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    blocks_ = BlockWriter(after);
  }

  BlockWriter blocks_;
  HeldParagraph held_;
  std::vector<HeldParagraph> table_;
  std::vector<QTextCharFormat> formats_;
  std::vector<int> indexOfId_;  // the reader's format number: index into formats_, -1 when not yet made
  std::map<int, int> plainOf_;   // index into formats_: that of its plain form
  bool shortened_ = false;
  std::string tail_;  // the text of the paragraph's plain tail, as read
};

}  // namespace

QList<QTextOption::Tab> TabsFromMargin(const std::vector<int>& twips, qreal leftMargin) {
  QList<QTextOption::Tab> tabs;
  for (int tab : twips) tabs.append(QTextOption::Tab(Pixels(tab) - leftMargin, QTextOption::LeftTab));
  return tabs;
}

QTextCharFormat ToCharFormat(const RtfCharFormat& r) {
  QTextCharFormat f;
  if (!r.face.empty()) f.setFontFamilies(QStringList{QString::fromStdString(r.face)});
  f.setFontPointSize(r.halfPoints / 2.0);
  f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(r.italic);
  f.setFontUnderline(r.underline);
  f.setFontStrikeOut(r.strike);
  if (r.colour) f.setForeground(QColor(r.colour->red, r.colour->green, r.colour->blue));
  return f;
}

QTextBlockFormat ToBlockFormat(const RtfParagraph& p) {
  QTextBlockFormat f;
  f.setAlignment(ToAlignment(p.align));
  f.setLeftMargin(Pixels(p.leftIndent));
  if (p.bullet) {
    f.setProperty(kHangingProperty, -p.firstIndent);
  } else {
    f.setTextIndent(Pixels(p.firstIndent));
  }
  f.setTabPositions(TabsFromMargin(p.tabs, f.leftMargin()));
  return f;
}

bool InsertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf) {
  DocumentBuilder builder(cursor);
  for (const RtfParagraph& p : rtf.paragraphs) {
    for (const RtfRun& run : p.runs) builder.Run(run.text, run.format, -1);
    builder.EndParagraph(p);
  }
  return builder.Finish();
}

int ParagraphFormats(const QTextBlock& block) {
  int runs = 0;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) ++runs;
  return runs;
}

namespace {

bool OverLimits(const QTextBlock& block) {
  return block.length() - 1 > kMaxParagraphCharacters || ParagraphFormats(block) > kMaxParagraphRuns;
}

// Where the character `offset` places into the text of `first` stands once that text may go on in the blocks
// after it.
int PositionInSplit(QTextBlock first, int offset) {
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    if (offset <= block.length() - 1 || !block.next().isValid()) return block.position() + offset;
    offset -= block.length() - 1;
  }
  return offset;
}

}  // namespace

bool CapParagraphs(QTextDocument& document) {
  bool over = false;
  for (QTextBlock block = document.begin(); block.isValid() && !over; block = block.next()) over = OverLimits(block);
  if (!over) return false;
  const RtfDocument rtf = ToRtfDocument(document);
  document.clear();
  QTextCursor cursor(&document);
  return InsertRtfDocument(cursor, rtf);
}

bool CapParagraphAt(QTextDocument& document, int& position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid() || !OverLimits(block)) return false;
  // The block keeps its own format, list and cell; the blocks that may go on from it take its indent and
  // alignment, outside lists.
  ListIds lists;
  RtfParagraph p = FromBlock(block, nullptr, lists);
  if (p.bullet) {
    p.bullet = false;
    p.firstIndent = 0;
  }
  AddBlockRuns(p, block, document.defaultFont());
  const int start = block.position(), offset = position - start;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  cursor.setPosition(start);
  cursor.setPosition(start + block.length() - 1, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  DocumentBuilder builder(cursor, FirstBlock::Kept);
  for (const RtfRun& run : p.runs) builder.Run(run.text, run.format, -1);
  p.runs.clear();
  builder.EndParagraph(p);
  builder.Finish();
  cursor.endEditBlock();
  position = PositionInSplit(document.findBlock(start), offset);
  return true;
}

namespace {

// The tables that hold a block, the outermost first, and the block's cell in each.
struct TablePlace {
  std::vector<const QTextTable*> tables;
  std::vector<QTextTableCell> cells;

  explicit TablePlace(const QTextBlock& block) {
    for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame())
      if (const auto* table = qobject_cast<const QTextTable*>(frame)) tables.insert(tables.begin(), table);
    for (const QTextTable* table : tables) cells.push_back(table->cellAt(block.position()));
  }
  bool Nested() const { return tables.size() > 1; }
  bool SameOuterCell(const TablePlace& o) const {
    return !tables.empty() && !o.tables.empty() && tables[0] == o.tables[0] && cells[0] == o.cells[0];
  }
};

// What stands between the text of two blocks of tables nested in one cell, which is read back as one
// paragraph: a tab between cells of a row, a line break between rows, paragraphs and tables.
std::string_view NestedBreak(const TablePlace& before, const TablePlace& after) {
  for (std::size_t k = 1; k < before.tables.size() && k < after.tables.size(); ++k) {
    if (before.tables[k] != after.tables[k]) break;
    if (before.cells[k] == after.cells[k]) continue;
    return before.cells[k].row() == after.cells[k].row() ? "\t" : "\n";
  }
  return "\n";
}

}  // namespace

RtfDocument ToRtfDocument(const QTextDocument& document) {
  RtfDocument rtf;
  rtf.defaultFace = document.defaultFont().family().toStdString();
  std::optional<TablePlace> previous;
  ListIds lists;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TablePlace place(block);
    const bool continues = place.Nested() && previous && previous->Nested() && place.SameOuterCell(*previous);
    if (!continues)
      rtf.paragraphs.push_back(FromBlock(block, place.tables.empty() ? nullptr : place.tables[0], lists));
    RtfParagraph& p = rtf.paragraphs.back();
    if (continues) {
      AddRun(p, std::string(NestedBreak(*previous, place)),
             p.runs.empty() ? FromCharFormat(block.charFormat(), document.defaultFont()) : p.runs.back().format);
    }
    AddBlockRuns(p, block, document.defaultFont());
    previous = std::move(place);
  }
  return rtf;
}

RichTextNotes ReadRtfInto(QTextDocument& document, std::string_view rtf) {
  // The document is built while the file is read; damaged input puts back what it held.
  const std::unique_ptr<QTextDocument> kept(document.isEmpty() ? nullptr : document.clone());
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  try {
    DocumentBuilder builder(cursor);
    RtfReadNotes read = ReadRtf(rtf, builder);
    RichTextNotes notes;
    notes.unknownCodePages = std::move(read.unknownCodePages);
    notes.leftOut = read.leftOut;
    notes.paragraphsShortened = builder.Finish();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return notes;
  } catch (const RtfError&) {
    cursor.endEditBlock();
    document.clear();
    if (kept) QTextCursor(&document).insertFragment(QTextDocumentFragment(kept.get()));
    document.setUndoRedoEnabled(undo);
    throw;
  }
}

int RemovePictures(QTextDocument& document) {
  std::vector<int> positions;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        for (int k = it.fragment().length() - 1; k >= 0; --k) positions.push_back(it.fragment().position() + k);
  // From the end, so that the positions before stay where they are.
  std::sort(positions.rbegin(), positions.rend());
  QTextCursor cursor(&document);
  for (int position : positions) {
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  return int(positions.size());
}

std::string DocumentToRtf(const QTextDocument& document) { return WriteRtf(ToRtfDocument(document)); }

}  // namespace platform
