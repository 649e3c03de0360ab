#pragma once
// Combine Symptoms Reference: the rubrics a stored combined symptom was made from ("Reference.txt"), each
// with its remedies, and the full name of the selected remedy.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "suite/repertory/CombinedSymptoms.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTextEdit;

namespace suite {

class CRemedyTable;

class CCombineReferenceDlg : public QDialog {
  Q_OBJECT
 public:
  // `name` is the combined symptom's text without its level prefix ("[CO] Fear:"); trailing blanks are trimmed.
  CCombineReferenceDlg(std::string name, const std::filesystem::path& repdataRoot, const CRemedyTable& remedies,
                       std::function<void()> help = {}, QWidget* parent = nullptr);

  QListWidget* RubricList() const { return rubrics_; }
  QListWidget* RemedyList() const { return remedyList_; }
  QTextEdit* FullName() const { return fullName_; }
  QLabel* RemediesLabel() const { return remediesLabel_; }
  QLabel* SymptomsLabel() const { return symptomsLabel_; }
  QLineEdit* SearchEdit() const { return search_; }
  QRadioButton* SortButton(RemedySort sort) const { return sort == RemedySort::DrugMark ? byMark_ : byRemedy_; }

 private:
  void BuildControls(const std::string& name);
  void ShowRubric(int row);
  void ShowFullName();
  void FindTyped(const QString& typed);

  const CRemedyTable& table_;
  CombineSelection sources_;
  std::vector<CombinedRemedy> remedies_;
  QListWidget* rubrics_;
  QListWidget* remedyList_;
  QTextEdit* fullName_;
  QLabel* remediesLabel_;
  QLabel* symptomsLabel_;
  QLineEdit* search_;
  QRadioButton* byMark_;
  QRadioButton* byRemedy_;
};

}  // namespace suite
