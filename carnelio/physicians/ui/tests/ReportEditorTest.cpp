// The report editor on a template and on saved reports, and Open Report, over a data root of their own.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <array>
#include <fstream>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/ReportRichEdit.h"
#include "carnelio/physicians/ui/tests/ReportEditorFixture.h"
#include "controls/FormatRichEdit.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/RichTextRtf.h"
#include "platform/gui/testmain/PasteOfNothing.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "suite/patients/CNewDAOPatientSet.h"

using carnelio::COpenReportDlg;
using carnelio::CReportEditorDlg;
using platform::PromptAnswer;

// Drives the formatting through the toolbar buttons, saves, then opens the saved report in a
// second editor and compares the two documents as RTF.
TEST_F(ReportEditorTest, TemplateFormattedSavedAndReopenedWithTheSameTextAndFormats) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The bullet is a list format and not text, so the last line is just "Rest well", and the
  // closing \par adds no empty line.
  EXPECT_EQ(editor->RichEdit().toPlainText(), "Prescription\nPatient:\t[PATNAME]\nRest well");
  // A new report can be saved before anything is typed: CanSave is true while IsModified is still
  // false.
  EXPECT_TRUE(editor->CanSave());
  EXPECT_FALSE(editor->IsModified());
  EXPECT_EQ(editor->RichEdit().textCursor().position(), 0);

  SelectWord(*editor, "Rest");
  Click(*editor, "boldButton");
  EXPECT_TRUE(editor->findChild<QToolButton*>("boldButton")->isChecked());
  SelectWord(*editor, "Patient:");
  Click(*editor, "italicButton");
  Click(*editor, "alignRightButton");
  SelectWord(*editor, "Prescription");
  // The heading is \fs32, which is 16 points, so one shrink must show 15 in the size box.
  Click(*editor, "shrinkButton");
  EXPECT_EQ(editor->findChild<QComboBox*>("fontSize")->currentText(), "15");
  EXPECT_TRUE(editor->IsModified());

  editor->OnSave();
  EXPECT_TRUE(prompts_.Texts().empty());
  // The report gets its number from the save, and the first one in an empty data root is 1. Once
  // saved, CanSave turns false until the next change.
  EXPECT_EQ(editor->ReportId(), 1);
  EXPECT_FALSE(editor->CanSave());
  const auto rows = suite::CRepInfoRS(Db()).Select(7);
  ASSERT_EQ(rows.size(), 1u);
  // The row holds the long type name although the context says "PRESC".
  EXPECT_EQ(rows[0].rptType, "PRESCRIPTION");

  CReportEditorDlg* reopened = Open(1, CReportEditorDlg::kSavedReport);
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(reopened->CanSave());
  // Comparing the written RTF covers text, character formats and paragraph formats in one string.
  EXPECT_EQ(platform::ToRtfDocument(*reopened->RichEdit().document()),
            platform::ToRtfDocument(*editor->RichEdit().document()));
  // The last block is "Rest well". It must still belong to a list, and its first fragment is
  // "Rest", which the bold button changed.
  const QTextBlock bullet = reopened->RichEdit().document()->lastBlock();
  EXPECT_NE(bullet.textList(), nullptr);
  EXPECT_EQ(bullet.begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

// Both editors are open before either saves, so a number taken on opening would clash. The second
// saves first and gets 1, the first then gets 2, and the added word is found only in file 1.
TEST_F(ReportEditorTest, TwoNewEditorsSaveUnderTwoNumbers) {
  CReportEditorDlg* first = Open();
  CReportEditorDlg* second = Open();
  second->RichEdit().moveCursor(QTextCursor::End);
  second->RichEdit().insertPlainText(" second");
  second->OnSave();
  first->OnSave();
  EXPECT_EQ(second->ReportId(), 1);
  EXPECT_EQ(first->ReportId(), 2);
  EXPECT_NE(carnelio::ReadReportFile(carnelio::ReportFile(Root(), 1)).find("second"), std::string::npos);
  EXPECT_EQ(carnelio::ReadReportFile(carnelio::ReportFile(Root(), 2)).find("second"), std::string::npos);
}

TEST_F(ReportEditorTest, ClosingAsksOnlyAboutChangedReports) {
  // Each row gives the start, the answers queued for the prompts, the prompts expected, and
  // whether the editor closes. A saved report starts with one row and must end with one: saving
  // its changes rewrites the report and adds none.
  const struct {
    bool saved;  // a saved report rather than a new one
    bool change;
    std::vector<PromptAnswer> answers;
    std::vector<std::string> asked;
    bool closes;
    int reports;  // rows after closing
  } cases[] = {
      {false, false, {}, {}, true, 0},  // an unchanged new report closes at once
      {false, true, {PromptAnswer::Cancel}, {"Do you want to save the new report.?"}, false, 0},
      {false, true, {PromptAnswer::No}, {"Do you want to save the new report.?"}, true, 0},
      {false, true, {PromptAnswer::Yes}, {"Do you want to save the new report.?"}, true, 1},
      {true, false, {}, {}, true, 1},
      {true, true, {PromptAnswer::Yes}, {"The Report has been modified.\n\nDo you want to save the changes?"}, true, 1},
  };
  for (const auto& c : cases) {
    // The cases share one database, so reports left by the case before are deleted first;
    // otherwise the row count at the end would include them.
    suite::CRepInfoRS reports(Db());
    for (const auto& row : reports.Select(7)) carnelio::DeleteReport(Db(), Root(), 7, row.rptId);
    // A new report is opened with id 0; a saved one uses the number that SaveNewReport returned.
    long id = 0;
    if (c.saved) id = carnelio::SaveNewReport(Db(), Root(), {7, 0, {}, "PRESCRIPTION", ""}, kEditorTemplate);
    CReportEditorDlg* editor = Open(id, c.saved ? CReportEditorDlg::kSavedReport : CReportEditorDlg::kNewReport);
    ASSERT_NE(editor, nullptr);
    if (c.change) editor->RichEdit().insertPlainText("x");
    // Clears the prompts recorded so far, so that the comparison below sees just those raised by
    // closing.
    prompts_.Clear();
    for (PromptAnswer a : c.answers) prompts_.Queue(a);
    editor->reject();  // Esc and the close box
    // An exact match also proves the silent cases: an unchanged report must ask nothing.
    EXPECT_EQ(prompts_.Texts(), c.asked);
    EXPECT_EQ(editor->isVisible(), !c.closes) << c.saved << c.change;
    EXPECT_EQ(int(reports.Select(7).size()), c.reports) << c.saved << c.change;
  }
}

// The two failures end differently: a template that cannot be found still gives an empty editor
// after the message, while one that breaks off in the middle gives no editor at all.
TEST_F(ReportEditorTest, MissingAndDamagedFiles) {
  context_.m_strReportType = "UNKNOWN";  // the path ends in the folder
  CReportEditorDlg* missing = Open();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kEditorReadError});
  EXPECT_TRUE(missing->RichEdit().toPlainText().isEmpty());

  // Two groups are opened and neither is closed, so the text ends inside a group.
  WriteFile(Root() / "reports" / "presc.tpl", "{\\rtf1 {\\b cut short");
  context_.m_strReportType = "PRESC";
  prompts_.Clear();
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_NE(prompts_.Texts()[0].find("damaged"), std::string::npos) << prompts_.Texts()[0];
}

