// Screenshots of Carnelio's start-up windows and dialogs, for people to look at.
#include <gtest/gtest.h>

#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/ui/CarnelioAbout.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/SplashWindow.h"
#include "platform/gui/Gallery.h"

using platform::SaveGalleryShot;

class CarnelioGallery : public CarnelioTest {};

TEST_F(CarnelioGallery, StartUpWindowsAndPhysicianDialogs) {
  auto splash = carnelio::MakeSplashWindow();
  SaveGalleryShot(*splash, "carnelio_splash");

  controls::CAboutDlg about(carnelio::CarnelioAboutContent());
  for (int tick = 0; tick < 120; ++tick) about.Tick();
  SaveGalleryShot(about, "carnelio_about");

  AddPhysician(1);
  Settings().WriteString("Physician Info", "IDDR", "1");
  for (int mode : {0, 1}) {
    carnelio::CPhysicianPasswordDlg password(context_, Db(), Settings(), "1", mode, {});
    SaveGalleryShot(password, mode == 0 ? "carnelio_password_login" : "carnelio_password_set");
  }
  carnelio::CDefaultPhysicianDlg first(context_, Db(), Settings(), {});
  SaveGalleryShot(first, "carnelio_first_physician");
}

TEST_F(CarnelioGallery, MainWindow) {
  AddPhysician(2, "Pellam", "Oster");
  Settings().WriteString("Physician Info", "IDDR", "2");
  Settings().WriteString("Physician Info", "Name", "Dr. Pellam Oster");
  Settings().WriteString("Physician Info", "PROMPTPWD", "0");
  carnelio::CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  app.MainFrame()->resize(1024, 700);
  SaveGalleryShot(*app.MainFrame(), "carnelio_main_window");
  app.ExitInstance();
}
