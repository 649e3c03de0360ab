/*
 * Checks how case records are formatted, parsed, named and stored. The plain tests compare records
 * with byte strings built by the helpers below, while the CaseRecordFiles tests read and write
 * real files in a temporary folder. Expected bytes are put together by hand rather than by
 * FormatCaseRecord, so an error shared by writer and reader would still show.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "suite/caserecord/CaseRecordFile.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

// Fixtures are built byte by byte from the layout: text, 0x1F, CR LF per entry.
std::string Entries(std::initializer_list<std::string> texts) {
  // The length of each string is kept, so an entry may contain CR LF or a zero byte.
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\x1F\r\n";
  return bytes;
}
std::string EmptyEntries(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "\x1F\r\n";
  return bytes;
}
std::string FalseFlags(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "FALSE\x1F\r\n";
  return bytes;
}

TEST(CaseRecordFile, AnEmptyRecordIs327Bytes) {
  // 85 empty text entries of 3 bytes make 255 and 9 flags of 8 bytes make 72, together 327. Text
  // entries thus have the indexes 0 to 84 and flags 85 to 93.
  const std::string expected = EmptyEntries(85) + FalseFlags(9);
  EXPECT_EQ(expected.size(), 327u);
  EXPECT_EQ(FormatCaseRecord(DefaultCaseRecord()), expected);
  EXPECT_EQ(ParseCaseRecord(expected), DefaultCaseRecord());
}

TEST(CaseRecordFile, EntriesReadAsStoredAndCompletedToNinetyFour) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t index;     // an entry to look at
    std::string expected;  // its text
  };
  // 2 + 83 + 1 + 8 = 94 entries, which places "TRUE" at index 85, the first flag.
  const std::string full = Entries({"a\r\nb", "second"}) + EmptyEntries(83) + Entries({"TRUE"}) + FalseFlags(8);
  const Case cases[] = {
      {"two-line entry keeps its inner CR LF", full, 0, "a\r\nb"},
      {"next entry after the separator's CR LF", full, 1, "second"},
      {"flag read as stored", full, 85, "TRUE"},
      {"76 entries: text entries widened empty", Entries({"x"}) + EmptyEntries(75), 80, ""},
      {"76 entries: flags widened FALSE", Entries({"x"}) + EmptyEntries(75), 93, "FALSE"},
      {"50 entries: missing text empty", EmptyEntries(49) + Entries({"last"}), 60, ""},
      {"50 entries: missing flags FALSE", EmptyEntries(49) + Entries({"last"}), 85, "FALSE"},
      {"50 entries: read ones kept", EmptyEntries(49) + Entries({"last"}), 49, "last"},
      {"text after the last separator ignored", EmptyEntries(94) + "tail", 93, ""},
      {"a zero byte ends the scan", Entries({"a"}) + std::string("\0b\x1F\r\n", 5), 1, ""},
      {"no separator at all", "just text", 0, ""},
  };
  for (const Case& c : cases) {
    const CaseRecord record = ParseCaseRecord(c.bytes);
    // Stops the test on a wrong size, because the next line would otherwise index past the end of
    // the record.
    ASSERT_EQ(record.size(), kCaseRecordEntries) << c.what;
    EXPECT_EQ(record[c.index], c.expected) << c.what;
  }
  EXPECT_EQ(ParseCaseRecord(EmptyEntries(100)).size(), kCaseRecordEntries);  // extra entries dropped
  // Counted on the split itself, since ParseCaseRecord returns 94 entries whatever the input and
  // would hide an extra one made from "tail".
  EXPECT_EQ(SplitCaseEntries(EmptyEntries(94) + "tail").size(), 94u);
}

TEST(CaseRecordFile, OnlyTheExactTextTrueSetsAFlag) {
  for (const char* text : {"true", "", "FALSE", "TRUE ", "1"}) EXPECT_FALSE(IsCaseFlagSet(text)) << text;
  EXPECT_TRUE(IsCaseFlagSet("TRUE"));
}

TEST(CaseRecordFile, ASeparatorTypedIntoAnEntryIsNotWritten) {
  CaseRecord record = DefaultCaseRecord();
  // The literal is split because "\x1Fb" would be read as one hexadecimal escape. The length of 5
  // counts the separator and the zero byte, which are both gone in "abc".
  record[3] = std::string(
      "a\x1F"
      "b\0c",
      5);
  const CaseRecord back = ParseCaseRecord(FormatCaseRecord(record));
  EXPECT_EQ(back[3], "abc");
  // Had the separator been written, "b" would have moved into this entry and shifted the ones
  // after it.
  EXPECT_EQ(back[4], "");
}

// GoogleTest makes a new fixture object for each test, so files written by one test are not seen
// by another.
class CaseRecordFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root.Path() / "Patdata"); }
  fs::path File(const char* name) const { return root.Path() / "Patdata" / name; }
  platform::TempDir root;
};

TEST_F(CaseRecordFiles, NamedByTheRegistrationNumberInsideTheFolder) {
  EXPECT_EQ(CaseRecordPath(root.Path(), "27"), File("27.cas"));  // the existing folder's letter case
  // Of the 14 digits only the first ten reach the file name.
  EXPECT_EQ(CaseRecordPath(root.Path(), "12345678901234"), File("1234567890.cas"));
  // Numbers that are empty or could lead out of the folder give an empty path, which the writer
  // refuses in the last test.
  for (const char* bad : {"", "../27", "a/b", ".."}) EXPECT_TRUE(CaseRecordPath(root.Path(), bad).empty()) << bad;
}

TEST_F(CaseRecordFiles, ALegacyFileIsWrittenBackInTheNewLayout) {
  // 1 + 74 + 1 = 76 entries, so "notes" has index 75. Writing back adds 9 empty texts for 76 to 84
  // and 9 flags for 85 to 93, leaving the old bytes unchanged in front.
  const std::string legacy = Entries({"chief"}) + EmptyEntries(74) + Entries({"notes"});
  platform::AtomicWriteFile(File("5.cas"), legacy);
  const CaseRecordLoad load = ReadCaseRecordFile(File("5.cas"));
  ASSERT_EQ(load.state, CaseRecordFileState::Read);
  EXPECT_EQ(load.record[75], "notes");
  WriteCaseRecordFile(File("5.cas"), load.record);
  EXPECT_EQ(platform::ReadFileText(File("5.cas")), legacy + EmptyEntries(9) + FalseFlags(9));
  // The mask compares all permission bits, so access for group or others would fail the test too.
  EXPECT_EQ(fs::status(File("5.cas")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CaseRecordFiles, MissingAndEmptyFilesGiveTheDefaultRecord) {
  platform::AtomicWriteFile(File("6.cas"), std::string());
  EXPECT_EQ(ReadCaseRecordFile(File("6.cas")).state, CaseRecordFileState::Empty);
  EXPECT_EQ(ReadCaseRecordFile(File("7.cas")).state, CaseRecordFileState::Missing);
  EXPECT_EQ(ReadCaseRecordFile(File("7.cas")).record, DefaultCaseRecord());
  EXPECT_FALSE(CaseRecordExists(File("6.cas")));
  EXPECT_FALSE(CaseRecordExists(File("7.cas")));
  // A single empty entry, 3 bytes, is enough for the record to count as existing; only a file of
  // no bytes is treated like a missing one.
  platform::AtomicWriteFile(File("8.cas"), EmptyEntries(1));
  EXPECT_TRUE(CaseRecordExists(File("8.cas")));
}

TEST_F(CaseRecordFiles, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = Entries({"old"});
  platform::AtomicWriteFile(File("9.cas"), old);
  CaseRecord record = DefaultCaseRecord();
  record[0] = "new";
  if (::geteuid() != 0) {  // folder permissions do not bind the superuser
    // Without its write permission the folder accepts no new or renamed files, which makes the
    // write fail while the old file can still be read.
    fs::permissions(root.Path() / "Patdata", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteCaseRecordFile(File("9.cas"), record), platform::IoError);
    // Reached even if the expectation above fails, because EXPECT_THROW does not end the test; the
    // folder must be writable again before its contents can be removed.
    fs::permissions(root.Path() / "Patdata", fs::perms::owner_all);
    EXPECT_EQ(platform::ReadFileText(File("9.cas")), old);
  }
  // The writer reports a missing folder instead of creating it.
  EXPECT_THROW(WriteCaseRecordFile(root.Path() / "NoFolder" / "9.cas", record), platform::IoError);
  EXPECT_THROW(WriteCaseRecordFile({}, record), platform::IoError);
}

}  // namespace
}  // namespace suite
