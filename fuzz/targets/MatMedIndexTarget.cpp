// The materia medica word index of a book folder: the record size of the settings, "comb.sdx", "comb.cdx",
// the folder's book list and topic list, and a posting file (written under every listed book's ".idx" name),
// searched the way the materia medica search runs a two-word query.
#include <sstream>

#include "fuzz/FuzzTarget.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchTerms.h"
#include "platform/base/DataPath.h"

LUMETRA_FUZZ_TARGET(matmed_index) {
  const auto parts = fuzz::SplitParts(input, 6);
  const auto folder = fuzz::FreshScratchFolder() / "MetMad";
  fuzz::WriteFile(folder / "comb.sdx", parts[1]);
  fuzz::WriteFile(folder / "comb.cdx", parts[2]);
  fuzz::WriteFile(folder / "fnamemap.txt", parts[3]);
  fuzz::WriteFile(folder / "filedesc.txt", parts[4]);
  int recordSize = 0;
  std::istringstream(parts[0]) >> recordSize;

  fuzz::Answered([&] {
    suite::MatSearchSetup setup;
    setup.folder = folder;
    setup.recordSize = recordSize;
    setup.tables.books = suite::ReadMatMedBookList(folder);
    setup.tables.topics = suite::ReadMatMedTopicList(folder);
    for (const auto& book : setup.tables.books)
      if (platform::IsPlainFileName(book.name + ".idx")) fuzz::WriteFile(folder / (book.name + ".idx"), parts[5]);

    suite::CMatSrCls engine(setup);
    const auto& words = engine.Words();
    if (words.WordCount() == 0) return;
    const std::string last = words.WordAt(words.WordCount() - 1);
    const suite::MmTerms terms{{{words.WordAt(0)}, {last}}, {"adj"}};
    suite::RunMmSearch(engine, terms, suite::AllMmBooks(engine), 0);
    std::vector<std::string> hitWords;
    std::string bookFile, title, section;
    for (int i = 0; i < engine.HitCount() && i < 16; ++i) {
      int unitByte = 0, topicCache = -1, wordIndex = 0;
      engine.ReadMatText(hitWords, bookFile, title, section, i, unitByte, topicCache, wordIndex);
      suite::MatHitPlace place;
      engine.LocateHit(i, place);
    }
    engine.PartialWords(words.WordAt(0).substr(0, 2));
  });
}
