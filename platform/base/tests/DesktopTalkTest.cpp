// The helpers that talk to a user without a terminal: helper programs are found on PATH only (never in the
// current folder) and get their arguments as they are, with no shell between; a message without a
// notification program goes to the log file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Another account's FIFO or plain file at a log's name (in a folder others may write in): the line is dropped,
// nothing waits for the FIFO's other end, and his file is left as it was. Another process puts them in place
// and takes them away again while the program logs, so both the look and the open meet every state.
TEST(DesktopTalk, AnotherAccountsFifoOrFileAtTheLogsNameGetsNoLineAndHoldsNothingUp) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "bin");
  fs::create_directories(tmp / "package");
  fs::create_directories(tmp / "his");
  const fs::path probe = tmp / "his" / "probe";
  platform::AtomicWriteFile(probe, std::string_view("his\n"), 0666);
  if (!platform::GiveToOtherAccount(probe)) GTEST_SKIP() << platform::kNoOtherAccount;
  PathSetTo path((tmp / "bin").string());
  ::alarm(120);  // a log open that waits for good ends the test program here
  using Plant = bool (*)(const fs::path&);
  const Plant plantFifo = [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; };
  const Plant plantFile = [](const fs::path& at) {
    std::ofstream(at) << "his\n";
    return fs::exists(at);
  };
  for (const char* log : {"Pack.log", "UnPack.log"}) {
    SCOPED_TRACE(log);
    const fs::path named = tmp / "package" / log;
    for (const Plant plant : {plantFifo, plantFile}) {  // standing there before the program looks
      ASSERT_TRUE(plant(named));
      platform::GiveToOtherAccount(named);
      EXPECT_FALSE(platform::TellOnDesktop("Title", "outcome", named));
      ::unlink(named.c_str());
    }
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {  // each of his files is kept under a name of his folder too, to be looked at afterwards
      for (unsigned i = 0; i < 100000; ++i) {
        const fs::path kept = tmp / "his" / std::to_string(i), making = tmp / "his" / ".making";
        if (!(i % 2 ? plantFifo(making) : plantFile(making))) ::_exit(1);
        platform::GiveToOtherAccount(making);
        ::rename(making.c_str(), kept.c_str());
        const fs::path moving = tmp / "package" / ".planted";
        ::link(kept.c_str(), moving.c_str());
        ::rename(moving.c_str(), named.c_str());
        if (i % 3 == 0) ::unlink(named.c_str());  // where a new log of the user's may be made
        if (i % 50 == 0 && ::getppid() == 1) ::_exit(0);
      }
      ::_exit(0);
    }
    int written = 0;
    for (int i = 0; i < 600; ++i) written += platform::TellOnDesktop("Title", "outcome", named);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    for (const auto& entry : fs::directory_iterator(tmp / "his")) {
      SCOPED_TRACE(entry.path().string());
      if (entry.is_fifo() || entry.path().filename() == ".making") continue;  // no line was written into one: the open of a FIFO is refused before
      EXPECT_EQ(platform::ReadFileText(entry.path()), "his\n");
    }
    EXPECT_GT(written, 0) << "no new log of the user's was made where the name was free";
    fs::remove_all(tmp / "his");
    fs::create_directories(tmp / "his");
    ::unlink(named.c_str());
  }
  ::alarm(0);
}
