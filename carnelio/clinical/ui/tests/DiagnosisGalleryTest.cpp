// Screenshots of the diagnosis dialogs and the diagnosis history on the sample data, for people to look at.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "carnelio/clinical/ui/CAddDiagnosisDlg.h"
#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

// Builds a temporary sample data root, opens its patient database and renders three windows for
// patient 2 into gallery pictures. The root has to be built first, because the database is opened
// with ExistingOnly. The body states no expectations about the pictures, so a wrong layout is
// found by looking at them. The temporary folder is declared before the database and therefore
// outlives it.
TEST(DiagnosisGallery, DialogsAndHistory) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  platform::db::Database db = platform::db::OpenPatientDatabase(tmp / "root", platform::db::OpenMode::ExistingOnly);
  carnelio::CarnelioContext context;
  context.m_szDataRoot = (tmp / "root").string();
  context.m_strActivePhysicianName = "Dr. Anselm K. Darrow";
  context.m_strActivePhysicianId = "1";
  context.m_strPatRegNo = "2";
  context.m_strPatFirstName = "Tobin";
  context.m_strPatMiddleName = "J";
  context.m_strPatLastName = "Castell";

  platform::ScriptedModalRunner modal;
  carnelio::CDiagnosisDlg dialog(context, db, nullptr, nullptr);
  dialog.SetVisitDate(platform::db::DateTime{2023, 7, 3, 16, 30, 0});
  // Queued before DoModal, which hands the dialog to this handler where a user would act; Rejected
  // then ends it like a cancel.
  modal.Queue([](QDialog& shown) {
    platform::SaveGalleryShot(shown, "carnelio_diagnosis");
    return int(QDialog::Rejected);
  });
  dialog.DoModal();

  carnelio::CAddDiagnosisDlg add(nullptr);
  add.findChild<QLineEdit*>("newDiagnosisEdit")->setText("Hay Fever");
  platform::SaveGalleryShot(add, "carnelio_add_diagnosis");

  carnelio::CDiagHistView history(context, db, nullptr, nullptr, nullptr);
  history.resize(800, 600);
  history.show();
  platform::SaveGalleryShot(history, "carnelio_diagnosis_history");
}
