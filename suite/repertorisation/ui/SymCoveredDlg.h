#pragma once
// "Symptom Covered and Not Covered": the working symptoms of a repertorisation split into those whose rubric
// names a remedy (with its grade) and those that do not, for any remedy of the result chosen in the combo; the
// remedy's full name, and a printout of both lists.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "suite/repertorisation/SymptomCoverage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;

namespace controls {
class CCustomListBox;
}

namespace suite {

// What the dialog shows: taken from the source view, the working list, the remedy tables and the patient.
struct SymCoveredInput {
  std::vector<std::string> remedies;                                     // the result's remedy names
  std::vector<SymptomPtr> symptoms;                                      // the working symptoms
  std::function<int(const std::string& abbreviation)> remedyNumber;      // 0 when unknown
  std::function<std::string(const std::string& abbreviation)> fullName;  // the abbreviation when none
  std::string patientName;                                               // "SpeedCase" without a patient
  std::string registration;
  std::string today;
  std::function<void()> help;
};

// "SpeedCase" when the patient heading is empty, else the heading name.
std::string SymCoveredPatientName(const std::string& headingName);

class CSymCoveredDlg : public QDialog {
  Q_OBJECT
 public:
  enum ControlId { kRemedyCombo = 2220, kCoveredList = 1338, kNotCoveredList = 1337, kFullName = 1005 };

  CSymCoveredDlg(const std::string& remedy, SymCoveredInput input, QWidget* parent = nullptr);

  QString Remedy() const;
  const CoverageSplit& Split() const { return m_split; }
  QString FullNameText() const;
  QString CoveredTitle() const;
  QString NotCoveredTitle() const;
  void SelectRemedy(int index);
  void OnPrint();
  // Prints both lists on a printer that is set up; false (after its message) when the job cannot start.
  bool PrintOn(QPrinter& printer);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillLists();
  void ShowFullName();
  void DrawItem(controls::CCustomListBox* list, const std::vector<CoverageLine>& lines, QPainter* painter,
                const QRect& rect, int row);

  SymCoveredInput m_input;
  CoverageSplit m_split;
  QComboBox* m_combo = nullptr;
  QLabel* m_fullName = nullptr;
  QGroupBox* m_coveredBox = nullptr;
  QGroupBox* m_notCoveredBox = nullptr;
  controls::CCustomListBox* m_covered = nullptr;
  controls::CCustomListBox* m_notCovered = nullptr;
};

}  // namespace suite
