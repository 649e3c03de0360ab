#pragma once
// "List Of Repertories": limits a repertory word search to chosen chapters. It lists the repertories, the
// chapters of the selected one and the chapters chosen so far; the caller reads the chosen chapter positions,
// the repertory names and numbers and the all-chapters flag once it has run.
#include <string>
#include <vector>

#include "suite/repertory/ChosenChapters.h"
#include "suite/repertory/ui/RepertoryDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace suite {

class CRepSrCls;

struct RepertoryChoiceResult {
  bool accepted = false;
  std::vector<std::string> repertoryNames;  // the listed repertories
  std::vector<int> numbers;                 // 0, 1, 2, ... one per name
  int allChapters = 1;                      // 0 after OK, 1 after Cancel
  // OK: exactly the chosen chapters; Cancel: every chapter of every listed repertory. Each position once.
  std::vector<int> chosenChapters;
};

class CListOfRepertoriesDlg : public CRepertoryDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 163;
  static constexpr const char* kDefaultRepertory = "Haverell";

  // Clears the selected flag of every chapter of the engine's chapter table.
  explicit CListOfRepertoriesDlg(CRepSrCls& engine, HelpTopicRunner help = {}, QWidget* parent = nullptr);

  const RepertoryChoiceResult& Result() const { return result_; }
  const ChosenChapters& Choice() const { return choice_; }

  void OnRepertoryChosen();
  void OnAdd();
  void OnSelectAllChapters(bool checked);
  void OnChosenSelected();
  void OnRemove();
  void OnSearch(const QString& text);
  void OnSearchMode(int index);
  void accept() override;
  void reject() override;

 private:
  void BuildControls();
  const RepertoryChapters* SelectedRange() const;
  void RemoveChosen(int row);
  void ShowChosen(int select);
  void FillResult(bool accepted);

  CRepSrCls& engine_;
  std::vector<RepertoryChapters> ranges_;
  std::vector<int> chapterPositions_;  // per row of the chapter list
  ChosenChapters choice_;
  int searchMode_ = 0;  // 0: chapters, 1: repertories
  RepertoryChoiceResult result_;

  QListWidget* repertories_ = nullptr;
  QListWidget* chapters_ = nullptr;
  QListWidget* chosen_ = nullptr;
  QCheckBox* allChapters_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* searchIn_ = nullptr;
};

// Runs the dialog (through the modal runner) over the caller's engine and returns its results.
RepertoryChoiceResult RunListOfRepertories(CRepSrCls& engine, QWidget* parent = nullptr, HelpTopicRunner help = {});

}  // namespace suite
