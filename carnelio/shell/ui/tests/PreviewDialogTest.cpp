// The preview and print dialog on the sample data root: pages written and shown, the failures told, printing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "carnelio/shell/ui/CPreviewDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WebBrowser.h"
#include "platform/gui/testmain/PrintTestSupport.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {
namespace {

namespace fs = std::filesystem;

// Runs the preview dialog modally on one sample data root that is built once for the whole suite,
// so what a test changes in the database or the files stays there for the tests after it. Each
// test gets its own context, database handle, prompter and modal runner, with patient 1 chosen.
// Run queues the answer given while the dialog is shown, which copies the page's text into shown
// and rejects the dialog; the tests then look at shown, the prompts and the number of modal runs.
// Tests that damage a row or add a case record file put things back at the end.
class PreviewDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*tmp / "root", *tmp / "cfg" / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete tmp;
    tmp = nullptr;
  }

  PreviewDialog() : db(platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly)) {
    context.m_szDataRoot = Root().string();
    context.m_strActivePhysicianId = "1";
    context.m_strActivePhysicianName = "Dr. Anselm K. Darrow";
    Choose("1", "Mrs.", "Lena", "Fairholm");
  }

  static fs::path Root() { return *tmp / "root"; }
  // Modes 1 and 8 both write to this one file, so a page left by an earlier run stays there until
  // the next successful write.
  static fs::path Page() { return platform::ResolveDataPath(Root(), "MetMad\\template.html"); }
  void Choose(const char* regNo, const char* title, const char* first, const char* last) {
    context.m_strPatRegNo = regNo;
    context.m_strPatTitle = title;
    context.m_strPatFirstName = first;
    context.m_strPatLastName = last;
    context.m_dtPatFirstVisit = platform::db::DateTime::Date(2023, 2, 14);
  }
  // Runs the dialog of `mode`; `whileOpen` sees it while it is shown. The patient list covers every number.
  int Run(int mode, const std::function<void(CPreviewDlg&)>& whileOpen = {}) {
    CPreviewDlg dialog(mode, context, db, nullptr);
    dialog.SetPatientListRange(1, 1000);
    // Queued before the dialog runs, because Run() returns only after it has been answered. The
    // text is copied here since the dialog is a local object, gone once this function returns.
    // When no dialog opens, shown keeps its former value.
    modal.Queue([&](QDialog&) {
      shown = ShownText(dialog);
      if (whileOpen) whileOpen(dialog);
      return int(QDialog::Rejected);
    });
    return dialog.Run();
  }
  // Reads the first frame only; a browser without frames gives an empty text, so a check for some
  // words fails instead of crashing.
  static QString ShownText(CPreviewDlg& dialog) {
    const auto frames = dialog.Browser().Frames();
    return frames.empty() ? QString() : frames.front()->toPlainText();
  }

  // A pointer, so the folder is made in SetUpTestSuite and removed in TearDownTestSuite rather
  // than with the program's static objects.
  static platform::TempDir* tmp;
  platform::db::Database db;
  CarnelioContext context;
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
  QString shown;
};
platform::TempDir* PreviewDialog::tmp = nullptr;

// Mode 8 appears twice to look for two texts on the same page, hence three runs. The file is
// checked while the dialog is still open.
TEST_F(PreviewDialog, PatientAndFullCaseRecordPagesAreWrittenAndShown) {
  struct Case {
    int mode;
    const char* shows;
  } cases[] = {{1, "Mrs. Lena Fairholm"}, {8, "Sleeps badly since her mother's death."}, {8, "Thermal State"}};
  for (const Case& c : cases) {
    Run(c.mode, [&](CPreviewDlg&) {
      EXPECT_NE(platform::ReadFileText(Page()).find("Fairholm"), std::string::npos) << c.mode;
    });
    EXPECT_TRUE(shown.contains(c.shows)) << c.mode << " " << shown.toStdString();
  }
  EXPECT_EQ(modal.Runs(), 3);
  EXPECT_TRUE(prompts.Requests().empty());
}

TEST_F(PreviewDialog, AnOlderLayoutCaseRecordShowsWithoutThermalState) {
  Choose("2", "Mr.", "Tobin", "Castell");
  Run(8);
  EXPECT_TRUE(shown.contains("Recorded in the older layout.")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("Thermal State"));
}

