// Every dialog that names a file to write (the Save As of a text, the print dialog's print to a file) passes the
// one gate: no name the programs read, standing or not, and no FIFO or device, which would hold the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cstdlib>
#include <optional>

#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/SaveTextDialog.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The print dialog answered as the user answers it: the file name typed into its own field, then its OK.
ModalHandler PrintToFileByItsOk(const fs::path& file) {
  return [file](QDialog& dialog) {
    dialog.show();  // the dialog sets its fields up as it is shown
    QApplication::processEvents();
    auto* name = dialog.findChild<QLineEdit*>("filename");
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!name || !buttons || !name->isEnabled()) {
      ADD_FAILURE() << "the print dialog offers no file name";
      return int(QDialog::Rejected);
    }
    name->setText(QString::fromStdString(file.string()));
    buttons->button(QDialogButtonBox::Ok)->click();
    return dialog.result();
  };
}

ModalHandler SaveAs(const fs::path& file) {
  return [file](QDialog& dialog) {
    static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file.string()));
    return int(QDialog::Accepted);
  };
}

class WriteDialogs : public ::testing::Test {
 protected:
  WriteDialogs() {
    ::setenv("LUMETRA_CONFIG_DIR", (tmp / "config").c_str(), 1);
    fs::create_directories(tmp / "config");
    for (const char* folder : {"Patdata/Reports", "Patdata/Media", "Backup/Patdata", "outside"}) fs::create_directories(root / folder);
    AtomicWriteFile(root / "Patdata" / "12.rsy", std::string_view("case"));
  }
  ~WriteDialogs() override { ::unsetenv("LUMETRA_CONFIG_DIR"); }

  // What each dialog did with `file`: whether it let the write go ahead.
  struct Roads {
    bool saveAs, printHandled, printByOk;
    int taken;  // how many of them were taken
  };
  Roads Through(const fs::path& file) {
    Roads roads{};
    roads.taken = 2;
    runner.Queue(SaveAs(file));
    roads.saveAs = AskSaveTextPath(nullptr).has_value();
    QPrinter printer;
    runner.Queue(PrintToPdf(file));
    roads.printHandled = RunPrintDialog(printer, nullptr);
    if (!fs::exists(fs::symlink_status(file))) {  // the dialog itself asks before overwriting a file that stands
      QPrinter byOk;
      runner.Queue(PrintToFileByItsOk(file));
      roads.printByOk = RunPrintDialog(byOk, nullptr);
      ++roads.taken;
    } else {
      roads.printByOk = roads.printHandled;
    }
    return roads;
  }

  TempDir tmp;
  const fs::path root = tmp / "root";
  ScriptedPrompter prompts;
  ScriptedModalRunner runner;
  OwnFileRuleRegistration rule{"Carnelio", DataRootFiles([this] { return root; })};
};

TEST_F(WriteDialogs, NoneWritesANameTheProgramsReadStandingOrNot) {
  fs::create_symlink(root / "Patdata" / "5.cas", root / "outside" / "dangling.pdf");
  const struct {
    fs::path file;
    std::string own;  // the name said to be the programs'; empty: the user's, written
  } cases[] = {
      {root / "Patdata" / "12.rsy", "12.rsy"},
      {root / "Patdata" / "4.cas", "4.cas"},
      {root / "Patdata" / "7.rsy", "7.rsy"},
      {root / "Patdata" / "Reports" / "9.rep", "9.rep"},
      {root / "Backup" / "Patdata" / "3.rsy", "3.rsy"},
      {root / "Patdata" / "Media" / "new.jpg", "new.jpg"},
      {root / "outside" / "dangling.pdf", "5.cas"},
      {root / "Patdata" / "letter.pdf", ""},
      {root / "outside" / "mine.pdf", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    prompts.Clear();
    const Roads roads = Through(c.file);
    const bool written = c.own.empty();
    EXPECT_EQ(roads.saveAs, written);
    EXPECT_EQ(roads.printHandled, written);
    EXPECT_EQ(roads.printByOk, written);
    const std::string refusal = c.own + " is a file of the data folder, which Carnelio reads; nothing was saved. "
                                        "Save it under another name or in another folder.";
    EXPECT_EQ(prompts.Texts(), written ? std::vector<std::string>{} : std::vector<std::string>(std::size_t(roads.taken), refusal));
  }
  EXPECT_EQ(ReadFileText(root / "Patdata" / "12.rsy"), "case");
  for (const char* made : {"Patdata/4.cas", "Patdata/5.cas", "Backup/Patdata/3.rsy", "Patdata/Media/new.jpg"})
    EXPECT_FALSE(fs::exists(root / made)) << made;
}

// A FIFO (fed by no one) or a device at the print's file name is refused before anything opens it.
TEST_F(WriteDialogs, APrintToAFifoOrADeviceIsRefusedBeforeItIsOpened) {
  const fs::path fifo = root / "outside" / "print.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(60);  // a print dialog that opens the FIFO waits for good: the test program ends here
  for (const fs::path& file : {fifo, fs::path("/dev/null")}) {
    SCOPED_TRACE(file.string());
    for (const ModalHandler& handler : {PrintToPdf(file), PrintToFileByItsOk(file)}) {
      prompts.Clear();
      QPrinter printer;
      runner.Queue(handler);
      EXPECT_FALSE(RunPrintDialog(printer, nullptr));
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{file.filename().string() +
                                                          " is not a plain file (a pipe or a device); nothing was "
                                                          "printed. Print to another file name."});
    }
  }
  ::alarm(0);
}

}  // namespace
}  // namespace platform
