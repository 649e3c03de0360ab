// The text and paragraph operations the report fillers and the report editor use.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "controls/FormatRichEdit.h"
#include "platform/gui/RichTextRtf.h"

using namespace controls;

namespace {

QStringList Lines(const QTextEdit& edit) { return edit.toPlainText().split('\n'); }

}  // namespace

TEST(FormatRichEditText, FindReplaceAndDeleteLine) {
  CFormatRichEdit edit;
  edit.setPlainText("Dear [NAME],\n[name] [NAME]\nab\nlast");
  edit.moveCursor(QTextCursor::End);
  ASSERT_TRUE(edit.FindText("[NAME]", true));  // from the start, whatever the caret
  EXPECT_EQ(edit.textCursor().selectionStart(), 5);
  edit.ReplaceSel("Ann");
  ASSERT_TRUE(edit.FindText("[NAME]", true));
  EXPECT_EQ(edit.textCursor().selectionStart(), 17);  // the lower-case tag is not a match
  EXPECT_TRUE(edit.FindText("[NAME]", false));
  EXPECT_EQ(edit.textCursor().selectionStart(), 10);
  EXPECT_FALSE(edit.FindText("[ABSENT]", false));

  const struct {
    int caret;
    QStringList after;
  } deletions[] = {
      {0, {"[name] [NAME]", "ab", "last"}},  // the first line with its break
      {15, {"[name] [NAME]", "last"}},       // a middle line
      {16, {"[name] [NAME]"}},               // the last line with the break before it
      {2, {""}},                             // the only line
  };
  for (const auto& d : deletions) {
    QTextCursor caret = edit.textCursor();
    caret.setPosition(std::min(d.caret, edit.document()->characterCount() - 1));
    edit.setTextCursor(caret);
    edit.DeleteCaretLine();
    EXPECT_EQ(Lines(edit), d.after) << d.caret;
  }
}

TEST(FormatRichEditText, TabsAndBulletsOfTheSelectedParagraphs) {
  CFormatRichEdit edit;
  edit.setPlainText("Title\nSecond");
  const QTextBlock second = edit.document()->lastBlock();

  edit.selectAll();
  edit.SetSelTabStops({1440, 2160});
  const auto tabs = second.blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_EQ(tabs[1].position, 2160.0 / platform::kTwipsPerPixel);

  edit.SetSelBullets(true);
  EXPECT_TRUE(edit.SelHasBullets());
  EXPECT_EQ(edit.document()->firstBlock().textList(), edit.document()->lastBlock().textList());
  EXPECT_EQ(edit.document()->lastBlock().blockFormat().leftMargin(), 360.0 / platform::kTwipsPerPixel);
  // Written and read back, the bullets keep their hanging indent.
  const platform::RtfDocument rtf = platform::ToRtfDocument(*edit.document());
  EXPECT_TRUE(rtf.paragraphs[1].bullet);
  EXPECT_EQ(rtf.paragraphs[1].firstIndent, -360);
  EXPECT_EQ(rtf.paragraphs[1].leftIndent, 360);
  EXPECT_EQ(rtf.paragraphs[1].tabs, (std::vector<int>{1440, 2160}));  // stops stay where they were on the page

  edit.SetSelBullets(false);
  EXPECT_FALSE(edit.SelHasBullets());
  EXPECT_EQ(edit.document()->firstBlock().textList(), nullptr);
  EXPECT_EQ(edit.document()->lastBlock().blockFormat().leftMargin(), 0);
  EXPECT_EQ(platform::ToRtfDocument(*edit.document()).paragraphs[1].tabs, (std::vector<int>{1440, 2160}));

  edit.SetSelAlignment(Qt::AlignRight);
  EXPECT_EQ(edit.SelAlignment(), Qt::AlignRight);
}

TEST(FormatRichEditText, ReplacedTextTakesTheFormatOfTheFirstReplacedCharacter) {
  CFormatRichEdit edit;
  QTextCursor cursor(edit.document());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText("Patient: ", bold);
  cursor.insertText("[NAME]", QTextCharFormat());
  ASSERT_TRUE(edit.FindText("[NAME]", true));
  edit.ReplaceSel("Ann");
  EXPECT_EQ(edit.toPlainText(), "Patient: Ann");
  QTextCursor probe(edit.document());
  probe.setPosition(10);
  EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
}