TEST_F(PreviewDialog, AMissingCaseRecordIsToldAndNoDialogShown) {
  Choose("3", "Master", "Ravi", "Menon");
  EXPECT_EQ(Run(8), QDialog::Rejected);
  EXPECT_EQ(modal.Runs(), 0);
  ASSERT_EQ(prompts.Texts(),
            std::vector<std::string>{"To view Full Case Record you must first enter Case Record Data."});
  EXPECT_EQ(prompts.Requests()[0].icon, platform::PromptIcon::Warning);

  // Now the file exists but is empty, which has a message of its own. Clearing the prompts first
  // leaves only the second message to compare.
  prompts.Clear();
  platform::AtomicWriteFile(platform::ResolveDataPath(Root(), "Patdata\\3.cas"), std::string());
  Run(8);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"There is no data in the Case Record file."});
  // The root is shared: with the empty file left behind, patient 3 would no longer count as having
  // no case record.
  fs::remove(platform::ResolveDataPath(Root(), "Patdata\\3.cas"));
}

// The dialog says the new page could not be written and why, and opens no preview, neither an empty one nor the
// page of the patient before.
TEST_F(PreviewDialog, AnUnwritablePageIsToldWithItsReasonAndNoPreviewOpens) {
  // Leaves patient 1's page on disk, the old page that must not come up for patient 2 below.
  Run(1);
  ASSERT_TRUE(shown.contains("Fairholm"));
  const int runs = modal.Runs();
  Choose("2", "Mr.", "Tobin", "Castell");
  shown.clear();
  {
    // The limit object lives only inside these braces, so only the page of this run has to be
    // written under it.
    const platform::FileSizeLimit small(64);
    EXPECT_EQ(Run(1), QDialog::Rejected);
  }
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_TRUE(prompts.Texts()[0].starts_with("Enable to open file. Please try again.\n")) << prompts.Texts()[0];
  // The bare message would pass the check above; being longer shows that a reason follows the line
  // break.
  EXPECT_GT(prompts.Texts()[0].size(), std::string("Enable to open file. Please try again.\n").size());
  EXPECT_EQ(modal.Runs(), runs);
}

// A printed list shows its good rows and names the damaged one at its end.
TEST_F(PreviewDialog, PrintedListsNameTheirDamagedRows) {
  struct Case {
    int mode;
    const char* table;
    const char* column;
    const char* row;  // the damaged row, as the list names it
  } cases[] = {
      {3, "PBNEW", "FSTVSDATE", "REG_NO = 2"},
      {6, "CASEANL", "VSTDATE", "rowid = (SELECT max(rowid) FROM CASEANL WHERE REG_NO = 1)"},
      {7, "FOLLOW", "VISITDATE", "FLWID = (SELECT max(FLWID) FROM FOLLOW WHERE REG_NO = 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string where = std::string(" FROM ") + c.table + " WHERE " + c.row;
    // For mode 3 this reads SELECT FSTVSDATE, rowid FROM PBNEW WHERE REG_NO = 2. The date and
    // rowid are kept to restore the row later. If no row is found, the assertion ends the test
    // before anything is changed.
    auto st = db.Prepare(std::string("SELECT ") + c.column + ", rowid" + where);
    ASSERT_TRUE(st.Step());
    const std::string good = st.ColumnText(0);
    const long long rowid = st.ColumnInt(1);
    // 31-31-2024 is no date whether the day or the month is read first.
    db.Exec(std::string("UPDATE ") + c.table + " SET " + c.column + " = '31-31-2024' WHERE " + c.row);
    Run(c.mode);
    EXPECT_TRUE(shown.contains("These records are damaged and are not listed:")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString(c.table) + " row ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("31-31-2024")) << shown.toStdString();
    // Only the patient list is checked for a good row: patient 2 is the damaged one, so patient 1
    // must still be listed.
    if (c.mode == 3) {
      EXPECT_TRUE(shown.contains("Fairholm")) << "the good rows are listed";
    }
    // Puts the old date back by rowid, since later tests read the same database.
    auto back = db.Prepare(std::string("UPDATE ") + c.table + " SET " + c.column + " = ?1 WHERE rowid = ?2");
    back.BindText(1, good).BindInt(2, rowid);
    back.Run();
  }
  EXPECT_TRUE(prompts.Requests().empty());
}

TEST_F(PreviewDialog, PrintingToPdfGivesAPage) {
  const fs::path pdf = *tmp / "preview.pdf";
  Run(8, [&](CPreviewDlg& dialog) {
    // Queued from within the preview's own answer, so the print dialog opened by OnPrint takes it.
    // Queued before Run, it would be first in line and go to the preview instead.
    modal.Queue(platform::PrintToPdf(pdf));
    dialog.OnPrint();
  });
  EXPECT_GT(fs::file_size(pdf), 0u);
  EXPECT_GE(platform::PdfPageCount(pdf), 1);
}

TEST_F(PreviewDialog, CaptionsOfTheModes) {
  EXPECT_EQ(PreviewCaption(5), "Preview - First Presciption");
  EXPECT_EQ(PreviewCaption(8), "Preview - Full Case Record");
  // A mode without a caption gives an empty text.
  EXPECT_EQ(PreviewCaption(10), "");
}

}  // namespace
}  // namespace carnelio
