// Saved extracts and the user repertory list, on files written byte by byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "suite/extraction/SavedExtracts.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Checks the text formats of saved extracts and of the user repertory list by writing files,
// calling the functions under test and comparing the bytes or the parsed fields. An extract is one
// line of fields split by colons, with its remedies split by "$"; a repertory entry is a name and
// a file name split by "*". Files are written and read in binary so that line ends stay exactly as
// given. Both append functions need the list to exist already, so the tests create it with Write
// first.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened also gives an empty string, so a test for a missing file has to use
// exists instead.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SavedExtracts, LineOfACompareExtract) {
  // The fields follow the order of the line: name, chapter path, title, mode, group minimum,
  // remedies.
  SavedExtract e{"Test", "Haverell\\hvmind.new", "Haverell->Mind", 1, 0, SavedExtractRemedies(1, {"Sulph", "Calc"}, 0)};
  EXPECT_EQ(SavedExtractLine(e), "Test:Haverell\\hvmind.new:Haverell->Mind:1:0:Sulph$Calc\n");
  // The one-remedy modes keep only the chosen remedy.
  for (int mode : {4, 5, 6}) EXPECT_EQ(SavedExtractRemedies(mode, {"Sulph", "Calc", "Ars"}, 1), "Calc");
  EXPECT_EQ(SavedExtractRemedies(0, {"Sulph", "Calc", "Ars"}, 1), "Sulph$Calc$Ars");
}

TEST(SavedExtracts, ReadsBothKindsAndChecksNamesPerKind) {
  platform::TempDir root;
  // Two extracts share a name but differ in the group minimum, 0 and 2, which is what separates
  // the kinds. The second line ends in a space and a carriage return that must not end up in the
  // last remedy, and the line without fields is skipped.
  Write(root / "Repdata" / "SaveExtract.txt",
        "Test:Haverell\\hvmind.new:Haverell->Mind:1:0:Sulph$Calc\n"
        "Test:Haverell\\hvmind.new:Haverell->Mind:1:2:Sulph$Calc$Ars \r\n"
        "broken line\n"
        "Pqrs:MERVALE\\MIND.new:MERVALE->Mind:4:0:Ars\n");
  // No value for the kind reads both; true keeps the grouped extracts and false the others.
  const SavedExtractsRead all = ReadSavedExtracts(root.Path(), std::nullopt);
  ASSERT_EQ(all.error, "");
  ASSERT_EQ(all.extracts.size(), 3u);
  EXPECT_EQ(all.extracts[1].remedies, "Sulph$Calc$Ars");
  EXPECT_EQ(all.extracts[1].RemedyNames(), (std::vector<std::string>{"Sulph", "Calc", "Ars"}));
  EXPECT_EQ(all.extracts[1].ListedRemedies(), "Sulph ,Calc ,Ars");
  EXPECT_EQ(all.extracts[2].mode, 4);

  const SavedExtractsRead group = ReadSavedExtracts(root.Path(), true);
  ASSERT_EQ(group.extracts.size(), 1u);
  EXPECT_EQ(group.extracts[0].groupMinimum, 2);
  EXPECT_EQ(ReadSavedExtracts(root.Path(), false).extracts.size(), 2u);

  EXPECT_TRUE(IsExtractNameTaken(all.extracts, "Test", false));
  EXPECT_TRUE(IsExtractNameTaken(all.extracts, "Test", true));
  EXPECT_FALSE(IsExtractNameTaken(all.extracts, "test", false)) << "names compare exactly";
  EXPECT_FALSE(IsExtractNameTaken(all.extracts, "Pqrs", true)) << "the other kind may use the name";

  EXPECT_EQ(ReadSavedExtracts(root / "none", true).error, kExtractReadError);
}

