/*
 * Brings a patient chosen by another program into this one through a profile key. TakeAppointment
 * only reads and turns the key into a patient, his physician and an outcome; OpenAppointment puts
 * these into the shared context and the profile; ClearAppointment resets the key so that the next
 * start is an ordinary one. OpenAppointment does not look at the outcome, so the caller must
 * settle NeedsPassword before calling it.
 */
#include "carnelio/shell/AppointmentHandOver.h"

#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/dataroot/PatientHandOver.h"

namespace carnelio {

Appointment TakeAppointment(platform::ProfileFile& settings, platform::db::Database& db,
                            const CarnelioContext& context) {
  const std::string value = settings.GetString("Appointments", "RegNo", "", 9);
  Appointment appointment;
  // The whole value must be a number: "12x" is no registration number.
  std::optional<std::string> regNo = suite::HandOverRegno(value);
  // Comparing with the whole value also keeps std::stol below from seeing a partly numeric text.
  if (!regNo || *regNo != value) return appointment;
  std::optional<suite::PatientRecord> row =
      suite::CNewDAOPatientSet(db).SelectFirst(suite::PatientFilter::ByRegNo(std::stol(*regNo)));
  if (!row) {
    appointment.outcome = Appointment::Outcome::UnknownPatient;
    return appointment;
  }
  appointment.patient = *row;
  appointment.physicianId = std::to_string(row->iddr);
  if (std::optional<suite::PhysicianRecord> physician = suite::CPhySetDao(db).SelectById(row->iddr))
    appointment.physicianName = physician->title + " " + physician->fname + " " + physician->lname;
  // Both ids are compared as decimal text. For the active physician the password lookup is
  // skipped, since && stops at the first false.
  const bool otherPhysician = appointment.physicianId != context.m_strActivePhysicianId;
  appointment.outcome = otherPhysician && suite::PhysicianHasPassword(db, row->iddr)
                            ? Appointment::Outcome::NeedsPassword
                            : Appointment::Outcome::Open;
  return appointment;
}

void OpenAppointment(const Appointment& appointment, CarnelioContext& context, platform::ProfileFile& settings) {
  TakeCurrentPatient(context, appointment.patient);
  context.m_strActivePhysicianId = appointment.physicianId;
  if (!appointment.physicianName.empty()) context.m_strActivePhysicianName = appointment.physicianName;
  settings.WriteString("Active Physician", "IDDR", context.m_strActivePhysicianId);
  settings.WriteString("Active Physician", "Name", context.m_strActivePhysicianName);
}

void ClearAppointment(platform::ProfileFile& settings) {
  // The default is the same word as the reset value, so one test covers both an absent key and one
  // already reset.
  if (settings.GetString("Appointments", "RegNo", kNoAppointment) == kNoAppointment) return;
  settings.WriteString("Appointments", "RegNo", kNoAppointment);
}

std::string HandOverNotClearedMessage(const std::string& why) {
  return why + "\n\nThe patient handed over by another program stays handed over: the next start opens him again.";
}

}  // namespace carnelio
