#pragma once
// The four files of a chapter: rubric records (".new"), record offsets (".ndx"), record keys (".sym") and main
// rubrics (".sec"), sharing one base name in the book's folder. Extensions and names match files on disk
// without regard to case; a file that does not exist keeps the name as given, so the same paths serve a writer.
#include <array>
#include <filesystem>
#include <string_view>

namespace suite {

struct ChapterPaths {
  std::filesystem::path newFile;
  std::filesystem::path ndxFile;
  std::filesystem::path symFile;
  std::filesystem::path secFile;

  // The four, ".new" first: the order in which they are written and read as one set (platform/base/FileSet.h).
  std::array<std::filesystem::path, 4> Files() const { return {newFile, ndxFile, symFile, secFile}; }

  // `base` is the chapter's native path without extension, e.g. <root>/repdata/HAVERELL/hvmind.
  static ChapterPaths FromBase(const std::filesystem::path& base);

  // `relativeBase` names the chapter the way the installed data does, e.g. "repdata\\HAVERELL\\hvmind".
  // Only for names the program composes itself: a folder or file name taken from a data file or a user must be
  // checked with ForChapter.
  static ChapterPaths Resolve(const std::filesystem::path& root, std::string_view relativeBase);

  // The chapter `fileName` in `folder`, where both come from data files or users: each must be a plain file
  // name (platform::IsPlainFileName), else std::invalid_argument. `fileName` may carry an extension (".new"),
  // which is dropped. Example: ForChapter(root / "repdata", "Haverell", "hvmind.new").
  static ChapterPaths ForChapter(const std::filesystem::path& parent, std::string_view folder,
                                 std::string_view fileName);
};

}  // namespace suite
