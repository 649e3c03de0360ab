#pragma once
// "Add Patient Instruction": a condition's list title, file name, main heading, optional description and
// ordered sub-heading/body pairs, walked with Back and Fwd; Save writes the sheet and, for a new condition,
// its record of the English list. In mode "EDIT" it changes a listed condition's sheet: the title and file
// name stay as listed.
#include <optional>
#include <string>
#include <vector>

#include "carnelio/clinical/InstructionPairEditor.h"
#include "carnelio/clinical/InstructionStore.h"
#include "platform/gui/HelpDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace carnelio {

class CAddInstructionDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 272;

  // Adding a condition; `listedTitles` are the English list's titles, none of which may be taken again.
  CAddInstructionDlg(const InstructionStore& store, std::vector<std::string> listedTitles, ShowHelp help,
                     QWidget* parent = nullptr);

  // Changing a listed condition: mode "EDIT", the fields filled from its sheet, read as `readText` (given, the
  // save writes only over that text, unless the user chooses to).
  void LoadCondition(const InstructionCondition& condition, const InstructionSheet& sheet,
                     std::optional<std::string> readText = std::nullopt);

  void OnSave();
  void OnBack();
  void OnForward();
  void OnInsertPair();
  void OnDeletePair();
  void OnHeadingDescription();

  // The title saved (for a new condition, the one to select in the list).
  const std::string& SavedTitle() const { return m_strTitle; }

 private:
  InstructionPair Boxes() const;
  void ShowPair(const InstructionPair& pair);
  void Refuse(const std::string& text, QWidget* focus);
  InstructionSheet Sheet() const;
  bool SaveChanged();

  const InstructionStore& m_store;
  std::vector<std::string> m_listedTitles;
  std::string m_strMode;      // "EDIT" while a listed condition is changed
  std::string m_strFileName;  // with its extension
  platform::EditBase<std::string> m_read;  // the sheet's text as it was read for changing
  std::string m_strTitle;
  InstructionPairEditor m_pairs;

  QLineEdit* m_pTitle = nullptr;
  QLineEdit* m_pFileName = nullptr;
  QLineEdit* m_pHeading = nullptr;
  QCheckBox* m_pHasDescription = nullptr;
  QPlainTextEdit* m_pDescription = nullptr;
  QLineEdit* m_pSubHeading = nullptr;
  QPlainTextEdit* m_pSubBody = nullptr;
};

}  // namespace carnelio
