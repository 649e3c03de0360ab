// Every fuzz target over its seeds from the sample root and over the inputs kept in fuzz/regressions/<target>/
// (each a fault once found): each must be answered without a crash, a sanitizer report or an escaping error.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTarget.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, without line end translation. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void RunAll(const fuzz::Target& target, const fs::path& folder) {
  // A missing folder is no failure, so a target without kept inputs passes here; missing seeds are
  // caught by the test of the seeds.
  if (!fs::is_directory(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = ReadWhole(entry.path());
    target.run(fuzz::Input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

// The sample root and the corpus are made once for the suite and shared by its tests. The root has
// to be built first, since the seeds are written from it.
class FuzzRegressionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*work_ / "root", *work_ / "LumetraD.ini");
    fuzz::WriteSeeds(*work_ / "root", *work_ / "LumetraD.ini", *work_ / "corpus");
  }
  static void TearDownTestSuite() { delete work_; }
  static platform::TempDir* work_;
};
platform::TempDir* FuzzRegressionTest::work_ = nullptr;

TEST_F(FuzzRegressionTest, EveryTargetHasSeedsFromTheSampleRoot) {
  // Without this check an empty target list would let the loops pass without testing anything.
  ASSERT_FALSE(fuzz::Targets().empty());
  for (const auto& target : fuzz::Targets()) {
    const fs::path seeds = *work_ / "corpus" / std::string(target.name);
    // is_directory comes first because is_empty throws on a path that does not exist.
    EXPECT_TRUE(fs::is_directory(seeds) && !fs::is_empty(seeds)) << target.name;
  }
}

TEST_F(FuzzRegressionTest, EveryTargetAnswersItsSeedsKeptInputsAndEmptyInput) {
  for (const auto& target : fuzz::Targets()) {
    SCOPED_TRACE(std::string(target.name));
    target.run(fuzz::Input());
    RunAll(target, *work_ / "corpus" / std::string(target.name));
    RunAll(target, fs::path(LUMETRA_FUZZ_REGRESSIONS) / std::string(target.name));
  }
}

// A target's name is also its folder name under the corpus and the regressions, so two targets of
// one name would share inputs.
TEST(FuzzTargetNames, AreUnique) {
  std::set<std::string_view> names;
  for (const auto& target : fuzz::Targets()) EXPECT_TRUE(names.insert(target.name).second) << target.name;
}

}  // namespace
