// The Patient Instruction dialog on a copy of the sample sheets: the list, search, pages, printing, and adding,
// changing and removing conditions through the Add Patient Instruction dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "carnelio/clinical/ui/CAddInstructionDlg.h"
#include "carnelio/clinical/ui/CPatientInstructionDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WebBrowser.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

namespace fs = std::filesystem;

// Drives the Patient Instruction dialog through its widgets and compares what it lists and shows
// with the sheet files on disk. The sample data is built once for the suite, and each test copies
// the folders it works on into a temporary root, so edits and deletions do not reach the next
// test. The add and modify dialogs run inside handlers that must be queued before the button is
// pressed, and so must the answers to questions. File contents are read back directly to check the
// list file and the sheets.
class PatientInstructions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by pointer so that the folder lasts from the suite's set-up to its tear-down, where
    // deleting the object ends its life before the program does.
    sample = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*sample / "root", *sample / "cfg" / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete sample;
    sample = nullptr;
  }
  // Each test changes a copy of the sample sheets of its own.
  PatientInstructions() {
    fs::create_directories(tmp / "root");
    // The copy holds just the sheets and the page folder, so the dialog has to manage without the
    // rest of the sample root.
    for (const char* folder : {"patins", "MetMad"})
      fs::copy(*sample / "root" / folder, tmp / "root" / folder, fs::copy_options::recursive);
  }

  fs::path English(const char* file) const { return tmp / "root" / "patins" / "EngPI" / file; }
  // The list file as raw text, in which an entry is a title, "*", the file name and "~". Comparing
  // it whole shows that other entries were not touched.
  std::string List() const { return platform::ReadFileText(English("pilist.dat")); }
  std::unique_ptr<CPatientInstructionDlg> Open() {
    return std::make_unique<CPatientInstructionDlg>((tmp / "root").string(), nullptr);
  }
  template <typename T>
  static T* Find(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(name);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The name in the message tells which widget is missing.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static QStringList Titles(CPatientInstructionDlg& dialog) {
    QStringList titles;
    auto* list = Find<QListWidget>(dialog, "englishList");
    for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
    return titles;
  }
  static QString Selected(CPatientInstructionDlg& dialog) {
    QListWidgetItem* item = Find<QListWidget>(dialog, "englishList")->currentItem();
    return item ? item->text() : QString();
  }
  static QString Shown(CPatientInstructionDlg& dialog) {
    // Gives the text as a reader sees it, with tags gone and entities resolved; the tests read
    // template.html when the markup itself matters. No frame means no page and gives an empty
    // string.
    const auto frames = dialog.Browser().Frames();
    return frames.empty() ? QString() : frames.front()->toPlainText();
  }
  static void Press(QWidget& dialog, const char* button) { Find<QPushButton>(dialog, button)->click(); }
  static void Type(QWidget& dialog, const char* edit, const QString& text) {
    // Uses findChild directly, as a name that is no line edit is an ordinary case here. Line edits
    // get real key presses, so their limits on characters apply; the old text is cleared first
    // because keys add to what is there.
    if (auto* line = dialog.findChild<QLineEdit*>(edit)) {
      line->clear();
      QTest::keyClicks(line, text);
    } else {
      Find<QPlainTextEdit>(dialog, edit)->setPlainText(text);
    }
  }

  static platform::TempDir* sample;
  platform::TempDir tmp;
  // Prompts and dialog scripts belong to the single test, so leftover answers do not carry over.
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
};

platform::TempDir* PatientInstructions::sample = nullptr;

