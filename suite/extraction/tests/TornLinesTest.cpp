// The files the programs append lines to, cut in the middle of a line as a killed program leaves them: the
// readers keep every whole line and drop the torn one, and the next append is a whole line of its own.
#include <gtest/gtest.h>

#include <functional>

#include "suite/extraction/SavedExtracts.h"
#include "suite/repertory/CombinedSymptoms.h"
#include "suite/dataroot/OptionsFiles.h"
#include "platform/base/AppendedLines.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

struct AppendedFile {
  const char* file;
  std::function<bool(const fs::path& root, int n)> append;             // the n-th entry
  std::function<std::vector<std::string>(const fs::path& root)> read;  // its entries' names
};

std::string Name(int n) { return "Entry" + std::to_string(n); }

const AppendedFile kFiles[] = {
    {"Repdata/SaveExtract.txt",
     [](const fs::path& root, int n) {
       return AppendSavedExtract(root, {Name(n), "Haverell\\hvmind.new", "Haverell->Mind", 1, 0, "Sulph"}).empty();
     },
     [](const fs::path& root) {
       std::vector<std::string> names;
       for (const SavedExtract& e : ReadSavedExtracts(root, std::nullopt).extracts) names.push_back(e.name);
       return names;
     }},
    {"Repdata/User/User.txt", [](const fs::path& root, int n) { return AppendUserRepertory(root, Name(n), "rx"); },
     [](const fs::path& root) { return ReadUserRepertoryNames(root).value_or(std::vector<std::string>{}); }},
    {"Datfile/DefChap.dat", [](const fs::path& root, int n) { return AppendDefaultChapter(root, Name(n), n, 0); },
     [](const fs::path& root) { return ReadDefaultChapterNames(root); }},
    {"Repdata/Combsym/Reference.txt",
     [](const fs::path& root, int n) {
       return platform::AppendLines(ReferenceFilePath(root / "Repdata"), "2 Sym$" + Name(n) + "$\x01\x02\x03\r\n");
     },
     [](const fs::path& root) {
       return ParseReferences(platform::ReadFileText(ReferenceFilePath(root / "Repdata")), "Sym").texts;
     }},
};

// The file of `f` under `root` with entries 1 and 2 appended.
fs::path TwoEntries(const AppendedFile& f, const fs::path& root) {
  const fs::path path = root / f.file;
  fs::create_directories(path.parent_path());
  platform::WriteFileSynced(path, {});  // the user list is only appended to when it exists
  EXPECT_TRUE(f.append(root, 1) && f.append(root, 2));
  return path;
}

TEST(TornLines, AFileCutMidLineReadsBackAsItsWholeLinesAndTheNextAppendIsWhole) {
  for (const AppendedFile& f : kFiles) {
    SCOPED_TRACE(f.file);
    platform::TempDir tmp;
    const fs::path path = TwoEntries(f, tmp.Path());
    const std::string whole = platform::ReadFileText(path);
    ASSERT_TRUE(f.append(tmp.Path(), 3));
    fs::resize_file(path, whole.size() + 6);  // the third line cut after a few bytes

    EXPECT_EQ(f.read(tmp.Path()), (std::vector<std::string>{Name(1), Name(2)}));
    ASSERT_TRUE(f.append(tmp.Path(), 4));
    const std::vector<std::string> after = f.read(tmp.Path());
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 2), (std::vector<std::string>{Name(1), Name(2)}));
    EXPECT_EQ(after.back(), Name(4)) << "the append after the torn line is a line of its own";
  }
}

// A file saved by a text editor or installed without the last line feed: that line is read, and the next
// append starts a line of its own.
TEST(TornLines, ALastLineWithoutItsLineFeedIsReadWhenWhole) {
  for (const AppendedFile& f : kFiles) {
    SCOPED_TRACE(f.file);
    platform::TempDir tmp;
    const fs::path path = TwoEntries(f, tmp.Path());
    std::string text = platform::ReadFileText(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    platform::WriteFileSynced(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});

    EXPECT_EQ(f.read(tmp.Path()), (std::vector<std::string>{Name(1), Name(2)}));
    ASSERT_TRUE(f.append(tmp.Path(), 3));
    EXPECT_EQ(f.read(tmp.Path()), (std::vector<std::string>{Name(1), Name(2), Name(3)}));
  }
}

}  // namespace
}  // namespace suite
