// The files the Options sheet rewrites, read back byte by byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "suite/dataroot/OptionsFiles.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/LockWaiters.h"

namespace suite {
namespace {

// The root is a new temporary folder for each test, so the writers can change files freely and
// whole contents can be compared.
class OptionsFilesTest : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = root.Path() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    platform::ClearDataPathCache();
  }
  // Reads in binary so that "\n" and "\r\n" stay distinguishable. A file that cannot be opened
  // gives an empty string, the same as an empty file.
  std::string Read(const std::string& relative) {
    std::ifstream in(root.Path() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  platform::TempDir root;
};

TEST_F(OptionsFilesTest, DefaultChaptersAppendAndRemoveWholeLines) {
  Write("Datfile/DefChap.dat", "Haverell->Mind:0:0\nHaverell->Mind and Back:3:0\nhaverell->mind:0:0\n");
  ASSERT_TRUE(AppendDefaultChapter(root.Path(), "Haverell->Head", 1, 0));
  EXPECT_EQ(ReadDefaultChapterNames(root.Path()), (std::vector<std::string>{"Haverell->Mind", "Haverell->Mind and Back",
                                                                            "haverell->mind", "Haverell->Head"}));
  // The text before the first colon is compared whole and without regard to case. Both
  // "Haverell->Mind" and "haverell->mind" go, while "Haverell->Mind and Back", which merely begins
  // the same way, stays.
  ASSERT_TRUE(RemoveDefaultChapter(root.Path(), "HAVERELL->MIND"));
  EXPECT_EQ(Read("Datfile/DefChap.dat"), "Haverell->Mind and Back:3:0\nHaverell->Head:1:0\n");
  EXPECT_FALSE(RemoveDefaultChapter(root.Path() / "nowhere", "x"));
}

// One program adds a default chapter while another removes one: while a third holds the file, the addition
// waits for it and the removal waits too; when it lets go, both changes are in the file.
TEST_F(OptionsFilesTest, AChapterAddedWhileAnotherIsRemovedIsKept) {
  Write("Datfile/DefChap.dat", "Haverell->Mind:0:0\nHaverell->Head:1:0\n");
  const std::filesystem::path file = root.Path() / "Datfile" / "DefChap.dat";
  // An flock lock belongs to the open file description, not to the process. Threads that open the
  // file for themselves therefore wait for this one just as separate programs would.
  const int holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  std::thread adding([&] { EXPECT_TRUE(AppendDefaultChapter(root.Path(), "Mervale->Vertigo", 2, 4)); });
  // The addition must already be waiting before the removal starts, so that both are under way
  // while the file is held.
  ASSERT_TRUE(platform::AwaitLockWaiters(file, 1));
  std::atomic<bool> removed = false;
  std::thread removing([&] {
    EXPECT_TRUE(RemoveDefaultChapter(root.Path(), "Haverell->Mind"));
    removed = true;
  });
  // Waits for the second waiter, or for the removal to finish if it did not wait, so the test
  // cannot hang on that case here. Closing the descriptor afterwards releases the lock and lets
  // both threads go on.
  platform::AwaitLockWaiters(file, 2, [&] { return removed.load(); });
  ::close(holder);
  adding.join();
  removing.join();
  // The names come out the same whichever thread gets the lock first, because the two changes
  // touch different lines.
  EXPECT_EQ(ReadDefaultChapterNames(root.Path()), (std::vector<std::string>{"Haverell->Head", "Mervale->Vertigo"}));
}

TEST_F(OptionsFilesTest, AlreadyPresentComparesWholeTextsIgnoringCase) {
  const std::vector<std::string> list{"Mental", "Haverell->Mind and Back"};
  // Both texts are beginnings of entries in the list. A prefix match would wrongly report them as
  // present.
  EXPECT_FALSE(ContainsNoCase(list, "Men"));
  EXPECT_FALSE(ContainsNoCase(list, "Haverell->Mind"));
  EXPECT_TRUE(ContainsNoCase(list, "mental"));
}

TEST_F(OptionsFilesTest, RepertoryBaseIsTheLastFileNumberOfThePreviousRepertory) {
  // The number after each name is the last file number of that repertory. The damaged line is
  // skipped, so the one before GRISEN is MERVALE and its base is 15. The first repertory has none
  // before it and gets 0, which is distinct from the empty result for an unlisted name.
  Write("repdata/fnamemap.txt", "HAVERELL:11\r\nMERVALE:15\r\nbroken\r\nGRISEN:20\r\n");
  const auto ranges = ReadRepertoryRanges(root.Path());
  ASSERT_TRUE(ranges);
  ASSERT_EQ(ranges->size(), 3u);
  EXPECT_EQ(RepertoryBase(*ranges, "Haverell"), 0);
  EXPECT_EQ(RepertoryBase(*ranges, "grisen"), 15);
  EXPECT_EQ(RepertoryBase(*ranges, "Other"), std::nullopt);
}

TEST_F(OptionsFilesTest, SymptomTypesAndWordPairsAreRewrittenWhole) {
  // Nothing in this test creates the two folders, so the writers have to do it themselves.
  ASSERT_TRUE(WriteSymptomTypes(root.Path(), {"Subacute", "Chronic"}));
  EXPECT_EQ(Read("datfile/symptype.dat"), "Subacute\r\nChronic\r\n");
  const std::vector<AmericanWordPair> pairs{{"colour", "color"}, {"acre", "acre"}, {"Achromia", "achromia"}};
  ASSERT_TRUE(WriteAmericanWords(root.Path(), pairs));
  // Word pairs end in "\n" alone, while the symptom types above end in "\r\n".
  EXPECT_EQ(Read("Crosref/AmxEng.txt"), "colour:color\nacre:acre\nAchromia:achromia\n");
  // The search takes a beginning of the normal word, ignoring case, and returns the first hit in
  // list order: "ac" fits both "acre" and "Achromia", and index 1 wins.
  EXPECT_EQ(FindAmericanWord(pairs, "ac"), 1);
  EXPECT_EQ(FindAmericanWord(pairs, "ACH"), 2);
  EXPECT_EQ(FindAmericanWord(pairs, "x"), -1);
}

}  // namespace
}  // namespace suite
