#pragma once
// Rich text files shown and edited in a QTextDocument: the document built from RTF bytes and written back to
// them, for the subset the report templates use. Lengths on the screen are pixels of 15 twips (96 per inch).
// Tab stops are measured from the page's text edge in RTF and from the paragraph's left margin on the screen.
// A bulleted paragraph keeps its text at its left margin and its bullet in the hanging space before it, whose
// width the block carries in kHangingProperty. Numbered lists show their numbers the same way; a table's
// cells hold its paragraphs.
#include <QTextFormat>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RtfDocument.h"

class QTextDocument;
class QTextCursor;

namespace platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kHangingProperty = QTextFormat::UserProperty + 1;

// Replaces the document's content, built while the file is read; returns the code pages whose characters
// could not be decoded (see RtfDocument). Throws RtfError on damaged input; the document then holds its
// former content again.
std::vector<int> ReadRtfInto(QTextDocument& document, std::string_view rtf);
std::string DocumentToRtf(const QTextDocument& document);

// The same through the plain document, for callers that fill or inspect it.
void InsertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf);
RtfDocument ToRtfDocument(const QTextDocument& document);

// Takes the pictures out of the document, since rich text files here do not keep them; returns how many.
int RemovePictures(QTextDocument& document);

QTextCharFormat ToCharFormat(const RtfCharFormat& format);
QTextBlockFormat ToBlockFormat(const RtfParagraph& paragraph);
// The screen's tab stops of a paragraph with that left margin (pixels) for stops in twips from the text edge.
QList<QTextOption::Tab> TabsFromMargin(const std::vector<int>& twips, qreal leftMargin);

}  // namespace platform
