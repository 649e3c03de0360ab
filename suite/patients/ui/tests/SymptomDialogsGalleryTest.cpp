/*
 * Prepares one case, saves a picture of each of three symptom dialogs and checks only that the
 * picture files exist; how the dialogs look is left to whoever views them.
 */
#include <QListWidget>

#include "suite/patients/ui/CRecSymptomOptionsDlg.h"
#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "suite/patients/ui/CUndeleteSymptomDlg.h"
#include "suite/patients/ui/tests/SymptomDialogFixture.h"
#include "platform/gui/Gallery.h"

using namespace suite;
using namespace symptomtest;

TEST_F(SymptomDialogTest, GalleryOfTheRecordedSymptomDialogs) {
  // The symptoms differ in class, type, miasm and number of remedies, so the pictures show varied
  // rows.
  Record({Symptom("[MERVALE ] [Mind] ANXIETY, evening", kClassMind, 0, 0, {{3, 1}, {2, 4}, {1, 9}}),
          Symptom("[HAVERELL ] [Head] PAIN, pressing", kClassParticular, 4, 2, {{2, 2}, {4, 7}}),
          Symptom("[MERVALE ] [Generals] COLD agg.", kClassGeneral, 26, -1, {{1, 5}}),
          Symptom("[MERVALE ] [Mind] FEAR, of dark", kClassMind)});
  OpenPatientCase();
  // Index 3 is the fourth symptom, "FEAR, of dark"; deleting it gives the undelete dialog
  // something to list.
  DeleteRecordedSymptom(Case(), 3, nullptr);

  CRecordedSymptomsDlg list(context, 1);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(list, "patients-recorded-symptoms")));
  CRecSymptomOptionsDlg options(context);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(options, "patients-symptom-options")));
  CUndeleteSymptomDlg undelete(Case());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(undelete, "patients-undelete-symptom")));
}
