// Screenshots of the patient instruction dialogs on the sample sheets, for people to look at.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "carnelio/clinical/ui/CAddInstructionDlg.h"
#include "carnelio/clinical/ui/CPatientInstructionDlg.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

// The dialogs and the store are declared after `tmp`, so they are destroyed before it. The test
// sets no expectation of its own.
TEST(PatientInstructionGallery, SheetAndAddDialog) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  carnelio::CPatientInstructionDlg dialog((tmp / "root").string(), nullptr);
  platform::SaveGalleryShot(dialog, "carnelio_patient_instructions");

  carnelio::InstructionStore store(tmp / "root");
  carnelio::CAddInstructionDlg add(store, {}, nullptr);
  // findChild goes by object name and gives null when nothing matches, so renaming one of these
  // controls in the dialog crashes the test here.
  add.findChild<QLineEdit*>("titleEdit")->setText("Hay Fever");
  add.findChild<QLineEdit*>("fileNameEdit")->setText("HayFever");
  add.findChild<QLineEdit*>("headingEdit")->setText("HAY FEVER");
  add.findChild<QLineEdit*>("subHeadingEdit")->setText("CARE");
  add.findChild<QPlainTextEdit*>("subBodyEdit")->setPlainText("Keep the windows shut in the morning.");
  // CARE and its text must be in the boxes before this click. The same two boxes are filled again
  // after it, so DIET is what was typed last when the shot is taken.
  add.findChild<QPushButton*>("forwardButton")->click();
  add.findChild<QLineEdit*>("subHeadingEdit")->setText("DIET");
  add.findChild<QPlainTextEdit*>("subBodyEdit")->setPlainText("Local honey, a spoon a day.");
  platform::SaveGalleryShot(add, "carnelio_add_instruction");
}
