#include "carnelio/physicians/ui/ReportRichEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/base/Prompt.h"
#include "platform/gui/RichTextRtf.h"

namespace carnelio {

void ReportRichEdit::insertFromMimeData(const QMimeData* source) {
  if (!acceptRichText() || !source->hasHtml()) {
    // A picture alone (no text with it) would be pasted as nothing at all.
    if (source->hasImage() && !source->hasText()) {
      platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
      return;
    }
    CFormatRichEdit::insertFromMimeData(source);
    return;
  }
  QTextDocument pasted;
  QTextCursor(&pasted).insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
  const int pictures = platform::RemovePictures(pasted);
  QTextCursor cursor = textCursor();
  cursor.insertFragment(QTextDocumentFragment(&pasted));
  setTextCursor(cursor);
  ensureCursorVisible();
  if (pictures > 0)
    platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

}  // namespace carnelio
