#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <optional>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/search/ui/DrugMarkOptionsDlg.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/DrugMarks.h"
#include "suite/materiamedica/ui/DrugMarkRanges.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "suite/records/tests/UnwritableFolder.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {
namespace {

constexpr int kViewOptions = 32886;

// View/Options of Folvane assembled on a fresh sample root, whose DrgMark.txt holds the default ranges.
class DrugMarkOptionsTest : public FolvaneProgramTest {
 protected:
  void SetUp() override {
    FolvaneProgramTest::SetUp();
    file = suite::DrugMarksPath(dir / "root");
  }

  // Runs View/Options with `handler` for the dialog.
  void RunOptions(std::function<int(CDrugMarkOptionsDlg&)> handler) {
    modal.Queue([handler](QDialog& d) { return handler(dynamic_cast<CDrugMarkOptionsDlg&>(d)); });
    ASSERT_TRUE(program.App().MainFrame()->Commands().Execute(kViewOptions));
    EXPECT_EQ(modal.Runs(), 1);
  }

  std::filesystem::path file;
};

// A mark 1 maximum fills every start down the chain; a chain reaching a mark 5 start of 100 is refused and the
// stored ranges come back.
TEST_F(DrugMarkOptionsTest, ChangesRunDownTheChain) {
  RunOptions([this](CDrugMarkOptionsDlg& dialog) {
    suite::CDrugMarkRanges& ranges = dialog.Ranges();
    const suite::DrugMarkEdits stored = ranges.Edits();
    EXPECT_EQ(stored, suite::EditsOf(suite::DefaultDrugMarks()));
    const std::pair<const char*, suite::DrugMarkEdits> chains[] = {
        {"2", {"2", "3", "18", "19", "33", "34", "73", "74"}},
        {"0.9", {"0.9", "1", "16", "17", "31", "32", "71", "72"}},
        {"0.5", {"0.5", "0.6", "15", "16", "30", "31", "70", "71"}},
    };
    for (const auto& [typed, chain] : chains) {
      ranges.RangeEdit(0).setText(typed);
      EXPECT_EQ(ranges.Edits(), chain) << typed;
    }
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
    ranges.RangeEdit(0).setText("61");  // 62, 77, 78, 92, 93, 132, 133
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Enter Valid Range"});
    EXPECT_EQ(ranges.Edits(), stored);
    return int(QDialog::Rejected);
  });
}

// Leaving an edit checks it against the one before; the first and last bounds stay below 100.
TEST_F(DrugMarkOptionsTest, EachBoundIsCheckedAgainstTheOneBefore) {
  RunOptions([this](CDrugMarkOptionsDlg& dialog) {
    suite::CDrugMarkRanges& ranges = dialog.Ranges();
    struct Check {
      int edit;
      const char* text;
      bool valid;
    };
    const Check checks[] = {{0, "0", false},   {0, "100", false}, {0, "0.5", true}, {1, "0.5", false}, {1, "0.6", true},
                            {2, "0.6", false}, {3, "15", false},  {4, "16", false}, {5, "30", false},  {6, "31", false},
                            {7, "70", false},  {7, "100", false}, {7, "71", true}};
    for (const Check& c : checks) {
      dialog.OnSetDefault();
      const QSignalBlocker quiet(&ranges.RangeEdit(c.edit));  // the value alone, not its chain
      ranges.RangeEdit(c.edit).setText(c.text);
      prompter.Clear();
      EXPECT_EQ(ranges.CheckRange(c.edit), c.valid) << c.edit << " " << c.text;
      EXPECT_EQ(prompter.Texts().size(), c.valid ? 0u : 1u);
    }
    return int(QDialog::Rejected);
  });
}

// Save writes the edits; Cancel leaves the file as it was, and writes nothing when there is none.
TEST_F(DrugMarkOptionsTest, SaveWritesAndCancelLeavesTheFile) {
  RunOptions([](CDrugMarkOptionsDlg& dialog) {
    dialog.Ranges().RangeEdit(0).setText("2");
    dialog.accept();
    return dialog.result();
  });
  EXPECT_EQ(platform::ReadFileText(file), "dm1:0:2\ndm2:3:18\ndm3:19:33\ndm4:34:73\ndm5:74:100\n");

  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CDrugMarkOptionsDlg&>(d);
    dialog.OnSetDefault();
    dialog.reject();
    return dialog.result();
  });
  ASSERT_TRUE(program.App().MainFrame()->Commands().Execute(kViewOptions));
  EXPECT_EQ(platform::ReadFileText(file), "dm1:0:2\ndm2:3:18\ndm3:19:33\ndm4:34:73\ndm5:74:100\n");

  std::filesystem::remove(file);
  modal.Queue([](QDialog& d) {
    d.reject();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(program.App().MainFrame()->Commands().Execute(kViewOptions));
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_FALSE(prompter.Requests().empty());
  EXPECT_EQ(prompter.Requests().back().text, "Error opening file !");
  EXPECT_EQ(prompter.Requests().back().caption, file.string());
}

// A save whose file cannot be written keeps the dialog open with what was typed and says why; the file stays.
TEST_F(DrugMarkOptionsTest, ASaveThatFailsKeepsTheDialogAndItsRanges) {
  const std::string stored = platform::ReadFileText(file);
  std::optional<suite::UnwritableFolder> readOnly(std::in_place, file.parent_path());
  if (!readOnly->Made()) GTEST_SKIP() << "no folder can be made unwritable here";
  RunOptions([&](CDrugMarkOptionsDlg& dialog) {
    dialog.Ranges().RangeEdit(0).setText("2");
    const suite::DrugMarkEdits typed = dialog.Ranges().Edits();
    dialog.accept();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Ranges().Edits(), typed);
    EXPECT_EQ(platform::ReadFileText(file), stored);
    EXPECT_EQ(prompter.Requests().size(), 1u);
    if (!prompter.Requests().empty()) {
      const platform::PromptRequest& told = prompter.Requests().back();
      EXPECT_TRUE(told.text.starts_with(std::string("Error opening file !\n") + suite::kDrugMarksNotSaved + "\n"))
          << told.text;
      EXPECT_GT(told.text.size(), std::string(suite::kDrugMarksNotSaved).size() + 21) << "the reason";
      EXPECT_EQ(told.caption, file.string());
    }
    readOnly.reset();
    dialog.accept();
    return dialog.result();
  });
  EXPECT_EQ(platform::ReadFileText(file), "dm1:0:2\ndm2:3:18\ndm3:19:33\ndm4:34:73\ndm5:74:100\n");
}

// The saved ranges grade a remedy's coverage: each range takes its upper edge, the next one everything above it.
TEST_F(DrugMarkOptionsTest, SavedDefaultsGradeAtTheRangeEdges) {
  RunOptions([](CDrugMarkOptionsDlg& dialog) {
    dialog.OnSetDefault();
    platform::SaveGalleryShot(dialog, "folvane_drug_mark_options");
    dialog.accept();
    return dialog.result();
  });
  EXPECT_EQ(platform::ReadFileText(file), "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");
  const std::optional<suite::DrugMarks> marks = suite::ReadDrugMarks(file);
  ASSERT_TRUE(marks);
  const std::pair<double, int> levels[] = {{0.01, 1}, {0.5, 1},  {0.55, 2}, {0.6, 2}, {15, 2},   {15.5, 3}, {16, 3},
                                           {30, 3},   {30.5, 4}, {31, 4},   {70, 4},  {70.5, 5}, {71, 5},   {100, 5}};
  for (const auto& [coverage, level] : levels) EXPECT_EQ(suite::DrugMarkLevel(coverage, *marks), level) << coverage;
}

}  // namespace
}  // namespace folvane
