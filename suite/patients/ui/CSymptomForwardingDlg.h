#pragma once
// "Symptom Forwarding": the patients of the active physician and, for the chosen one, the symptoms of every
// visit of his case file with their dates. Chosen symptoms are copied into today's case ("&Select"), skipping
// those already recorded or deleted; the practitioner then records more ("&Open") or repertorises at once
// ("&Repertorise"). Symptoms forwarded stay in the case also when the dialog is cancelled, and the case is marked
// changed, so that they are saved before another patient is chosen.
#include <string>
#include <vector>

#include "suite/patients/ui/PatientDialogContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace suite {

class CSymptomForwardingDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 233;
  enum Outcome { kCancelled = -1, kOpen = 0, kRepertorise = 1 };

  explicit CSymptomForwardingDlg(PatientDialogContext context, QWidget* parent = nullptr);

  int GetOutcome() const { return outcome_; }

  void ShowPatient(int row);
  void OnForwardAll(bool checked);
  void OnSelect();
  void OnRepertorise();
  void OnOpen();
  void reject() override;

 protected:
 private:
  void BuildControls();
  void FillPatients();
  void ShowCounter(const std::string& regno);

  PatientDialogContext context_;
  int outcome_ = kCancelled;

  QTreeWidget* patients_ = nullptr;
  QListWidget* symptoms_ = nullptr;
  QLineEdit* counter_ = nullptr;
  QCheckBox* forwardAll_ = nullptr;
  QLabel* forwarded_ = nullptr;
  QPushButton* repertorise_ = nullptr;
  QPushButton* open_ = nullptr;
};

}  // namespace suite
