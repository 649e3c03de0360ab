/*
 * Carries out the tag operations on a rich edit through its own cursor, so Find and Replace both
 * move the user-visible selection.
 */
#include "carnelio/physicians/ui/EditReportText.h"

#include <QTextCursor>

#include "controls/FormatRichEdit.h"
#include "platform/gui/QtText.h"

namespace carnelio {

std::optional<TextRange> EditReportText::Find(std::string_view text) {
  if (!m_edit.FindText(platform::ToQString(text), true)) return std::nullopt;
  const QTextCursor found = m_edit.textCursor();
  return TextRange{found.selectionStart(), found.selectionEnd()};
}

void EditReportText::Replace(TextRange range, std::string_view text) {
  QTextCursor cursor = m_edit.textCursor();
  // Setting the anchor at start and keeping it while moving to end selects the range for
  // ReplaceSel. An empty range makes it an insertion.
  cursor.setPosition(range.start);
  cursor.setPosition(range.end, QTextCursor::KeepAnchor);
  m_edit.setTextCursor(cursor);
  m_edit.ReplaceSel(platform::ToQString(text));
}

std::string EditReportText::CaretLine() { return platform::FromQString(m_edit.CaretLine()); }

void EditReportText::DeleteCaretLine() { m_edit.DeleteCaretLine(); }

}  // namespace carnelio
