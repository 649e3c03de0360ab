#pragma once
// "Previous Recorded Symptoms": the visits of the current patient's case file by date, the symptoms recorded
// at the chosen visit and the remedies of a symptom. An earlier visit can be carried forward as today's
// visit, and a visit's symptoms made the case to record more ("&Sym_Rec") or to repertorise ("&Rep_Table").
// The chosen visit's symptoms are held in the case's previous-symptom list while the dialog is open.
#include <optional>
#include <string>

#include "suite/patients/ui/PatientDialogContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace suite {

class CPrevRecordedSymptomsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 158;
  static constexpr int kRubricSelectionView = 13;
  static constexpr int kRepertorisationView = 3;

  // Needs the session; the database of the context is not used.
  explicit CPrevRecordedSymptomsDlg(PatientDialogContext context, QWidget* parent = nullptr);

  // The view to open after the dialog: 13, 3, or -1 for none.
  int ResultViewKind() const { return resultKind_; }

  void OnForward();
  void OnSymRec();
  void OnRepTable();
  void OnPrint();
  void OnSaveAs();
  void OnClose();
  void reject() override { OnClose(); }

 protected:
 private:
  void BuildControls();
  void LoadChosenVisit();
  void ShowDrugs(int symptom);
  std::optional<std::size_t> ChosenPlace() const;
  bool HandVisitToCase(CaseSession::VisitUse use);
  bool NoSymptoms();
  std::vector<std::string> ListedTexts() const;

  PatientDialogContext context_;
  int resultKind_ = -1;
  int forwardedIndex_ = -1;
  std::string headingName_;
  std::filesystem::path casePath_;

  QComboBox* visits_ = nullptr;
  QListWidget* symptoms_ = nullptr;
  QListWidget* drugs_ = nullptr;
  QGroupBox* symptomGroup_ = nullptr;
  QLabel* drugLabel_ = nullptr;
  QLineEdit* heading_ = nullptr;
  QPushButton* forward_ = nullptr;
  QPushButton* deleteSymptom_ = nullptr;
  QPushButton* symRec_ = nullptr;
};

}  // namespace suite
