// The library browser's index of a book kind: "comb.cdx", "fnamemap.txt" and "filedesc.txt" of the kind's folder,
// loaded as when the kind is made current.
#include <cstdlib>

#include "folvane/shell/BookIndex.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(book_index) {
  const auto folder = fuzz::FreshScratchFolder() / "matmed";
  fuzz::WriteParts(input, folder, {"comb.cdx", "fnamemap.txt", "filedesc.txt"});
  folvane::BookIndex index;
  std::vector<std::string> messages;
  fuzz::Answered([&] { folvane::LoadBookIndex(folder, index, messages); });
  // Every topic's book is one of the books listed.
  for (int book : index.topicBook)
    if (book < 0 || book > index.BookCount()) std::abort();
}
