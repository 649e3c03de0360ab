// The self-extracting archive against archives built byte by byte from the documented layout.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/archive/SfxArchive.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

using namespace suite;
namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of the statement, so the next line can read the bytes. An
// existing file is cut to the new content, which the shrink case below needs.
void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Low byte first on any host: 300 (0x12C) gives 2C 01 00 00.
std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

std::string Read(const fs::path& path) { return platform::ReadFileText(path); }

// The length is given because the literal holds a zero byte, where the string would otherwise end
// after 6 characters.
const std::string kStub("#!stub\x00\x01\x02 bytes of the extractor", 30);  // S bytes, a zero among them

}  // namespace

TEST(SfxArchive, WritesStubDataDirectoryCountAndMarker) {
  platform::TempDir tmp;
  const std::string& stub = kStub;
  Write(tmp / "stub", stub);
  const std::uint32_t s = std::uint32_t(stub.size());

  // One empty file: no data, one record whose offset is the stub's size.
  Write(tmp / "empty.txt", "");
  CSfxArchive one;
  ASSERT_TRUE(one.AddFile(tmp / "empty.txt"));
  EXPECT_EQ(one.CreateFromStub(tmp / "stub", tmp / "one.exe"), kSfxCreated);
  // With the 30-byte stub this is 30 + 8 + 9 + 4 + 4 + 10 = 65 bytes. Each name stands before its
  // length, so the records can be read backwards from the marker.
  EXPECT_EQ(Read(tmp / "one.exe"), stub + U32(s) + U32(0) + "empty.txt" + U32(9) + U32(1) + "!LYME_SFX!");

  // "a" (3 bytes) and "bc" (5 bytes): S + 8 + 13 + 14 + 4 + 10 bytes.
  Write(tmp / "a", "xyz");
  Write(tmp / "bc", "12345");
  CSfxArchive two;
  ASSERT_TRUE(two.AddFile(tmp / "a"));
  ASSERT_TRUE(two.AddFile(tmp / "bc"));
  std::vector<std::string> called;
  EXPECT_EQ(
      two.CreateFromStub(tmp / "stub", tmp / "two.exe", [&](const CSfxFileEntry& e) { called.push_back(e.name); }),
      kSfxCreated);
  const std::string expected = stub + "xyz" + "12345" + U32(s) + U32(3) + "a" + U32(1) + U32(s + 3) + U32(5) + "bc" +
                               U32(2) + U32(2) + "!LYME_SFX!";
  const std::string written = Read(tmp / "two.exe");
  EXPECT_EQ(written, expected);
  EXPECT_EQ(written.size(), s + 49);
  EXPECT_EQ(called, (std::vector<std::string>{"a", "bc"}));

  // The extractor reads the same records back from the end.
  const auto entries = ReadSfxDirectory(written);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, "bc");
  EXPECT_EQ(entries[1].offset, s + 3);
  EXPECT_EQ(entries[1].length, 5u);
}

TEST(SfxArchive, RefusesThe257thFileAndReportsEachFailure) {
  platform::TempDir tmp;
  Write(tmp / "stub", kStub);
  Write(tmp / "f", "data");
  CSfxArchive full;
  // The same file may be added repeatedly, so only the count can cause the refusal that follows.
  for (std::size_t i = 0; i < kSfxMaxFiles; ++i) ASSERT_TRUE(full.AddFile(tmp / "f"));
  EXPECT_FALSE(full.AddFile(tmp / "f"));
  EXPECT_EQ(full.Entries().size(), kSfxMaxFiles);
  EXPECT_FALSE(CSfxArchive().AddFile(tmp / "missing"));

  // Each case spoils one thing in an otherwise workable setup, so the returned code can be tied to
  // it.
  struct Case {
    const char* what;
    bool addFile;
    fs::path stub, output;
    bool shrink;
    int code;
  } cases[] = {
      {"no file", false, tmp / "stub", tmp / "out.exe", false, kSfxNoFiles},
      {"no stub", true, tmp / "nostub", tmp / "out.exe", false, kSfxNoStub},
      {"output folder missing", true, tmp / "stub", tmp / "no" / "out.exe", false, kSfxWriteFailed},
      {"file shorter than when added", true, tmp / "stub", tmp / "out.exe", true, kSfxEntryUnreadable},
  };
  for (const Case& c : cases) {
    Write(tmp / "g", "0123456789");
    CSfxArchive archive;
    if (c.addFile) {
      ASSERT_TRUE(archive.AddFile(tmp / "g"));
    }
    // AddFile has seen 10 bytes and 2 are left, so the file can no longer fill its record.
    if (c.shrink) Write(tmp / "g", "01");
    EXPECT_EQ(archive.CreateFromStub(c.stub, c.output), c.code) << c.what;
  }
}

TEST(SfxArchive, DirectoryReaderRefusesDamagedTrailers) {
  // The undamaged form is read first, to show that this layout is accepted and the refusals below
  // come from the damage.
  const std::string good = "STUB" + std::string("abc") + U32(4) + U32(3) + "a" + U32(1) + U32(1) + "!LYME_SFX!";
  EXPECT_EQ(ReadSfxDirectory(good).size(), 1u);
  // The entry with length 30 claims bytes up to 4 + 30 = 34, exactly the size of that package (7 +
  // 13 + 4 + 10), so a comparison with the file size alone would let it through; its directory
  // already starts at 7.
  const std::string bad[] = {
      "no marker at all",
      "STUB" + U32(1) + "!LYME_SFX!",                                           // a count without records
      "STUBabc" + U32(4) + U32(30) + "a" + U32(1) + U32(1) + "!LYME_SFX!",      // data past the directory
      "STUBabc" + U32(4) + U32(3) + "a" + U32(900) + U32(1) + "!LYME_SFX!",     // a name longer than the file
      "STUBabc" + U32(4) + U32(3) + "a" + U32(1) + U32(100000) + "!LYME_SFX!",  // too many files
  };
  for (const std::string& package : bad) EXPECT_THROW(ReadSfxDirectory(package), std::runtime_error) << package;
}
