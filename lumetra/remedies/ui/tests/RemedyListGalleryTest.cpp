// Screenshots of the remedy list on a plant remedy and filtered, and of the selection lists' plant and animal
// filters.
#include <QLineEdit>

#include "lumetra/remedies/ui/KingdomFilterDlg.h"
#include "lumetra/remedies/ui/tests/RemedyListSupport.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {
namespace {

class RemedyListGallery : public RemedyListFixture {};

TEST_F(RemedyListGallery, ViewFilteredViewAndKingdomDialogs) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  const int plant = FirstOf("Plant");
  // With a negative index topLevelItem would return null and no plant remedy would be selected for
  // the picture.
  ASSERT_GE(plant, 0);
  view->List().setCurrentItem(view->List().topLevelItem(plant));
  platform::SaveGalleryShot(*view, "lumetra_remedy_list");

  platform::ScriptedModalRunner runner;
  std::vector<QString> shots;
  // Queued before OnPlant, because that call opens the dialog and needs the script's result to go
  // on.
  runner.Queue([&shots](QDialog& d) {
    auto& dialog = dynamic_cast<CKingdomFilterDlg&>(d);
    dialog.SearchBox()->setText("Ran");
    dialog.TypeBox(1)->setChecked(true);
    platform::SaveGalleryShot(d, "lumetra_plant_drug_filter");
    shots.push_back(d.objectName());
    d.accept();
    return d.result();
  });
  view->OnPlant();
  platform::SaveGalleryShot(*view, "lumetra_remedy_list_filtered");
  view->OnReset();
  // This script returns Rejected itself without closing the dialog, since only the picture is
  // wanted and no filter is to be chosen.
  runner.Queue([&shots](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_animal_drug_filter");
    shots.push_back(d.objectName());
    return int(QDialog::Rejected);
  });
  view->OnAnimal();
  // The names are recorded inside the scripts, so this also proves that both dialogs opened, and
  // in this order.
  EXPECT_EQ(shots, (std::vector<QString>{"CPlantDrugFilterDlg", "CAnimalDrugFilterDlg"}));
}

}  // namespace
}  // namespace lumetra::testing
