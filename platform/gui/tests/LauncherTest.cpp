/*
 * Asks LaunchProgram for a program that is not in the folder, expects false and a single message,
 * and checks that SiblingProgramPath points into the running application's own folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Launcher.h"

TEST(Launcher, AMissingProgramIsReportedNotStarted) {
  platform::TempDir folder;
  platform::ScriptedPrompter prompter;
  EXPECT_FALSE(platform::LaunchProgram(folder / "Carnelio", "Carnelio"));
  ASSERT_EQ(prompter.Texts().size(), 1u);
  // rfind from position 0 tests only how the text begins; what follows the bracket is left open.
  EXPECT_EQ(prompter.Texts()[0].rfind("Cannot start Carnelio: the program is not installed (", 0), 0u);
  EXPECT_EQ(platform::SiblingProgramPath("Carnelio").parent_path(),
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
}