// A saved report that cannot be read is not opened, so no save can replace it with an empty document.
TEST_F(ReportEditorTest, AnUnreadableSavedReportIsRefusedAndKept) {
  // The file is written properly first, so that id has a row in the database and the refusals
  // below come from the file alone.
  const long id = carnelio::SaveNewReport(Db(), Root(), {7, 0, {}, "PRESCRIPTION", ""}, kEditorTemplate);
  const std::filesystem::path file = carnelio::ReportFile(Root(), id);
  struct Case {
    const char* name;
    // The first case uses (32 << 20) + 1 = 33554433 bytes, one more than 32 MiB.
    std::uintmax_t size;  // the file made this long, past what a report may be
    bool folder;          // else, with no size, no file at all
  } cases[] = {{"too large", (32u << 20) + 1, false}, {"not a file", 0, true}, {"missing", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes whatever the last case left, file or folder. The "missing" case relies on this and
    // adds nothing of its own.
    std::filesystem::remove_all(file);
    if (c.size) {
      WriteFile(file, kEditorTemplate);
      // Growing the file keeps the valid template at its start, so the size is what differs from a
      // readable report.
      std::filesystem::resize_file(file, c.size);
    } else if (c.folder) {
      std::filesystem::create_directory(file);
    }
    prompts_.Clear();
    EXPECT_EQ(Open(id, CReportEditorDlg::kSavedReport), nullptr);
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    // rfind with position 0 matches at the start only: the message must begin with this text and
    // may go on, here with the file name.
    EXPECT_EQ(prompts_.Texts()[0].rfind(kEditorReportReadError, 0), 0u) << prompts_.Texts()[0];
    EXPECT_NE(prompts_.Texts()[0].find(std::to_string(id) + ".rep"), std::string::npos) << "names the file";
    if (c.size) {
      // The refused file keeps its full length, so opening has not rewritten it.
      EXPECT_EQ(std::filesystem::file_size(file), c.size);
    }
  }
}

// Covers four editor commands in turn: shrinking small text, the page margins, the description's
// length and the date dialog of a saved report.
TEST_F(ReportEditorTest, SizesMarginsDateAndDescription) {
  // \fs16 is 8 points, so one shrink leads to 7, both in the selection and in the size box.
  WriteFile(Root() / "reports" / "presc.tpl", "{\\rtf1 \\fs16 small\\par}");
  CReportEditorDlg* editor = Open();
  editor->RichEdit().selectAll();
  Click(*editor, "shrinkButton");
  EXPECT_EQ(editor->RichEdit().SelPointSize(), 7);
  EXPECT_EQ(editor->findChild<QComboBox*>("fontSize")->currentText(), "7");

  // The dialog runs inside OnPageSetup, so the code that fills it in and accepts it has to be
  // queued before that call.
  modals_.Queue([](QDialog& d) {
    d.findChild<QSpinBox*>("leftMargin")->setValue(400);  // below the least margin
    d.findChild<QSpinBox*>("rightMargin")->setValue(500);
    return int(QDialog::Accepted);
  });
  editor->OnPageSetup();
  // The 400 entered on the left comes back as 0.5. The 500 on the right needs no raising, and both
  // sides then get the same 39 pixels on screen.
  EXPECT_EQ(editor->Margins().left, 0.5f);
  EXPECT_EQ(editor->RichEdit().ScreenMargins(), QMargins(39, 0, 39, 0));

  modals_.Queue([](QDialog& d) {
    // Sixty characters go in and the report keeps the first 45.
    d.findChild<QLineEdit*>("descriptionEdit")->setText(QString(60, 'd'));
    return int(QDialog::Accepted);
  });
  editor->OnDescription();
  EXPECT_EQ(editor->Description(), std::string(45, 'd'));

  // A saved report: the date and time dialog cancelled still counts as a change.
  const long id = carnelio::SaveNewReport(Db(), Root(), {7, 0, {}, "PRESCRIPTION", ""}, kEditorTemplate);
  CReportEditorDlg* saved = Open(id, CReportEditorDlg::kSavedReport);
  modals_.Queue([](QDialog& d) {
    // Expectations inside a queued function run while the dialog is open, the one time its list
    // can be read.
    EXPECT_GT(d.findChild<QListWidget*>("formatList")->count(), 3);
    return int(QDialog::Rejected);
  });
  saved->OnInsertDateTime();
  EXPECT_TRUE(saved->CanSave());
}

// F1 in the editor's Description and Date and Time dialogs opens each dialog's own topic.
TEST_F(ReportEditorTest, TheEditorsDialogsGiveTheirHelp) {
  std::vector<unsigned long> topics;
  // Calls OpenReportEditor directly because Open passes an empty help callback, and here the
  // callback records the topics asked for.
  CReportEditorDlg* editor = carnelio::OpenReportEditor(
      context_, Db(), [&topics](unsigned long topic) { topics.push_back(topic); }, &owner_, "Prescription", 0,
      CReportEditorDlg::kNewReport);
  ASSERT_NE(editor, nullptr);
  // Queues one answer for each of the two dialogs opened below. Each presses F1 and then cancels.
  for (int i = 0; i < 2; ++i)
    modals_.Queue([](QDialog& d) {
      QTest::keyClick(&d, Qt::Key_F1);
      return int(QDialog::Rejected);
    });
  // The order of these two calls fixes the order of the expected topics: 280 comes from the
  // description, 269 from the date and time.
  editor->OnDescription();
  editor->OnInsertDateTime();
  EXPECT_EQ(topics, (std::vector<unsigned long>{280, 269}));
}

TEST_F(ReportEditorTest, PrintsToPdf) {
  CReportEditorDlg* editor = Open();
  // Eighty lines on top of the template are more than one page holds, so the PDF must have at
  // least two.
  for (int i = 0; i < 80; ++i) editor->RichEdit().append("A line of the long report");
  const std::filesystem::path pdf = Root() / "report.pdf";
  // The print dialog is modal too; its queued answer sends the output to the file. Runs then shows
  // that printing opened exactly one dialog.
  modals_.Queue(platform::PrintToPdf(pdf));
  editor->PrintReport();
  EXPECT_EQ(modals_.Runs(), 1);
  EXPECT_GE(platform::PdfPageCount(pdf), 2);
  const std::string text = platform::PdfToText(pdf);
  // When no text comes back from the PDF the search is skipped, and the page count alone is
  // checked.
  if (!text.empty()) {
    EXPECT_NE(text.find("Prescription"), std::string::npos);
  }
}

// Follows one Open Report dialog from its first filling through opening, deleting, narrowing and
// sorting. The steps build on each other, so their order matters.
TEST_F(ReportEditorTest, OpenReportListsOpensAndDeletes) {
  AddPatient(8, "Tobin", "Castell");
  AddPatient(9, "Ravi", "Menon");
  AddPatient(10, "Oona", "Kettering", 2);  // another physician's
  const long first = carnelio::SaveNewReport(
      Db(), Root(), {7, 0, platform::db::DateTime::Date(2024, 3, 5), "PRESCRIPTION", "cough"}, kEditorTemplate);
  carnelio::SaveNewReport(Db(), Root(), {7, 0, platform::db::DateTime::Date(2024, 3, 6), "BILLING", ""},
                          "{\\rtf1 bill\\par}");
  context_.m_strPatRegNo = "7";
  // The constructor already fills both lists from context_: patients 7, 8 and 9 belong to
  // physician 1, and the reports shown are those of the selected patient 7.
  COpenReportDlg dialog(context_, Db(), {});
  suite::PatientListPanel& patients = dialog.Patients();
  auto* reports = dialog.findChild<QTreeWidget*>("reportList");
  ASSERT_EQ(patients.RowCount(), 3);
  EXPECT_EQ(patients.SelectedRegNo(), "7");  // the current patient
  ASSERT_EQ(reports->topLevelItemCount(), 2);
  EXPECT_EQ(reports->topLevelItem(0)->text(0), QString::number(first));
  // The date is shown day first, so 5 March 2024 reads 05-03-2024.
  EXPECT_EQ(reports->topLevelItem(0)->text(1), "05-03-2024");
  EXPECT_EQ(reports->topLevelItem(0)->text(3), "cough");

  // The second row is the bill. Its editor takes the report type as its title, which tells it from
  // the prescription.
  reports->setCurrentItem(reports->topLevelItem(1));
  dialog.OnOpenReport();
  ASSERT_EQ(dialog.Editors().size(), 1u);
  EXPECT_EQ(dialog.Editors()[0]->windowTitle(), "BILLING");
  EXPECT_EQ(dialog.Editors()[0]->RichEdit().toPlainText(), "bill");
  // The editor belongs to the dialog and not to owner_, so it is deleted with the dialog.
  EXPECT_EQ(dialog.Editors()[0]->parent(), &dialog);

  reports->setCurrentItem(reports->topLevelItem(0));
  // Deleting takes away the list row, the file and the database row together; the bill is the one
  // report left for patient 7.
  dialog.OnDeleteReport();
  EXPECT_TRUE(prompts_.Texts().empty()) << "no question";
  EXPECT_EQ(reports->topLevelItemCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(carnelio::ReportFile(Root(), first)));
  EXPECT_EQ(suite::CRepInfoRS(Db()).Select(7).size(), 1u);

  // Narrowing only removes rows; a sort brings them back; the same sort twice reverses.
  dialog.FilterPatients(3, "ca");
  // Column 3 holds the last names. Of Fairholm, Castell and Menon only Castell has "ca", and the
  // match ignores case.
  EXPECT_EQ(patients.RowCount(), 1);
  dialog.FilterPatients(3, "c");
  EXPECT_EQ(patients.RowCount(), 1);
  EXPECT_EQ(reports->topLevelItemCount(), 0);  // patient 8 has none
  // All three patients return in the order Castell, Fairholm, Menon, so Castell is first; the
  // second call turns the order round and puts Menon there.
  dialog.SortBy(3);
  EXPECT_EQ(patients.Text(0, 3), "Castell");
  dialog.SortBy(3);
  EXPECT_EQ(patients.Text(0, 3), "Menon");
  prompts_.Clear();
  // Leaves Tobin, patient 8, who has no reports, so Open Report has nothing to open and says so.
  dialog.FilterPatients(1, "Tob");
  dialog.OnOpenReport();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"There are no Reports in the list."});
}

