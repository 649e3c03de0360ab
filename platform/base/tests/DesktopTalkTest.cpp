// The helpers that talk to a user without a terminal: helper programs are found on PATH only (never in the
// current folder) and get their arguments as they are, with no shell between; a message without a
// notification program goes to the log file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/base/BinaryIO.h"
#include "platform/base/DesktopTalk.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"

namespace fs = std::filesystem;

namespace {

// PATH set to `folders` while it lives.
class PathSetTo {
 public:
  explicit PathSetTo(const std::string& folders) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", folders.c_str(), 1);
  }
  ~PathSetTo() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

void Script(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

}  // namespace

TEST(DesktopTalk, HelpersRunWithoutAShellAndOnlyFromPath) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "bin");
  Script(tmp / "bin" / "echoargs", "printf '%s\\n' \"$@\"\nexit 3\n");
  Script(tmp / "here", "exit 0\n");
  const fs::path started = fs::current_path();
  fs::current_path(tmp.Path());
  {
    PathSetTo path(":" + (tmp / "bin").string());  // an empty entry would be the current folder
    EXPECT_EQ(platform::FindOnPath("echoargs"), tmp / "bin" / "echoargs");
    EXPECT_TRUE(platform::FindOnPath("here").empty());
    EXPECT_TRUE(platform::FindOnPath("bin/echoargs").empty());
    const std::string touched = (tmp / "touched").string();
    const auto run = platform::RunWithoutShell({"echoargs", "a b", "$(touch " + touched + ")", "; touch " + touched});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 3);
    EXPECT_EQ(run->output, "a b\n$(touch " + touched + ")\n; touch " + touched + "\n");
    EXPECT_FALSE(fs::exists(touched));
    EXPECT_FALSE(platform::RunWithoutShell({"here"}));

    // No dialog program: nothing asked. No notification program: the message goes to the log.
    EXPECT_EQ(platform::AskFolderOnDesktop("Folder", tmp.Path()).answer, platform::FolderQuestion::NoDialog);
    EXPECT_TRUE(platform::TellOnDesktop("Title", "two\nlines", tmp / "out.log"));
    EXPECT_EQ(platform::ReadFileText(tmp / "out.log"), "Title: two lines\n");
    EXPECT_EQ(fs::status(tmp / "out.log").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  fs::current_path(started);
}

// The package's programs, started without a terminal or a notification program, log beside themselves, in a
// folder other accounts may write in. Another account swapping a link in at the log's name between the look and
// the open (a file of this account's, or a name where a new file would be made) gets nothing written through it.
TEST(DesktopTalk, TheLogIsNeverWrittenThroughALinkPlantedAtItsName) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "bin");
  fs::create_directories(tmp / "package");
  platform::AtomicWriteFile(tmp / "victim", std::string_view("kept\n"), 0600);
  const fs::path planted = tmp / "package" / ".planted";
  fs::create_symlink(tmp / "victim", planted);
  if (!platform::GiveToOtherAccount(planted)) GTEST_SKIP() << platform::kNoOtherAccount;
  fs::remove(planted);
  PathSetTo path((tmp / "bin").string());
  for (const char* log : {"Pack.log", "UnPack.log"}) {
    SCOPED_TRACE(log);
    const fs::path named = tmp / "package" / log;
    std::atomic<bool> stop = false;
    std::thread other([&] {  // plants, then takes away again, so that the programs' look finds no link
      for (unsigned i = 0; !stop; ++i) {
        const fs::path target = i % 2 ? tmp / "victim" : tmp / ("made" + std::to_string(i % 8));
        ::symlink(target.c_str(), planted.c_str());
        platform::GiveToOtherAccount(planted);
        ::rename(planted.c_str(), named.c_str());
        ::unlink(named.c_str());
      }
    });
    for (int i = 0; i < 800; ++i) platform::TellOnDesktop("Title", "outcome", named);
    stop = true;
    other.join();
  }
  EXPECT_EQ(platform::ReadFileText(tmp / "victim"), "kept\n");
  for (const auto& entry : fs::directory_iterator(tmp.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("made")) << entry.path();
}
