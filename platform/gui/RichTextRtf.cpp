#include "platform/gui/RichTextRtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>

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

RtfParagraph FromBlock(const QTextBlock& block) {
  const QTextBlockFormat f = block.blockFormat();
  RtfParagraph p;
  p.align = FromAlignment(f.alignment());
  p.leftIndent = Twips(f.leftMargin());
  if (const QTextList* list = block.textList()) {
    p.bullet = true;
    p.numbering = Numbering(list->format().style());
  }
  p.firstIndent = p.bullet ? -f.property(kHangingProperty).toInt() : Twips(f.textIndent());
  for (const QTextOption::Tab& tab : f.tabPositions()) p.tabs.push_back(Twips(tab.position + f.leftMargin()));
  if (const QTextTable* table = QTextCursor(block).currentTable()) {
    const QTextTableCell cell = table->cellAt(block.position());
    p.row = cell.row();
    p.cell = cell.column();
  }
  return p;
}

// A paragraph as the reader handed it on: its properties, its screen text and its runs' lengths (UTF-16
// units) and formats.
struct HeldParagraph {
  RtfParagraph properties;
  QString text;
  std::vector<std::pair<int, int>> runs;  // length, index into the builder's formats
};

// Adds paragraphs after the cursor's block; the first goes into that block when it is still unused.
// Consecutive list items of the same marks share one list.
struct BlockWriter {
  void Add(const HeldParagraph& p, const std::vector<QTextCharFormat>& formats) {
    const QTextBlockFormat block = ToBlockFormat(p.properties);
    if (fresh) {
      cursor.setBlockFormat(block);
    } else {
      cursor.insertBlock(block, p.runs.empty() ? QTextCharFormat() : formats[std::size_t(p.runs[0].second)]);
    }
    fresh = false;
    AddToList(p.properties);
    qsizetype at = 0;
    for (const auto& [length, format] : p.runs) {
      // The document copies the characters; the run need not be copied first.
      cursor.insertText(QString::fromRawData(p.text.constData() + at, length), formats[std::size_t(format)]);
      at += length;
    }
  }

  void AddToList(const RtfParagraph& p) {
    if (!p.bullet) {
      list = nullptr;
      return;
    }
    const QTextListFormat::Style style = ListStyle(p.numbering);
    if (list && list->format().style() == style) {
      list->add(cursor.block());
      return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(0);
    list = cursor.createList(format);
  }

  QTextCursor cursor;
  bool fresh = true;
  QTextList* list = nullptr;
};

// Builds the screen's document while the reader reads: each paragraph when it ends, each table when its last
// row has ended.
class DocumentBuilder : public RtfSink {
 public:
  explicit DocumentBuilder(const QTextCursor& cursor) { blocks_.cursor = cursor; }

  void Run(std::string_view utf8, const RtfCharFormat& format, int formatId) override {
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.find('\n') != std::string_view::npos) text.replace(QChar('\n'), QChar::LineSeparator);
    held_.text += text;
    held_.runs.emplace_back(int(text.size()), FormatIndex(format, formatId));
  }

  void EndParagraph(const RtfParagraph& paragraph) override {
    held_.properties = paragraph;
    if (paragraph.row < 0 || (!table_.empty() && paragraph.row < table_.back().properties.row)) EndTable();
    if (paragraph.row >= 0) {
      table_.push_back(std::move(held_));
    } else {
      blocks_.Add(held_, formats_);
    }
    held_ = HeldParagraph{};
  }

  void Finish() { EndTable(); }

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
    BlockWriter cell;
    int row = -1, column = -1;
    for (const HeldParagraph& p : table_) {
      if (p.properties.row != row || p.properties.cell != column) {
        row = p.properties.row;
        column = p.properties.cell;
        cell = BlockWriter{table->cellAt(row, column).lastCursorPosition(), true, nullptr};
      }
      cell.Add(p, formats_);
    }
    blocks_.cursor = table->lastCursorPosition();
    blocks_.cursor.movePosition(QTextCursor::NextBlock);
    blocks_.fresh = true;
    blocks_.list = nullptr;
  }

  BlockWriter blocks_;
  HeldParagraph held_;
  std::vector<HeldParagraph> table_;
  std::vector<QTextCharFormat> formats_;
  std::vector<int> indexOfId_;  // the reader's format number: index into formats_, -1 when not yet made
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

void InsertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf) {
  DocumentBuilder builder(cursor);
  for (const RtfParagraph& p : rtf.paragraphs) {
    for (const RtfRun& run : p.runs) builder.Run(run.text, run.format, -1);
    builder.EndParagraph(p);
  }
  builder.Finish();
}

RtfDocument ToRtfDocument(const QTextDocument& document) {
  RtfDocument rtf;
  rtf.defaultFace = document.defaultFont().family().toStdString();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    RtfParagraph p = FromBlock(block);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      RtfCharFormat format = FromCharFormat(fragment.charFormat(), document.defaultFont());
      std::string text = FromScreenText(fragment.text());
      if (!p.runs.empty() && p.runs.back().format == format) {
        p.runs.back().text += text;
      } else {
        p.runs.push_back({std::move(text), std::move(format)});
      }
    }
    rtf.paragraphs.push_back(std::move(p));
  }
  return rtf;
}

std::vector<int> ReadRtfInto(QTextDocument& document, std::string_view rtf) {
  // The document is built while the file is read; damaged input puts back what it held.
  const std::unique_ptr<QTextDocument> kept(document.isEmpty() ? nullptr : document.clone());
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  try {
    DocumentBuilder builder(cursor);
    RtfReadNotes notes = ReadRtf(rtf, builder);
    builder.Finish();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return std::move(notes.unknownCodePages);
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
