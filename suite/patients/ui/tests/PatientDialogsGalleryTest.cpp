/*
 * Renders the patient dialogs with sample data through SaveGalleryShot and checks that each
 * picture file exists; what the pictures show is not compared. The dialogs of a test share the
 * fixture's session, so it is brought into the state a dialog needs before that dialog is built.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <fstream>

#include "suite/cases/CaseStore.h"
#include "suite/cases/tests/RsyBytes.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/CPrevRecordedSymptomsDlg.h"
#include "suite/patients/ui/CSelectPatientDlg.h"
#include "suite/patients/ui/CSymptomForwardingDlg.h"
#include "suite/patients/ui/tests/PatientDialogFixture.h"
#include "platform/gui/Gallery.h"

using namespace suite;
using platform::db::DateTime;

TEST_F(PatientDialogTest, GalleryOfThePatientDialogs) {
  AddPatient(1, 1, "Mrs.", "Lena", "", "Fairholm", DateTime::Date(2021, 5, 2));
  AddPatient(2, 1, "Mr.", "Tobin", "J", "Castell", DateTime::Date(2019, 1, 22));
  AddPatient(3, 1, "Master", "Ravi", "", "Menon", DateTime::Date(2023, 11, 30));

  session_.BeginNewPatient();
  CPatientDetailsDlg newPatient(Context());
  Child(newPatient, "firstNameEdit")->setText("Ada");
  Child(newPatient, "lastNameEdit")->setText("Quill");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(newPatient, "patients-new-patient")));

  // The same dialog class now opens as Modify, because the session holds patient 2 instead of a
  // new patient.
  session_.OpenPatient(PatientInfo{"", "", "", "", "2", "", ""}, {});
  CPatientDetailsDlg modify(Context());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(modify, "patients-modify-patient")));

  CSelectPatientDlg select(Context(), false);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(select, "patients-select-patient")));
  // The second argument is the only difference between the two pictures of this dialog.
  CSelectPatientDlg pack(Context(), true);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(pack, "patients-select-patient-pack")));
}

TEST_F(PatientDialogTest, GalleryOfTheEarlierVisitsDialogs) {
  using namespace rsytest;
  AddPatient(1, 1, "Mrs.", "Lena", "", "Fairholm", DateTime::Date(2021, 5, 2));
  AddPatient(2, 1, "Mr.", "Tobin", "J", "Castell", DateTime::Date(2019, 1, 22));
  // Two visits, of 1 February and 5 March 2003, written as the raw bytes of a case file. The
  // temporary stream closes the file at the end of the statement, before it is read below.
  std::ofstream(Root() / "Patdata" / "1.rsy", std::ios::binary)
      << kHeader +
             Block(1, 2, 2003,
                   Record('M', 2, Remedy('3', 5) + Remedy('2', 17) + Remedy('1', 40), 2,
                          "[Mervale ][Mind]ANXIETY, health, about") +
                       Record('F', 3, Remedy('1', 7), 3, "[Grisen ][Head]PAIN, morning, waking, on")) +
             Block(5, 3, 2003, Record('G', 2, Remedy('2', 9), 2, "[Mervale ][Generals]COLD, agg."));
  session_.Patient() = PatientInfo{"Mrs.", "Lena", "", "Fairholm", "1", "1", ""};
  // The path is set for the session's current patient, so the patient comes first, and the visit
  // list can be read only once the path is known.
  SetCurrentRsyPath(session_, Root());
  ASSERT_TRUE(LoadVisitList(session_.Case()).ok);

  CPrevRecordedSymptomsDlg previous(Context());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(previous, "patients-previous-recorded-symptoms")));
  CSymptomForwardingDlg forwarding(Context());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(forwarding, "patients-symptom-forwarding")));
}