// A row that is not selected is painted in the list's own colour, not as selected, in either list.
TEST_F(ReportEditorTest, OpenReportPaintsOnlyTheSelectedRowAsSelected) {
  // More patients and a second report give each list at least one row that is not selected, to
  // compare with the selected one.
  AddPatient(8, "Tobin", "Castell");
  AddPatient(9, "Ravi", "Menon");
  for (int day : {5, 6})
    carnelio::SaveNewReport(Db(), Root(), {7, 0, platform::db::DateTime::Date(2024, 3, day), "BILLING", ""},
                            "{\\rtf1 bill\\par}");
  context_.m_strPatRegNo = "7";
  COpenReportDlg dialog(context_, Db(), {});
  dialog.resize(620, 560);
  // The dialog is shown before any pixel is read, so that the lists are laid out and their rows
  // have real rectangles.
  dialog.show();
  QTreeView* patients = dialog.Patients().List();
  auto* reports = dialog.findChild<QTreeWidget*>("reportList");
  ASSERT_EQ(reports->topLevelItemCount(), 2);
  // Returns three colours: the selected row, the other row and the list's own background. The row
  // rectangles are in viewport coordinates, so the picture is taken of the viewport and not of the
  // whole list; the pixel lies near the left edge at half the row's height.
  const auto colours = [](QAbstractItemView& list, const QRect& selected, const QRect& other) {
    const QImage shot = list.viewport()->grab().toImage();
    return std::array<QColor, 3>{shot.pixelColor(2, selected.center().y()), shot.pixelColor(2, other.center().y()),
                                 list.palette().color(QPalette::Base)};
  };
  // Finds the row by patient number, not by a fixed place, and takes row 0 or 1 as the other,
  // whichever is not selected.
  const int selected = dialog.Patients().RowOfKey(7), other = selected == 0 ? 1 : 0;
  auto c = colours(*patients, patients->visualRect(patients->model()->index(selected, 0)),
                   patients->visualRect(patients->model()->index(other, 0)));
  // The unselected row must equal the background and the selected row must differ from it. Both
  // checks are needed: a list that painted no selection at all would pass the first.
  EXPECT_EQ(c[1], c[2]) << "patients";
  EXPECT_NE(c[0], c[1]) << "patients";
  // Nothing here selects a report, so this also needs the dialog to start with the first one
  // selected.
  c = colours(*reports, reports->visualItemRect(reports->topLevelItem(0)), reports->visualItemRect(reports->topLevelItem(1)));
  EXPECT_EQ(c[1], c[2]) << "reports";
  EXPECT_NE(c[0], c[1]) << "reports";
}

