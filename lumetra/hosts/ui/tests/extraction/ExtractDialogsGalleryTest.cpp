// Screens of the Convert Repertory To Materia Medica and Group Symptom dialogs, the naming dialog and the
// saved-extract list on the sample root.
#include <QLineEdit>

#include "suite/extraction/ui/FavoriteExtractDlg.h"
#include "suite/extraction/ui/SaveExtractDlg.h"
#include "lumetra/hosts/ui/tests/extraction/ExtractDialogsFixture.h"
#include "platform/gui/Gallery.h"

namespace lumetra::cmptest {
using namespace suite;
namespace {

TEST_F(ExtractDialogsTest, Gallery) {
  CRepToMatMedDlg* convert = OpenDialog(false, 2);
  ASSERT_NE(convert, nullptr);
  Select(*convert, {"Nux-v", "Staph", "Ign"});
  convert->Check(CRepToMatMedDlg::kCompare)->setChecked(true);
  platform::SaveGalleryShot(*convert, "convert-rep-to-matmed-dialog");

  CRepToMatMedDlg* group = OpenDialog(true);
  ASSERT_NE(group, nullptr);
  Select(*group, {"Nux-v", "Staph", "Ign", "Ars"});
  platform::SaveGalleryShot(*group, "group-symptom-dialog");

  CSaveExtractDlg naming("Convert Rep To MM", app->m_szDataPath, {});
  naming.NameEdit()->setText("Anger of three");
  platform::SaveGalleryShot(naming, "save-extract-dialog");

  CFavoriteExtractDlg list(kFavoriteConvertTitle, *dialogs);
  platform::SaveGalleryShot(list, "favorite-convert-extracts");
}

}  // namespace
}  // namespace lumetra::cmptest
