#pragma once
// Carnelio's working context: what its views and dialogs share and change while the program runs (the data
// root, the active physician, the current patient, the case-record section, the report type and a few
// working flags). The application object owns one; views and dialogs get it through their constructors.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/db/DateTime.h"

namespace carnelio {

struct CarnelioContext {
  std::string m_szDataRoot;       // [PathForData] path as read, without a trailing separator
  std::string m_strDatabasePath;  // the patient database under the data root
  std::string m_strBackupPath;    // [AutoBackup] path: the folder the automatic backup writes to

  std::string m_strActivePhysicianId;  // IDDR of the active physician, as decimal text
  std::string m_strActivePhysicianName;
  // The identity of the active physician's row as he became active (StampActivePhysician, CurrentPatient.h), and
  // the IDDR it was taken for: a number deleted and given again names someone else.
  std::string m_strStampedPhysicianId;
  std::optional<std::int64_t> m_activePhysicianStamp;
  std::string m_szPhysicianAddress;  // the default physician's address, set by the first run

  // The current patient; m_strPatRegNo is empty while there is none.
  std::string m_strPatRegNo;
  std::string m_strPatTitle, m_strPatFirstName, m_strPatMiddleName, m_strPatLastName, m_strPatSex;
  std::string m_strPatAge;  // "yy/mm"
  platform::db::DateTime m_dtPatFirstVisit;
  // Told when the current patient was let go because his row is gone (deleted here, or elsewhere and a save for
  // him refused): the main frame gives his views up for the empty patient form.
  std::function<void()> m_onPatientLetGo;

  // Set together through SetPatientOpen (CurrentPatient.h); both false until the right pane's views exist.
  bool m_bPatientOpen = false;     // a saved patient is the current patient
  bool m_bPatientUnsaved = false;  // the patient form holds a new, unsaved patient
  std::string m_strSection;        // the case-record section the case record view shows
  // Set while the right pane creates its views: they skip loading their data.
  bool m_bCreatingViews = false;
  std::string m_strReportType;
  // The range of registration numbers the patient list prints, as decimal texts.
  std::string m_strListFrom, m_strListTo;

  // How the physician form shows its physician; always set as a pair, one 1 and the other 0.
  int m_bNewPhysicianEntry = 1;
  int m_bShowActivePhysician = 0;
  void SetPhysicianFormMode(bool showActive) {
    m_bShowActivePhysician = showActive ? 1 : 0;
    m_bNewPhysicianEntry = showActive ? 0 : 1;
  }
};

}  // namespace carnelio
