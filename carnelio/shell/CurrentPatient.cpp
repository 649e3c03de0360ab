#include "carnelio/shell/CurrentPatient.h"

#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/EditBase.h"
#include "platform/base/Prompt.h"

namespace carnelio {

void TakeCurrentPatient(CarnelioContext& context, const suite::PatientRecord& row) {
  context.m_strPatRegNo = std::to_string(row.regNo);
  context.m_strPatTitle = row.title;
  context.m_strPatFirstName = row.fname;
  context.m_strPatMiddleName = row.mname;
  context.m_strPatLastName = row.lname;
  context.m_strPatSex = row.sex;
  context.m_strPatAge = suite::AgeDisplay(row.age);
  context.m_dtPatFirstVisit = row.fstVsDate;
  SetPatientOpen(context, true);
}

void ForgetCurrentPatient(CarnelioContext& context) {
  for (std::string* text : {&context.m_strPatRegNo, &context.m_strPatTitle, &context.m_strPatFirstName,
                            &context.m_strPatMiddleName, &context.m_strPatLastName, &context.m_strPatSex,
                            &context.m_strPatAge})
    text->clear();
  SetPatientOpen(context, false);
  if (context.m_onPatientLetGo) context.m_onPatientLetGo();
}

void LetGoOfDeletedPatient(CarnelioContext& context, long regNo) {
  if (context.m_strPatRegNo != std::to_string(regNo)) return;
  ForgetCurrentPatient(context);
}

void LetGoOfDeletedPhysician(CarnelioContext& context, long iddr) {
  if (context.m_strActivePhysicianId != std::to_string(iddr)) return;
  context.m_strActivePhysicianId.clear();
  context.m_strActivePhysicianName.clear();
  if (!context.m_strPatRegNo.empty()) ForgetCurrentPatient(context);
}

void SetPatientOpen(CarnelioContext& context, bool open) {
  context.m_bPatientOpen = open;
  context.m_bPatientUnsaved = !open;
}

bool SaveForPatient(CarnelioContext& context, platform::db::Database& db, long regNo,
                    const std::function<void()>& write) {
  try {
    suite::WriteForPatient(db, regNo, write);
    return true;
  } catch (const suite::PatientGone&) {
    platform::Prompt(kPatientDeletedNothingSaved, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    LetGoOfDeletedPatient(context, regNo);
  } catch (const platform::ChangedMeanwhile&) {
    throw;  // nothing written: the editor's save asks the user
  } catch (const std::exception& e) {  // a busy or damaged database, a file that cannot be written
    platform::PromptFailure(e);
  }
  return false;
}

}  // namespace carnelio
