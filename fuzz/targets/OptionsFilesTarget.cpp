// What the default chapters page of the options reads: the repertory ranges of "repdata\fnamemap.txt" (where each
// repertory's chapter numbers begin) and the chapter names of "Datfile\DefChap.dat", which it then changes: a
// chapter removed by name and one added after the others.
#include "fuzz/FuzzTarget.h"
#include "suite/dataroot/OptionsFiles.h"

LUMETRA_FUZZ_TARGET(options_files) {
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteParts(input, root, {"repdata/fnamemap.txt", "Datfile/DefChap.dat"});
  fuzz::Answered([&] {
    int base = 0;
    if (const auto ranges = suite::ReadRepertoryRanges(root)) {
      for (const suite::RepertoryFileRange& range : *ranges) base = suite::RepertoryBase(*ranges, range.name).value_or(0);
    }
    const std::vector<std::string> names = suite::ReadDefaultChapterNames(root);
    if (!names.empty()) {
      suite::ContainsNoCase(names, names.back());
      suite::RemoveDefaultChapter(root, names.front());
    }
    suite::AppendDefaultChapter(root, "COMPLETE->Mind", 1, base);
    suite::ReadDefaultChapterNames(root);
  });
}
