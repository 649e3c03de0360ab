#pragma once
// "More Options for Recorded Symptoms": the recorded symptoms in case order, by symptom type or by miasm,
// reordered by dragging. The order shown is written into the case by "&Save", and at once when a line is
// chosen after a drag; "&Cancel" keeps what was written already.

#include "suite/cases/SymptomListEdit.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace controls {
class CReorderListBox;
}

namespace suite {

class RemedyPanel;

class CRecSymptomOptionsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 461;

  explicit CRecSymptomOptionsDlg(SymptomListContext& context, QWidget* parent = nullptr);

  // Makes the order of the list the case order; false while the list is in the middle of a move.
  bool WriteOrderBack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RecordedCase& Case() { return context_.session.Case(); }
  void Fill(SymptomOrder order);
  void OnSelectionChanged(int row);
  SymptomPtr SymptomOfRow(int row);

  SymptomListContext& context_;
  int typeCount_ = 0;
  controls::CReorderListBox* list_ = nullptr;
  RemedyPanel* remedies_ = nullptr;
  QLineEdit* recordedCounter_ = nullptr;
  QLineEdit* remedyCounter_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* miasm_ = nullptr;
};

}  // namespace suite