TEST_F(PatientInstructions, ListsSearchesAndShowsTheSheets) {
  auto dialog = Open();
  EXPECT_EQ(Titles(*dialog), (QStringList{"Acidity", "Alpha", "Common Cold", "General Advice", "Zeta"}));
  // The first title is selected on opening and its sheet is already showing.
  EXPECT_EQ(Selected(*dialog), "Acidity");
  EXPECT_TRUE(Shown(*dialog).contains("A burning feeling")) << Shown(*dialog).toStdString();
  EXPECT_TRUE(prompts.Texts().empty());

  // Search: the first title starting with the typed text, letter case aside; no match keeps the choice.
  QTest::keyClicks(Find<QLineEdit>(*dialog, "searchEdit"), "al");
  EXPECT_EQ(Selected(*dialog), "Alpha");
  // A "<" of the text is escaped in the page and shows as typed.
  EXPECT_NE(platform::ReadFileText(tmp / "root" / "MetMad" / "template.html").find("Fruit &lt; 2 portions"),
            std::string::npos);
  EXPECT_TRUE(Shown(*dialog).contains("Fruit < 2 portions"));
  // Makes the search text "alx", which no title starts with; "Alpha" and its page must stay.
  QTest::keyClicks(Find<QLineEdit>(*dialog, "searchEdit"), "x");
  EXPECT_EQ(Selected(*dialog), "Alpha");
  EXPECT_TRUE(Shown(*dialog).contains("ALPHA COMPLAINTS"));
  // The list keys move the list while the search box keeps the focus.
  QTest::keyClick(Find<QLineEdit>(*dialog, "searchEdit"), Qt::Key_End);
  EXPECT_EQ(Selected(*dialog), "Zeta");
  EXPECT_TRUE(Shown(*dialog).contains("ZETA COMPLAINTS"));
  // Without clearing, "gen" would be added to "alx" and find nothing.
  Find<QLineEdit>(*dialog, "searchEdit")->clear();
  QTest::keyClicks(Find<QLineEdit>(*dialog, "searchEdit"), "gen");
  EXPECT_TRUE(Shown(*dialog).contains("Avoid coffee and mint.")) << "a sheet without markers shows its text";

  // The sample has Marathi sheets, so the language can be chosen; the other buttons wait meanwhile.
  auto* marathi = Find<QRadioButton>(*dialog, "marathiRadio");
  ASSERT_FALSE(marathi->isHidden());
  marathi->click();
  EXPECT_FALSE(Find<QPushButton>(*dialog, "addButton")->isEnabled());
  EXPECT_TRUE(Shown(*dialog).isEmpty()) << "no Marathi condition chosen yet";
  Find<QListWidget>(*dialog, "marathiList")->setCurrentRow(0);
  EXPECT_NE(platform::ReadFileText(tmp / "root" / "MetMad" / "template.html").find("\xD1\xE7\xB5<BR>"),
            std::string::npos);
  // Going back to English shows the sheet chosen there before, without selecting it again.
  Find<QRadioButton>(*dialog, "englishRadio")->click();
  EXPECT_TRUE(Shown(*dialog).contains("Avoid coffee and mint."));
  EXPECT_TRUE(prompts.Texts().empty());

  // A listed sheet that is missing is told; no page shows, and the list is read again.
  fs::remove(English("Z.txt"));
  // Row 4 is "Zeta", whose sheet Z.txt was just removed. After the message the list is read again
  // and no title is selected.
  Find<QListWidget>(*dialog, "englishList")->setCurrentRow(4);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File Does not exist"});
  EXPECT_TRUE(Shown(*dialog).isEmpty()) << Shown(*dialog).toStdString();
  EXPECT_EQ(Selected(*dialog), "");
}

// A condition another window deleted is told as missing when chosen, leaves the list, and nothing of it (nor of
// the sheet shown before) is printed.
TEST_F(PatientInstructions, AConditionAnotherWindowDeletedLeavesTheListAndNothingIsPrinted) {
  auto a = Open();
  auto b = Open();
  Find<QListWidget>(*b, "englishList")->setCurrentRow(4);
  ASSERT_EQ(Selected(*b), "Zeta");
  prompts.Queue(platform::PromptAnswer::Yes);
  Press(*b, "deleteButton");
  // Drops the delete question of the second dialog, so that the next comparison sees the messages
  // of the first one alone.
  prompts.Clear();

  ASSERT_TRUE(Shown(*a).contains("A burning feeling"));
  Find<QListWidget>(*a, "englishList")->setCurrentRow(4);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File Does not exist"});
  EXPECT_EQ(Titles(*a), (QStringList{"Acidity", "Alpha", "Common Cold", "General Advice"}));
  EXPECT_TRUE(Shown(*a).isEmpty()) << Shown(*a).toStdString();
  // With nothing selected, printing must stop at the message; an unchanged number of runs shows
  // that no print dialog came up.
  const int runs = modal.Runs();
  Press(*a, "printButton");
  EXPECT_EQ(modal.Runs(), runs) << "no print dialog";
  EXPECT_EQ(prompts.Texts().back(), "Please select a Clinical Condition.");
}

