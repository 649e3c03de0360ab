#pragma once
// The patient instruction files under the data root: the condition list and the sheets of each language
// folder ("patins/EngPI" for English, "patins/MarPI" for Marathi). Sheets are added, changed and removed in
// the English folder only. File names from the list or from the user are used only when they are plain
// names, so every file read or written lies in its language folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "carnelio/clinical/InstructionList.h"
#include "carnelio/clinical/InstructionPage.h"
#include "carnelio/clinical/InstructionSheet.h"
#include "platform/base/EditBase.h"

namespace carnelio {

// A failure with the message the user is shown.
struct InstructionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A changed sheet whose condition is no longer listed: another window or program deleted it.
struct InstructionNotListed : InstructionError {
  using InstructionError::InstructionError;
};
std::string InstructionNotListedMessage(std::string_view title);

// The refusal of a new sheet whose file is there already (`fileName` as the user typed it, without extension).
std::string InstructionFileExistsMessage(std::string_view fileName);

class InstructionStore {
 public:
  explicit InstructionStore(std::filesystem::path dataRoot) : m_root(std::move(dataRoot)) {}

  // Whether the language folder holds a condition list.
  bool HasList(InstructionLanguage language) const;
  // The conditions of a language: English sorted by title, Marathi in file order. Throws InstructionError
  // "File Does not exist" when the list cannot be read.
  std::vector<InstructionCondition> ReadList(InstructionLanguage language) const;
  // A sheet's text; throws InstructionError "File Does not exist".
  std::string ReadText(InstructionLanguage language, std::string_view file) const;
  // Whether the English folder holds that file.
  bool TextExists(std::string_view file) const;

  // A new condition (`file` with its extension): its sheet is written first and only then the list gets its record, so
  // the list never names a sheet that was not written. Throws InstructionError, with the list unchanged, also when the
  // file is there already.
  void Add(std::string_view title, std::string_view file, const InstructionSheet& sheet) const;
  // Rewrites a listed condition's sheet under the list's lock; the list stays as it is. InstructionNotListed when
  // the list no longer holds the condition, platform::ChangedMeanwhile when its sheet is no longer the text
  // `read` holds; nothing is written then.
  void Modify(const InstructionCondition& condition, const InstructionSheet& sheet,
              const platform::EditBase<std::string>& read) const;
  // A condition deleted meanwhile listed again, under the list's lock as Add does: its sheet written and, unless
  // the list holds it again already, its record added at the end.
  void AddAgain(const InstructionCondition& condition, const InstructionSheet& sheet) const;
  // Takes the condition's record out of the English list and removes its sheet, unless another record of the
  // list still names that file.
  void Remove(const InstructionCondition& condition) const;

  // The page file the sheets are shown from.
  std::filesystem::path PagePath() const;

 private:
  std::filesystem::path FileIn(InstructionLanguage language, std::string_view file) const;
  std::filesystem::path ListPath(InstructionLanguage language) const;
  std::string ReadListBytes(InstructionLanguage language, const char* failure) const;
  void WriteText(std::string_view file, const InstructionSheet& sheet) const;

  std::filesystem::path m_root;
};

}  // namespace carnelio
