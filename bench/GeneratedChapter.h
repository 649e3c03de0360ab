#pragma once
// A generated repertory chapter in a temporary folder, made once per size and kept for the benchmark run:
// a main rubric every 40 rubrics, as in the installed books, with sub-rubrics of levels 3 to 6 under it and
// up to 30 remedies each.
#include <map>
#include <memory>
#include <random>
#include <string>

#include "suite/repertory/ChapterWriter.h"
#include "platform/base/TempDir.h"

namespace bench {

struct GeneratedChapter {
  platform::TempDir dir;
  suite::ChapterPaths paths;

  explicit GeneratedChapter(int rubrics) {
    std::mt19937 random(7);
    suite::ChapterWriter writer;
    for (int i = 0; i < rubrics; ++i) {
      const int level = i % 40 == 0 ? 2 : 3 + int(random() % 4);
      std::string remedies;
      for (int e = int(random() % 31); e > 0; --e)
        suite::AppendRemedyEntry(remedies, {1 + int(random() % 4), int(random() % 3000)});
      writer.Add(std::uint16_t(level), std::to_string(level) + " rubric number " + std::to_string(i) + ":", remedies);
    }
    paths = suite::ChapterPaths::FromBase(dir / "chapter");
    writer.WriteFiles(paths);
  }
};

inline GeneratedChapter& Chapter(int rubrics) {
  static std::map<int, std::unique_ptr<GeneratedChapter>> chapters;
  auto& c = chapters[rubrics];
  if (!c) c = std::make_unique<GeneratedChapter>(rubrics);
  return *c;
}

}  // namespace bench
