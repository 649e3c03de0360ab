// A materia medica book with its folder's tables: "fnamemap.txt" (the books), "filedesc.txt" (the topics), and
// one book's "<book>.mat" and "<book>.ndx"; every listed topic of that book is read the way the text views read
// it, and the catalogue "matmed\fullnameNew.txt" of the data root.
#include "fuzz/FuzzTarget.h"
#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"

LUMETRA_FUZZ_TARGET(matmed_book) {
  const auto parts = fuzz::SplitParts(input, 5);
  const auto root = fuzz::FreshScratchFolder();
  const auto folder = root / "MetMad";
  fuzz::WriteFile(folder / "fnamemap.txt", parts[0]);
  fuzz::WriteFile(folder / "filedesc.txt", parts[1]);
  fuzz::WriteFile(folder / "book.mat", parts[2]);
  fuzz::WriteFile(folder / "book.ndx", parts[3]);
  fuzz::WriteFile(root / "matmed" / "fullnameNew.txt", parts[4]);

  fuzz::Answered([&] { suite::ReadBookCatalogue(root); });
  fuzz::Answered([&] { suite::ReadMatMedBookList(folder); });
  fuzz::Answered([&] {
    const auto topics = suite::ReadMatMedTopicList(folder);
    int read = 0;
    for (auto it = topics.begin(); it != topics.end() && read < 16; ++it, ++read) {
      const auto next = std::next(it);
      const std::optional<std::uint32_t> nextEntry =
          next == topics.end() ? std::nullopt : std::optional<std::uint32_t>(next->second.indexPosition);
      fuzz::Answered([&] {
        const auto range = suite::ReadTopicRange(folder, "book", it->second.indexPosition, nextEntry);
        suite::ReadTopic(folder, "book.mat", range.start, range.end);
        suite::ReadTopicText(folder, "book.mat", range.start, range.end, 64, [](const suite::TopicPiece&) {});
      });
    }
  });
}
