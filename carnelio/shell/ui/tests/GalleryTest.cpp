// Screenshots of Carnelio's start-up windows and dialogs, for people to look at.
#include <gtest/gtest.h>

#include <QMenu>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CPatientListPrintDlg.h"
#include "carnelio/shell/ui/CarnelioAbout.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/SplashWindow.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "platform/gui/Gallery.h"

using platform::SaveGalleryShot;

// Brings windows and dialogs into a chosen state and hands each to SaveGalleryShot under a name of
// its own. No expectation is checked here, so what a picture shows is judged by eye alone. The
// first test builds its windows directly from the fixture's context, database and settings, while
// the others run the application between Start() and ExitInstance() and reach their states through
// its tree, menus and commands.
class CarnelioGallery : public CarnelioTest {};

TEST_F(CarnelioGallery, StartUpWindowsAndPhysicianDialogs) {
  auto splash = carnelio::MakeSplashWindow();
  SaveGalleryShot(*splash, "carnelio_splash");

  controls::CAboutDlg about(carnelio::CarnelioAboutContent());
  // Ticks are driven by hand, so the shot shows the box after 120 of them and not as it opens.
  for (int tick = 0; tick < 120; ++tick) about.Tick();
  SaveGalleryShot(about, "carnelio_about");

  // The password dialog below is opened for id "1", so his row and the setting naming him come
  // first.
  AddPhysician(1);
  Settings().WriteString("Physician Info", "IDDR", "1");
  for (int mode : {0, 1}) {
    carnelio::CPhysicianPasswordDlg password(context_, Db(), Settings(), "1", mode, {});
    SaveGalleryShot(password, mode == 0 ? "carnelio_password_login" : "carnelio_password_set");
  }
  carnelio::CDefaultPhysicianDlg first(context_, Db(), Settings(), {});
  SaveGalleryShot(first, "carnelio_first_physician");
}

class CarnelioWindowsGallery : public CarnelioMainWindow {};

// The main window with its tree, the patient form empty and with a patient, Select Patient and the list print.
TEST_F(CarnelioWindowsGallery, MainWindowPatientFormAndSelectPatient) {
  // Patient 5 belongs to physician 1 and gives the patient list a row besides patient 12.
  AddPatient(5, 1, "Mrs.", "Lena", "", "Fairholm");
  auto app = Start();
  app->MainFrame()->resize(1024, 700);
  SaveGalleryShot(*app->MainFrame(), "carnelio_main_window");
  SaveGalleryShot(*app->MainFrame(), "carnelio_patient_form_empty");
  // RecordPreviousPatient takes no argument: the number has to be in the context before it runs,
  // and the popup needs that entry before its first action can be triggered.
  app->Context().m_strPatRegNo = "12";
  app->MainFrame()->RecordPreviousPatient();
  app->MainFrame()->PreviousPatientsPopup()->actions()[0]->trigger();
  SaveGalleryShot(*app->MainFrame(), "carnelio_patient_form_patient");
  carnelio::CChoosePatientDlg choose(*app);
  SaveGalleryShot(choose, "carnelio_select_patient");
  carnelio::CPatientListPrintDlg print(*app);
  SaveGalleryShot(print, "carnelio_patient_list_print");
  app->ExitInstance();
}

// The physician form with the active physician and empty for a new one, and Select Physician.
TEST_F(CarnelioWindowsGallery, PhysicianFormAndSelectPhysician) {
  auto app = Start();
  app->MainFrame()->resize(1024, 760);
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(
      app->MainFrame()->LeftPane().Item(carnelio::nav::kPhysicianDetails));
  SaveGalleryShot(*app->MainFrame(), "carnelio_physician_form_stored");
  // This empties the form, so the shot of the stored physician has to be taken before it.
  app->MainFrame()->Commands().Action(carnelio::cmd::kNewPhysician)->trigger();
  SaveGalleryShot(*app->MainFrame(), "carnelio_physician_form_new");
  carnelio::CChoosePhysicianDlg choose(app->Context(), *app->Db(), app->Settings(), {}, {});
  SaveGalleryShot(choose, "carnelio_select_physician");
  app->ExitInstance();
}

// The follow-up view and Select Patient on a 1024 x 768 screen.
TEST_F(CarnelioWindowsGallery, FollowUpViewAndSelectPatientAt1024By768) {
  // The first visit holds two values parted by " : " in four of its columns, the second a single
  // one in each, so the view is seen with both.
  Db().Exec(
      "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN, POTENCY, REPETITION, EVALN) VALUES"
      " (12, '2024-03-01 00:00:00', 'cough : fever', 'Bell : Acon', '30 : 200', 'TDS : OD', 'Better'),"
      " (12, '2024-03-15 00:00:00', 'dry cough at night', 'Dros', '30', 'BD', 'Same')");
  // Very long names, the last one 31 characters, show how the patient list copes with them.
  AddPatient(20, 1, "Mrs.", "Maximiliana-Evangelina", "Bartholomea-Philippa", "Featherstonehaugh-Wolfeschlegel");
  auto app = Start();
  app->MainFrame()->resize(1024, 768);
  app->Context().m_strPatRegNo = "12";
  app->MainFrame()->RecordPreviousPatient();
  app->MainFrame()->PreviousPatientsPopup()->actions()[0]->trigger();
  // Patient 12 is opened before this switch, as the visits inserted above are his.
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(app->MainFrame()->LeftPane().Item(carnelio::nav::kFollowup));
  SaveGalleryShot(*app->MainFrame(), "carnelio_followup_1024x768");
  carnelio::CChoosePatientDlg choose(*app);
  SaveGalleryShot(choose, "carnelio_select_patient_1024x768");
  app->ExitInstance();
}