// All patients here belong to physician 1. The context still names patient 7, who must not appear
// under physician 2.
TEST_F(ReportEditorTest, PhysicianWithoutPatientsHasEmptyLists) {
  context_.m_strActivePhysicianId = "2";
  COpenReportDlg dialog(context_, Db(), {});
  EXPECT_EQ(dialog.Patients().RowCount(), 0);
  // With no report to act on, opening and deleting give the same message, so it is expected twice.
  dialog.OnOpenReport();
  dialog.OnDeleteReport();
  EXPECT_EQ(prompts_.Texts(),
            (std::vector<std::string>{"There are no Reports in the list.", "There are no Reports in the list."}));
}

// Pastes rich text, a picture and plain text one after another, then saves and reads the file back
// to see what was kept.
TEST_F(ReportEditorTest, PasteKeepsTablesAndNumbersForTheSaveAndSaysPicturesAreLeftOut) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The caret goes to the end first, so each paste follows the last. The clipboard takes ownership
  // of the mime data, which is why nothing here deletes it.
  const auto paste = [&](QMimeData* mime) {
    editor->RichEdit().moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setMimeData(mime);
    Click(*editor, "pasteButton");
  };
  auto* rich = new QMimeData;
  rich->setHtml(
      "<p>Pasted</p><table border=1><tr><td>Remedy</td><td>Potency</td></tr><tr><td>Sulphur</td><td>30C</td></tr>"
      "</table><ol><li>Morning</li><li>Evening</li></ol><p>x<img src=\"chart.png\">y</p>");
  paste(rich);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kPicturesNotPasted});
  // Qt marks an embedded picture in the text with this character, so its absence shows that the
  // picture was left out.
  EXPECT_FALSE(editor->RichEdit().toPlainText().contains(QChar::ObjectReplacementCharacter));

  prompts_.Clear();
  auto* picture = new QMimeData;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture->setImageData(image);
  paste(picture);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kPicturesNotPasted}) << "a picture alone";
  auto* text = new QMimeData;
  text->setText("plain");
  paste(text);
  // The one message counted here is the picture's, as the prompts were not cleared before this
  // paste.
  EXPECT_EQ(prompts_.Texts().size(), 1u) << "plain text says nothing";

  editor->OnSave();
  const platform::RtfDocument saved = platform::ReadRtf(carnelio::ReadReportFile(carnelio::ReportFile(Root(), 1)));
  std::vector<std::string> cells;
  std::vector<platform::RtfNumbering> numbers;
  for (const platform::RtfParagraph& p : saved.paragraphs) {
    std::string line;
    for (const platform::RtfRun& run : p.runs) line += run.text;
    // A row below 0 means a paragraph outside any table. Inside one, row, cell and text are
    // joined, so "1130C" is row 1, cell 1, text "30C".
    if (p.row >= 0) cells.push_back(std::to_string(p.row) + std::to_string(p.cell) + line);
    if (p.bullet && p.row < 0 && !line.empty()) numbers.push_back(p.numbering);
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"00Remedy", "01Potency", "10Sulphur", "1130C"}));
  // The bullet is the template's own "Rest well"; the two decimals are Morning and Evening from
  // the pasted list.
  EXPECT_EQ(numbers,
            (std::vector<platform::RtfNumbering>{platform::RtfNumbering::Bullet, platform::RtfNumbering::Decimal,
                                                 platform::RtfNumbering::Decimal}));
}

