#pragma once
// "Select Patient": the patients of the package with the physician's line; OK makes the chosen row the
// patient, reads its visits and either loads its only visit or leaves the choice of visit to the caller.
#include <QDialog>
#include <functional>

#include "bundora/shell/BundoraPackage.h"

class QLabel;
class QTreeWidget;

namespace bundora {

class CPackedPatientDlg : public QDialog {
  Q_OBJECT
 public:
  // How OK ended, for the caller to go on with.
  enum class Next { Nothing, ChooseVisit, ShowCase };

  CPackedPatientDlg(BundoraPackage& package, QWidget* parent = nullptr);

  // Reads "PatDet.txt"; false (the message shown) when it cannot be read.
  bool LoadPatients();
  void OnOK();
  Next NextStep() const { return m_next; }
  QTreeWidget* List() const { return m_list; }

 private:
  BundoraPackage& m_package;
  PackedPatientList m_patients;
  QTreeWidget* m_list;
  QLabel* m_physician;
  Next m_next = Next::Nothing;
};

}  // namespace bundora
