#include <gtest/gtest.h>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "platform/gui/testmain/ProgramStartupCheck.h"

TEST(FolvaneStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  platform::ExpectStartsAndEnds<folvane::CFolvaneApp>("Folvane");
}
