#pragma once
// Carnelio's tests on a fresh sample root: the settings folder is a temporary folder holding the sample root, and
// the first modal dialog, the password login of the sample physician, is answered with his password.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "carnelio/shell/ui/tests/SampleLogin.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace carnelio {

class SampleRootFixture : public ::testing::Test {
 protected:
  SampleRootFixture() {
    ::setenv("LUMETRA_CONFIG_DIR", dir_.Path().c_str(), 1);
    sampledata::BuildSampleDataRoot(dir_ / "root", dir_ / "LumetraD.ini");
    platform::ClearDataPathCache();
    QueueSampleLogin(modals_);
  }
  ~SampleRootFixture() override { ::unsetenv("LUMETRA_CONFIG_DIR"); }

  platform::TempDir dir_;
  platform::ScriptedPrompter prompts_;
  platform::ScriptedModalRunner modals_;
};

}  // namespace carnelio
