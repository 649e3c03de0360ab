#include "platform/gui/RichTextRtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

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

QString ToScreenText(const std::string& utf8) {
  QString text = QString::fromUtf8(utf8);
  text.replace(QChar('\n'), QChar::LineSeparator);
  return text;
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

RtfParagraph FromBlock(const QTextBlock& block) {
  const QTextBlockFormat f = block.blockFormat();
  RtfParagraph p;
  p.align = FromAlignment(f.alignment());
  p.leftIndent = Twips(f.leftMargin());
  p.bullet = block.textList() != nullptr;
  p.firstIndent = p.bullet ? -f.property(kHangingProperty).toInt() : Twips(f.textIndent());
  for (const QTextOption::Tab& tab : f.tabPositions()) p.tabs.push_back(Twips(tab.position + f.leftMargin()));
  return p;
}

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
  QTextList* list = nullptr;
  bool first = true;
  for (const RtfParagraph& p : rtf.paragraphs) {
    if (first) {
      cursor.setBlockFormat(ToBlockFormat(p));
    } else {
      cursor.insertBlock(ToBlockFormat(p), p.runs.empty() ? QTextCharFormat() : ToCharFormat(p.runs[0].format));
    }
    first = false;
    if (p.bullet) {
      // Consecutive bulleted paragraphs share one list.
      if (list) {
        list->add(cursor.block());
      } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(0);
        list = cursor.createList(format);
      }
    } else {
      list = nullptr;
    }
    for (const RtfRun& run : p.runs) cursor.insertText(ToScreenText(run.text), ToCharFormat(run.format));
  }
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

void ReadRtfInto(QTextDocument& document, std::string_view rtf) {
  const RtfDocument parsed = ReadRtf(rtf);  // throws before the document is touched
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  InsertRtfDocument(cursor, parsed);
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
}

std::string DocumentToRtf(const QTextDocument& document) { return WriteRtf(ToRtfDocument(document)); }

}  // namespace platform
