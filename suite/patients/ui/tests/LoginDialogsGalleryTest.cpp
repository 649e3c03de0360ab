/*
 * Saves a picture of each login dialog, filled with sample physicians, and checks that the picture
 * files exist.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/tests/PatientDbFixture.h"
#include "suite/patients/ui/CSelectPasswordDlg.h"
#include "suite/patients/ui/CSelectPhysicianDlg.h"
#include "platform/gui/Gallery.h"

using namespace suite;

TEST_F(PatientDbTest, GalleryOfTheLoginDialogs) {
  AddPhysician(1, "Anselm", "K.", "Darrow");
  AddPhysician(2, "Hana", "", "Ito");
  AddPhysician(14, "Lev", "R", "Adler");
  SetPhysicianPassword(Db(), 1, "sample42");
  platform::ProfileFile settings(Root() / "LumetraD.ini");

  CSelectPhysicianDlg physicians(Db(), settings, "1");
  // Rows count from 0, so the second physician in the list is highlighted.
  physicians.findChild<QTableWidget*>("physicianList")->selectRow(1);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(physicians, "patients-select-physician")));

  CSelectPasswordDlg password(Db(), "1");
  // OK is not pressed, so the entry is not checked and need not match the password stored above;
  // it only gives the field something to show.
  password.findChild<QLineEdit*>("passwordEdit")->setText("secret");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(password, "patients-select-password")));
}
