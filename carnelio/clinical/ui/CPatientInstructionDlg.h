#pragma once
// "Patient Instruction.": the clinical conditions that have an instruction sheet, a search box over them, the
// chosen condition's sheet as a page, printing it, and adding, changing and removing conditions. The Marathi
// list is offered only when the data root has one.
#include <optional>
#include <string>
#include <vector>

#include "carnelio/clinical/InstructionStore.h"
#include "platform/gui/HelpDialog.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace platform {
class CWebBrowser;
}
namespace controls {
class CImageButton;
}

namespace carnelio {

class CPatientInstructionDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 173;

  CPatientInstructionDlg(const std::string& dataRoot, ShowHelp help, QWidget* parent = nullptr);
  ~CPatientInstructionDlg() override;

  // Reads the English list afresh into the list box and its file names.
  void LoadConditionList();
  // Shows a sheet of the language ticked; 1 when its page shows, 0 after saying why not (then nothing shows, and
  // the English list is read again: another window may have deleted the condition).
  int ShowInstruction(const std::string& file);
  // Shows the English list's selected condition unless it is the one shown last.
  void OnSelchangeConditions();

  void OnSearchChanged(const QString& text);
  void OnEnglish();
  void OnMarathi();
  void OnSelchangeMarathi();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnPrint();

  platform::CWebBrowser& Browser() const { return *m_pBrowser; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectEnglish(const std::string& title);
  // The English list's chosen condition; without one, says so.
  std::optional<InstructionCondition> SelectedCondition() const;
  // The Add and Modify dialog's run; true when it saved.
  bool RunAddDialog(const InstructionCondition* edited);
  InstructionLanguage Language() const;
  std::vector<std::string> EnglishTitles() const;

  InstructionStore m_store;
  ShowHelp m_help;
  std::vector<InstructionCondition> m_englishConditions;  // parallel to the English list
  std::vector<InstructionCondition> m_marathiConditions;  // parallel to the Marathi list
  int m_nLastEnglish = -1;
  int m_nLastMarathi = -1;
  std::string m_strPage;  // the page built last

  QListWidget* m_pEnglishList = nullptr;
  QListWidget* m_pMarathiList = nullptr;
  QLineEdit* m_pSearch = nullptr;
  QRadioButton* m_pEnglish = nullptr;
  QRadioButton* m_pMarathi = nullptr;
  controls::CImageButton* m_pAdd = nullptr;
  controls::CImageButton* m_pModify = nullptr;
  controls::CImageButton* m_pDelete = nullptr;
  platform::CWebBrowser* m_pBrowser = nullptr;
};

}  // namespace carnelio
