/*
 * Keeps the current patient and the active physician held in the context in step with database
 * rows that other windows or programs may delete. A refused save or a failed identity check leads
 * to the letting-go functions, which act only when the deleted number is the one the context
 * holds. A physician's stamp is taken as he becomes active and compared with the table later. The
 * wrappers around saves and checks turn most failures into a prompt and a false result.
 */
#include "carnelio/shell/CurrentPatient.h"

#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/PatientHold.h"
#include "suite/records/BrokenCommands.h"
#include "platform/base/EditBase.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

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
  // Told last, so that the listener already finds an empty registration number and no open
  // patient.
  if (context.m_onPatientLetGo) context.m_onPatientLetGo();
}

void LetGoOfDeletedPatient(CarnelioContext& context, long regNo) {
  // With patient 12 current, the deletion of patient 7 changes nothing here. A second call for 12
  // does nothing either, as the number is empty by then.
  if (context.m_strPatRegNo != std::to_string(regNo)) return;
  ForgetCurrentPatient(context);
}

void LetGoOfDeletedPhysician(CarnelioContext& context, long iddr) {
  if (context.m_strActivePhysicianId != std::to_string(iddr)) return;
  context.m_strActivePhysicianId.clear();
  context.m_strActivePhysicianName.clear();
  // The physician's fields are emptied first, so the listener finds no active physician. Without a
  // current patient it is not called.
  if (!context.m_strPatRegNo.empty()) ForgetCurrentPatient(context);
}

void StampActivePhysician(CarnelioContext& context, platform::db::Database& db) {
  // The number is noted and the old stamp dropped before anything can fail, so an unreadable table
  // leaves this physician without a stamp, not with his predecessor's.
  context.m_strStampedPhysicianId = context.m_strActivePhysicianId;
  context.m_activePhysicianStamp.reset();
  const std::optional<long> iddr = platform::ParseInteger<long>(context.m_strActivePhysicianId);
  if (!iddr) return;
  try {
    context.m_activePhysicianStamp = suite::PhysicianStamp(db, *iddr);
  } catch (const std::exception&) {  // checked again at his first write
  }
}

std::optional<std::int64_t> KnownPhysicianStamp(const CarnelioContext& context, long iddr) {
  // Both numbers must agree. If 3 was stamped and 5 has become active without a new stamp, neither
  // 3 nor 5 gets one.
  if (context.m_strStampedPhysicianId != std::to_string(iddr) ||
      context.m_strActivePhysicianId != context.m_strStampedPhysicianId)
    return std::nullopt;
  return context.m_activePhysicianStamp;
}

suite::PhysicianHold PhysicianHoldOf(const CarnelioContext& context, long iddr) {
  return {iddr, KnownPhysicianStamp(context, iddr)};
}

bool KeepActivePhysician(CarnelioContext& context, platform::db::Database& db) {
  const std::optional<long> iddr = platform::ParseInteger<long>(context.m_strActivePhysicianId);
  // A number that does not parse counts as kept: true does not prove that there is an active
  // physician.
  if (!iddr || suite::PhysicianIs(db, *iddr, KnownPhysicianStamp(context, *iddr))) return true;
  platform::Prompt(suite::kActivePhysicianGone, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  LetGoOfDeletedPhysician(context, *iddr);
  return false;
}

bool ActivePhysicianKept(CarnelioContext& context, platform::db::Database& db) {
  try {
    return KeepActivePhysician(context, db);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
  }
  return false;
}

void SetPatientOpen(CarnelioContext& context, bool open) {
  context.m_bPatientOpen = open;
  context.m_bPatientUnsaved = !open;
}

namespace {

// Finishes or undoes what set the patient's files aside; says what was done. Throws PatientSetAside(`refusal`).
void FinishCommandsOf(CarnelioContext& context, platform::db::Database& db, long regNo, const char* refusal) {
  const std::string told = suite::FinishCommandsOfPatient(db, context.m_szDataRoot, regNo, refusal);
  if (!told.empty()) platform::Prompt(told, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

}  // namespace

bool MeetPatient(CarnelioContext& context, platform::db::Database& db, long regNo) {
  try {
    FinishCommandsOf(context, db, regNo, suite::kPatientSetAsideNotOpened);
    return true;
  } catch (const std::exception& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  }
  return false;
}

bool SaveForPatient(CarnelioContext& context, platform::db::Database& db, long regNo,
                    const std::function<void()>& write) {
  try {
    // `write` can run a second time after a broken-off deletion was undone, so it must bear being
    // repeated.
    suite::WriteFinishingBrokenCommands(db, context.m_szDataRoot, regNo, write, [](const std::string& told) {
      platform::Prompt(told, platform::PromptButtons::Ok, platform::PromptIcon::Information);
    });
    return true;
  } catch (const suite::PatientGone&) {
    platform::Prompt(kPatientDeletedNothingSaved, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    LetGoOfDeletedPatient(context, regNo);
  } catch (const platform::ChangedMeanwhile&) {
    // Handled ahead of the general case below, which would report it as a plain failure and return
    // false, and the editor could not ask.
    throw;  // nothing written: the editor's save asks the user
  } catch (const std::exception& e) {  // a busy or damaged database, a file that cannot be written
    platform::PromptFailure(e);
  }
  return false;
}

}  // namespace carnelio
