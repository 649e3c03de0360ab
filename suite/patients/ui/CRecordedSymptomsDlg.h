#pragma once
// "Recorded Symptoms List": the symptoms of the current case with their remedies, type and miasm. Every
// change applies to the case at once; the closing step (however the dialog closes) saves the case when
// symptoms were deleted and rebuilds the class and type lists. All Rep and Graph end the dialog with a
// request that the runner hands to its target (SymptomListRunner.h).

#include "suite/patients/ui/SymptomListContext.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace controls {
class CBlinkEdit;
}

namespace suite {

class RemedyPanel;

class CRecordedSymptomsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 120;

  enum class Request { None, AllRep, Graph };

  // A negative initial position counts as 0.
  CRecordedSymptomsDlg(SymptomListContext& context, int initialPosition, QWidget* parent = nullptr);

  Request PendingRequest() const { return request_; }
  int SelectedPosition() const { return selected_; }

  void done(int result) override;

 private:
  RecordedCase& Case() { return context_.session.Case(); }
  SymptomPtr SelectedSymptom();
  void ShowPatientHeading();
  void FillSymptomList();
  void LoadSymptomTypes();
  void OnSymptomSelected(int row);
  void ShowSelectedSymptom();
  void OnChoiceChanged(bool typeChanged);
  void OnDelete();
  void OnUndelete();
  void OnMoreOptions();
  void OnAllRep();
  void OnStatistics();
  void OnGraph();
  void OnPrint();
  void OnSaveAs();
  void RefillAtTop();
  void UpdateButtons();
  template <class Arg>
  bool HasTarget(platform::TargetKey<Arg> key) const;

  SymptomListContext& context_;
  int initialPosition_;
  int selected_ = 0;
  bool filling_ = false;
  bool closed_ = false;
  Request request_ = Request::None;

  QListWidget* symptoms_ = nullptr;
  RemedyPanel* remedies_ = nullptr;
  controls::CBlinkEdit* recordedCounter_ = nullptr;
  controls::CBlinkEdit* remedyCounter_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* miasm_ = nullptr;
  QLabel* patientName_ = nullptr;
  QLabel* patientId_ = nullptr;
  QLabel* firstVisit_ = nullptr;
  QLabel* physicianId_ = nullptr;
  QPushButton* allRep_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* undelete_ = nullptr;
  QPushButton* statistics_ = nullptr;
  QPushButton* graph_ = nullptr;
};

// The eight miasms, index = miasm value.
const QStringList& MiasmNames();

}  // namespace suite
