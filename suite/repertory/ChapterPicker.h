#pragma once
// The chapter picker's tables: the ranges of chapter file numbers of each repertory ("repdata\fnamemap.txt")
// and every chapter of the catalogue ("repdata\filedesc.txt") with a mark while it is in the picked list;
// and the rules by which chapters are picked (each once, no more than the book views open) and shown.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace suite {

// The chapters listed for the book views at most: every road that opens a chapter keeps to it.
inline constexpr int kMaxOpenChapters = 12;
inline constexpr int kMaxPickerIcons = 60;
inline constexpr const char* kDefaultRepertory = "Haverell";

// "Grisen->Time" for the Generalities of Grisen, else folder "->" description.
std::string PickedChapterText(const std::string& folder, const std::string& description);
// The name under a chapter's icon: "Time" for the Generalities of file number 163, else its description.
std::string ChapterIconName(int fileNumber, const std::string& description);

struct PickerChapter {
  std::string fileName;  // lower case
  std::string folder;
  std::string description;
  bool marked = false;
};

// The entry of a chapter in the picked lists: "Haverell\<file>".
std::string PickedChapterEntry(const PickerChapter& chapter);

// The picked chapters of one purpose: the paths "Haverell\<file>" the next windows open and their captions.
struct PickedLists {
  std::vector<std::string>* paths = nullptr;
  std::vector<std::string>* captions = nullptr;
};

enum class PickResult { NoChapter, TooMany, Picked };

class ChapterPicker {
 public:
  // Reads both tables; the message the user is shown ("Error opening file !") when one cannot be read.
  std::string Load(const std::filesystem::path& dataRoot);

  // [first, end) of the repertory at `position` of "fnamemap.txt"; empty when there is none.
  std::pair<int, int> Range(int position) const;
  // The icon names of the repertory's chapters in file-number order (at most 60).
  std::vector<std::string> IconNames(const std::string& folder) const;

  std::map<int, PickerChapter>& Chapters() { return m_chapters; }
  PickerChapter* Find(int fileNumber);

  // Picks chapter `fileNumber` into the lists, at most 11 entries shown in `shown`: the text it shows is
  // appended to `shown`. A chapter that is missing, picked already or in the lists (open) is not picked again,
  // whatever the count.
  PickResult Pick(int fileNumber, std::vector<std::string>& shown, const PickedLists& lists);

 private:
  std::vector<int> m_rangeEnds;
  std::map<int, PickerChapter> m_chapters;
};

}  // namespace suite