TEST_F(ReportEditorTest, ACodePageThatCannotBeReadIsNamedOnOpening) {
  // The two \'e9 bytes depend on the code page, while R and n are plain ASCII and can be read
  // without it.
  WriteFile(Root() / "reports" / "presc.tpl", "{\\rtf1\\ansi\\ansicpg4242 R\\'e9n\\'e9\\par}");
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Some characters of this report are in code page 4242, which "
                                                       "cannot be read here; they are shown as replacement marks."});
  // The editor still opens after the message, with one replacement mark for each unreadable byte.
  EXPECT_EQ(editor->RichEdit().toPlainText(),
            QString("R") + QChar::ReplacementCharacter + "n" + QChar::ReplacementCharacter);
}

TEST_F(ReportEditorTest, AParagraphTooLongForTheEditorIsShortenedAndSaidOnce) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\pard ";
  // Italic and bold alternate letter by letter, so no two neighbours share a format and the
  // paragraph has three times the allowed number of runs.
  for (int k = 0; k < 3 * platform::kMaxParagraphRuns; ++k) rtf += k % 2 ? "{\\b a}" : "{\\i b}";
  WriteFile(Root() / "reports" / "presc.tpl", rtf + "\\par second\\par}");
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kParagraphsShortened});
  QTextDocument& document = *editor->RichEdit().document();
  // One character was written for each run, and the first block still has that many.
  EXPECT_EQ(document.begin().text().size(), 3 * platform::kMaxParagraphRuns);
  // The caret is at the start and k = 0 wrote an italic b, so typing z must give "zb". This shows
  // that the editor still accepts typing in such a paragraph.
  QTest::keyClick(&editor->RichEdit(), Qt::Key_Z);
  EXPECT_TRUE(document.begin().text().startsWith("zb"));
  EXPECT_TRUE(editor->IsModified());
}

