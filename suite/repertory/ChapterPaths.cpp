/*
 * Builds the four file paths of a chapter from one base name by appending each extension and
 * passing the result to ResolveDataPath. FromBase starts from a native path, Resolve from a root
 * and a backslash-separated name. ForChapter tests both names before it hands them to Resolve,
 * which tests nothing itself.
 */
#include "suite/repertory/ChapterPaths.h"

#include <stdexcept>
#include <string>

#include "platform/base/DataPath.h"

namespace suite {

ChapterPaths ChapterPaths::FromBase(const std::filesystem::path& base) {
  std::filesystem::path dir = base.has_parent_path() ? base.parent_path() : std::filesystem::path(".");
  std::string name = base.filename().string();
  return ChapterPaths{platform::ResolveDataPath(dir, name + ".new"), platform::ResolveDataPath(dir, name + ".ndx"),
                      platform::ResolveDataPath(dir, name + ".sym"), platform::ResolveDataPath(dir, name + ".sec")};
}

ChapterPaths ChapterPaths::Resolve(const std::filesystem::path& root, std::string_view relativeBase) {
  std::string rel(relativeBase);
  return ChapterPaths{platform::ResolveDataPath(root, rel + ".new"), platform::ResolveDataPath(root, rel + ".ndx"),
                      platform::ResolveDataPath(root, rel + ".sym"), platform::ResolveDataPath(root, rel + ".sec")};
}

ChapterPaths ChapterPaths::ForChapter(const std::filesystem::path& parent, std::string_view folder,
                                      std::string_view fileName) {
  // Cuts at the first dot, so "hvmind.new" gives "hvmind"; without a dot find returns npos and the
  // whole name stays.
  std::string_view base = fileName.substr(0, fileName.find('.'));
  if (!platform::IsPlainFileName(folder) || !platform::IsPlainFileName(base))
    throw std::invalid_argument("not a chapter name: " + std::string(folder) + "\\" + std::string(fileName));
  return Resolve(parent, std::string(folder) + "\\" + std::string(base));
}

}  // namespace suite
