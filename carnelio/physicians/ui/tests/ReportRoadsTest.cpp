// The roads around the report editor: Open Report's lists and deletion, closing the windows that own editors,
// pasting, and files of other word processors opened, each checked on REPORTS and the report files.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <fstream>
#include <functional>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/physicians/ui/ReportRichEdit.h"
#include "carnelio/physicians/ui/tests/ReportEditorFixture.h"
#include "controls/FormatRichEdit.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/RichTextRtf.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientListPanel.h"

using carnelio::COpenReportDlg;
using carnelio::CReportEditorDlg;
using carnelio::CReportSheet;
using platform::PromptAnswer;

namespace {

constexpr const char* kRoadsModifiedQuestion = "The Report has been modified.\n\nDo you want to save the changes?";
constexpr const char* kRoadsNewQuestion = "Do you want to save the new report.?";

class ReportRoadsTest : public ReportEditorTest {
 protected:
  ReportRoadsTest() { AddPatient(8, "Tobin", "Castell"); }

  long SaveReport(long regNo, const char* text) {
    return carnelio::SaveNewReport(Db(), Root(), {regNo, 0, platform::db::DateTime::Date(2024, 3, 5), "BILLING", ""},
                                   std::string("{\\rtf1 ") + text + "\\par}");
  }
  bool HasFile(long id) const { return std::filesystem::exists(carnelio::ReportFile(Root(), id)); }
  static QStringList Listed(QTreeWidget& reports) {
    QStringList ids;
    for (int i = 0; i < reports.topLevelItemCount(); ++i) ids << reports.topLevelItem(i)->text(0);
    return ids;
  }
  // A click on the patient list's row of `regNo`, where it is drawn.
  static void ClickPatient(COpenReportDlg& dialog, long regNo) {
    QTreeView* list = dialog.Patients().List();
    const QRect rect = list->visualRect(list->model()->index(dialog.Patients().RowOfKey(regNo), 1));
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Opens the file as a saved report; its prompts are what opening said.
  CReportEditorDlg* OpenFile(const std::string& rtf) {
    const long id = SaveReport(7, "x");
    std::ofstream(carnelio::ReportFile(Root(), id), std::ios::binary) << rtf;
    return Open(id, CReportEditorDlg::kSavedReport);
  }
};

}  // namespace

// The report list follows the patient the user highlights, and Delete Report takes that patient's row and file.
TEST_F(ReportRoadsTest, OpenReportListsAndDeletesTheHighlightedPatientsReports) {
  const long lenas = SaveReport(7, "Lena's certificate");
  const long tobins = SaveReport(8, "Tobin's bill");
  const long gone = SaveReport(8, "deleted elsewhere");
  COpenReportDlg dialog(context_, Db(), {});
  dialog.show();
  auto* reports = dialog.findChild<QTreeWidget*>("reportList");
  EXPECT_EQ(Listed(*reports), QStringList{QString::number(lenas)});

  ClickPatient(dialog, 8);
  EXPECT_EQ(Listed(*reports), (QStringList{QString::number(tobins), QString::number(gone)}));
  reports->setCurrentItem(reports->topLevelItem(0));
  dialog.OnDeleteReport();
  EXPECT_EQ(Listed(*reports), QStringList{QString::number(gone)});
  EXPECT_TRUE(suite::CRepInfoRS(Db()).Select(8).size() == 1 && !HasFile(tobins));
  EXPECT_TRUE(suite::CRepInfoRS(Db()).SelectById(lenas) && HasFile(lenas)) << "the other patient's report stays";

  // A row deleted by another program: its file (which no row names now) stays, and the list shows what is there.
  suite::CRepInfoRS(Db()).Delete(gone);
  reports->setCurrentItem(reports->topLevelItem(0));
  dialog.OnDeleteReport();
  EXPECT_TRUE(HasFile(gone));
  EXPECT_TRUE(Listed(*reports).isEmpty());

  ClickPatient(dialog, 7);
  EXPECT_EQ(Listed(*reports), QStringList{QString::number(lenas)});
}

// Cancel, Esc and the close box of the report sheet and of Open Report: an editor with changes asks its own
// question first; Cancel there keeps the editor and its window open, No lets both close.
TEST_F(ReportRoadsTest, ClosingAWindowWithAChangedEditorAsksFirst) {
  const long saved = SaveReport(7, "Rest well");
  const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> roads = {
      {"Cancel", [](QDialog& d) { Press(d, "cancelButton"); }},
      {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](QDialog& d) { d.close(); }},
  };
  for (const auto& [road, close] : roads) {
    SCOPED_TRACE(road);
    CReportSheet sheet("Reports", context_, Db(), {});
    sheet.show();
    sheet.SetActivePage(1);
    sheet.OnOK();
    ASSERT_EQ(sheet.Editors().size(), 1u);
    COpenReportDlg open(context_, Db(), {});
    open.show();
    open.findChild<QTreeWidget*>("reportList")->setCurrentItem(open.findChild<QTreeWidget*>("reportList")->topLevelItem(0));
    open.OnOpenReport();
    ASSERT_EQ(open.Editors().size(), 1u);
    open.Editors()[0]->RichEdit().insertPlainText("Typed ");

    const struct {
      QDialog* window;
      CReportEditorDlg* editor;
      const char* question;
    } windows[] = {{&sheet, sheet.Editors()[0], kRoadsNewQuestion}, {&open, open.Editors()[0], kRoadsModifiedQuestion}};
    for (const auto& w : windows) {
      prompts_.Clear();
      prompts_.Queue(PromptAnswer::Cancel);
      close(*w.window);
      EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{w.question});
      EXPECT_TRUE(w.window->isVisible() && w.editor->isVisible());
      prompts_.Queue(PromptAnswer::No);
      close(*w.window);
      EXPECT_FALSE(w.window->isVisible() || w.editor->isVisible());
    }
    EXPECT_EQ(suite::CRepInfoRS(Db()).Select(7).size(), 1u) << "nothing saved";
    EXPECT_EQ(carnelio::ReadReportFile(carnelio::ReportFile(Root(), saved)).find("Typed"), std::string::npos);
  }
}

