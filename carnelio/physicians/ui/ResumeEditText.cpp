/*
 * Applies the resume's inserted text, bold and paragraph formats to the editor's current
 * selection, converting twips to the pixels that Qt's block formats use.
 */
#include "carnelio/physicians/ui/ResumeEditText.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "controls/FormatRichEdit.h"
#include "platform/gui/QtText.h"
#include "platform/gui/RichTextRtf.h"

namespace carnelio {
namespace {

qreal Pixels(int twips) { return qreal(twips) / platform::kTwipsPerPixel; }

}  // namespace

void ResumeEditText::Insert(std::string_view text) { m_edit.ReplaceSel(platform::ToQString(text)); }

void ResumeEditText::SetBold(bool bold) {
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  m_edit.mergeCurrentCharFormat(format);
}

void ResumeEditText::SetParagraph(const ParagraphFormat& format) {
  // A format that does not mention the bullet keeps the selection's present one.
  const bool bullet = format.bullet.value_or(m_edit.SelHasBullets());
  const bool indents = format.startIndent || format.offset;
  // Indents are set on the paragraph without its bullet; the bullet then hangs in the offset before the text.
  if (m_edit.SelHasBullets() && (!bullet || indents)) m_edit.SetSelBullets(false);
  const int offset = format.offset.value_or(0);
  if (indents) {
    QTextCursor cursor = m_edit.textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    // Without a bullet, a start of 360 and an offset of 360 twips give a margin of 720 and a text
    // indent of -360: the first line begins at 360, the following ones at 720.
    block.setLeftMargin(Pixels(format.startIndent.value_or(0) + (bullet ? 0 : offset)));
    block.setTextIndent(bullet ? 0 : -Pixels(offset));
    cursor.setBlockFormat(block);
  }
  if (bullet && !m_edit.SelHasBullets())
    m_edit.SetSelBullets(true, offset > 0 ? offset : controls::CFormatRichEdit::kBulletHanging);
  if (format.tabs) m_edit.SetSelTabStops(*format.tabs);
}

}  // namespace carnelio
