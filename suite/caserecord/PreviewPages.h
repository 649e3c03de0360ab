#pragma once
// The nine record pages of the preview and print dialog, each a pure function of what it shows: the patient
// (1), more information (2), the patient list (3), a diagnosis (4), the first prescription or a follow-up being
// changed (5), the diagnosis history (6), the follow-ups (7), the full case record (8) and the physician (9).
// Every inserted value is escaped, its line breaks shown as line breaks.
#include <string>
#include <vector>

#include "suite/patients/CDiagSet.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/db/DateTime.h"

namespace suite {

// The rows most pages open with: the active physician and the current patient.
struct PreviewHeader {
  std::string physicianName;
  std::string title, firstName, middleName, lastName;
  std::string regNo;
  platform::db::DateTime firstVisit;
};

// The values the more-information dialog shows, saved or not.
struct MoreInfoValues {
  std::string occupation, religion, diet, comments;
  platform::db::DateTime opdDate, ipdDate;
  std::string opdNo, ipdNo;
};

// The values the diagnosis dialog shows.
struct DiagnosisValues {
  platform::db::DateTime visitDate;
  std::string diagnoses[3];
};

// The values the first prescription dialog shows; `firstPrescription` is false when it changes a follow-up.
struct PrescriptionValues {
  bool firstPrescription = true;
  platform::db::DateTime visitDate;
  std::string complaints;
  std::string remedies, potencies, repetitions;  // one line each row, CR LF between lines
  std::string evaluation;
};

std::string WritePatientInfoHtml(const std::string& physicianName, const suite::PatientRecord& patient);
std::string WriteMoreInfoHtml(const PreviewHeader& header, const MoreInfoValues& values);
// The patients in the order given (the caller reads them by registration number).
std::string WritePatientListHtml(const std::string& physicianName, const std::vector<suite::PatientRecord>& rows);
std::string WriteDiagnosisHtml(const PreviewHeader& header, const DiagnosisValues& values);
std::string WriteFirstPrescriptionHtml(const PreviewHeader& header, const PrescriptionValues& values);
// The rows in order of visit date.
std::string WriteDiagnosisHistoryHtml(const PreviewHeader& header, std::vector<DiagnosisRecord> rows);
std::string WriteFollowupHtml(const PreviewHeader& header, const std::vector<suite::FollowUpVisit>& visits);
// The 94 entries of a case record (a shorter record is read as completed). Without `header` the page has
// neither banner nor header rows (the case viewer's page).
std::string WriteFullCaseRecordHtml(const PreviewHeader* header, const std::vector<std::string>& entries);
std::string WritePhysicianInfoHtml(const std::string& physicianName, const std::string& physicianId,
                                   const suite::PhysicianRecord& physician);

// A diagnosis as the history lists it: trailing blanks and colons cut, the colons between names (with or
// without blanks around them) written ", ".
std::string DiagnosisListText(const std::string& diag1);

}  // namespace suite