TEST(SavedExtracts, AppendsWholeLinesToTheExistingFileOnly) {
  platform::TempDir root;
  const std::filesystem::path file = root / "Repdata" / "SaveExtract.txt";
  SavedExtract e{"B", "Haverell\\hvmind.new", "Haverell->Mind", 2, 0, "Sulph"};
  const std::string line = "B:Haverell\\hvmind.new:Haverell->Mind:2:0:Sulph\n";
  struct Case {
    const char* before;
    std::string after;
  };
  // The last case ends without a line feed, so the append has to add one first, or the two
  // extracts would run together in one line.
  for (const Case& c : {Case{"", line}, Case{"A:x:T:1:0:Ab\n", "A:x:T:1:0:Ab\n" + line},
                        Case{"A:x:T:1:0:Ab", "A:x:T:1:0:Ab\n" + line}}) {  // a last line without its line feed
    Write(file, c.before);
    EXPECT_EQ(AppendSavedExtract(root.Path(), e), "");
    EXPECT_EQ(Read(file), c.after) << c.before;
    EXPECT_EQ(ReadSavedExtracts(root.Path(), false).extracts.back().name, "B");
  }
  std::filesystem::remove(file);
  // A missing file is an error and is not created.
  EXPECT_EQ(AppendSavedExtract(root.Path(), e), kExtractAppendError);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(AppendSavedExtract(root / "no-folder", e), kExtractAppendError);
  // These characters separate fields, remedies, list entries or lines, so a name holding one could
  // not be read back.
  for (const char* name : {"a:b", "a$b", "a*b", "a\nb", "a\rb"}) EXPECT_FALSE(IsStorableName(name)) << name;
  EXPECT_TRUE(IsStorableName("My extract 1"));
}

TEST(SavedExtracts, ReadsInSlicesKeepingLinesWhole) {
  // Lines of 31 bytes: with slices of 64 bytes the third line crosses the first boundary.
  std::string bytes;
  for (int i = 0; i < 7; ++i) bytes += "N" + std::to_string(i) + ":Haverell\\hvmind.new:T:1:0:Ab\n";
  // Decides whether a last line without a line feed counts: the complete one parses and is kept,
  // the cut one lacks fields and is dropped.
  const auto parses = [](std::string_view line) { return ParseSavedExtract(line).has_value(); };
  // A last line without its line feed: whole from an editor, or the rest of an interrupted append.
  for (const char* last : {"Last:Haverell\\hvmind.new:T:1:0:Ab", "Last:Haverell\\hvm"}) {
    std::istringstream small(bytes + last);
    const std::vector<std::string> lines = ReadLinesInSlices(small, parses, 64);
    const bool whole = parses(last);
    ASSERT_EQ(lines.size(), whole ? 8u : 7u) << last;
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(lines[std::size_t(i)], "N" + std::to_string(i) + ":Haverell\\hvmind.new:T:1:0:Ab");
    // For the cut line, the size check above has already shown that it was left out.
    if (whole) {
      EXPECT_EQ(lines.back(), last);
    }
  }

  // A file over 64,000 bytes is read to its end.
  platform::TempDir root;
  std::string big;
  int count = 0;
  // Runs past 64,000 bytes, and the running number in each name makes a lost, doubled or misplaced
  // line show up below.
  while (big.size() <= 70000)
    big += "Extract" + std::to_string(count++) + ":Haverell\\hvmind.new:Haverell->Mind:1:0:Sulph$Calc\n";
  Write(root / "Repdata" / "SaveExtract.txt", big);
  const SavedExtractsRead read = ReadSavedExtracts(root.Path(), false);
  ASSERT_EQ(read.extracts.size(), std::size_t(count));
  for (int i = 0; i < count; ++i) ASSERT_EQ(read.extracts[std::size_t(i)].name, "Extract" + std::to_string(i));
}

TEST(SavedExtracts, UserRepertoryNames) {
  // The result name is the given name in lower case with an "r" in front.
  EXPECT_EQ(UserRepertoryResultName("MyRep"), "rmyrep");
  EXPECT_EQ(UserRepertoryFileName("rmyrep"), "rmyrep.new");
  // What follows the dot is replaced by the extension, not kept before it.
  EXPECT_EQ(UserRepertoryFileName("rmy.rep"), "rmy.new");
  for (const char* bad : {"", "a/b", "a\\b", "a:b", "a*b"})
    EXPECT_EQ(UserRepertoryResultName(bad), std::nullopt) << bad;

  platform::TempDir root;
  // A missing list gives no value at all, and the append below fails without creating it.
  EXPECT_EQ(ReadUserRepertoryNames(root.Path()), std::nullopt);
  EXPECT_FALSE(AppendUserRepertory(root.Path(), "MyRep", "rmyrep"));
  Write(root / "Repdata" / "User" / "User.txt", "Fears*rfears.new\r\n");
  EXPECT_TRUE(AppendUserRepertory(root.Path(), "MyRep", "rmyrep"));
  // The file name is stored with its extension although the call passes it without one, and the
  // new entry ends in a carriage return and line feed like the old one.
  EXPECT_EQ(Read(root / "Repdata" / "User" / "User.txt"), "Fears*rfears.new\r\nMyRep*rmyrep.new\r\n");
  EXPECT_EQ(ReadUserRepertoryNames(root.Path()), (std::vector<std::string>{"Fears", "MyRep"}));
}

}  // namespace
}  // namespace suite
