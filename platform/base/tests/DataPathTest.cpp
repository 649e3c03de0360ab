/*
 * Checks how file names written in Windows style, with backslashes and any letter case, are
 * matched to files on a case-sensitive disk. Each lookup test builds a small tree in its own
 * temporary folder and compares the returned path with the spelling on disk. A name that matches
 * nothing still yields a path, so the tests cover files yet to be made as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/DataPath.h"
#include "platform/base/FileLocator.h"
#include "platform/base/TempDir.h"

using namespace platform;

TEST(DataPath, ResolvesWindowsStyleNamesWithoutRegardToCase) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "repdata" / "HAVERELL");
  std::filesystem::create_directories(tmp / "Datfile");
  // The temporary stream closes at the end of the statement, so the file is there before any
  // lookup.
  std::ofstream(tmp / "repdata" / "HAVERELL" / "hvmind.new") << "x";
  std::ofstream(tmp / "Datfile" / "drug.dat") << "x";

  struct Case {
    const char* in;
    std::filesystem::path out;
  } cases[] = {
      {"repdata\\HAVERELL\\hvmind.new", tmp / "repdata" / "HAVERELL" / "hvmind.new"},
      {"REPDATA/haverell\\HVMIND.NEW", tmp / "repdata" / "HAVERELL" / "hvmind.new"},
      {"\\Datfile\\\\DRUG.DAT", tmp / "Datfile" / "drug.dat"},
      {"datfile\\NewFile.TXT", tmp / "Datfile" / "NewFile.TXT"},     // new file in an existing folder
      {"nofolder\\Sub\\x.dat", tmp / "nofolder" / "Sub" / "x.dat"},  // missing part kept as given
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveDataPath(tmp.Path(), c.in), c.out) << c.in;
}

TEST(DataPath, SeesFilesCreatedAfterAnEarlierLookup) {
  TempDir tmp;
  EXPECT_EQ(ResolveDataPath(tmp.Path(), "A.TXT"), tmp / "A.TXT");
  std::ofstream(tmp / "a.txt") << "x";
  // The first lookup found nothing and kept the spelling asked for; a remembered answer would fail
  // here.
  EXPECT_EQ(ResolveDataPath(tmp.Path(), "A.TXT"), tmp / "a.txt");
}

TEST(DataPath, PlainFileNames) {
  for (const char* ok : {"1234", "hvmind.new", "My Repertory"}) EXPECT_TRUE(IsPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "a\nb"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(FileLocator, FindsUnderTheRootOrByBareNameIgnoringCase) {
  platform::TempDir tmp;
  std::filesystem::create_directories(tmp / "Datfile");
  std::ofstream(tmp / "Datfile" / "DRUG.dat") << "x";
  std::ofstream(tmp / "Drugl.DAT") << "y";
  EXPECT_EQ(platform::FileLocator::UnderDataRoot(tmp.Path()).Locate("datfile\\drug.dat"), tmp / "Datfile" / "DRUG.dat");
  // The folder part is dropped: the file is found directly in the root, although a Datfile folder
  // exists there.
  EXPECT_EQ(platform::FileLocator::BareNamesIn(tmp.Path()).Locate("datfile\\drugl.dat"), tmp / "Drugl.DAT");
  EXPECT_EQ(platform::FileLocator::BareNamesIn(tmp.Path()).Locate("fulldrug.txt"), tmp / "fulldrug.txt");
}
