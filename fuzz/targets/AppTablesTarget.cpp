// The start-up tables of the data root that no other target reads: the British and American word pairs
// "Crosref\AmxEng.txt", the default chapters "Datfile\DefChap.dat" as chapter numbers, and the chapter table of
// "repdata\filedesc.txt" (with "fnamemap.txt" and the cross-reference descriptions "crosdesc.txt") the default
// chapters are chosen from.
#include "fuzz/FuzzTarget.h"
#include "suite/dataroot/AppTables.h"
#include "suite/dataroot/OptionsFiles.h"

namespace {

void SelectDefaultChapters(const std::filesystem::path& root) {
  suite::ChapterTable chapters;
  const std::optional<std::vector<int>> numbers = suite::ReadDefaultChapterNumbers(root);
  if (!suite::LoadChapterTable(root, chapters) || !numbers) return;
  std::vector<std::string> paths, captions;
  for (int number : *numbers) suite::SelectChapter(chapters, number, paths, captions);
}

}  // namespace

LUMETRA_FUZZ_TARGET(app_tables) {
  fuzz::QuietPrompts();
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteParts(input, root,
                   {"Crosref/AmxEng.txt", "Datfile/DefChap.dat", "repdata/filedesc.txt", "repdata/fnamemap.txt",
                    "repdata/crosdesc.txt"});
  fuzz::Answered([&] {
    std::vector<suite::AmericanWordPair> pairs;
    suite::LoadAmericanWords(root, pairs);
    suite::FindAmericanWord(pairs, "colo");
  });
  fuzz::Answered([&] { SelectDefaultChapters(root); });
  fuzz::Answered([&] {
    suite::RepFileDescMap descs;
    std::vector<suite::RepFileDesc> crossRefs;
    suite::LoadRepertoryDescriptions(root, descs, crossRefs);
    for (const auto& [fileName, desc] : descs) suite::DescribeChapter(descs, fileName);
  });
}
