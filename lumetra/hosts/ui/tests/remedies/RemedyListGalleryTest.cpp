// Screenshots of the remedy list on a plant remedy and filtered, and of the selection lists' plant and animal
// filters.
#include <QLineEdit>

#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "lumetra/hosts/ui/tests/remedies/RemedyListSupport.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {
using namespace suite;
namespace {

class RemedyListGallery : public RemedyListFixture {};

TEST_F(RemedyListGallery, ViewFilteredViewAndKingdomDialogs) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  const int plant = FirstOf("Plant");
  ASSERT_GE(plant, 0);
  view->List().setCurrentItem(view->List().topLevelItem(plant));
  platform::SaveGalleryShot(*view, "lumetra_remedy_list");
  // In the main window the form fits the view's own area, its bottom row of buttons included.
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768)})
    platform::SaveGalleryShot(*frame, QString("lumetra_remedy_list_%1x%2").arg(size.width()).arg(size.height()),
                              size.width(), size.height());

  platform::ScriptedModalRunner runner;
  std::vector<QString> shots;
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
  runner.Queue([&shots](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_animal_drug_filter");
    shots.push_back(d.objectName());
    return int(QDialog::Rejected);
  });
  view->OnAnimal();
  EXPECT_EQ(shots, (std::vector<QString>{"CPlantDrugFilterDlg", "CAnimalDrugFilterDlg"}));
}

}  // namespace
}  // namespace lumetra::testing
