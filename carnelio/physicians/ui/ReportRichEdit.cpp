#include "carnelio/physicians/ui/ReportRichEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/base/Prompt.h"
#include "platform/gui/RichTextRtf.h"

namespace carnelio {

// The pasted content is built in a document of its own, held to the editor's limits there and then inserted
// whole. Plain text within the limits is pasted as the control pastes it.
void ReportRichEdit::insertFromMimeData(const QMimeData* source) {
  const bool rich = acceptRichText() && source->hasHtml();
  if (!rich && !source->hasText()) {
    // A picture alone (no text with it) would be pasted as nothing at all.
    if (source->hasImage())
      platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
    return;
  }
  QTextDocument pasted;
  pasted.setDefaultFont(document()->defaultFont());
  QTextCursor into(&pasted);
  int pictures = 0;
  if (rich) {
    into.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
    pictures = platform::RemovePictures(pasted);
  } else {
    into.insertText(source->text(), textCursor().charFormat());  // the format at the caret, as typing takes
  }
  const bool shortened = platform::CapParagraphs(pasted);
  if (!rich && !shortened) {
    CFormatRichEdit::insertFromMimeData(source);
    return;
  }
  QTextCursor cursor = textCursor();
  cursor.insertFragment(QTextDocumentFragment(&pasted));
  setTextCursor(cursor);
  ensureCursorVisible();
  if (pictures > 0)
    platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
  if (shortened)
    platform::Prompt(kParagraphsShortened, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

}  // namespace carnelio
