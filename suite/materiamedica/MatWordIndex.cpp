/*
 * Loads the word list and the letter table of a folder into memory and turns every failure to read
 * or parse them into a MatSearchError.
 */
#include "suite/materiamedica/MatWordIndex.h"

#include <utility>

#include "suite/repertory/SharedIndex.h"
#include "suite/repertory/WordIndexFormat.h"
#include "platform/base/DataPath.h"

namespace suite {
namespace {

platform::Bytes ReadIndexFile(const std::filesystem::path& path) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const std::exception&) {
    // The caption names the file concerned, whatever the cause was.
    throw MatSearchError(kMatFileOpenError, path.string());
  }
}

}  // namespace

std::shared_ptr<const MatWordIndex> MatWordIndex::Load(const std::filesystem::path& folder, int recordSize) {
  return LoadSharedIndex<MatWordIndex>(
      folder, recordSize,
      {platform::ResolveDataPath(folder, kWordListFile), platform::ResolveDataPath(folder, kLetterFile)});
}

MatWordIndex::MatWordIndex(const std::filesystem::path& folder, int recordSize)
    : folder_(folder), postingFiles_(folder) {
  platform::Bytes sdx = ReadIndexFile(platform::ResolveDataPath(folder, kWordListFile));
  platform::Bytes cdx = ReadIndexFile(platform::ResolveDataPath(folder, kLetterFile));
  try {
    // The reads stand outside this try block, so an unreadable file keeps its own message and only
    // a malformed one is reported as an index error.
    words_ = WordList(std::move(sdx), cdx, recordSize, LetterRangeEnd::WToZAtFileEnd);
  } catch (const platform::FormatError& e) {
    throw MatSearchError(kMatIndexError, e.what());
  }
}

}  // namespace suite
