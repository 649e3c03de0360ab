/*
 * Tests reading RTF into a QTextDocument and writing it back. Hand-written RTF is read with
 * ReadRtfInto and checked through Qt's blocks, lists and tables; documents are then written with
 * DocumentToRtf, read into a second document and compared. The comparison goes through
 * ToRtfDocument, which turns a document into plain paragraphs and runs, and where the text is
 * written a second time it must equal the first. Damaged input must throw and leave the document
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <vector>

#include "platform/gui/RichTextRtf.h"

using namespace platform;

namespace {

// Family and size are set outright, so that runs made here differ only by what change does. It is
// a plain function pointer, so the lambdas passed in cannot capture.
QTextCharFormat Char(void (*change)(QTextCharFormat&)) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{"Liberation Serif"});
  f.setFontPointSize(11);
  change(f);
  return f;
}

}  // namespace

TEST(RichTextRtf, HandWrittenFileShowsItsFormats) {
  QTextDocument doc;
  ReadRtfInto(
      doc,
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl ;\\red0\\green0\\blue255;}"
      "\\pard\\qc\\plain\\fs32\\b Title\\par"
      "\\pard\\tx2880 Name:\\tab\\cf1 caf\\'e9\\par"
      "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 one\\par"
      "{\\pntext\\'b7\\tab}two\\par}");
  ASSERT_EQ(doc.blockCount(), 4);
  const QTextBlock title = doc.begin();
  EXPECT_EQ(title.text(), "Title");
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  // RTF gives font sizes in half points, so \fs32 is 16 pt.
  EXPECT_EQ(title.begin().fragment().charFormat().fontPointSize(), 16);
  const QTextBlock tabbed = title.next();
  EXPECT_EQ(tabbed.text(), QString::fromUtf8("Name:\tcaf\xC3\xA9"));
  ASSERT_EQ(tabbed.blockFormat().tabPositions().size(), 1);
  EXPECT_EQ(tabbed.blockFormat().tabPositions()[0].position, 2880 / kTwipsPerPixel);
  // Steps to the last fragment by looking one ahead on a copy, since the end iterator has no
  // fragment to read. The block must not be empty. Here it ends on the run after \cf1, the first
  // colour after the table's empty entry 0.
  QTextBlock::iterator last = tabbed.begin();
  while (!(++QTextBlock::iterator(last)).atEnd()) ++last;
  EXPECT_EQ(last.fragment().charFormat().foreground().color(), QColor(0, 0, 255));
  const QTextBlock one = tabbed.next();
  const QTextBlock two = one.next();
  ASSERT_NE(one.textList(), nullptr);
  // The second item has no \pard of its own, so it keeps the paragraph settings of the first and
  // must join its list.
  EXPECT_EQ(one.textList(), two.textList());  // one list of two bullets
  EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(one.blockFormat().leftMargin(), 360 / kTwipsPerPixel);
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Title\nName:\tcaf\xC3\xA9\none\ntwo"));
}

TEST(RichTextRtf, DocumentRoundTripKeepsEveryFormat) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(centred);
  cursor.insertText("Bold ", Char([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }));
  cursor.insertText("italic ", Char([](QTextCharFormat& f) { f.setFontItalic(true); }));
  cursor.insertText("under", Char([](QTextCharFormat& f) { f.setFontUnderline(true); }));
  // The line separator breaks the line inside the paragraph, so it must not come back as a new
  // block.
  cursor.insertText(QString("line") + QChar::LineSeparator, Char([](QTextCharFormat& f) { f.setFontStrikeOut(true); }));
  QTextBlockFormat indented;
  indented.setAlignment(Qt::AlignJustify);
  indented.setLeftMargin(48);
  indented.setTextIndent(-24);
  indented.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(192, QTextOption::LeftTab)});
  cursor.insertBlock(indented);
  // The text mixes what needs different escapes: a tab, two characters of CP1252, a Cyrillic
  // letter outside it, and the braces and backslash that RTF itself uses.
  cursor.insertText(QString::fromUtf8("red\t\xC3\xA9\xE2\x82\xAC\xD0\xB4 {\\}"), Char([](QTextCharFormat& f) {
                      f.setForeground(QColor(200, 10, 20));
                      f.setFontFamilies(QStringList{"Liberation Mono"});
                      // 9.5 pt is 19 half points, so RTF can hold it exactly.
                      f.setFontPointSize(9.5);
                    }));
  QTextBlockFormat right;  // bullets as the editor makes them, hanging in the item's indent
  right.setAlignment(Qt::AlignRight);
  right.setLeftMargin(24);
  right.setProperty(kHangingProperty, 360);
  cursor.insertBlock(right);
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  cursor.createList(bullets);
  cursor.insertText("first bullet", Char([](QTextCharFormat&) {}));
  // A block inserted without a format takes over the current one, so the second bullet stays in
  // the list; the fresh format given further down is what leaves it.
  cursor.insertBlock();
  cursor.insertText("second bullet", Char([](QTextCharFormat&) {}));
  cursor.insertBlock(QTextBlockFormat());
  ASSERT_EQ(cursor.currentList(), nullptr);

  const std::string rtf = DocumentToRtf(doc);
  QTextDocument back;
  ReadRtfInto(back, rtf);
  EXPECT_EQ(back.toPlainText(), doc.toPlainText());
  EXPECT_EQ(ToRtfDocument(back), ToRtfDocument(doc)) << rtf;
  EXPECT_EQ(back.begin().next().next().textList(), back.begin().next().next().next().textList());
  // Writing what was read gives the same bytes, so repeated saving does not drift.
  EXPECT_EQ(DocumentToRtf(back), rtf);
}

// Items of a list numbered at the margin (no indent for their marks) are moved right by their marks' width, in
// steps of the editor's bullet indent, so that the marks show; an item with room for its mark stays where the
// file puts it. Saved and read again they stay where they are.
TEST(RichTextRtf, ListItemsNumberedAtTheMarginGetRoomForTheirMarks) {
  QTextDocument doc;
  // \ls1 leads through the override table to list 7, whose level 0 counts in decimal and level 1
  // in lower-case Roman numerals. The first two items have no indent at all; the third has 1440
  // twips with 360 of them for its mark.
  ReadRtfInto(doc,
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}"
              "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc2}\\listid7}}"
              "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
              "\\pard\\ls1\\fi0\\li0 one\\par\\pard\\ls1\\ilvl1\\fi0\\li0 inner\\par"
              "\\pard\\ls1\\fi-360\\li1440 indented\\par\\pard after\\par}");
  for (const QTextBlock& item : {doc.begin(), doc.begin().next()}) {
    SCOPED_TRACE(item.text().toStdString());
    const QTextBlockFormat format = item.blockFormat();
    // The mark's width depends on the font, so it is measured in the font of the item's own text.
    const QFontMetricsF metrics(item.begin().fragment().charFormat().font());
    const int hanging = format.property(kHangingProperty).toInt();
    // The whole margin is the mark's room, so the mark starts at the edge of the text area.
    EXPECT_EQ(format.leftMargin() * kTwipsPerPixel, hanging);
    EXPECT_EQ(hanging % 360, 0);
    EXPECT_GE(format.leftMargin(), metrics.horizontalAdvance(item.textList()->itemText(item) + " "));
  }
  const QTextBlock indented = doc.findBlockByNumber(2);
  EXPECT_EQ(indented.blockFormat().leftMargin(), 1440 / kTwipsPerPixel);
  EXPECT_EQ(indented.blockFormat().property(kHangingProperty).toInt(), 360);
  EXPECT_EQ(doc.lastBlock().blockFormat().leftMargin(), 0);

  QTextDocument back;
  ReadRtfInto(back, DocumentToRtf(doc));
  EXPECT_EQ(ToRtfDocument(back), ToRtfDocument(doc));
}

TEST(RichTextRtf, DamagedFileLeavesTheDocumentAsItWas) {
  QTextDocument doc;
  doc.setPlainText("kept");
  // The group is never closed, which makes the file damaged even though its text could be shown.
  EXPECT_THROW(ReadRtfInto(doc, "{\\rtf1 \\b cut"), RtfError);
  EXPECT_EQ(doc.toPlainText(), "kept");
}

TEST(RichTextRtf, TablesAndNumberedListsShowAndWriteBack) {
  QTextDocument doc;
  // The second row has a cell of two paragraphs and an empty cell, the two cases where cells and
  // paragraphs do not match one to one. The Roman item follows a \pard and brings its own
  // numbering, so it starts another list.
  ReadRtfInto(doc,
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\pard Before\\par"
              "\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\cell\\b B\\b0\\cell\\row"
              "\\trowd\\cellx2000\\cellx4000\\pard\\intbl C\\par D\\cell\\cell\\row"
              "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}\\fi-360\\li360 one\\par"
              "{\\pntext 2.\\tab}two\\par"
              "\\pard{\\pntext i.\\tab}{\\*\\pn\\pnlvlbody\\pnlcrm}\\fi-360\\li360 roman\\par"
              "\\pard After\\par}");
  const QTextBlock before = doc.begin();
  EXPECT_EQ(before.text(), "Before");
  const QTextTable* table = QTextCursor(before.next()).currentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  const auto cellText = [&](int row, int column) {
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    // Selecting from the first to the last position takes in every paragraph of the cell;
    // selectedText gives the break between them as U+2029, not as a newline.
    cursor.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
  };
  EXPECT_EQ(cellText(0, 0), "A");
  EXPECT_EQ(cellText(0, 1), "B");
  EXPECT_EQ(cellText(1, 0), QString("C") + QChar::ParagraphSeparator + "D");
  EXPECT_EQ(cellText(1, 1), "");
  EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().begin().fragment().charFormat().fontWeight(),
            QFont::Bold);
  // The block after the table's last position is the first paragraph behind it.
  QTextBlock one = QTextCursor(table->lastCursorPosition()).block().next();
  ASSERT_EQ(one.text(), "one");
  ASSERT_NE(one.textList(), nullptr);
  EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(one.textList(), one.next().textList()) << "one list numbers both";
  ASSERT_NE(one.next().next().textList(), nullptr);
  EXPECT_EQ(one.next().next().textList()->format().style(), QTextListFormat::ListLowerRoman);
  EXPECT_EQ(doc.lastBlock().text(), "After");

  const std::string rtf = DocumentToRtf(doc);
  QTextDocument back;
  ReadRtfInto(back, rtf);
  EXPECT_EQ(ToRtfDocument(back), ToRtfDocument(doc)) << rtf;
  EXPECT_EQ(DocumentToRtf(back), rtf);
  // Each paragraph has its own index, in cells too: 0 Before, 1 A, 2 B, 3 C, 4 D, 5 the empty
  // cell, 6 "one". So index 3 is in row 1, cell 0, and index 6 is the first decimal item.
  const RtfDocument written = ToRtfDocument(doc);
  EXPECT_EQ(written.paragraphs[3].row, 1);
  EXPECT_EQ(written.paragraphs[3].cell, 0);
  EXPECT_EQ(written.paragraphs[6].numbering, RtfNumbering::Decimal);
}

TEST(RichTextRtf, DamagedFileFoundLateLeavesTheDocumentAsItWas) {
  // Each text has good content before its damage: a group left open after two paragraphs, an
  // escape with no hex digits after a table, and a \bin that promises 900 bytes where the text
  // ends at once. A reader that filled the document as it went would already have changed it.
  const char* damaged[] = {
      "{\\rtf1 a\\par b\\par \\b cut",
      "{\\rtf1 \\trowd\\intbl a\\cell b\\cell\\row x\\'zz}",
      "{\\rtf1 {\\pntext 1.}{\\*\\pn\\pnlvlbody\\pndec} one\\par{\\pict\\bin900 }}",
  };
  for (const char* rtf : damaged) {
    QTextDocument doc;
    // Italic, so that the loss of the old formats would show as well as the loss of the old text.
    QTextCursor(&doc).insertText("kept", Char([](QTextCharFormat& f) { f.setFontItalic(true); }));
    EXPECT_THROW(ReadRtfInto(doc, rtf), RtfError) << rtf;
    EXPECT_EQ(doc.toPlainText(), "kept") << rtf;
    EXPECT_TRUE(doc.begin().begin().fragment().charFormat().fontItalic()) << rtf;
  }
}

TEST(RichTextRtf, CodePagesItCannotReadAreNamed) {
  QTextDocument doc;
  // Byte 0xB9 is U+0105 in code page 1250 but a superscript one in 1252, so the result shows that
  // the file's own code page was used.
  EXPECT_EQ(ReadRtfInto(doc, "{\\rtf1\\ansi\\ansicpg1250 \\'b9\\par}").unknownCodePages, std::vector<int>{});
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("\xC4\x85"));
  // The unknown page is named once although two bytes need it, and each byte becomes one
  // replacement character. The text of the first read is gone, so reading replaces the content.
  EXPECT_EQ(ReadRtfInto(doc, "{\\rtf1\\ansi\\ansicpg4242 \\'b9\\'b9\\par}").unknownCodePages, std::vector<int>{4242});
  EXPECT_EQ(doc.toPlainText(), QString(2, QChar::ReplacementCharacter));
}

TEST(RichTextRtf, PicturesAreTakenOutAndCounted) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  cursor.insertText("a");
  QTextImageFormat picture;
  picture.setName("x.png");
  cursor.insertImage(picture);
  cursor.insertText("b");
  cursor.insertBlock();
  cursor.insertImage(picture);
  cursor.insertImage(picture);
  EXPECT_EQ(RemovePictures(doc), 3);
  // The second paragraph held nothing but pictures and stays as an empty one.
  EXPECT_EQ(doc.toPlainText(), "ab\n");
  EXPECT_EQ(RemovePictures(doc), 0);
}

TEST(RichTextRtf, AnOuterListKeepsItsCountAfterANestedOne) {
  QTextDocument doc;
  // Level 0 counts in decimal and level 1 in lower-case letters, both followed by a full stop.
  // Both belong to the same list, so only \ilvl1 tells the inner items from the outer ones.
  ReadRtfInto(doc,
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}{\\*\\listtable{\\list"
              "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
              "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}\\listid5}}"
              "{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}"
              "\\pard\\ls1\\fi-360\\li720 outer one\\par"
              "\\pard\\ls1\\ilvl1\\fi-360\\li1440 inner a\\par inner b\\par"
              "\\pard\\ls1\\fi-360\\li720 outer two\\par"
              "\\pard\\ls1\\ilvl1\\fi-360\\li1440 inner again\\par}");
  std::vector<QString> marks;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    marks.push_back(block.textList() ? block.textList()->itemText(block) : QString());
  // The outer count goes on from 1 to 2 across the inner items, while the inner count starts again
  // at "a." below the second outer item.
  EXPECT_EQ(marks, (std::vector<QString>{"1.", "a.", "b.", "2.", "a."}));

  const std::string rtf = DocumentToRtf(doc);
  QTextDocument back;
  ReadRtfInto(back, rtf);
  EXPECT_EQ(ToRtfDocument(back), ToRtfDocument(doc)) << rtf;
  EXPECT_EQ(ToRtfDocument(back).paragraphs[3].level, 0);
  EXPECT_EQ(ToRtfDocument(back).paragraphs[4].level, 1);
  EXPECT_EQ(back.lastBlock().previous().textList()->itemText(back.lastBlock().previous()), "2.");
}

TEST(RichTextRtf, ATableInACellIsWrittenAsItsTextThere) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  QTextTable* outer = cursor.insertTable(1, 2);
  outer->cellAt(0, 0).firstCursorPosition().insertText("Outer");
  QTextCursor inCell = outer->cellAt(0, 1).firstCursorPosition();
  QTextTable* inner = inCell.insertTable(2, 2);
  const char* texts[2][2] = {{"a", "b"}, {"c", ""}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) inner->cellAt(row, column).firstCursorPosition().insertText(texts[row][column]);

  // Read back as paragraphs rather than into a document, to see the row and cell that the file
  // itself gives each text.
  const RtfDocument written = ReadRtf(DocumentToRtf(doc));
  std::vector<std::string> cells;
  for (const RtfParagraph& p : written.paragraphs) {
    std::string text;
    for (const RtfRun& run : p.runs) text += run.text;
    // Labelled by row and cell, so "01" is row 0, cell 1. Paragraphs with a negative row or no
    // text are left out.
    if (p.row >= 0 && !text.empty()) cells.push_back(std::to_string(p.row) + std::to_string(p.cell) + " " + text);
  }
  // The inner table becomes text in its outer cell: tabs between its columns, a line break between
  // its rows. The last tab stands before its empty fourth cell.
  EXPECT_EQ(cells, (std::vector<std::string>{"00 Outer", "01 a\tb\nc\t"}));
}

TEST(RichTextRtf, AParagraphOfTooManyFormatsOrCharactersIsShortened) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\pard\\fs20 ";
  // Italic and bold take turns, so no two neighbouring runs can merge and the paragraph has 500
  // more formats than the limit.
  for (int k = 0; k < kMaxParagraphRuns + 500; ++k) rtf += k % 2 ? "{\\b a}" : "{\\i b}";
  // Twice the character limit on top of the runs already there cannot fit in two blocks, so the
  // paragraph needs a third.
  rtf += std::string(std::size_t(kMaxParagraphCharacters) * 2, 'x') + "\\par short\\par}";
  QTextDocument doc;
  const RichTextNotes notes = ReadRtfInto(doc, rtf);
  EXPECT_TRUE(notes.paragraphsShortened);
  QString text;
  int blocks = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++blocks) {
    int fragments = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) ++fragments;
    // One fragment more than the limit is allowed for the plain text after the last format kept.
    EXPECT_LE(fragments, kMaxParagraphRuns + 1);
    // A block's length counts its closing separator, which is not a character of the text.
    EXPECT_LE(block.length() - 1, kMaxParagraphCharacters);
    // Leaves out the last block, "short", so that text holds the long paragraph alone, joined up
    // again.
    if (block.next().isValid()) text += block.text();
  }
  EXPECT_EQ(blocks, 4) << "the long paragraph in three";
  EXPECT_EQ(doc.lastBlock().text(), "short");
  // One character from each formatted run and the two limits' worth of x.
  EXPECT_EQ(text.size(), kMaxParagraphRuns + 500 + 2 * kMaxParagraphCharacters) << "no character lost";
  // The text past the last format kept is plain, in the size it had.
  const QTextCharFormat tail = doc.begin().next().begin().fragment().charFormat();
  EXPECT_FALSE(tail.fontItalic() || tail.fontWeight() == QFont::Bold);
  // \fs20 is 10 pt.
  EXPECT_EQ(tail.fontPointSize(), 10);

  // A paragraph within both limits must not raise the note.
  EXPECT_FALSE(ReadRtfInto(doc, "{\\rtf1 {\\b a}{\\i b} c\\par}").paragraphsShortened);
}
