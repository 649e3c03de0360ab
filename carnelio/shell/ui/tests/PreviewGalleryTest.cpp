// Screenshots of the record pages on the sample data root, for people to look at.
#include <gtest/gtest.h>

#include "carnelio/shell/ui/CPreviewDlg.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

// Opens the preview dialog for patient 1 in four modes on a sample root of its own and saves a
// picture of each. The pictures are not compared with anything; the one check is that all four
// dialogs were shown, so a new entry in shots also needs the count at the end raised. The folder
// is declared before the database, so the database is closed before the folder goes.
TEST(PreviewGallery, PatientListFollowUpsAndCaseRecord) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  platform::db::Database db = platform::db::OpenPatientDatabase(tmp / "root", platform::db::OpenMode::ExistingOnly);
  carnelio::CarnelioContext context;
  context.m_szDataRoot = (tmp / "root").string();
  context.m_strActivePhysicianId = "1";
  context.m_strActivePhysicianName = "Dr. Anselm K. Darrow";
  context.m_strPatRegNo = "1";
  context.m_strPatTitle = "Mrs.";
  context.m_strPatFirstName = "Lena";
  context.m_strPatLastName = "Fairholm";
  context.m_dtPatFirstVisit = platform::db::DateTime::Date(2023, 2, 14);
  platform::ScriptedModalRunner modal;
  const std::pair<int, const char*> shots[] = {{1, "carnelio_preview_patient"},
                                               {3, "carnelio_preview_patient_list"},
                                               {7, "carnelio_preview_followup"},
                                               {8, "carnelio_preview_full_case_record"}};
  for (const auto& [mode, name] : shots) {
    carnelio::CPreviewDlg dialog(mode, context, db, nullptr);
    dialog.SetPatientListRange(1, 6);
    // The picture has to be taken in here, as the dialog is on screen only until this answer
    // returns.
    modal.Queue([&](QDialog&) {
      platform::SaveGalleryShot(dialog, name);
      return int(QDialog::Rejected);
    });
    dialog.Run();
  }
  EXPECT_EQ(modal.Runs(), 4);
}
