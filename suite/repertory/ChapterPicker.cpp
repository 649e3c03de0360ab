/*
 * Keeps the chapters a user can pick, keyed by file number, and enters picks into the caller's
 * lists. Load must succeed first, as Range, IconNames and Pick work on its tables. A pick changes
 * three lists and the chapter's mark together, and later picks consult both the mark and the
 * paths, so a chapter taken off the lists can be picked again only once its mark is cleared too,
 * through Find or Chapters.
 */
#include "suite/repertory/ChapterPicker.h"

#include "suite/repertory/ChapterCatalog.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

std::string PickedChapterText(const std::string& folder, const std::string& description) {
  // Installed folder names vary in letter case ("GRISEN").
  if (platform::EqualsNoCase(folder, "Grisen") && description == "Generalities") return "Grisen->Time";
  return folder + "->" + description;
}

std::string ChapterIconName(int fileNumber, const std::string& description) {
  return fileNumber == 163 && description == "Generalities" ? "Time" : description;
}

std::string ChapterPicker::Load(const std::filesystem::path& dataRoot) {
  std::string fnamemap, filedesc;
  try {
    fnamemap = platform::ReadFileText(platform::ResolveDataPath(dataRoot, "repdata\\fnamemap.txt"));
    filedesc = platform::ReadFileText(platform::ResolveDataPath(dataRoot, ChapterCatalog::kFile));
  } catch (const std::exception&) {
    return "Error opening file !";
  }
  // Both files have been read by now, so a failed Load leaves the former tables and marks as they
  // were.
  m_rangeEnds.clear();
  for (std::string_view line : TextLines(fnamemap)) {
    const auto colon = line.find(':');
    const std::string_view number = colon == std::string_view::npos ? line : line.substr(colon + 1);
    // An unreadable number becomes 0 instead of being skipped, which keeps the later repertories
    // at their positions.
    m_rangeEnds.push_back(platform::ParseInteger<int>(number).value_or(0));
  }
  m_chapters.clear();
  const ChapterCatalog catalog = ChapterCatalog::Parse(filedesc);
  // Of several lines with the same number the last one wins, and each mark starts cleared.
  for (const CatalogChapter& c : catalog.Chapters())
    m_chapters[c.number] = PickerChapter{c.fileName, c.folder, c.description, false};
  return {};
}

std::pair<int, int> ChapterPicker::Range(int position) const {
  if (position < 0 || std::size_t(position) >= m_rangeEnds.size()) return {0, 0};
  // Ends of 40 and 95 give [0, 40) at position 0 and [40, 95) at position 1.
  const int first = position == 0 ? 0 : m_rangeEnds[std::size_t(position) - 1];
  return {first, m_rangeEnds[std::size_t(position)]};
}

std::vector<std::string> ChapterPicker::IconNames(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& [number, chapter] : m_chapters)
    if (platform::EqualsNoCase(chapter.folder, folder) && names.size() < std::size_t(kMaxPickerIcons))
      names.push_back(ChapterIconName(number, chapter.description));
  return names;
}

PickerChapter* ChapterPicker::Find(int fileNumber) {
  auto it = m_chapters.find(fileNumber);
  return it == m_chapters.end() ? nullptr : &it->second;
}

std::string PickedChapterEntry(const PickerChapter& chapter) {
  return std::string(kDefaultRepertory) + "\\" + chapter.fileName;
}

PickResult ChapterPicker::Pick(int fileNumber, std::vector<std::string>& shown, const PickedLists& lists) {
  // A chapter listed already is no new window, however many are open.
  PickerChapter* chapter = Find(fileNumber);
  if (!chapter || chapter->marked) return PickResult::NoChapter;
  const std::string entry = PickedChapterEntry(*chapter);
  for (const std::string& path : *lists.paths)
    if (platform::EqualsNoCase(path, entry)) return PickResult::NoChapter;
  constexpr std::size_t kMax = kMaxOpenChapters;
  // Either list being full refuses the pick, before anything has been changed.
  if (shown.size() >= kMax || lists.paths->size() >= kMax) return PickResult::TooMany;
  chapter->marked = true;
  shown.push_back(PickedChapterText(chapter->folder, chapter->description));
  lists.paths->push_back(PickedChapterEntry(*chapter));
  // The caption keeps the plain description: Grisen's Generalities reads "Grisen->Generalities"
  // here but "Grisen->Time" in `shown`.
  lists.captions->push_back(chapter->folder + "->" + chapter->description);
  return PickResult::Picked;
}

}  // namespace suite
