#pragma once
// Combine Symptoms: shows the rubrics chosen for combining with their remedies, joins them into one combined
// symptom, records it in the case and keeps it in the combined-symptom book. It browses one rubric's remedies
// at a time until Combine; then it shows the merged list and Record and Save are enabled.
#include <QDialog>
#include <vector>

#include "suite/repertory/CombinedSymptoms.h"
#include "suite/repertory/ui/CombineHost.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace suite {

class CCombineSymptomsDlg : public QDialog {
  Q_OBJECT
 public:
  // `selection` is the program's combine selection; the dialog empties it when the combined symptom was
  // recorded or saved, and on Cancel.
  CCombineSymptomsDlg(CombineHost& host, CombineSelection& selection, QWidget* parent = nullptr);

  bool IsCombined() const { return combined_; }
  const std::string& CombinedName() const { return combinedName_; }
  const std::vector<CombinedRemedy>& Remedies() const { return remedies_; }

  QListWidget* RubricList() const { return rubrics_; }
  QTreeWidget* RemedyList() const { return remedyList_; }
  QLabel* SelectedLabel() const { return selectedLabel_; }
  QLabel* TotalLabel() const { return totalLabel_; }
  QRadioButton* SortButton(RemedySort sort) const { return sort == RemedySort::DrugMark ? byMark_ : byRemedy_; }
  QPushButton* AddMoreButton() const { return addMore_; }
  QPushButton* CombineButton() const { return combine_; }
  QPushButton* RecordButton() const { return record_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* DeleteButton() const { return delete_; }

  void OnCombine();
  void OnRecord();
  void OnSave();
  void OnDelete();
  // Cancel and Escape: the selection is emptied.
  void reject() override;

 private:
  void BuildControls();
  RemedySort Sort() const;
  void RefillRubrics();
  void ShowRubric(int row);
  void ShowMerged();
  void FillRemedies(std::size_t entryCount);
  bool RefuseRecording();
  void StoreInRepertory();
  void Finish();

  CombineHost& host_;
  CombineSelection& selection_;
  bool combined_ = false;
  std::string combinedName_;  // "[CO] " + name + ": " after Combine
  CombinedKind kind_ = CombinedKind::Other;
  std::vector<CombinedRemedy> remedies_;

  QListWidget* rubrics_;
  QTreeWidget* remedyList_;
  QLabel* selectedLabel_;
  QLabel* totalLabel_;
  QRadioButton* byMark_;
  QRadioButton* byRemedy_;
  QPushButton* addMore_;
  QPushButton* combine_;
  QPushButton* record_;
  QPushButton* save_;
  QPushButton* delete_;
};

}  // namespace suite
