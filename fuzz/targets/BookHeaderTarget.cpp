// A repertory book's header "repdata\<book>.hdr" (chapter names and their files), read when Find Symptom meets a
// chapter marker in a cross-reference line; the input's second part is that line.
#include "fuzz/FuzzTarget.h"
#include "suite/wordsearch/SymptomFinder.h"

LUMETRA_FUZZ_TARGET(book_header) {
  const auto parts = fuzz::SplitParts(input, 2);
  const auto root = fuzz::FreshScratchFolder();
  // The current chapter's book and the book a line's first marker most often names.
  fuzz::WriteFile(root / "repdata" / "HAVERELL.hdr", parts[0]);
  fuzz::WriteFile(root / "repdata" / "COMPLETE.hdr", parts[0]);
  for (const std::string& line : {parts[1], "<COMPLETE> " + parts[1], "<" + parts[1] + "> anxiety"}) {
    const suite::SymptomWords words = suite::SplitSymptomWords(line);
    fuzz::Answered([&] { suite::FindChapter(root, words, "HAVERELL\\hvmind.new"); });
  }
}
