// Truncated and bit-flipped chapters fed to every reader call: each call either succeeds or throws
// platform::FormatError / platform::IoError, and never reads outside a file (the sanitizer build checks that).
#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "lumetra/repertory/ChapterReader.h"
#include "lumetra/repertory/ChapterWriter.h"
#include "platform/base/TempDir.h"

using lumetra::ChapterPaths;
using lumetra::ChapterReader;

namespace {

template <typename F>
void Tolerate(F&& call) {
  try {
    call();
  } catch (const platform::FormatError&) {
  } catch (const platform::IoError&) {
  }
}

// Runs every reader call on the chapter.
void ExerciseEveryReader(const ChapterPaths& paths) {
  std::optional<ChapterReader> reader;
  Tolerate([&] { reader.emplace(paths); });
  if (!reader) return;
  Tolerate([&] { reader->ReadAllInOrder(); });
  std::size_t count = 0;
  Tolerate([&] { count = reader->IndexCount(); });
  for (std::size_t k = 1; k <= count; ++k) {
    Tolerate([&] { reader->ReadAncestors(reader->ReadRecord(k)); });
    Tolerate([&] { reader->ReadKey(k); });
  }
  Tolerate([&] { reader->ReadMainRubrics(); });
  Tolerate([&] { reader->FindMainRubric("2Anger"); });
  Tolerate([&] { reader->ReadKeys(1, reader->KeyCount()); });
}

fixture::ChapterFiles LargerChapter() {
  lumetra::ChapterWriter w;
  std::string remedies = fixture::Bytes({'1', 33, 34, '2', 40, 50, '3', 255, 254});
  for (int i = 0; i < 6; ++i) {
    w.Add(2, "2 Main " + std::to_string(i), remedies);
    w.Add(3, "3 sub", remedies);
    w.Add(4, "4 deeper");
    w.Add(5, "5 deepest", remedies);
    w.Add(3, "3 other");
  }
  auto image = w.Image();
  auto s = [](const platform::Bytes& b) { return std::string(b.begin(), b.end()); };
  return {s(image.newFile), s(image.ndxFile), s(image.symFile), s(image.secFile)};
}

void Check(const platform::TempDir& tmp, const fixture::ChapterFiles& files) {
  fixture::WriteChapter(tmp / "c", files);
  ExerciseEveryReader(ChapterPaths::FromBase(tmp / "c"));
}

class CorruptChapter : public ::testing::TestWithParam<int> {
 protected:
  fixture::ChapterFiles Original() const { return GetParam() == 0 ? fixture::FiveRecordChapter() : LargerChapter(); }
  platform::TempDir tmp;
};

}  // namespace

TEST(CorruptChapter, TruncatedFilesAreRefusedCleanly) {
  platform::TempDir tmp;
  auto original = fixture::FiveRecordChapter();
  std::string fixture::ChapterFiles::*members[] = {&fixture::ChapterFiles::newFile, &fixture::ChapterFiles::ndxFile,
                                                   &fixture::ChapterFiles::symFile, &fixture::ChapterFiles::secFile};
  for (auto member : members) {
    for (std::size_t size = 0; size < (original.*member).size(); ++size) {
      auto files = original;
      (files.*member).resize(size);
      Check(tmp, files);
    }
  }
}

TEST_P(CorruptChapter, BitFlipsAreRefusedCleanly) {
  auto original = Original();
  std::string fixture::ChapterFiles::*members[] = {&fixture::ChapterFiles::newFile, &fixture::ChapterFiles::ndxFile,
                                                   &fixture::ChapterFiles::secFile};
  for (auto member : members) {
    for (std::size_t at = 0; at < (original.*member).size(); ++at) {
      for (int bit : {1, 6}) {
        auto files = original;
        (files.*member)[at] = char((files.*member)[at] ^ (1 << bit));
        Check(tmp, files);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, CorruptChapter, ::testing::Values(0, 1));

TEST(CorruptChapter, BrokenLinksAndCountsGiveFormatErrors) {
  platform::TempDir tmp;
  auto files = fixture::FiveRecordChapter();

  // The offset table points outside ".new".
  auto badIndex = files;
  badIndex.ndxFile.replace(4, 4, std::string("\xF0\xFF\x00\x00", 4));
  fixture::WriteChapter(tmp / "a", badIndex);
  EXPECT_THROW(ChapterReader(ChapterPaths::FromBase(tmp / "a")).ReadRecord(2), platform::FormatError);

  // A count larger than the file, with the last record leading on past the end.
  auto badCount = files;
  badCount.newFile[0] = 9;
  badCount.newFile.replace(130 + 14, 4, std::string("\xA4\x00\x00\x00", 4));  // next = 164, the end of the file
  fixture::WriteChapter(tmp / "b", badCount);
  EXPECT_THROW(ChapterReader(ChapterPaths::FromBase(tmp / "b")).ReadAllInOrder(), platform::FormatError);

  // A parent link that points at the record itself never reaches level 2.
  auto selfParent = files;
  selfParent.newFile.replace(71 + 6, 4, std::string("\x47\x00\x00\x00", 4));  // record 3's parent = 71
  fixture::WriteChapter(tmp / "c", selfParent);
  ChapterReader reader(ChapterPaths::FromBase(tmp / "c"));
  EXPECT_THROW(reader.ReadAncestors(reader.ReadRecord(3)), platform::FormatError);

  // Links that run in a circle end after the record count.
  auto circle = files;
  circle.newFile.replace(130 + 14, 4, std::string("\x02\x00\x00\x00", 4));  // the last record leads back to the first
  fixture::WriteChapter(tmp / "d", circle);
  EXPECT_EQ(ChapterReader(ChapterPaths::FromBase(tmp / "d")).ReadAllInOrder().size(), 5u);

  // A ".new" too short for its count.
  fixture::WriteFile(tmp / "e.new", std::string(1, '\x05'));
  EXPECT_THROW(ChapterReader(ChapterPaths::FromBase(tmp / "e")), platform::FormatError);
}
