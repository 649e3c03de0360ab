#pragma once
// The read-only materia medica word index of one folder (layout in MatIndexFormat.h): the word list and letter
// table in memory, and the posting files, each opened once on first use and read at offsets. Loaded once per
// folder and record size and shared by every search engine over that folder.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OpenFiles.h"

namespace suite {

// The index cannot be used. what() is the text the user is shown; Caption() the file it concerns.
class MatSearchError : public std::runtime_error {
 public:
  MatSearchError(const std::string& text, std::string caption)
      : std::runtime_error(text), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

inline constexpr const char* kMatFileOpenError = "Error opening file !";
inline constexpr const char* kMatIndexError = "Error in index files";

class MatWordIndex {
 public:
  // The index of `folder`, loaded on first use and shared while any engine holds it; loaded again when
  // "comb.sdx" or "comb.cdx" changed on disk. Throws MatSearchError.
  static std::shared_ptr<const MatWordIndex> Load(const std::filesystem::path& folder, int recordSize);

  // Loads without sharing. Throws MatSearchError: kMatFileOpenError when a file cannot be read, kMatIndexError
  // for a record size out of range or a short letter table.
  MatWordIndex(const std::filesystem::path& folder, int recordSize);

  const std::filesystem::path& Folder() const { return folder_; }
  const WordList& Words() const { return words_; }

  // The posting file `name` of the folder, opened on first use and kept open; nullptr when `name` is not a
  // plain file name or the file cannot be opened. Safe to call from several threads.
  const platform::FileReader* PostingFile(std::string_view name) const { return postingFiles_.Get(name); }

 private:
  std::filesystem::path folder_;
  platform::OpenFiles postingFiles_;
  WordList words_;
};

}  // namespace suite
