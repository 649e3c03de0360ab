#pragma once
// Rich text files shown and edited in a QTextDocument: the document built from RTF bytes and written back to
// them, for the subset the report templates use. Lengths on the screen are pixels of 15 twips (96 per inch).
// A bulleted paragraph keeps its text at its left margin and its bullet in the hanging space before it, whose
// width the block carries in kHangingProperty.
#include <QTextFormat>
#include <string>
#include <string_view>

#include "platform/base/RtfDocument.h"

class QTextDocument;
class QTextCursor;

namespace platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kHangingProperty = QTextFormat::UserProperty + 1;

// Replaces the document's content. Throws RtfError on damaged input; the document is then left as it was.
void ReadRtfInto(QTextDocument& document, std::string_view rtf);
std::string DocumentToRtf(const QTextDocument& document);

// The same through the plain document, for callers that fill or inspect it.
void InsertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf);
RtfDocument ToRtfDocument(const QTextDocument& document);

QTextCharFormat ToCharFormat(const RtfCharFormat& format);
QTextBlockFormat ToBlockFormat(const RtfParagraph& paragraph);

}  // namespace platform
