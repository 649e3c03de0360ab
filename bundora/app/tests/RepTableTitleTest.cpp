// The repertorisation table's title and counts say what the table shows, in the assembled program on the sample
// package: while a kingdom's dialog is open over the table that holds only that kingdom's remedies, and after
// Sorted, once Weightage has ranked the remedies by score again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "bundora/app/BundoraProgram.h"
#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/repertorisation/ui/ChoiceRowDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "tools/sampledata/SampleData.h"

namespace bundora {
namespace {

namespace fs = std::filesystem;
using V = suite::CRepView;

class RepTableTitleTest : public ::testing::Test {
 protected:
  // Started in the sample package, the first patient chosen and Rep_Table pressed in its visits.
  void SetUp() override {
    sampledata::BuildSampleDataRoot(dir.Path() / "root", dir.Path() / "cfg" / "LumetraD.ini");
    fs::current_path(dir.Path() / "root" / "Package");
    modal.Queue([](QDialog& d) {
      auto& dialog = dynamic_cast<CPackedPatientDlg&>(d);
      dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
      dialog.OnOK();
      return dialog.result();
    });
    modal.Queue([](QDialog& d) {
      dynamic_cast<CPackedSymptomsDlg&>(d).OnRepTable();
      return d.result();
    });
    ASSERT_TRUE(App().InitInstance());
    view = App().Workspace().Views().FindAs<V>(kBundoraRepView);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    App().ExitInstance();
    fs::current_path(started);
  }
  CBundoraApp& App() { return program.App(); }
  std::string Title() const { return view->ControlText(V::kMethodTitle).toStdString(); }
  int RemedyCount() const { return view->ControlText(V::kRemedyCount).toInt(); }

  platform::TempDir dir;
  const fs::path started = fs::current_path();
  platform::ScriptedPrompter prompts;
  platform::ScriptedModalRunner modal;
  BundoraProgram program;
  V* view = nullptr;
};

TEST_F(RepTableTitleTest, PlantDialogOpensOverATableTitledWithThePlantsItHolds) {
  const int all = RemedyCount();
  ASSERT_EQ(all, int(view->Engine().Sorted().size()));
  std::string titleWhileOpen;
  int countWhileOpen = 0, plants = 0;
  modal.Queue([&](QDialog& d) {
    titleWhileOpen = Title();
    countWhileOpen = RemedyCount();
    plants = int(view->Engine().Sorted().size());
    platform::SaveGalleryShot(*App().MainFrame(), "bundora_plant_filter_over_table", 1024, 768);
    dynamic_cast<suite::CKingdomFilterDlg&>(d).FamilyList()->setCurrentRow(1);
    d.accept();
    return d.result();
  });
  view->OnFormButton(V::kPlantButton);

  EXPECT_EQ(titleWhileOpen, "Repertorisation:  Drug Filter: Plant");
  EXPECT_EQ(countWhileOpen, plants);
  EXPECT_GT(plants, 0);
  EXPECT_LT(plants, all);
  // Applied, the title names the chosen family.
  EXPECT_EQ(Title(), "Repertorisation:  Drug Filter: Plant-> Class: Solanaceae");
  EXPECT_EQ(RemedyCount(), int(view->Engine().Sorted().size()));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

// Over the Normal table the title stays while the weights are asked for, and Cancel leaves it as it was found.
TEST_F(RepTableTitleTest, WeightageLeavesTheTitleWhileOpenAndAfterCancel) {
  const std::string normal = Title();
  ASSERT_EQ(normal, "Repertorisation: Normal");
  std::string whileOpen;
  modal.Queue([&](QDialog& d) {
    view->repaint();
    whileOpen = Title();
    d.reject();
    return d.result();
  });
  view->OnFormButton(V::kWeightageButton);
  EXPECT_EQ(whileOpen, normal);
  EXPECT_EQ(Title(), normal);
}

TEST_F(RepTableTitleTest, WeightageAfterSortedIsNotTitledSorted) {
  view->OnFormButton(V::kSortedButton);
  EXPECT_EQ(Title(), "Repertorisation: Sorted List of Remedies");

  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<suite::CChoiceRowDlg&>(d);
    dialog.List(0)->setCurrentIndex(5);
    emit dialog.List(0)->activated(5);
    dialog.OkButton()->click();
    return d.result();
  });
  view->OnFormButton(V::kWeightageButton);

  // Weightage ranks the remedies by score again, and the title says only that.
  const auto& shown = view->Engine().Sorted();
  ASSERT_GT(shown.size(), 1u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const auto* a, const auto* b) { return a->score > b->score; }));
  EXPECT_EQ(Title(), "Repertorisation: Weightage");
  platform::SaveGalleryShot(*App().MainFrame(), "bundora_weightage_after_sorted", 1024, 768);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bundora
