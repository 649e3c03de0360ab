// Screenshots of the case record view and the complaints dialog on the sample data, for people to look at.
#include <gtest/gtest.h>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/ui/CComplaintsDlg.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

// Fills the context by hand with the sample patient's number 1, which also names the case file
// read further down. It compares nothing itself: the pictures are its product.
TEST(CaseRecordGallery, SectionsAndComplaints) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  carnelio::CarnelioContext context;
  context.m_szDataRoot = (tmp / "root").string();
  context.m_strActivePhysicianName = "Dr. Anselm K. Darrow";
  context.m_strActivePhysicianId = "1";
  context.m_strPatRegNo = "1";
  context.m_strPatFirstName = "Sample";
  context.m_strPatLastName = "Patient";
  context.m_dtPatFirstVisit = platform::db::DateTime::Date(2025, 1, 10);
  carnelio::SetPatientOpen(context, true);
  // Named before OnShown and OnActivated, so the view has a section to show when it opens.
  context.m_strSection = "COMPLAINTS";

  carnelio::CListCtrlView view(context, nullptr, nullptr);
  view.resize(800, 600);
  view.OnShown();
  view.OnActivated();
  for (const char* section : {"COMPLAINTS", "THERMAL", "MENTALSTATE"}) {
    context.m_strSection = section;
    // No StoreSection is needed between sections, because nothing is typed.
    view.ShowSection();
    platform::SaveGalleryShot(view, QString("carnelio_case_record_") + QString(section).toLower());
  }

  // The dialog gets its text as a plain string, so the record is read from the file again; entry 0
  // is the first box of the COMPLAINTS section.
  const suite::CaseRecord record =
      suite::ReadCaseRecordFile(suite::CaseRecordPath(context.m_szDataRoot, "1")).record;
  carnelio::CComplaintsDlg complaints(record[0], "Followup Complaints", true, nullptr);
  platform::SaveGalleryShot(complaints, "carnelio_complaints_read_only");
}
