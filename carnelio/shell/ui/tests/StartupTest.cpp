#include <gtest/gtest.h>

#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "platform/gui/testmain/ProgramStartupCheck.h"

TEST(CarnelioStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  platform::ExpectStartsAndEnds<carnelio::CCarnelioApp>("Carnelio");
}
