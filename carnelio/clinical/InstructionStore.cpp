/*
 * Reads and writes the condition lists and sheets. Each change takes the lock on the English list,
 * reads the list afresh under it and only then writes, so that two windows using this code do not
 * overwrite each other's records. List and sheet are separate files, so the order of steps
 * matters: a sheet is written before its record is added, and a record is taken out before its
 * sheet is deleted.
 */
#include "carnelio/clinical/InstructionStore.h"

#include <algorithm>
#include <system_error>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"

namespace carnelio {
namespace {

constexpr const char* kMissingFile = "File Does not exist";
constexpr const char* kListFile = "pilist.dat";

const char* FolderOf(InstructionLanguage language) {
  return language == InstructionLanguage::Marathi ? "patins\\MarPI\\" : "patins\\EngPI\\";
}

}  // namespace

std::filesystem::path InstructionStore::FileIn(InstructionLanguage language, std::string_view file) const {
  // The list and sheet paths are built here, so a name that is not a plain file name is refused
  // before it becomes part of a path.
  if (!IsInstructionFileName(file)) throw InstructionError(kMissingFile);
  return platform::ResolveDataPath(m_root, std::string(FolderOf(language)).append(file));
}

std::filesystem::path InstructionStore::ListPath(InstructionLanguage language) const {
  return FileIn(language, kListFile);
}

std::filesystem::path InstructionStore::PagePath() const {
  return platform::ResolveDataPath(m_root, "metmad\\template.html");
}

bool InstructionStore::HasList(InstructionLanguage language) const {
  // With the error code, a failed look at the file counts as no list instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(ListPath(language), ec);
}

// The caller gives the message, since the same failed read is told differently when showing the
// list and when changing it.
std::string InstructionStore::ReadListBytes(InstructionLanguage language, const char* failure) const {
  try {
    return platform::ReadFileText(ListPath(language));
  } catch (const std::exception&) {
    throw InstructionError(failure);
  }
}

std::vector<InstructionCondition> InstructionStore::ReadList(InstructionLanguage language) const {
  std::vector<InstructionCondition> conditions = ParseInstructionList(ReadListBytes(language, kMissingFile));
  if (language == InstructionLanguage::English) SortInstructionList(conditions);
  return conditions;
}

std::string InstructionStore::ReadText(InstructionLanguage language, std::string_view file) const {
  try {
    // FileIn is inside the try, so a refused name and an unreadable file end in the same message.
    return platform::ReadFileText(FileIn(language, file));
  } catch (const std::exception&) {
    throw InstructionError(kMissingFile);
  }
}

bool InstructionStore::TextExists(std::string_view file) const {
  std::error_code ec;
  // The name is checked first because FileIn throws on a bad one; here such a name just means that
  // there is no such file.
  return IsInstructionFileName(file) && std::filesystem::exists(FileIn(InstructionLanguage::English, file), ec);
}

void InstructionStore::WriteText(std::string_view file, const InstructionSheet& sheet) const {
  try {
    platform::AtomicWriteFile(FileIn(InstructionLanguage::English, file), ComposeInstructionText(sheet));
  } catch (const std::exception&) {
    throw InstructionError("The file " + std::string(file) + " could not be written.\nPlease try again.");
  }
}

std::string InstructionFileExistsMessage(std::string_view fileName) {
  return "File with " + std::string(fileName) + " already exists.\nPlease type a different name.";
}

void InstructionStore::Add(std::string_view title, std::string_view file, const InstructionSheet& sheet) const {
  platform::FileLock lock(ListPath(InstructionLanguage::English));  // from the read of the list to its write
  // Checked under the lock, so that two windows adding the same file name cannot both find it
  // free.
  if (TextExists(file)) throw InstructionError(InstructionFileExistsMessage(file));
  // Read before the sheet is written, so an unreadable list stops the step with nothing changed.
  const std::string list = ReadListBytes(InstructionLanguage::English, "Error reading pilist.dat file");
  WriteText(file, sheet);
  try {
    platform::AtomicWriteFile(ListPath(InstructionLanguage::English), WithInstructionAdded(list, title, file));
  } catch (const std::exception&) {
    std::error_code ec;  // the sheet was new: take it back, so that trying again finds no stray file
    std::filesystem::remove(FileIn(InstructionLanguage::English, file), ec);
    throw InstructionError("Error reading pilist.dat file");
  }
}

std::string InstructionNotListedMessage(std::string_view title) {
  return "'" + std::string(title) +
         "' is no longer in the list: another window or program deleted it. Nothing was saved.\n\nAdd it to the "
         "list again with what you typed?";
}

namespace {

// Title and file must both match exactly, letter case included; the byte positions are left out
// because they shift when other records change.
bool Lists(const std::vector<InstructionCondition>& records, const InstructionCondition& condition) {
  return std::any_of(records.begin(), records.end(), [&condition](const InstructionCondition& c) {
    return c.title == condition.title && c.file == condition.file;
  });
}

}  // namespace

void InstructionStore::Modify(const InstructionCondition& condition, const InstructionSheet& sheet,
                              const platform::EditBase<std::string>& read) const {
  platform::FileLock lock(ListPath(InstructionLanguage::English));  // from the look at the list to the write
  const std::string list = ReadListBytes(InstructionLanguage::English, "Error reading pilist.dat file");
  if (!Lists(ParseInstructionList(list), condition)) throw InstructionNotListed(InstructionNotListedMessage(condition.title));
  std::optional<std::string> now;
  // A sheet that is gone leaves `now` empty, so its absence is compared with what was read as
  // well.
  if (TextExists(condition.file)) now = ReadText(InstructionLanguage::English, condition.file);
  // The function puts the present state into words: the text without its markers, or that it is
  // gone.
  read.Check(now, [](const std::optional<std::string>& text) {
    return text ? ReadableInstructionText(*text) : std::string(platform::kGoneMeanwhile);
  });
  WriteText(condition.file, sheet);
}

void InstructionStore::AddAgain(const InstructionCondition& condition, const InstructionSheet& sheet) const {
  platform::FileLock lock(ListPath(InstructionLanguage::English));  // from the read of the list to its write
  const std::string list = ReadListBytes(InstructionLanguage::English, "Error reading pilist.dat file");
  // Must be asked before the write, after which the file exists in either case. It decides whether
  // a failed list write may delete the sheet.
  const bool wasThere = TextExists(condition.file);
  WriteText(condition.file, sheet);
  // Listed again by someone else: the sheet has been rewritten, and a second record would show the
  // condition twice.
  if (Lists(ParseInstructionList(list), condition)) return;
  try {
    platform::AtomicWriteFile(ListPath(InstructionLanguage::English),
                              WithInstructionAdded(list, condition.title, condition.file));
  } catch (const std::exception&) {
    std::error_code ec;  // a sheet written anew that no list names would be a file for nobody
    if (!wasThere) std::filesystem::remove(FileIn(InstructionLanguage::English, condition.file), ec);
    throw InstructionError("Error reading pilist.dat file");
  }
}

void InstructionStore::Remove(const InstructionCondition& condition) const {
  platform::FileLock lock(ListPath(InstructionLanguage::English));  // from the read of the list to its write
  const std::string list = ReadListBytes(InstructionLanguage::English, "Error reading pilist.dat file");
  // Parsed anew from the bytes just read, because the positions in `condition` may come from an
  // older list; the cut below uses those of `found`.
  std::vector<InstructionCondition> records = ParseInstructionList(list);
  auto same = [&condition](const InstructionCondition& c) {
    return c.title == condition.title && c.file == condition.file;
  };
  auto found = std::find_if(records.begin(), records.end(), same);
  // The record is gone already, so neither the list nor the sheet is touched.
  if (found == records.end()) return;
  try {
    // The list goes first: if this write fails, the sheet is still there for the record that names
    // it.
    platform::AtomicWriteFile(ListPath(InstructionLanguage::English), WithInstructionRemoved(list, *found));
  } catch (const std::exception&) {
    throw InstructionError("Error reading pilist.dat file");
  }
  // Dropped from the parsed records so that the search below sees only the others. When two titles
  // share Diet.txt, removing one keeps the file for the other.
  records.erase(found);
  const bool stillNamed = std::any_of(records.begin(), records.end(),
                                      [&condition](const InstructionCondition& c) { return c.file == condition.file; });
  std::error_code ec;
  // A listed name need not be a plain one, and FileIn would throw after the record is already out.
  // A failed delete is ignored, as the condition is no longer listed.
  if (!stillNamed && IsInstructionFileName(condition.file))
    std::filesystem::remove(FileIn(InstructionLanguage::English, condition.file), ec);
}

}  // namespace carnelio