// The question about a sheet another window changed shows its headings as the sheet does, without markers.
TEST_F(PatientInstructions, TheQuestionAboutAChangedSheetShowsItsHeadingsAsTheSheetDoes) {
  auto dialog = Open();
  ASSERT_EQ(Selected(*dialog), "Acidity");
  modal.Queue([&](QDialog& edit) {
    // Rewrites the sheet while the dialog is open on it. The literals are split after \x8C because
    // a hex escape takes in every hex digit that follows, and the A and C of ACIDITY or the D of
    // DIET would become part of it.
    platform::AtomicWriteFile(English("Acidity.txt"), std::string_view("\x8C" "ACIDITY\n\n\x8C" "DIET\nRice.\n"));
    Press(edit, "forwardButton");
    Type(edit, "subBodyEdit", "Changed here.");
    // Cancel answers the question about the changed sheet. The test is about the wording of that
    // question, so the dialog then ends as Rejected.
    prompts.Queue(platform::PromptAnswer::Cancel);
    Press(edit, "saveButton");
    return int(QDialog::Rejected);
  });
  Press(*dialog, "modifyButton");
  ASSERT_FALSE(prompts.Texts().empty());
  const std::string asked = prompts.Texts().front();
  EXPECT_NE(asked.find("ACIDITY\n\nDIET\nRice."), std::string::npos) << asked;
  EXPECT_EQ(asked.find('\x8C'), std::string::npos) << asked;
}

TEST_F(PatientInstructions, WithoutMarathiSheetsOrAListFile) {
  // Both are removed before the dialog opens, since the language choice and the list are settled
  // at that point. Without a list file the dialog still opens, with no titles and one message.
  fs::remove_all(tmp / "root" / "patins" / "MarPI");
  fs::remove(English("pilist.dat"));
  auto dialog = Open();
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "marathiRadio")->isHidden());
  EXPECT_TRUE(Titles(*dialog).isEmpty());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File Does not exist"});
}

// Takes one condition through adding, changing and deleting. The list file gains one entry, stays
// the same over the change and is back to its first content at the end.
TEST_F(PatientInstructions, AddsModifiesAndDeletesConditions) {
  auto dialog = Open();
  const std::string before = List();
  modal.Queue([&](QDialog& add) {
    EXPECT_STREQ(add.metaObject()->className(), "carnelio::CAddInstructionDlg");
    Type(add, "titleEdit", "Hay Fever");
    Type(add, "fileNameEdit", "HayFever");
    Type(add, "headingEdit", "hay fever");
    Find<QCheckBox>(add, "descriptionCheck")->click();
    Type(add, "descriptionEdit", "Sneezing in spring.");
    Type(add, "subHeadingEdit", "care");
    Type(add, "subBodyEdit", "Keep windows shut.");
    // Moves on to a second sub-heading, so the sheet gets two sections and the first must be kept
    // while the second is typed.
    Press(add, "forwardButton");
    Type(add, "subHeadingEdit", "diet");
    Type(add, "subBodyEdit", "Honey <local>.");
    Press(add, "saveButton");
    return add.result();
  });
  Press(*dialog, "addButton");
  EXPECT_EQ(List(), before + "Hay Fever*HayFever.txt~");
  // Headings are stored in capitals behind the \x8C marker, body text as typed. "<local>" goes
  // into the file unescaped; it is the page that has to escape it.
  EXPECT_EQ(platform::ReadFileText(English("HayFever.txt")),
            "\x8CHAY FEVER\n\nSneezing in spring.\n\n\x8C"
            "CARE\nKeep windows shut.\n\n\x8C"
            "DIET\nHoney <local>.\n");
  EXPECT_EQ(Selected(*dialog), "Hay Fever");
  EXPECT_TRUE(Shown(*dialog).contains("Honey <local>."));

  // Modify opens the sheet read back into its fields; title and file name stay.
  modal.Queue([&](QDialog& edit) {
    EXPECT_EQ(Find<QLineEdit>(edit, "headingEdit")->text(), "HAY FEVER");
    EXPECT_TRUE(Find<QCheckBox>(edit, "descriptionCheck")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(edit, "fileNameEdit")->isReadOnly());
    EXPECT_EQ(Find<QLineEdit>(edit, "fileNameEdit")->text(), "HayFever");
    EXPECT_EQ(Find<QLineEdit>(edit, "subHeadingEdit")->text(), "CARE");
    // The dialog opens on the first section, CARE, so one step forward reaches DIET, the one to be
    // changed.
    Press(edit, "forwardButton");
    EXPECT_EQ(Find<QPlainTextEdit>(edit, "subBodyEdit")->toPlainText(), "Honey <local>.");
    Type(edit, "subBodyEdit", "Local honey.");
    Press(edit, "saveButton");
    return edit.result();
  });
  Press(*dialog, "modifyButton");
  // A change rewrites the sheet alone; a second entry for the same title would show up here.
  EXPECT_EQ(List(), before + "Hay Fever*HayFever.txt~");
  EXPECT_NE(platform::ReadFileText(English("HayFever.txt"))
                .find("\x8C"
                      "DIET\nLocal honey.\n"),
            std::string::npos);
  EXPECT_TRUE(Shown(*dialog).contains("Local honey."));

  // Delete asks first; No keeps everything.
  prompts.Queue(platform::PromptAnswer::No);
  Press(*dialog, "deleteButton");
  EXPECT_EQ(List(), before + "Hay Fever*HayFever.txt~");
  prompts.Queue(platform::PromptAnswer::Yes);
  Press(*dialog, "deleteButton");
  EXPECT_EQ(List(), before);
  EXPECT_FALSE(fs::exists(English("HayFever.txt")));
  EXPECT_FALSE(Titles(*dialog).contains("Hay Fever"));
  EXPECT_EQ(prompts.Requests().back().icon, platform::PromptIcon::Question);
}

