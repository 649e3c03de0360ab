#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextEdit>

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SectionDlg.h"
#include "suite/materiamedica/ui/TextFontDlg.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace folvane {
namespace {

constexpr int kKeynotesButton = 1901;
constexpr int kOpenPhilosophy = 32852;

class OpenBookTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, but TearDown() still runs.
  void SetUp() override { ASSERT_TRUE(app.InitInstance()); }
  void TearDown() override { app.ExitInstance(); }

  // Asks the host each time, because Open Philosophy replaces the dialog; a reference taken before
  // that command would not be the one AddRows() fills.
  suite::COpenMatMedDlg& Dialog() { return *app.MatMedHost()->OpenDialog(); }
  QList<QMdiSubWindow*> Views() { return app.Workspace().Area()->subWindowList(); }
  // Adds the topics at these rows of the topic list to Selected Topics.
  void AddRows(std::initializer_list<int> rows) {
    for (int row : rows) {
      Dialog().Remedies().setCurrentRow(row);
      Dialog().OnAddToList();
    }
  }
  // Works on a list returned by value, so windows may leave the area while the loop runs. The cast
  // relies on every subwindow being an MdiChildFrame.
  void CloseViews() {
    for (QMdiSubWindow* w : Views())
      static_cast<platform::MdiChildFrame*>(w)->SendCommand(platform::MdiChildFrame::kCloseCommand);
  }
  // Null when the number of open views is not exactly one, or when the view is not a text view, so
  // callers assert on the result before using it. Views left open earlier would make it fail too.
  suite::CFileDisp* OpenOneTopic() {
    AddRows({0});
    Dialog().SelectedList().setCurrentRow(0);
    Dialog().OnOpen();
    if (Views().size() != 1) return nullptr;
    return qobject_cast<suite::CFileDisp*>(static_cast<platform::MdiChildFrame*>(Views()[0])->View());
  }

  // Members are built in this order and destroyed in reverse: the root sets the settings folder
  // before the program object exists, and the root, prompter and modal runner all outlive it.
  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  CFolvaneApp app;
};

// Open Philosophy through the program's command: a new dialog lists the kind's one book; two topics open as text
// views; when both close the dialog comes back.
TEST_F(OpenBookTest, OpenAllOfAKindsTopicsAndTheDialogComesBackAfterTheirViews) {
  suite::COpenMatMedDlg* prepared = &Dialog();
  EXPECT_FALSE(prepared->isVisible());  // the Materia Medica dialog is made hidden at start-up
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  suite::COpenMatMedDlg& dialog = Dialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "Open Philosophy");
  ASSERT_EQ(dialog.Books().count(), 1);
  EXPECT_EQ(dialog.Books().item(0)->text(), "Principles of Cure");
  ASSERT_GE(dialog.Remedies().count(), 2);
  EXPECT_EQ(dialog.RemediesGroup().title(), QString("Sections [%1]").arg(dialog.Remedies().count()));
  EXPECT_TRUE(dialog.Button(kKeynotesButton)->isHidden());

  AddRows({0, 1});
  ASSERT_EQ(dialog.SelectedList().count(), 2);
  dialog.OnOpenAll();
  ASSERT_EQ(Views().size(), 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Views()[0]->windowTitle().startsWith("Philosophy- Principles of Cure- "))
      << Views()[0]->windowTitle().toStdString();
  EXPECT_EQ(app.MainFrame()->menuBar()->actions().size(), 9);  // the topic views' menu, with Edit and Window

  // The dialog was hidden by opening the topics; closing the last view is what shows it again.
  CloseViews();
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(OpenBookTest, SelectedTopicsHoldEightDistinctEntries) {
  suite::COpenMatMedDlg& dialog = Dialog();
  EXPECT_EQ(dialog.windowTitle(), "Open Materia Medica");
  EXPECT_FALSE(dialog.Button(kKeynotesButton)->isHidden());
  EXPECT_TRUE(dialog.RemediesGroup().title().startsWith("Remedy List ["));

  // Each refusal adds one message. Nothing is selected yet, so this gives the first; the second 0
  // in {0, 0} gives the duplicate message; rows 1 to 7 bring the count from one to eight, and row
  // 8 is refused as the ninth.
  dialog.OnOpenAll();
  AddRows({0, 0});
  for (int row = 1; row <= 8; ++row) AddRows({row});
  EXPECT_EQ(dialog.SelectedList().count(), 8);
  // Clearing the selection leaves Qt's current item in place, so that is reset as well to leave no
  // topic chosen.
  dialog.Remedies().clearSelection();
  dialog.Remedies().setCurrentItem(nullptr);
  dialog.OnAddToList();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please Select a Topic", "Remedy already selected.",
                                                        "Only eight topics can be selected", "Please select a Topic"}));
  EXPECT_EQ(dialog.SelectedList().count(), 8);
}