TEST_F(ReportEditorTest, APastedTableInACellIsSavedAsItsTextThere) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  editor->RichEdit().moveCursor(QTextCursor::End);
  auto* rich = new QMimeData;
  // The second cell of the first row holds a table of its own, two by two.
  rich->setHtml(
      "<table border=1><tr><td>Outer</td><td><table border=1><tr><td>a</td><td>b</td></tr>"
      "<tr><td>c</td><td>d</td></tr></table></td></tr><tr><td>Next</td><td>row</td></tr></table>");
  QGuiApplication::clipboard()->setMimeData(rich);
  Click(*editor, "pasteButton");
  editor->OnSave();
  const platform::RtfDocument saved = platform::ReadRtf(carnelio::ReadReportFile(carnelio::ReportFile(Root(), 1)));
  std::vector<std::string> cells;
  for (const platform::RtfParagraph& p : saved.paragraphs) {
    std::string line;
    for (const platform::RtfRun& run : p.runs) line += run.text;
    // Paragraphs in a cell that have no text are passed over, so the list holds just the cells'
    // contents.
    if (p.row >= 0 && !line.empty()) cells.push_back(std::to_string(p.row) + std::to_string(p.cell) + line);
  }
  // The inner table becomes text within cell 01: a tab between its cells and a line break between
  // its rows. The outer rows keep their places.
  EXPECT_EQ(cells, (std::vector<std::string>{"00Outer", "01a\tb\nc\td", "10Next", "11row"}));
}

