#pragma once
// The frame at the top of Carnelio's patient forms: the active physician with his id, and the current patient's
// name and registration number (and, on forms that show it, the visit date).
#include <QGroupBox>

#include "carnelio/shell/CarnelioContext.h"

class QLabel;

namespace carnelio {

class PatientHeader : public QGroupBox {
 public:
  explicit PatientHeader(bool withVisitDate, QWidget* parent = nullptr);
  // Shows the context's physician and patient.
  void ShowCurrent(const CarnelioContext& context);
  // The visit date field; nullptr without one.
  QLabel* VisitDate() const { return m_visitDate; }

 private:
  QLabel *m_physicianName, *m_physicianId, *m_patientName, *m_regNo;
  QLabel* m_visitDate = nullptr;
};

}  // namespace carnelio