// Find, Find Next to the end of the topic, a font (written to the settings), copy and print.
TEST_F(OpenBookTest, TheTextViewFindsPrintsAndKeepsItsFont) {
  suite::CFileDisp* view = OpenOneTopic();
  ASSERT_NE(view, nullptr);
  const std::string word = "the";
  modal.Queue([&](QDialog& d) {
    static_cast<suite::CFindWordDlg&>(d).WordEdit().setText(QString::fromStdString(word));
    return int(QDialog::Accepted);
  });
  view->OnEditFind();
  // Lowered before comparing, since the match may be written "The" in the topic.
  EXPECT_EQ(view->TextControl().textCursor().selectedText().toLower(), "the");
  // Stops at the first message, as a further call could add a second one; the limit of 500 ends
  // the loop if the message never comes, and the check below then fails.
  for (int i = 0; i < 500 && prompter.Texts().empty(); ++i) view->OnEditNext();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Specified Region Searched !"});

  modal.Queue([](QDialog& d) {
    static_cast<suite::CTextFontDlg&>(d).Choose("Liberation Serif", 20, Qt::darkBlue, true, false, false);
    return int(QDialog::Accepted);
  });
  view->OnEditFonts();
  platform::ProfileFile settings(root.SettingsFile());
  EXPECT_EQ(settings.GetString("CFONTCOLOR", "FONTSIZE", "", 50), "20");

  view->TextControl().selectAll();
  view->OnEditCopy();
  EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());

  // Printed into the test's own settings folder, not into the sample root that the tests share.
  const std::filesystem::path pdf = root.SettingsFile().parent_path() / "topic.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  view->OnFilePrint();
  EXPECT_GE(platform::PdfPageCount(pdf), 1);
}

// The toolbar's view commands reach the active text view through the frame: font steps within 8 to 40 points,
// pages, and Close View.
TEST_F(OpenBookTest, TheToolbarCommandsReachTheActiveTextView) {
  suite::CFileDisp* view = OpenOneTopic();
  ASSERT_NE(view, nullptr);
  app.Workspace().Area()->setActiveSubWindow(Views()[0]);
  platform::CommandTable& commands = app.MainFrame()->Commands();
  // At 12 points, for example, the step is 40 - 12 - 1 = 27, giving 39; the first command then
  // reaches 40 and the second has to leave it there.
  view->OnFontStep(40 - view->FontSize() - 1);  // one below the largest
  EXPECT_TRUE(commands.Execute(32818));
  EXPECT_EQ(view->FontSize(), 40);
  commands.Execute(32818);
  EXPECT_EQ(view->FontSize(), 40);
  // From 40 down to 8 is 32 points, so forty steps run past the lower limit and show that it
  // holds.
  for (int i = 0; i < 40; ++i) commands.Execute(32834);
  EXPECT_EQ(view->FontSize(), 8);
  EXPECT_TRUE(commands.Execute(32837));  // Next Page
  EXPECT_TRUE(commands.Execute(32835));
  EXPECT_EQ(view->TopLine(), 0);
  EXPECT_TRUE(commands.Execute(32775));  // Close View
  QApplication::processEvents();
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_FALSE(commands.Execute(32818));  // no view: the command waits
}

TEST_F(OpenBookTest, TheSectionDialogShowsAPresentSectionAndNamesAMissingOne) {
  // Run first because the topic number is then read from m_bookIndex, and the checks below expect
  // a Philosophy topic.
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  FolvaneMatMedHost& host = *app.MatMedHost();
  const int topic = app.m_bookIndex.tables.topics.begin()->first;

  ASSERT_TRUE(host.LocateTopic(topic, "#General"));
  suite::CSectionDlg present(host);
  ASSERT_TRUE(present.LoadSection());
  EXPECT_TRUE(present.SectionText().toPlainText().contains("Quiet study"));
  EXPECT_EQ(present.Subject(), "Philosophy");
  EXPECT_EQ(present.BookName(), "Principles of Cure");

  ASSERT_TRUE(host.LocateTopic(topic, "#Mind"));
  suite::CSectionDlg missing(host);
  // A missing section is not a failure: loading still succeeds, the text names the section without
  // its "#", the book name stays empty and no message appears.
  EXPECT_TRUE(missing.LoadSection());
  EXPECT_EQ(missing.SectionText().toPlainText(), "No section of Mind");
  EXPECT_TRUE(missing.BookName().isEmpty());
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_TRUE(Views().isEmpty());  // locating a topic opens no view
}

TEST_F(OpenBookTest, ABrokenBookFileIsReportedAndTheDialogStays) {
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(kOpenPhilosophy));
  std::filesystem::path book = app.m_szBookFolder;
  // Strips trailing separators of both kinds. Where a backslash is an ordinary character in file
  // names, a folder kept as "Books\" would otherwise lead to a different directory.
  while (!book.empty() && (book.string().back() == '\\' || book.string().back() == '/'))
    book = book.string().substr(0, book.string().size() - 1);
  // Renamed only after the dialog has listed the book, so the failure comes from reading topics.
  // The sample root is shared by the program's tests, so the file is put back before anything is
  // checked.
  std::filesystem::rename(book / "Orgwise.mat", book / "Orgwise.mat.away");
  AddRows({0});
  Dialog().OnOpenAll();
  std::filesystem::rename(book / "Orgwise.mat.away", book / "Orgwise.mat");
  // Once as Add To List highlights the entry and its sections are looked for, once as it is opened.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Error opening file !", "Error opening file !"}));
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_TRUE(Dialog().isVisible());
}

}  // namespace
}  // namespace folvane
