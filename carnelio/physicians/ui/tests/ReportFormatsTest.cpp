// The report editor's limits on a paragraph, whatever the number of pastes or typed formats, and files that an
// independent word processor wrote: what a report cannot keep is named, the words of text boxes and drawn shapes
// are kept, and list items numbered at the margin show their marks.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <fstream>
#include <iterator>

#include "carnelio/physicians/ui/ReportRichEdit.h"
#include "carnelio/physicians/ui/tests/ReportEditorFixture.h"
#include "platform/gui/RichTextRtf.h"

using carnelio::CReportEditorDlg;
using platform::kMaxParagraphRuns;
using platform::ParagraphFormats;

namespace {

// Files written by an independent word processor from small documents of one feature each.
std::string ReportFixtureFile(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(LUMETRA_REPORT_FIXTURES_DIR) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("fixture " + name + " not found");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether anything is drawn left of the first line of the block's text: where its list mark stands.
bool InkBeforeText(QTextDocument& document, const QTextBlock& block) {
  QImage page(QSize(int(document.textWidth() > 0 ? document.textWidth() : 600), int(document.size().height()) + 1),
              QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    document.drawContents(&painter);
  }
  const QTextLayout& layout = *block.layout();
  const QTextLine line = layout.lineAt(0);
  const int textLeft = int(layout.position().x() + line.x());
  const int top = int(layout.position().y() + line.y()), bottom = int(top + line.height());
  for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
    for (int x = 0; x < textLeft - 1; ++x)
      if (qGray(page.pixel(x, y)) < 128) return true;
  return false;
}

}  // namespace

// Forty pastes at one place once built a paragraph of tens of thousands of formats that froze every key: each
// paste holds the paragraph it lands in to the cap, with the note, keeps every character and the caret after
// the pasted text, and undoes as one step. Typing formats one letter at a time is held the same way, said once.
TEST_F(ReportEditorTest, PastesAndTypingKeepTheirParagraphUnderTheFormatCap) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  controls::CFormatRichEdit& edit = editor->RichEdit();
  SelectWord(*editor, "Patient:");
  QTextCursor caret = edit.textCursor();
  caret.setPosition(caret.selectionEnd());
  edit.setTextCursor(caret);
  QString html = "<p>";
  for (int k = 0; k < 450; ++k) html += "<b>a</b><i>b</i>";
  const QString line = "Patient:\t[PATNAME]";
  for (int paste = 1; paste <= 3; ++paste) {
    SCOPED_TRACE(paste);
    prompts_.Clear();
    auto* mime = new QMimeData;
    mime->setHtml(html + "</p>");
    QGuiApplication::clipboard()->setMimeData(mime);
    Click(*editor, "pasteButton");
    const QTextBlock block = edit.textCursor().block();
    EXPECT_LE(ParagraphFormats(block), kMaxParagraphRuns);
    EXPECT_EQ(block.text().size(), line.size() + paste * 900) << "no character lost";
    EXPECT_EQ(block.text().mid(edit.textCursor().positionInBlock()), "\t[PATNAME]") << "the caret after the paste";
    EXPECT_EQ(prompts_.Texts(), paste == 1 ? std::vector<std::string>{}
                                           : std::vector<std::string>{carnelio::kParagraphsShortened});
  }
  Click(*editor, "undoButton");
  EXPECT_EQ(edit.textCursor().block().text().size(), line.size() + 2 * 900) << "the last paste undone whole";

  // A list item of one format short of the cap, then letters typed each in a new format.
  prompts_.Clear();
  edit.moveCursor(QTextCursor::End);
  QTextCursor item = edit.textCursor();
  item.insertBlock();
  QTextCharFormat bold, italic;
  bold.setFontWeight(QFont::Bold);
  italic.setFontItalic(true);
  for (int k = 1; k < kMaxParagraphRuns; ++k) item.insertText("c", k % 2 ? bold : italic);
  edit.setTextCursor(item);
  for (int k = 0; k < 4; ++k) {
    editor->findChild<QToolButton*>("underlineButton")->click();
    QTest::keyClick(&edit, Qt::Key_D);
  }
  const QTextBlock typed = edit.textCursor().block();
  EXPECT_LE(ParagraphFormats(typed), kMaxParagraphRuns);
  EXPECT_EQ(typed.text(), QString(kMaxParagraphRuns - 1, 'c') + "dddd");
  EXPECT_NE(typed.textList(), nullptr) << "the item stays in its list";
  EXPECT_EQ(edit.textCursor().positionInBlock(), typed.length() - 1);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kParagraphsShortened}) << "said once";
}

// Files as an independent word processor writes them: page headers, footers and comments are named on opening
// and left out; the words of a text box or of a drawn shape (a rectangle, an ellipse) are kept as paragraphs where
// it stood; a list numbered at the margin (no indent for its marks) shows its marks.
TEST_F(ReportEditorTest, OtherWordProcessorsFilesNameWhatIsLeftOutAndKeepTextBoxesAndMarks) {
  const std::string kLeftOut = " cannot be kept in a report; this file's were left out, and a save writes the report "
                               "without them.";
  const std::string kShapeWords = "Shapes with text cannot be kept in a report; the text of this file's is shown as "
                                  "paragraphs where each shape stood.";
  const struct {
    const char* file;
    std::vector<std::string> notes;
    QString text;
    std::vector<QString> marks;  // of the list items, in order
  } cases[] = {
      {"header.rtf", {"Page headers" + kLeftOut}, "Dear colleague,\nSulphur 30C twice daily.", {}},
      {"footer.rtf", {"Page footers" + kLeftOut}, "Dear colleague,\nSulphur 30C twice daily.", {}},
      {"comment.rtf", {"Comments" + kLeftOut}, "Dear colleague,\nSulphur 30C twice daily.", {}},
      {"text_box.rtf",
       {"Text boxes cannot be kept in a report; the text of this file's is shown as paragraphs where each box "
        "stood."},
       "Dear colleague,\nBoxed advice\nSecond box line\nSulphur 30C twice daily.\nEnd",
       {}},
      {"unindented_list.rtf", {}, "Plan\nRest\nDiet\nNo coffee\nReview\nWater\nEnd", {"1.", "2.", "a.", "3.", "*"}},
      {"shape_rectangle.rtf",
       {kShapeWords},
       "Dear colleague,\nRest for a week\nThen walk daily\nSulphur 30C twice daily.\nEnd",
       {}},
      {"shape_ellipse.rtf",
       {kShapeWords},
       "Dear colleague,\nRepeat in 2 weeks \u2013 if needed\nSulphur 30C twice daily.\nEnd",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(Root() / "reports" / "presc.tpl", ReportFixtureFile(c.file));
    prompts_.Clear();
    CReportEditorDlg* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(prompts_.Texts(), c.notes);
    QTextDocument& document = *editor->RichEdit().document();
    EXPECT_EQ(document.toPlainText(), c.text);
    std::vector<QString> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      const QTextList* list = block.textList();
      if (!list) continue;
      marks.push_back(list->format().style() == QTextListFormat::ListDisc ? "*" : list->itemText(block));
      EXPECT_TRUE(InkBeforeText(document, block)) << "the mark of " << block.text().toStdString() << " shows";
    }
    EXPECT_EQ(marks, c.marks);
  }
}
