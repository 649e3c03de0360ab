#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/BinaryIO.h"
#include "platform/base/FileLock.h"
#include "platform/base/SharedFiles.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"

using namespace platform;

TEST(BinaryIO, ReadsLittleEndianAndRefusesShortReads) {
  const std::uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 'a', 'b', 0, 'c'};
  ByteReader r{std::span<const std::uint8_t>(data)};
  EXPECT_EQ(r.U16(), 0x0201);
  EXPECT_EQ(r.U32(), 0x06050403u);
  EXPECT_EQ(r.FixedText(4), "ab");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_THROW(r.U8(), FormatError);
  r.Seek(8);
  EXPECT_THROW(r.U32(), FormatError);
  EXPECT_EQ(r.Pos(), 8u);  // a refused read does not move
  EXPECT_THROW(r.Seek(11), FormatError);
}

TEST(BinaryIO, WriterMatchesReader) {
  ByteWriter w;
  w.U8(7);
  w.I16(-2);
  w.U32(0xDEADBEEF);
  w.FixedText("abcdef", 4);
  w.PatchU32(3, 42);
  ByteReader r{std::span<const std::uint8_t>(w.Data())};
  EXPECT_EQ(r.U8(), 7);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.U32(), 42u);
  EXPECT_EQ(r.Text(4), "abcd");
}

TEST(BinaryIO, FileReaderRefusesReadsPastTheEnd) {
  TempDir tmp;
  AtomicWriteFile(tmp / "f.bin", std::string_view("0123456789"));
  FileReader f(tmp / "f.bin");
  EXPECT_EQ(f.Size(), 10u);
  auto b = f.ReadAt(8, 2);
  EXPECT_EQ(b[0], '8');
  EXPECT_THROW(f.ReadAt(8, 3), FormatError);
  EXPECT_THROW(f.ReadAt(~0ull, 1), FormatError);
  EXPECT_THROW(FileReader(tmp / "missing"), IoError);
}

TEST(BinaryIO, AtomicWriteLeavesTheOldFileWhenFillingFails) {
  TempDir tmp;
  auto path = tmp / "case.rsy";
  AtomicWriteFile(path, std::string_view("old"));
  EXPECT_THROW(AtomicWriteFile(path,
                               [](ByteWriter& w) {
                                 w.Text("new");
                                 throw IoError("disk full");
                               }),
               IoError);
  EXPECT_EQ(ReadFileText(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);  // no temporary left
  EXPECT_THROW(AtomicWriteFile(tmp / "no-such-dir" / "x", std::string_view("x")), IoError);
}

TEST(BinaryIO, AtomicWriteOfSeveralFilesPutsTheReplacedOnesBackWhenALaterOneFails) {
  TempDir tmp;
  AtomicWriteFile(tmp / "a.txt", std::string_view("old a"));
  std::filesystem::create_directories(tmp / "b" / "inside");  // no file can replace a folder
  const std::string newA = "new a", newB = "new b";
  auto bytes = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  const FileContent files[] = {{tmp / "a.txt", bytes(newA)}, {tmp / "c.txt", bytes(newA)}, {tmp / "b", bytes(newB)}};
  EXPECT_THROW(AtomicWriteFiles(files), IoError);
  EXPECT_EQ(ReadFileText(tmp / "a.txt"), "old a");
  EXPECT_FALSE(std::filesystem::exists(tmp / "c.txt"));                              // a new file goes again
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 2);  // nothing else left

  const FileContent both[] = {{tmp / "a.txt", bytes(newA)}, {tmp / "c.txt", bytes(newB)}};
  AtomicWriteFiles(both);
  EXPECT_EQ(ReadFileText(tmp / "a.txt"), "new a");
  EXPECT_EQ(ReadFileText(tmp / "c.txt"), "new b");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 3);
}

// A file that is a link is written at its target only when the link and the target are the folder owner's: a
// link of another account, or one leading to another account's file or folder, is refused with its reason, and
// neither the file nor a lock is written there.
TEST(BinaryIO, ALinkIsWrittenThroughOnlyToAFileOfTheFoldersOwner) {
  struct Case {
    const char* name;
    bool foreignLink, foreignFile, foreignFolder, refused;
  };
  const Case cases[] = {
      {"the owner's link to the owner's file", false, false, false, false},
      {"the owner's link to another account's file", false, true, false, true},
      {"another account's link to the owner's file", true, false, false, true},
      {"the owner's link to a missing file in another account's folder", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    std::filesystem::create_directories(tmp / "home");
    const auto target = tmp / "home" / "3.rsy", link = tmp / "3.rsy";
    if (!c.foreignFolder) AtomicWriteFile(target, std::string_view("theirs"));
    std::filesystem::create_symlink(target, link);
    if ((c.foreignLink && !GiveToOtherAccount(link)) || (c.foreignFile && !GiveToOtherAccount(target)) ||
        (c.foreignFolder && !GiveToOtherAccount(tmp / "home")))
      GTEST_SKIP() << kNoOtherAccount;

    {
      FileLock lock(link);
      EXPECT_EQ(lock.Held(), !c.refused) << lock.Why();
      if (c.refused) {
        EXPECT_NE(lock.Why().find("another account"), std::string::npos) << lock.Why();
      }
    }
    if (c.refused) {
      try {
        AtomicWriteFile(link, std::string_view("ours"), 0600);
        ADD_FAILURE() << "written through";
      } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("another account"), std::string::npos) << e.what();
      }
      EXPECT_FALSE(std::filesystem::exists(tmp / "home" / "3.rsy.lock"));
      if (c.foreignFolder) {
        EXPECT_FALSE(std::filesystem::exists(target));
      } else {
        EXPECT_EQ(ReadFileText(target), "theirs");
      }
    } else {
      AtomicWriteFile(link, std::string_view("ours"), 0600);
      EXPECT_EQ(ReadFileText(target), "ours");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::size_t inHome = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp / "home"))
      inHome += entry.path().filename().string().starts_with(".");
    EXPECT_EQ(inHome, 0u) << "no temporary left beside the target";
  }
}

