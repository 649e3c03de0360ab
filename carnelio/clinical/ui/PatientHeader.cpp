/*
 * Lays out the labels for physician and patient in a grid and fills them from the context on
 * request. The labels hold copies of the text, so ShowCurrent has to be called again after the
 * context changes.
 */
#include "carnelio/clinical/ui/PatientHeader.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

QLabel* Value(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  return label;
}

}  // namespace

PatientHeader::PatientHeader(bool withVisitDate, QWidget* parent)
    : QGroupBox(parent),
      m_physicianName(Value("physicianName")),
      m_physicianId(Value("physicianId")),
      m_patientName(Value("patientName")),
      m_regNo(Value("regNo")) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Physician :"), 0, 0);
  grid->addWidget(m_physicianName, 0, 1);
  grid->addWidget(new QLabel("Dr.Id. : "), 0, 2);
  grid->addWidget(m_physicianId, 0, 3);
  grid->addWidget(new QLabel("Patient     :"), 1, 0);
  grid->addWidget(m_patientName, 1, 1);
  // Without a visit date, m_visitDate stays null, so callers of VisitDate must know how the header
  // was built. ShowCurrent does not fill this field.
  if (withVisitDate) {
    m_visitDate = Value("visitDate");
    grid->addWidget(new QLabel("Visit Date :"), 1, 2);
    grid->addWidget(m_visitDate, 1, 3);
  }
  grid->addWidget(new QLabel("Reg. No.  :"), 2, 0);
  grid->addWidget(m_regNo, 2, 1);
  grid->setColumnStretch(1, 1);
}

void PatientHeader::ShowCurrent(const CarnelioContext& context) {
  m_physicianName->setText(platform::ToQString(context.m_strActivePhysicianName));
  m_physicianId->setText(platform::ToQString(context.m_strActivePhysicianId));
  m_regNo->setText(platform::ToQString(context.m_strPatRegNo));
  std::string name = context.m_strPatFirstName + " ";
  // The middle name brings its own space, so leaving it out gives "First Last" with a single space
  // between.
  if (!context.m_strPatMiddleName.empty()) name += context.m_strPatMiddleName + " ";
  m_patientName->setText(platform::ToQString(name + context.m_strPatLastName));
}

}  // namespace carnelio
