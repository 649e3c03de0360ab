/*
 * Runs Bundora's application object through the shared startup check, under the name "Bundora".
 */
#include <gtest/gtest.h>

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/MainFrame.h"
#include "platform/gui/testmain/ProgramStartupCheck.h"

TEST(BundoraStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  platform::ExpectStartsAndEnds<bundora::CBundoraApp>("Bundora");
}
