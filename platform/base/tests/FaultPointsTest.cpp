#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/base/AppendedLines.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/FaultPoints.h"
#include "platform/base/TempDir.h"

using namespace platform;

namespace {

std::vector<std::string> PointsOf(const std::function<void()>& work) {
  std::vector<std::string> seen;
  for (std::size_t n = 1;; ++n) {
    bool reached = false;
    FaultPointsScope scope;
    FaultPoints::At(n, [&](const FaultPoints::Point& point) {
      reached = true;
      seen.push_back(std::string(FaultKindName(point.kind)) + (point.path.empty() ? "" : " " +
                     std::filesystem::path(point.path).filename().string().substr(0, 4)));
    });
    work();
    if (!reached) return seen;
  }
}

}  // namespace

// A replacement passes its points in the order it makes them, and a plan's own action passes none of its own.
TEST(FaultPoints, CountsTheWritesOfAReplacementInOrder) {
  TempDir tmp;
  AtomicWriteFile(tmp / "f.txt", std::string_view("old"));
  {
    FaultPointsScope scope;
    FaultPoints::Count();
    AtomicWriteFile(tmp / "f.txt", std::string_view("new"));
    EXPECT_EQ(FaultPoints::Counted(), 4u);
  }
  EXPECT_EQ(PointsOf([&] { AtomicWriteFile(tmp / "f.txt", std::string_view("again")); }),
            (std::vector<std::string>{"create .f.t", "write", "sync", "rename f.tx"}));
  FaultPointsScope scope;
  FaultPoints::At(2, [&](const FaultPoints::Point&) { AtomicWriteFile(tmp / "g.txt", std::string_view("aside")); });
  AtomicWriteFile(tmp / "f.txt", std::string_view("last"));
  EXPECT_EQ(FaultPoints::Counted(), 4u);
  EXPECT_EQ(ReadFileText(tmp / "g.txt"), "aside");
  FaultPoints::Disarm();
  AtomicWriteFile(tmp / "f.txt", std::string_view("unarmed"));
  EXPECT_EQ(FaultPoints::Counted(), 4u);
}

// Whichever point fails, with whichever error a user meets, the replacement says why, the old content stays and no
// temporary is left beside it.
TEST(FaultPoints, TheNthFailsWithTheUsersErrorAndTheFileStaysWhole) {
  TempDir tmp;
  AtomicWriteFile(tmp / "f.txt", std::string_view("old"));
  for (const int error : {ENOSPC, EROFS, EACCES, EIO})
    for (std::size_t n = 1; n <= 4; ++n) {
      SCOPED_TRACE("point " + std::to_string(n) + ", " + std::strerror(error));
      FaultPointsScope scope;
      FaultPoints::FailAt(n, error);
      try {
        AtomicWriteFile(tmp / "f.txt", std::string_view("new"));
        ADD_FAILURE() << "the write reported success";
      } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(error)), std::string::npos) << e.what();
      }
      ASSERT_TRUE(FaultPoints::Reached());
      EXPECT_EQ(FaultPoints::Reached()->number, n);
      FaultPoints::Disarm();
      EXPECT_EQ(ReadFileText(tmp / "f.txt"), "old");
      std::size_t files = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tmp.Path())) ++files;
      EXPECT_EQ(files, 1u);
    }
}

// An appended line passes a write and a sync; failing either reports the append as not made.
TEST(FaultPoints, AFailedAppendSaysSo) {
  TempDir tmp;
  ASSERT_TRUE(AppendLines(tmp / "log.txt", "first", 0600, true));
  EXPECT_EQ(PointsOf([&] { (void)AppendLines(tmp / "log.txt", "more", 0600, true); }),
            (std::vector<std::string>{"create log.", "write", "sync"}));
  FaultPointsScope scope;
  FaultPoints::FailAt(2, ENOSPC);
  EXPECT_FALSE(AppendLines(tmp / "log.txt", "second", 0600, true));
}
