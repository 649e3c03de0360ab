#pragma once
// Folvane assembled as main() assembles it, started on a fresh sample root of its own, with the prompter and
// the modal runner scripted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {

class FolvaneProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LUMETRA_CONFIG_DIR", dir.Path().c_str(), 1);
    sampledata::BuildSampleDataRoot(dir / "root", dir / "LumetraD.ini");
    platform::ClearDataPathCache();
    ASSERT_TRUE(program.App().InitInstance());
  }
  void TearDown() override {
    program.App().ExitInstance();
    ::unsetenv("LUMETRA_CONFIG_DIR");
  }

  platform::TempDir dir;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  FolvaneProgram program;
};

}  // namespace folvane
