// A repertory chapter: its four files together (".new", ".ndx", ".sym", ".sec"), read the ways the book view,
// the rubric finder and the search engine read them.
#include "fuzz/FuzzTarget.h"
#include "suite/repertory/ChapterReader.h"

LUMETRA_FUZZ_TARGET(chapter) {
  const auto parts = fuzz::SplitParts(input, 4);
  const auto base = fuzz::FreshScratchFolder() / "repdata" / "HAVERELL" / "hvmind";
  const char* extensions[] = {".new", ".ndx", ".sym", ".sec"};
  for (std::size_t i = 0; i < 4; ++i) fuzz::WriteFile(base.string() + extensions[i], parts[i]);

  fuzz::Answered([&] {
    const suite::ChapterReader reader(suite::ChapterPaths::FromBase(base));
    fuzz::Answered([&] { reader.ReadAllInOrder(); });
    fuzz::Answered([&] { reader.ReadMainRubrics(); });
    fuzz::Answered([&] { reader.ReadKeys(1, std::min<std::size_t>(reader.KeyCount(), 64)); });
    fuzz::Answered([&] {
      const std::size_t count = std::min<std::size_t>(reader.IndexCount(), 64);
      for (std::size_t k = 1; k <= count; ++k) {
        fuzz::Answered([&] {
          const auto record = reader.ReadRecord(k, suite::RecordCopy::Whole);
          reader.ReadAncestors(record);
          reader.ReadKey(k);
        });
      }
    });
  });
}
