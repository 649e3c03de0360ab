#pragma once
// "More Options for Recorded Symptoms": the recorded symptoms in case order, by symptom type or by miasm,
// reordered by dragging. The order shown is written into the case by "&Save", and at once when a line is
// chosen after a drag; "&Cancel" keeps what was written already.
#include <QDialog>

#include "lumetra/cases/SymptomListEdit.h"
#include "lumetra/patients/ui/SymptomListContext.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace controls {
class CReorderListBox;
}

namespace lumetra {

class RemedyPanel;

class CRecSymptomOptionsDlg : public QDialog {
  Q_OBJECT
 public:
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

}  // namespace lumetra
