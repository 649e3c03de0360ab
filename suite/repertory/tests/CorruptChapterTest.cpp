// Truncated and bit-flipped chapters fed to every reader call: each call either succeeds or throws
// platform::FormatError / platform::IoError, and never reads outside a file (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <tuple>

#include "ChapterFixture.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "platform/base/TempDir.h"

using suite::ChapterPaths;
using suite::ChapterReader;

namespace {

template <typename F>
void Tolerate(F&& call) {
  try {
    call();
  } catch (const platform::FormatError&) {
  } catch (const platform::IoError&) {
  }
}

// How a call ended: 0 when it returned, else the kind of error it threw.
template <typename F>
int Outcome(F&& call) {
  try {
    call();
    return 0;
  } catch (const suite::RecordTooLongError&) {
    return 1;
  } catch (const suite::RemedyListTooLongError&) {
    return 2;
  } catch (const platform::FormatError&) {
    return 3;
  } catch (const platform::IoError&) {
    return 4;
  }
}

// Reading only the links of each record and of its ancestors ends as reading them whole does, in either order
// through one reader (which remembers the walks that succeeded).
void ExpectLinksReadLikeRecords(const ChapterPaths& paths, std::size_t count) {
  for (bool backwards : {false, true}) {
    ChapterReader whole(paths), links(paths);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t k = backwards ? count - i : i + 1;
      suite::RubricRecord record;
      suite::RubricLinks link;
      ASSERT_EQ(Outcome([&] { record = whole.ReadRecord(k, suite::RecordCopy::Whole); }),
                Outcome([&] { link = links.ReadLinks(k); }))
          << k;
      if (Outcome([&] { whole.ReadRecord(k); }) != 0) continue;
      EXPECT_EQ(link.remedyCount, record.RemedyCount()) << k;
      EXPECT_EQ(std::tie(link.offset, link.parent, link.level), std::tie(record.offset, record.parent, record.level));
      EXPECT_EQ(Outcome([&] { whole.ReadAncestors(record); }), Outcome([&] { links.CheckAncestors(link); })) << k;
    }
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
  Tolerate([&] { reader->ReadKeys(1, reader->KeyCount()); });
}

fixture::ChapterFiles LargerChapter() {
  suite::ChapterWriter w;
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

// Rubrics nested down to level 13, one level further than a walk to the main rubric may go, with siblings at
// every depth.
fixture::ChapterFiles DeepChapter() {
  suite::ChapterWriter w;
  const std::string remedies = fixture::Bytes({'1', 33, 34});
  for (std::uint16_t level = 2; level <= 13; ++level) w.Add(level, std::to_string(level) + " deep", remedies);
  for (std::uint16_t level = 13; level >= 3; --level) w.Add(level, std::to_string(level) + " side");
  auto image = w.Image();
  auto s = [](const platform::Bytes& b) { return std::string(b.begin(), b.end()); };
  return {s(image.newFile), s(image.ndxFile), s(image.symFile), s(image.secFile)};
}

class CorruptChapter : public ::testing::TestWithParam<int> {
 protected:
  fixture::ChapterFiles Original() const { return GetParam() == 0 ? fixture::FiveRecordChapter() : LargerChapter(); }
  platform::TempDir tmp;
};

// The bytes of ".new" that tie the records together: each record's length, parent, remedy count and level.
std::vector<std::size_t> LinkBytes(const std::string& newFile) {
  auto u16 = [&](std::size_t at) {
    return std::size_t(std::uint8_t(newFile[at]) | std::uint8_t(newFile[at + 1]) << 8);
  };
  std::vector<std::size_t> at;
  for (std::size_t record = 2; record + 22 <= newFile.size(); record += u16(record)) {
    const std::size_t level = record + 20 + 3 * u16(record + 18);
    for (std::size_t k : {0, 1, 6, 7, 8, 9, 18, 19}) at.push_back(record + k);
    at.insert(at.end(), {level, level + 1});
  }
  return at;
}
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

TEST(CorruptChapter, LinksAloneAreReadAsWholeRecordsAre) {
  platform::TempDir tmp;
  for (const auto& original : {fixture::FiveRecordChapter(), DeepChapter()}) {
    const std::size_t count = original.ndxFile.size() / 4;
    for (std::size_t at : LinkBytes(original.newFile)) {
      for (int bit : {1, 6}) {
        auto files = original;
        files.newFile[at] = char(files.newFile[at] ^ (1 << bit));
        fixture::WriteChapter(tmp / "c", files);
        ExpectLinksReadLikeRecords(ChapterPaths::FromBase(tmp / "c"), count);
      }
    }
  }
}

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
