#pragma once
// The chapters the user made: the user repertory's chapters listed in "repdata\User\User.txt" (chapter name
// "*" file name CR LF), the repertory's folder in "rep.txt" of the data root (key "*" name CR LF), and the
// materia medica repertory's chapter names in "Repdata\CompFile.txt" (one per line, LF or CR LF).
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct UserChapter {
  std::string name;      // shown in the chapter list
  std::string fileName;  // the chapter's file in the user repertory's folder ("rmysearch.new")
};

// The names after the "*" of each line of "rep.txt".
std::vector<std::string> ParseRepertoryNames(std::string_view content);
// The lines of "User.txt" in file order; a line whose file name is not a plain file name is left out.
std::vector<UserChapter> ParseUserChapters(std::string_view content);

// The chosen chapters of the Open User Repertory dialog, kept in step with the program's lists of chapters to
// open: chosen chapter i has its path and caption at position i of `paths` and `captions`.
class UserChapterChoice {
 public:
  UserChapterChoice(std::vector<std::string>& paths, std::vector<std::string>& captions)
      : paths_(paths), captions_(captions) {}
  // Adds `chapter` of the repertory `repertory` (its folder under "repdata"); returns the refusal to show, or
  // empty. Nothing happens for a repertory name that is not a plain file name.
  std::string Add(const std::string& repertory, const UserChapter& chapter);
  // Removes chosen chapter `index` (-1: none selected); returns the refusal, or empty.
  std::string Clear(int index);
  // The refusal of Open, or empty when there is something to open.
  std::string CheckOpen() const;
  const std::vector<std::string>& Chosen() const { return chosen_; }

 private:
  std::vector<std::string>& paths_;
  std::vector<std::string>& captions_;
  std::vector<std::string> chosen_;
};

inline constexpr std::size_t kMaxMatMedChapters = 60;
// The chapter names of "CompFile.txt": one per line, blanks trimmed from both ends, an empty line keeping its
// place; at most kMaxMatMedChapters.
std::vector<std::string> ParseChapterNames(std::string_view content);

}  // namespace suite
