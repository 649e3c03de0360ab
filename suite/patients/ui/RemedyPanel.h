#pragma once
// The remedies of one recorded symptom as both symptom-list dialogs show them: the group "Remedy List [n]"
// with the list of "grade: abbreviation" lines, sorting by grade or by name, the search box, and the full
// name of the chosen remedy coloured by its grade.
#include <QWidget>
#include <vector>

#include "suite/cases/SymptomRemedies.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTextEdit;

namespace suite {

struct RemedyPanelTexts {
  QString byGrade;      // "Dr&ug Mark" or "&Drug Mark"
  QString searchLabel;  // "Search Remedy:" or "Search:"
  bool clampErrorGrade = true;
};

class RemedyPanel : public QWidget {
  Q_OBJECT
 public:
  RemedyPanel(const SymptomListContext& context, const RemedyPanelTexts& texts, QWidget* parent = nullptr);

  // Shows the remedies of `symptom` (none for null), sorted the way the radio buttons say.
  void ShowSymptom(SymptomPtr symptom);
  // Turns "by grade" on for the next ShowSymptom.
  void SelectByGrade();
  int ShownGrade() const { return shownGrade_; }

 private:
  void Fill();
  void ShowLine(int row);
  void Search(const QString& typed);
  std::string Abbreviation(int number) const;

  const SymptomListContext& context_;
  bool clampErrorGrade_;
  SymptomPtr symptom_;  // kept alive while shown
  std::vector<RemedyLine> lines_;
  int shownGrade_ = 0;
  QGroupBox* group_ = nullptr;
  QListWidget* list_ = nullptr;
  QRadioButton* byGrade_ = nullptr;
  QRadioButton* byName_ = nullptr;
  QLineEdit* search_ = nullptr;
  QTextEdit* fullName_ = nullptr;
};

}  // namespace suite