// A paste from another program is held to the same limits as a file opened, and says so once; the saved report
// keeps every character.
TEST_F(ReportRoadsTest, APasteOfTooManyFormatsIsShortenedAsAFileIs) {
  CReportEditorDlg* editor = OpenFile("{\\rtf1 start\\par}");
  ASSERT_NE(editor, nullptr);
  QString html = "<p>";
  for (int k = 0; k < 2 * platform::kMaxParagraphRuns; ++k) html += "<b>a</b><i>b</i>";
  auto* mime = new QMimeData;
  mime->setHtml(html + "</p>");
  QGuiApplication::clipboard()->setMimeData(mime);
  editor->RichEdit().moveCursor(QTextCursor::End);
  editor->findChild<QToolButton*>("pasteButton")->click();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kParagraphsShortened});
  int most = 0;
  for (QTextBlock block = editor->RichEdit().document()->begin(); block.isValid(); block = block.next()) {
    int fragments = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) ++fragments;
    most = std::max(most, fragments);
  }
  EXPECT_LE(most, platform::kMaxParagraphRuns + 2) << "the paragraph's own text, the formats kept, the plain rest";
  editor->OnSave();
  const std::string saved = carnelio::ReadReportFile(carnelio::ReportFile(Root(), editor->ReportId()));
  std::string text;
  for (const platform::RtfParagraph& p : platform::ReadRtf(saved).paragraphs)
    for (const platform::RtfRun& run : p.runs) text += run.text;
  EXPECT_EQ(text.size(), std::string("start").size() + 4u * platform::kMaxParagraphRuns);

  prompts_.Clear();
  auto* plain = new QMimeData;
  plain->setText(QString("word ").repeated(3 * platform::kMaxParagraphCharacters / 5));
  QGuiApplication::clipboard()->setMimeData(plain);
  editor->findChild<QToolButton*>("pasteButton")->click();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kParagraphsShortened}) << "a long plain line";
}

// A word processor's file: what a report cannot keep is named on opening; a list goes on counting after an
// ordinary paragraph, on the screen and in the saved file; a paragraph too long for the editor is split after
// a space, and saved so.
TEST_F(ReportRoadsTest, AWordProcessorsFileOpensWithItsListsAndWordsWhole) {
  std::string words;
  for (int k = 0; k < 1500; ++k) words += "word" + std::to_string(10000 + k) + " ";
  CReportEditorDlg* editor = OpenFile(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}"
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
      "\\pard\\ls1 one\\par\\pard\\ls1 two{\\super\\chftn}{\\footnote\\pard note}\\par\\pard text{\\pict\\pngblip 00}\\par"
      "\\pard\\ls1 three\\par\\pard\\ls1 four\\par\\pard " +
      words + "\\par}");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(prompts_.Texts(),
            (std::vector<std::string>{carnelio::kParagraphsShortened,
                                      "Footnotes and pictures cannot be kept in a report; this file's were left out, "
                                      "and a save writes the report without them."}));
  QTextDocument& document = *editor->RichEdit().document();
  const QTextBlock three = document.findBlockByNumber(3);
  ASSERT_NE(three.textList(), nullptr);
  EXPECT_EQ(three.textList(), document.begin().textList());
  EXPECT_EQ(three.textList()->itemText(three), "3.");
  for (QTextBlock block = document.findBlockByNumber(5); block.next().isValid(); block = block.next()) {
    EXPECT_TRUE(block.text().endsWith(' ')) << block.text().right(12).toStdString();
    EXPECT_TRUE(block.next().text().startsWith("word")) << block.next().text().left(12).toStdString();
  }

  editor->RichEdit().insertPlainText("Dear ");
  editor->OnSave();
  const platform::RtfDocument saved =
      platform::ReadRtf(carnelio::ReadReportFile(carnelio::ReportFile(Root(), editor->ReportId())));
  platform::RtfListCounter counter;
  std::vector<int> numbers;
  for (const platform::RtfParagraph& p : saved.paragraphs) {
    numbers.push_back(counter.Next(p).number);
    if (p.runs.empty() || numbers.size() < 6) continue;
    EXPECT_EQ(p.runs[0].text.rfind("word", 0), 0u) << p.runs[0].text.substr(0, 12);
  }
  numbers.resize(5);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 0, 3, 4}));
}
