// The patient database: one physician, whose password is "sample42", and a handful of his patients; and the
// physician settings that the programs read at start-up.
#include <sys/stat.h>

#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/OwnFolders.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Transaction.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using platform::db::DateTime;

// This one id ties together the physician's record, his password, his patients and the "Physician
// Info" settings.
constexpr long kPhysicianId = kSamplePhysicianId;

// Called twice by WritePatientDatabase, once for the database record and once for the settings, so
// both draw on the same values. Fields not assigned keep the defaults of the record type.
suite::PhysicianRecord SamplePhysician() {
  suite::PhysicianRecord p;
  p.iddr = kPhysicianId;
  p.title = "Dr.";
  p.fname = "Anselm";
  p.mname = "K.";
  p.lname = "Darrow";
  p.birthDate = DateTime::Date(1968, 4, 17);
  p.qualifct = "BHMS, MD (Hom.)";
  p.add1 = "12 Linden Walk";
  p.city = "Harwick";
  p.zipcode = "HW4 2LP";
  p.country = "Westmark";
  p.add2 = "Darrow Clinic, 3 Mill Lane";
  p.city2 = "Harwick";
  p.telOff = "0455 210 330";
  p.email = "clinic@darrow.example";
  return p;
}

// Every patient gets the sample physician's id, which makes them all his. The age is stored as
// passed and not worked out from the birth date, so a changed birth date needs a changed age as
// well.
suite::PatientRecord SamplePatient(long regNo, const char* title, const char* first, const char* middle,
                                     const char* last, const char* sex, DateTime birth, float age, DateTime firstVisit,
                                     const char* city) {
  suite::PatientRecord r;
  r.regNo = regNo;
  r.iddr = kPhysicianId;
  r.title = title;
  r.fname = first;
  r.mname = middle;
  r.lname = last;
  r.sex = sex;
  r.birthDate = birth;
  r.age = age;
  r.fstVsDate = firstVisit;
  r.marStatus = "Single";
  r.city = city;
  r.country = "Westmark";
  r.lang = "English";
  return r;
}

void WritePatientDatabase(SampleContext& ctx) {
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::CreateIfMissing);
  // The transaction spans the physician, his password and all the patients, up to the Commit
  // below.
  platform::db::Transaction tx(db);
  // The record goes in first because the password is then set by the physician's id, and the
  // patients refer to that id too.
  suite::CPhySetDao(db).AddNew(SamplePhysician());
  suite::SetPhysicianPassword(db, kPhysicianId, kSamplePassword);
  suite::CNewDAOPatientSet patients(db);
  // WritePackage picks patients by the numbers 1 and 2, so these two must keep theirs.
  patients.AddNew(SamplePatient(1, "Mrs.", "Lena", "", "Fairholm", "F", DateTime::Date(1981, 9, 3), 43.03f,
                                DateTime::Date(2023, 2, 14), "Harwick"));
  patients.AddNew(SamplePatient(2, "Mr.", "Tobin", "J", "Castell", "M", DateTime::Date(1957, 1, 22), 67.11f,
                                DateTime::Date(2023, 6, 1), "Oxley"));
  patients.AddNew(SamplePatient(3, "Master", "Ravi", "", "Menon", "M", DateTime::Date(2016, 11, 5), 8.01f,
                                DateTime::Date(2024, 1, 9), "Harwick"));
  patients.AddNew(SamplePatient(4, "Miss", "Oona", "B", "Kettering", "F", DateTime::Date(1999, 5, 30), 25.06f,
                                DateTime::Date(2024, 3, 18), "Saltby"));
  patients.AddNew(SamplePatient(5, "Dr.", "Pia", "", "Lindqvist", "F", DateTime::Date(1974, 7, 12), 50.04f,
                                DateTime::Date(2024, 5, 2), "Oxley"));
  patients.AddNew(SamplePatient(6, "Mr.", "Corin", "", "Ashdale", "M", DateTime::Date(1968, 4, 21), 56.08f,
                                DateTime::Date(2024, 9, 10), "Saltby"));
  // The settings follow the commit: if an insert throws, none of them is written, and they never
  // name a physician who was not stored.
  tx.Commit();

  suite::PhysicianRecord p = SamplePhysician();
  ctx.settings.WriteString("Physician Info", "IDDR", std::to_string(kPhysicianId));
  // Gives "Dr. Anselm K. Darrow", the spelling WritePackage puts in its patient list. The "Dr. "
  // is a literal, so a change of p.title does not reach it.
  ctx.settings.WriteString("Physician Info", "Name", "Dr. " + p.fname + " " + p.mname + " " + p.lname);
  // Only the first address is used, giving "12 Linden Walk, Harwick"; add2 and city2 stay in the
  // database.
  ctx.settings.WriteString("Physician Info", "ADDR", p.add1 + ", " + p.city);
  ctx.settings.WriteString("Physician Info", "PROMPTPWD", "1");
  // The folder the patient records program offers for its automatic backup.
  platform::MakeOwnerOnlyFolder(ctx.root / "Backup");
  // The slash is appended by hand because the path ends in "Backup" without a separator.
  ctx.settings.WriteString("AutoBackup", "path", (ctx.root / "Backup").string() + "/");
  // The same key as under "Physician Info", but in a section of its own: here the id is 0, not
  // that of the sample physician.
  ctx.settings.WriteString("Active Physician", "IDDR", "0");
  ctx.settings.WriteString("Active Physician", "Name", "LUMETRA");
  // No patient handed over to the patient records program.
  ctx.settings.WriteString("Appointments", "RegNo", "New");
}

SampleRegistration reg(500, "patient database", WritePatientDatabase);

}  // namespace
}  // namespace sampledata
