/*
 * Renders the patient dialogs with three sample patients and checks that an image file exists for
 * each, without judging the picture. The order of the session changes matters: creatingPatient
 * alone gives the new-patient form, and the later patientOpen turns the next form to modifying
 * patient 2 although creatingPatient is still set.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "lumetra/patients/ui/CPatientDetailsDlg.h"
#include "lumetra/patients/ui/CSelectPatientDlg.h"
#include "lumetra/patients/ui/tests/PatientDialogFixture.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;
using platform::db::DateTime;

TEST_F(PatientDialogTest, GalleryOfThePatientDialogs) {
  AddPatient(1, 1, "Mrs.", "Lena", "", "Fairholm", DateTime::Date(2021, 5, 2));
  AddPatient(2, 1, "Mr.", "Tobin", "J", "Castell", DateTime::Date(2019, 1, 22));
  AddPatient(3, 1, "Master", "Ravi", "", "Menon", DateTime::Date(2023, 11, 30));

  session_.Case().creatingPatient = true;
  CPatientDetailsDlg newPatient(Context());
  Child(newPatient, "firstNameEdit")->setText("Ada");
  Child(newPatient, "lastNameEdit")->setText("Quill");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(newPatient, "patients-new-patient")));

  session_.Patient().regno = "2";
  session_.Case().patientOpen = true;
  CPatientDetailsDlg modify(Context());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(modify, "patients-modify-patient")));

  // The second argument is the pack mode: false shows Select, Modify and Cancel, true shows Pack
  // and Close instead.
  CSelectPatientDlg select(Context(), false);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(select, "patients-select-patient")));
  CSelectPatientDlg pack(Context(), true);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(pack, "patients-select-patient-pack")));
}
