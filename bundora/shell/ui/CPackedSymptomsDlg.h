#pragma once
// "Recorded Symptoms": a packed patient's visit with the remedies of each symptom. In its visit use the user
// switches between the patient's visits and saves the symptoms as text; in its symptom-list use (from the
// repertorisation) the user deletes symptoms from the working case and brings them back.
#include <QDialog>

#include "bundora/shell/BundoraPackage.h"
#include "suite/cases/SymptomListEdit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace suite {
class CRemedyTable;
}

namespace bundora {

class CPackedSymptomsDlg : public QDialog {
  Q_OBJECT
 public:
  enum Use { kVisits = 0, kSymptomList = 1 };

  // `remedies` names the remedies of each symptom; without it the remedy list shows the grades only. A deleted
  // symptom also leaves the repertorisation's `clipboards` (none in the visit use).
  CPackedSymptomsDlg(int use, BundoraPackage& package, const suite::CRemedyTable* remedies,
                     suite::SymptomClipboards* clipboards = nullptr, QWidget* parent = nullptr);

  // Fills the dialog; false (the message shown) when there is no visit to show.
  bool Prepare();
  void OnSelchangeVisitDate(int index);
  // Rep_Table is offered once the program can open the repertorisation table; pressed with symptoms loaded, it
  // closes the dialog and the program opens the table (RepTableChosen).
  void EnableRepTable();
  void OnRepTable();
  bool RepTableChosen() const { return m_bRepTableChosen; }
  void OnSaveAs();
  void OnDelete();
  void OnUnDelete();

  QListWidget* Symptoms() const { return m_symptoms; }
  QListWidget* Remedies() const { return m_remedies; }
  QComboBox* VisitDates() const { return m_visits; }

 private:
  void FillSymptoms();
  void ShowRemedies(int row);
  void AfterListChange();

  int m_nUse;
  bool m_bRepTableChosen = false;
  QPushButton* m_repTable = nullptr;
  BundoraPackage& m_package;
  const suite::CRemedyTable* m_pRemedies;
  suite::SymptomClipboards* m_pClipboards;
  QComboBox* m_visits;
  QListWidget* m_symptoms;
  QListWidget* m_remedies;
  QLabel* m_drugCount;
  QPushButton* m_delete;
  QPushButton* m_undelete;
};

}  // namespace bundora