// With nothing copied (the clipboard as after a log-in) a paste pastes nothing and the editor goes on, on every
// road: Ctrl+V, the context menu's Paste, the Paste button and the Edit menu's Paste.
TEST_F(ReportEditorTest, APasteWithNothingCopiedPastesNothing) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  const QString before = editor->RichEdit().toPlainText();
  // Names each way of pasting that changed the text, so an empty list is the result wanted.
  EXPECT_EQ(platform::testing::PastesOfNothingThatChanged(*editor), std::vector<std::string>{});
  // The clipboard is emptied again here, so the button and menu below do not depend on what the
  // call above left in it.
  platform::testing::EmptyClipboard();
  Click(*editor, "pasteButton");
  // The menu's action is found by the start of its text, with the & that marks its shortcut
  // letter.
  for (QAction* action : editor->findChildren<QAction*>())
    if (action->text().startsWith("&Paste")) action->trigger();
  EXPECT_EQ(editor->RichEdit().toPlainText(), before);
}

TEST_F(ReportEditorTest, CutCopyPasteAndUndoButtons) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  SelectWord(*editor, "Rest");
  Click(*editor, "copyButton");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Rest"));
  EXPECT_FALSE(editor->IsModified());
  // Copying left "Rest" selected, so the cut takes the same word without selecting it again.
  Click(*editor, "cutButton");
  EXPECT_FALSE(editor->RichEdit().toPlainText().contains("Rest"));
  EXPECT_TRUE(editor->IsModified());
  // Moves the caret away from the place of the cut, so the word comes back at the start of the
  // document.
  editor->RichEdit().moveCursor(QTextCursor::Start);
  Click(*editor, "pasteButton");
  EXPECT_TRUE(editor->RichEdit().toPlainText().contains("Rest"));
  // One undo takes back the paste but not the cut before it, so "Rest" is gone again.
  Click(*editor, "undoButton");
  EXPECT_FALSE(editor->RichEdit().toPlainText().contains("Rest"));
}

