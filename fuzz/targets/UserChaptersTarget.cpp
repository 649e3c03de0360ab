// The chapters the user made: the user repertory's chapter list "repdata\User\User.txt", the repertory names of
// "rep.txt" and the materia medica repertory's chapter names "Repdata\CompFile.txt", read as the Open User
// Repertory dialog reads them, and every listed chapter chosen, once more, and cleared again.
#include "fuzz/FuzzTarget.h"
#include "suite/repertory/UserChapters.h"

LUMETRA_FUZZ_TARGET(user_chapters) {
  const auto parts = fuzz::SplitParts(input, 3);
  const std::vector<suite::UserChapter> chapters = suite::ParseUserChapters(parts[0]);
  std::vector<std::string> repertories = suite::ParseRepertoryNames(parts[1]);
  suite::ParseChapterNames(parts[2]);
  repertories.insert(repertories.begin(), "User");
  std::vector<std::string> paths, captions;
  suite::UserChapterChoice choice(paths, captions);
  // As many as a user would choose one by one.
  for (std::size_t r = 0; r < repertories.size() && r < 4; ++r)
    for (std::size_t c = 0; c < chapters.size() && c < 32; ++c) {
      choice.Add(repertories[r], chapters[c]);
      choice.Add(repertories[r], chapters[c]);
    }
  choice.CheckOpen();
  while (!choice.Chosen().empty()) choice.Clear(int(choice.Chosen().size()) - 1);
  choice.Clear(0);
}
