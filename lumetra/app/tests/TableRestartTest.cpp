// The assembled program on the sample data root with rubrics recorded from a book view:
// - a repertorisation table starts as it says, "Repertorisation: Normal": a fresh scoring of the case, with none
//   of the weights or "C"/"X" marks of a Weightage, Combine or Cross table closed before it, whichever road
//   closed that table: Window > Close, Close All, a View > Full Screen round trip, or a Record from a book view;
//   each table is checked against a new engine's scoring of its case;
// - every Save of a text refuses the program's own files: those of the data root and of the settings folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/tests/TableTotals.h"
#include "suite/repertorisation/ui/ChoiceRowDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"

namespace lumetra {
using namespace suite;
namespace {

using platform::testing::Settle;
using suite::testing::FreshTotals;
using suite::testing::TableTotals;

class TableRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sampletest::StartOnSharedSampleRoot(App(), runner));
    Settle();
    for (int k = 0; k < 4; ++k) Record();
  }
  void TearDown() override { App().ExitInstance(); }

  CLumetraApp& App() { return program.App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }
  CRepView* Table() { return App().Workspace().Views().FindAs<CRepView>(kRepView); }

  // Records the book view's next rubric (the Record button), which closes an open table.
  void Record() {
    auto* book = App().Workspace().Views().FindAs<CKestromView>(kKestromView);
    if (!book) {
      ASSERT_TRUE(App().LoadDefaultChapters());
      App().Workspace().OpenView(kKestromView);
      Settle();
      book = App().Workspace().Views().FindAs<CKestromView>(kKestromView);
    }
    ASSERT_NE(book, nullptr);
    const std::size_t before = App().Session().Case().RecordedCount();
    book->SelectLine(++line_);
    book->RunCommand(kRecordButtonId);
    Settle();
    ASSERT_EQ(App().Session().Case().RecordedCount(), before + 1);
  }
  // Repertory > Repertorisation (F5).
  CRepView* Repertorise() {
    Frame().Commands().UpdateAll();
    Frame().ExecuteCommand(cmd::kRepertorisation);
    Settle();
    return Table();
  }

  // What the user does on a table before it closes.
  void Weightage(CRepView& table) {
    const int last = table.SymptomCount() - 1;
    runner.Queue([last](QDialog& d) {
      auto& dialog = dynamic_cast<CChoiceRowDlg&>(d);
      dialog.List(last)->setCurrentIndex(9);
      emit dialog.List(last)->activated(9);
      dialog.OkButton()->click();
      return d.result();
    });
    table.OnRepMethodCommand(repmethod::kWeightage);
  }
  // Combine or Cross over two symptoms that name a remedy in common, so that the method keeps a table.
  void Pick(CRepView& table, int button) {
    std::vector<int> rows;
    const RepWorkingSet& working = table.Engine().WorkingSet();
    for (int i = 0; i < working.Size() && rows.empty(); ++i)
      for (int j = i + 1; j < working.Size() && rows.empty(); ++j)
        for (const RemedyEntry& a : working.Symptom(i)->Remedies())
          for (const RemedyEntry& b : working.Symptom(j)->Remedies())
            if (rows.empty() && a.remedy == b.remedy) rows = {i, j};
    ASSERT_EQ(rows.size(), 2u);
    const int symptoms = working.Size();
    runner.Queue([rows, symptoms](QDialog& d) {
      // The dialog opens with the method's last pick ticked: the two rows and no other.
      auto& dialog = dynamic_cast<CSelectSymptomDlg&>(d);
      for (int row = 0; row < symptoms; ++row)
        if (dialog.Box(row)->isChecked() != (row == rows[0] || row == rows[1])) dialog.Box(row)->click();
      dialog.OkButton()->click();
      return d.result();
    });
    table.OnFormButton(button);
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  LumetraProgram program;
  int line_ = 0;
};

