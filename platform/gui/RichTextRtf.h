#pragma once
// Rich text files shown and edited in a QTextDocument: the document built from RTF bytes and written back to
// them, for the subset the report templates use. Lengths on the screen are pixels of 15 twips (96 per inch).
// Tab stops are measured from the page's text edge in RTF and from the paragraph's left margin on the screen.
// A bulleted paragraph keeps its text at its left margin and its bullet in the hanging space before it, whose
// width the block carries in kHangingProperty. Numbered lists show their numbers the same way, each list its
// depth in kListLevelProperty; a table's cells hold its paragraphs, and a table inside a cell is written as
// text in that cell (tabs between its cells, line breaks between its rows), as it is read.
// A paragraph is shown with at most kMaxParagraphRuns formats, the rest of its text plain, and is split into
// paragraphs of at most kMaxParagraphCharacters, after a space where there is one: the screen lays out one
// paragraph in time that grows faster than its length, and so much text in one would freeze the editor at
// every key.
#include <QTextFormat>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RtfDocument.h"

class QTextBlock;
class QTextDocument;
class QTextCursor;

namespace platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kHangingProperty = QTextFormat::UserProperty + 1;
inline constexpr int kListLevelProperty = QTextFormat::UserProperty + 2;
inline constexpr int kMaxParagraphRuns = 1000;
inline constexpr int kMaxParagraphCharacters = 10'000;

// What a read tells its reader beyond the document.
struct RichTextNotes {
  std::vector<int> unknownCodePages;  // see RtfDocument
  bool paragraphsShortened = false;   // a paragraph lost formats or was split, as above
  RtfLeftOut leftOut;                 // footnotes, endnotes or pictures the file held
};

// Replaces the document's content, built while the file is read. Throws RtfError on damaged input; the
// document then holds its former content again.
RichTextNotes ReadRtfInto(QTextDocument& document, std::string_view rtf);
std::string DocumentToRtf(const QTextDocument& document);

// The same through the plain document, for callers that fill or inspect it. The insert returns whether a
// paragraph was shortened.
bool InsertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf);
RtfDocument ToRtfDocument(const QTextDocument& document);

// Holds a document made elsewhere (a paste) to the same limits as a file read: when a paragraph has more
// formats or characters than the editor shows in one, the document is rebuilt as a file read builds it.
// Returns whether it was.
bool CapParagraphs(QTextDocument& document);
// The same for the one paragraph that holds `position`, in its place (as one step to undo): the paragraph
// keeps its format, list and cell. `position` moves with the text it stands in. Returns whether the paragraph
// was over the limits.
bool CapParagraphAt(QTextDocument& document, int& position);
// How many formats the paragraph's text has, one per run of text in one format.
int ParagraphFormats(const QTextBlock& block);

// Takes the pictures out of the document, since rich text files here do not keep them; returns how many.
int RemovePictures(QTextDocument& document);

QTextCharFormat ToCharFormat(const RtfCharFormat& format);
QTextBlockFormat ToBlockFormat(const RtfParagraph& paragraph);
// The screen's tab stops of a paragraph with that left margin (pixels) for stops in twips from the text edge.
QList<QTextOption::Tab> TabsFromMargin(const std::vector<int>& twips, qreal leftMargin);

}  // namespace platform
