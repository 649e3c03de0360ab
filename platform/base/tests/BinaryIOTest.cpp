#include <gtest/gtest.h>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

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