// A rewrite keeps the mode of the file it replaces (a file shared at 0664 stays shared); a new file gets the mode
// asked for, whatever the umask would give a copy.
TEST(BinaryIO, ARewriteKeepsTheModeOfTheFileItReplacesOnlyWhenAskedTo) {
  TempDir tmp;
  AtomicWriteFile(tmp / "new.ini", std::string_view("a"), 0600 | kKeepReplacedMode);
  EXPECT_EQ(ModeOf(tmp / "new.ini"), 0600u);
  AtomicWriteFile(tmp / "shared.ini", std::string_view("a"), 0600);
  std::filesystem::permissions(tmp / "shared.ini", std::filesystem::perms(0664));
  AtomicWriteFile(tmp / "shared.ini", std::string_view("b"), 0600 | kKeepReplacedMode);
  EXPECT_EQ(ModeOf(tmp / "shared.ini"), 0664u);
  EXPECT_EQ(ReadFileText(tmp / "shared.ini"), "b");
  // Patient data is owner-only again after a rewrite, whatever mode an older copy had.
  std::filesystem::permissions(tmp / "shared.ini", std::filesystem::perms(0644));
  AtomicWriteFile(tmp / "shared.ini", std::string_view("c"), 0600);
  EXPECT_EQ(ModeOf(tmp / "shared.ini"), 0600u);
}

// A new file is made by the write: a file or a link that another account put at its name is never opened.
TEST(BinaryIO, ANewFileIsNeverOneThatWasThere) {
  TempDir tmp;
  AtomicWriteFile(tmp / "victim", std::string_view("kept"));
  std::filesystem::create_symlink(tmp / "victim", tmp / "planted-link");
  std::filesystem::create_symlink(tmp / "missing", tmp / "dangling-link");
  const std::string data = "patient";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  for (const char* name : {"victim", "planted-link", "dangling-link"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(WriteNewFile(tmp / name, bytes, 0600), IoError);
    EXPECT_THROW(CopyToNewFile(tmp / "victim", tmp / name, 0600), IoError);
    if (std::string_view(name) != "victim") {
      EXPECT_THROW(WriteFileSynced(tmp / name, bytes, 0600), IoError);
    }
  }
  EXPECT_EQ(ReadFileText(tmp / "victim"), "kept");
  EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
  CopyToNewFile(tmp / "victim", tmp / "copy", 0600);
  EXPECT_EQ(ReadFileText(tmp / "copy"), "kept");
  EXPECT_EQ(ModeOf(tmp / "copy"), 0600u);

  // A copy over a name replaces what is there, a link included, and never writes through it.
  AtomicWriteFile(tmp / "source", std::string_view("new content"));
  for (const char* name : {"planted-link", "dangling-link", "copy"}) {
    SCOPED_TRACE(name);
    const FileIdentity made = CopyReplacing(tmp / "source", tmp / name, 0600);
    EXPECT_EQ(made, IdentityOf(tmp / name));
    EXPECT_FALSE(std::filesystem::is_symlink(tmp / name));
    EXPECT_EQ(ReadFileText(tmp / name), "new content");
    EXPECT_EQ(ModeOf(tmp / name), 0600u);
  }
  EXPECT_EQ(ReadFileText(tmp / "victim"), "kept");
  EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
}

// A FIFO (fed by no one), a device or a folder at a name a reader opens is refused at once, whatever link leads
// there: a reader, a whole read, a copy's source and a shared open never wait for a FIFO's other end.
TEST(BinaryIO, WhatIsNoPlainFileIsRefusedAtOnceByEveryOpenOfAFileByName) {
  platform::TempDir tmp;
  const std::filesystem::path fifo = tmp / "1.rsy", link = tmp / "PatDet.txt", copy = tmp / "copy";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, link);
  ::alarm(60);  // an open that waits for good ends the test program here
  for (const std::filesystem::path& named : {fifo, link, std::filesystem::path("/dev/null"), tmp.Path()}) {
    SCOPED_TRACE(named.string());
    EXPECT_THROW(platform::FileReader{named}, platform::IoError);
    EXPECT_THROW(platform::ReadFileBytes(named), platform::IoError);
    EXPECT_THROW(platform::CopyToNewFile(named, copy, 0600), platform::IoError);
    EXPECT_FALSE(std::filesystem::exists(copy));
    errno = 0;
    EXPECT_EQ(platform::OpenPlainFile(named), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(platform::OpenSharedFile(named, O_RDONLY), -1);
  }
  ::alarm(0);
  platform::AtomicWriteFile(tmp / "plain.txt", std::string_view("plain"));
  const int fd = platform::OpenPlainFile(tmp / "plain.txt");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "what is kept reads as any other descriptor";
  ::close(fd);
}
