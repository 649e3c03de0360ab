// Screenshots of Bundora's dialogs and pages on the sample package, for people to look at.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>

#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

// Walks one package through the viewer's windows in the order a user meets them, saving a picture
// of each. The patient dialog's OnOK fills the shared package with the patient and his visits, and
// the symptoms dialog and both pages then read it, so it must come first.
TEST(BundoraGallery, PackedPatientsAndFollowups) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  bundora::BundoraPackage package;
  package.Hold(tmp / "root" / "Package");

  bundora::CPackedPatientDlg patients(package);
  ASSERT_TRUE(patients.LoadPatients());
  ASSERT_EQ(patients.List()->topLevelItemCount(), 2);
  patients.List()->setCurrentItem(patients.List()->topLevelItem(0));
  platform::SaveGalleryShot(patients, "bundora_select_patient");
  patients.OnOK();
  EXPECT_EQ(package.patient.regNo, "1");
  // With two or more visits OnOK loads none of them; Prepare below brings up the first.
  EXPECT_GE(package.visits.size(), 2u);

  suite::CRemedyTable remedies(platform::FileLocator::BareNamesIn(package.folder));
  bundora::CPackedSymptomsDlg symptoms(bundora::CPackedSymptomsDlg::kVisits, package, &remedies);
  ASSERT_TRUE(symptoms.Prepare());
  // Stops the test on an empty list, where item(0) would be null.
  ASSERT_GT(symptoms.Remedies()->count(), 0);
  // Without a name the row is the grade alone, as in " (3)", which starts with a blank.
  EXPECT_NE(symptoms.Remedies()->item(0)->text().front(), ' ');  // the remedy named from the package's table
  platform::SaveGalleryShot(symptoms, "bundora_recorded_symptoms");

  bundora::CCrFollow followups(package, bundora::CasePage::Followups);
  // EXPECT, not ASSERT: a page that fails is still pictured and the next one still tried.
  EXPECT_TRUE(followups.ShowPage());
  platform::SaveGalleryShot(followups, "bundora_followup_page", 800, 560);

  bundora::CCrFollow caseRecord(package, bundora::CasePage::FullCaseRecord);
  EXPECT_TRUE(caseRecord.ShowPage());
  platform::SaveGalleryShot(caseRecord, "bundora_full_case_record", 800, 560);
}
