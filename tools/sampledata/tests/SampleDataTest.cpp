#include <gtest/gtest.h>

#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

TEST(SampleData, BuildsARootAndItsSettings) {
  platform::TempDir tmp;
  auto root = tmp / "root";
  auto ini = tmp / "cfg" / "LumetraD.ini";
  sampledata::BuildSampleDataRoot(root, ini);
  platform::ProfileFile settings(ini);
  EXPECT_EQ(settings.GetString("PathForData", "path"), root.string());
  EXPECT_TRUE(std::filesystem::is_directory(platform::ResolveDataPath(root, "REPDATA\\user")));
  EXPECT_THROW(sampledata::BuildSampleDataRoot(root, ini), std::runtime_error);  // not empty any more
}