TEST_F(PatientInstructions, SaveRefusesWhatWouldBreakTheList) {
  auto dialog = Open();
  const std::string before = List();
  modal.Queue([&](QDialog& add) {
    // Each step passes the checks met by the steps before it and fails at the next: file name,
    // title, heading, existing file, existing title. "z" clashes with Z.txt, so letter case does
    // not make a file name different.
    struct Step {
      const char* title;
      const char* file;
      const char* heading;
      const char* message;
    } steps[] = {
        {"", "", "", "'File Name' field cannot be empty."},
        {"", "F", "", "'Title in List' field cannot be empty."},
        {"T", "F", "", "'Heading' field cannot be empty."},
        {"New Title", "z", "H", "File with z already exists.\nPlease type a different name."},
        {"Alpha", "New", "H", "'Clinical Condition' already in list.\nPlease enter a different Title"},
    };
    for (const Step& s : steps) {
      prompts.Clear();
      Type(add, "titleEdit", s.title);
      Type(add, "fileNameEdit", s.file);
      Type(add, "headingEdit", s.heading);
      Press(add, "saveButton");
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{s.message});
    }
    // Characters that would break the list or leave the folder cannot be typed.
    Type(add, "titleEdit", "A*B~C");
    EXPECT_EQ(Find<QLineEdit>(add, "titleEdit")->text(), "ABC");
    Type(add, "fileNameEdit", "../x:y\\z");
    // The slash, the colon and the backslash are dropped while the dots stay: "../x:y\z" becomes
    // "..xyz", which can no longer name another folder.
    EXPECT_EQ(Find<QLineEdit>(add, "fileNameEdit")->text(), "..xyz");

    // The sheet cannot be written: told, the list unchanged, the dialog open with what was typed.
    prompts.Clear();
    Type(add, "fileNameEdit", "Fails");
    {
      // With a limit of 0 bytes no file can be written. The inner block ends the limit right after
      // the save, before the rest of the test runs.
      const platform::FileSizeLimit none(0);
      Press(add, "saveButton");
    }
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The file Fails.txt could not be written.\nPlease try again."});
    EXPECT_EQ(add.result(), int(QDialog::Rejected));
    EXPECT_EQ(Find<QLineEdit>(add, "titleEdit")->text(), "ABC");
    return int(QDialog::Rejected);
  });
  Press(*dialog, "addButton");
  EXPECT_EQ(List(), before);
  // The failed write must not leave an empty or partial sheet under the new name either.
  EXPECT_FALSE(fs::exists(English("Fails.txt")));
}

TEST_F(PatientInstructions, PrintingToPdfGivesAPage) {
  auto dialog = Open();
  const fs::path pdf = tmp / "sheet.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  Press(*dialog, "printButton");
  // Fatal on purpose: fs::file_size throws when the file is missing, which would hide the plain
  // reason for the failure.
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 0u);
  // The heading of the sheet selected on opening must be readable in the PDF, so a blank page does
  // not pass.
  EXPECT_NE(platform::PdfToText(pdf).find("ACIDITY"), std::string::npos);
}

}  // namespace
}  // namespace carnelio
