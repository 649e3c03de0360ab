#pragma once
// The modal Select Words dialog of the selected words run: the significant words of a symptom text, of which
// the user picks up to seven, how they are joined (same line or same paragraph) and whether the hits are
// restricted to the selected remedy or to all the remedies offered. OK widens every chosen word by its
// related words; the run reads Result() afterwards.
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/MmSelectWords.h"
#include "platform/gui/HelpDialog.h"

class QLabel;
class QListWidget;
class QRadioButton;
class QGroupBox;

namespace suite {

class CSelectWordsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 212;

  CSelectWordsDlg(const std::string& symptomText, std::vector<std::string> remedyNames, std::string selectedRemedy,
                  MmRelatedWordSource related, ShowHelp showHelp = {}, QWidget* parent = nullptr);

  const std::optional<MmSelectedWords>& Result() const { return m_result; }

  QListWidget& WordList() const { return *m_listWords; }
  QRadioButton& LineButton() const { return *m_line; }
  QRadioButton& ParaButton() const { return *m_para; }
  QRadioButton& ForSelectedButton() const { return *m_forSelected; }
  QRadioButton& ForAllButton() const { return *m_forAll; }
  QGroupBox& ShowResultsGroup() const { return *m_showResults; }
  QLabel& RemedyLabel() const { return *m_remedyLabel; }

  void accept() override;

 private:
  void OnSelectionChanged();

  std::vector<std::string> m_remedyNames;
  std::string m_strSelectedRemedy;
  MmRelatedWordSource m_related;
  std::optional<MmSelectedWords> m_result;

  QListWidget* m_listWords;
  QRadioButton* m_line;
  QRadioButton* m_para;
  QRadioButton* m_forSelected;
  QRadioButton* m_forAll;
  QGroupBox* m_showResults;
  QLabel* m_remedyLabel;
  QLabel* m_remedyName;
};

}  // namespace suite