// A paste of megabytes of plain text lands whole at the caret, in the caret's format, undoes as one step, and is
// what the report saves.
TEST_F(ReportEditorTest, ALongPlainPasteLandsWholeAndIsSaved) {
  CReportEditorDlg* editor = Open();
  ASSERT_NE(editor, nullptr);
  controls::CFormatRichEdit& edit = editor->RichEdit();
  const QString before = edit.toPlainText();
  QString text;
  // Adds numbered lines until there are at least 600000 characters. Each ends in \r\n, which must
  // become one paragraph end and not two.
  for (int k = 0; text.size() < 600'000; ++k)
    text += QString("Line %1: Sulphur 30C mornings, the skin better;\r\n").arg(k);
  // FindText leaves the word selected, and a paste would replace it. Setting the caret to the
  // start of the selection drops the selection and makes the paste an insertion before "Patient".
  SelectWord(*editor, "Patient");
  QTextCursor caret = edit.textCursor();
  caret.setPosition(caret.selectionStart());
  edit.setTextCursor(caret);
  const QTextCharFormat format = edit.currentCharFormat();
  auto* mime = new QMimeData;
  mime->setText(text);
  QGuiApplication::clipboard()->setMimeData(mime);
  Click(*editor, "pasteButton");

  QString landed = text;
  // In the document a line end takes one position, not two, so the length used for the caret below
  // must be counted after this replacement.
  landed.replace("\r\n", QString(QChar::ParagraphSeparator));
  // "Prescription" and its line end come first, so this is 12 + 1 = 13, and the same number serves
  // as a document position.
  const int at = int(before.indexOf("Patient"));
  QString expected = before;
  expected.insert(at, QString(landed).replace(QChar::ParagraphSeparator, '\n'));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
  EXPECT_TRUE(edit.toPlainText() == expected);
  EXPECT_EQ(edit.textCursor().position(), at + landed.size());
  QTextCursor inside(edit.document());
  inside.setPosition(at + 10);
  EXPECT_EQ(inside.charFormat().fontPointSize(), format.fontPointSize());
  EXPECT_TRUE(editor->IsModified());

  editor->OnSave();
  const platform::RtfDocument saved = platform::ReadRtf(carnelio::ReadReportFile(carnelio::ReportFile(Root(), 1)));
  std::size_t lines = 0;
  // The paste began at the start of a paragraph, so every pasted line begins one, and their number
  // must equal the \r\n pairs put in.
  for (const platform::RtfParagraph& p : saved.paragraphs)
    if (!p.runs.empty() && p.runs.front().text.starts_with("Line ")) ++lines;
  EXPECT_EQ(lines, std::size_t(text.count("\r\n")));

  // A single undo must remove the whole paste, even after the save.
  Click(*editor, "undoButton");
  EXPECT_TRUE(edit.toPlainText() == before);
}