TEST_F(TableRestart, ANewTableIsAFreshScoringWhateverTheTableBeforeItDidAndHowItClosed) {
  const struct {
    const char* name;
    std::function<void(CRepView&)> run;
  } methods[] = {
      {"Weightage", [this](CRepView& v) { Weightage(v); }},
      {"Combine", [this](CRepView& v) { Pick(v, CRepView::kCombineButton); }},
      {"Cross", [this](CRepView& v) { Pick(v, CRepView::kCrossButton); }},
  };
  const struct {
    const char* name;
    std::function<void()> close;
  } roads[] = {
      {"Window > Close", [this] { Frame().ExecuteCommand(cmd::kClose); }},
      {"Window > Close All", [this] { Frame().ExecuteCommand(cmd::kCloseAll); }},
      {"View > Full Screen and back",
       [this] {
         Frame().Commands().UpdateAll();
         Frame().ExecuteCommand(cmd::kFullScreen);
         Frame().ExecuteCommand(cmd::kFullScreenToggle);  // back: the table closes and opens anew
       }},
      {"a Record from the book view", [this] { Record(); }},
  };
  for (const auto& road : roads) {
    for (const auto& method : methods) {
      SCOPED_TRACE(std::string(method.name) + ", then " + road.name);
      CRepView* table = Repertorise();
      ASSERT_NE(table, nullptr);
      method.run(*table);
      ASSERT_FALSE(table->ControlText(CRepView::kMethodTitle).startsWith("Repertorisation: Normal"));
      road.close();
      Settle();
      table = Table() ? Table() : Repertorise();
      ASSERT_NE(table, nullptr);
      EXPECT_TRUE(table->ControlText(CRepView::kMethodTitle).startsWith("Repertorisation: Normal"))
          << table->ControlText(CRepView::kMethodTitle).toStdString();
      EXPECT_EQ(TableTotals(table->Engine()), FreshTotals(table->Engine()));
      // No "C" or "X" beside any row, on the screen or in the print.
      const RepTableState shown = table->TableState();
      for (int row = 0; row < shown.symptoms; ++row) EXPECT_EQ(shown.mark(row), 0) << row;
      Frame().ExecuteCommand(cmd::kCloseAll);
      Settle();
    }
  }
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

// Each Save of a text, given a file of the data root or of the settings folder (in another letter case too), says
// whose file it is and writes nothing; the file stays as it was.
TEST_F(TableRestart, EverySaveOfATextRefusesTheProgramsOwnFiles) {
  namespace fs = std::filesystem;
  const fs::path root = App().m_szDataPath;
  const fs::path owns[] = {root / "datfile" / "REPERTORY.dat", platform::ConfigDir() / "lumetrad.INI",
                           root / "Patdata" / "Patdata.db"};
  const std::string names[] = {"repertory.dat", "LumetraD.ini", "Patdata.db"};
  const std::string places[] = {"the data folder", "the settings folder", "the data folder"};
  auto pick = [this](const fs::path& target) {
    runner.Queue([target](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(target.string()));
      return int(QDialog::Accepted);
    });
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> save;
  } saves[] = {
      {"Symptom List > Save As",
       [&](const fs::path& target) {
         runner.Queue([&, target](QDialog& d) {
           pick(target);
           d.findChild<QAbstractButton*>("saveAsButton")->click();
           return int(QDialog::Rejected);
         });
         Frame().ExecuteCommand(cmd::kSymptomList);
       }},
      {"Full Symptom > Save",
       [&](const fs::path& target) {
         CRepView* table = Repertorise();
         ASSERT_NE(table, nullptr);
         table->SelectSymptom(0);
         runner.Queue([&, target](QDialog& d) {
           pick(target);
           dynamic_cast<CFullRemedyListDlg&>(d).OnSave();
           return int(QDialog::Rejected);
         });
         table->OnFullSymptom();
       }},
      {"Help > Send Feedback > Save",
       [&](const fs::path& target) {
         runner.Queue([&, target](QDialog& d) {
           pick(target);
           d.findChild<QPushButton*>("saveButton")->click();
           return int(QDialog::Rejected);
         });
         Frame().ExecuteCommand(cmd::kSendFeedback);
       }},
  };
  const fs::path files[] = {root / "datfile" / "repertory.dat", platform::ConfigDir() / "LumetraD.ini",
                            root / "Patdata" / "Patdata.db"};
  std::vector<std::string> before;
  for (const fs::path& file : files) before.push_back(platform::ReadFileText(file));
  for (const auto& save : saves) {
    for (std::size_t k = 0; k < std::size(owns); ++k) {
      SCOPED_TRACE(std::string(save.name) + ": " + owns[k].string());
      const std::size_t said = prompter.Texts().size();
      save.save(owns[k]);
      Settle();
      ASSERT_EQ(prompter.Texts().size(), said + 1);
      EXPECT_EQ(prompter.Texts().back(), names[k] + " is a file of " + places[k] +
                                             ", which Lumetra reads; nothing was saved. Save it under another name "
                                             "or in another folder.");
    }
  }
  for (std::size_t k = 0; k < std::size(files); ++k) EXPECT_EQ(platform::ReadFileText(files[k]), before[k]);
  EXPECT_FALSE(fs::exists(root / "datfile" / "REPERTORY.dat"));
  EXPECT_FALSE(fs::exists(platform::ConfigDir() / "lumetrad.INI"));
}

// Every file of the sample data root is one the programs read, refused with its name (a case package extracted
// there is the viewer's, which keeps its own files); a text of the user's own saved in the data folder by
// Symptom List > Save As is saved there again.
TEST_F(TableRestart, TheDataRootsFilesAreRefusedAndAUsersOwnTextThereIsSavedAgain) {
  namespace fs = std::filesystem;
  const fs::path root = App().m_szDataPath;
  std::vector<std::string> taken;
  int files = 0;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().filename() == "Package") it.disable_recursion_pending();
    else if (it->is_regular_file() && ++files && !platform::RefusedAsOwnFile(it->path()))
      taken.push_back(fs::relative(it->path(), root).string());
  }
  EXPECT_GT(files, 300);
  EXPECT_EQ(taken, std::vector<std::string>{}) << "files of the data root a save would replace";

  const fs::path mine = root / "remedies-closing.txt";
  platform::AtomicWriteFile(mine, "saved before\n");
  prompter.Clear();
  runner.Queue([&](QDialog& d) {
    runner.Queue([&](QDialog& save) {
      static_cast<QFileDialog&>(save).selectFile(QString::fromStdString(mine.string()));
      return int(QDialog::Accepted);
    });
    d.findChild<QAbstractButton*>("saveAsButton")->click();
    return int(QDialog::Rejected);
  });
  Frame().ExecuteCommand(cmd::kSymptomList);
  Settle();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  EXPECT_NE(platform::ReadFileText(mine), "saved before\n");
  fs::remove(mine);
}

}  // namespace
}  // namespace lumetra
