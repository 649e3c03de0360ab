// The materia medica option dialog run through the modal runner.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

// The list of chosen remedies belongs to the fixture and the dialog changes it. A test can
// therefore run the dialog several times and see what one run leaves to the next.
class MatMedOptionDlgTest : public ::testing::Test {
 protected:
  // Runs the dialog with `fill`; returns what OK handed on, nothing after Cancel.
  std::optional<MatMedOption> Run(const std::function<int(CMatMedOptionDlg&)>& fill) {
    std::optional<MatMedOption> taken;
    // An entry is a name and a number joined by a colon, while the chosen list and the option hold
    // the name alone: "Staph:9" comes back as "Staph".
    CMatMedOptionDlg dialog(
        {"Nux-v:12", "Staph:9", "Ign:7", "Sep:4"}, chosen,
        [](const std::string& name) { return name == "Staph" ? "Staphysagria" : name; },
        [&](const MatMedOption& option) { taken = option; }, {});
    // The handler must be queued before RunModal, which hands the dialog to it.
    modal.Queue([&](QDialog& d) { return fill(static_cast<CMatMedOptionDlg&>(d)); });
    platform::RunModal(dialog);
    return taken;
  }
  static void Add(CMatMedOptionDlg& d, int row) {
    d.FullList()->setCurrentRow(row);
    d.OnAddDrug();
  }
  // A click on a disabled button does nothing, so a refused OK shows up as a result that isn't
  // Accepted.
  static int Ok(CMatMedOptionDlg& d) {
    d.OkButton()->click();
    return d.result();
  }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  std::vector<std::string> chosen;
};

TEST_F(MatMedOptionDlgTest, GradeBoxesGiveTheMask) {
  struct Case {
    std::vector<int> checked;  // 0 One .. 5 All
    std::uint32_t mask;
  };
  // Box i gives bit i: boxes 0 and 2 make 1 + 4 = 5. All stands for the six low bits, 63, and no
  // box gives 0.
  for (const Case& c : std::vector<Case>{{{0, 2}, 5u}, {{5}, 63u}, {{}, 0u}}) {
    std::optional<MatMedOption> option = Run([&](CMatMedOptionDlg& d) {
      Add(d, 0);
      for (int i = 0; i < 6; ++i) d.Mark(i)->setChecked(false);
      for (int i : c.checked) d.Mark(i)->click();
      return Ok(d);
    });
    ASSERT_TRUE(option);
    EXPECT_EQ(option->gradeMask, c.mask);
    // OK keeps the chosen list, so without this the next pass would add a remedy that is already
    // there.
    chosen.clear();
  }
}

TEST_F(MatMedOptionDlgTest, CompareNeedsTwoAndCreateTakesTheSelectedOne) {
  std::optional<MatMedOption> option = Run([&](CMatMedOptionDlg& d) {
    d.SetMode(ExtractMode::Compare);
    Add(d, 0);
    EXPECT_FALSE(d.OkButton()->isEnabled());
    Add(d, 1);
    EXPECT_TRUE(d.OkButton()->isEnabled());
    Add(d, 1);  // already chosen
    Add(d, 2);
    // Create hands on the selected row alone, Staph, while the chosen list keeps all three names
    // for the next run.
    d.SetMode(ExtractMode::Create);
    d.ChosenList()->setCurrentRow(1);
    return Ok(d);
  });
  ASSERT_TRUE(option);
  EXPECT_EQ(option->mode, ExtractMode::Create);
  EXPECT_EQ(option->remedies, std::vector<std::string>{"Staph"});
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"This drug is already selected"});
  EXPECT_EQ(chosen, (std::vector<std::string>{"Nux-v", "Staph", "Ign"}));
}

TEST_F(MatMedOptionDlgTest, TypeAheadShowsTheFullName) {
  Run([&](CMatMedOptionDlg& d) {
    d.SearchEdit()->setText("st");
    EXPECT_EQ(d.FullList()->currentRow(), 1);
    EXPECT_EQ(d.FullNameLabel()->text(), "Staphysagria");
    return int(QDialog::Rejected);
  });
}

// Cancel empties the whole list, even the name that an earlier OK had kept, and the third run
// shows that the next dialog starts empty.
TEST_F(MatMedOptionDlgTest, CancelEmptiesTheChosenListAndOkKeepsIt) {
  Run([&](CMatMedOptionDlg& d) {
    Add(d, 0);
    return Ok(d);
  });
  EXPECT_EQ(chosen, std::vector<std::string>{"Nux-v"});
  Run([&](CMatMedOptionDlg& d) {
    EXPECT_EQ(d.ChosenList()->count(), 1);
    d.reject();
    return d.result();
  });
  EXPECT_TRUE(chosen.empty());
  Run([&](CMatMedOptionDlg& d) {
    EXPECT_EQ(d.ChosenList()->count(), 0);
    return int(QDialog::Rejected);
  });
}

}  // namespace
}  // namespace lumetra
