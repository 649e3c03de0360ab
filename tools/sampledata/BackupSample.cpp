// The backup folder of the patient records program with the first two patients backed up, and the patient data
// of the older version 7: "Version7/" with its four dBase tables, and "Version7Partial/" without pbnew.dbf.
#include "suite/records/PatientBackup.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFolders.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/DbaseWriter.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// Goes into the backup request as a number, while the version-7 rows below spell the same
// physician as the text "1" in IDDR; change them together.
constexpr long kPhysician = 1;

void WriteBackupFolder(SampleContext& ctx) {
  // ExistingOnly asks for a patient database that is already there, so patients 1 and 2 must have
  // been written before this step runs.
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  suite::TakeBackup(db, ctx.root, ctx.root / "Backup",
                       {suite::BackupScope::SelectedPatients, kPhysician, {1, 2}});
}

// Builds the whole table in memory, then writes it in one go. Values match columns by position, so
// each record needs them in column order; the leading bool is the deleted mark.
void WriteTable(const std::filesystem::path& file, const std::vector<DbaseColumn>& columns,
                const std::vector<DbaseRecord>& records) {
  // The leading zero makes the mode octal: read and write for the owner alone.
  platform::AtomicWriteFile(file, DbaseTableBytes(columns, records), 0600);
}

// Patients 101 to 103 of the sample physician (102 marked deleted), 104 of another physician, and 2,
// whose number the sample database has given to Tobin Castell.
void WriteVersion7(const std::filesystem::path& folder, bool withPatients) {
  // Comes first because WriteTable creates no folder itself.
  platform::MakeOwnerOnlyFolder(folder);
  // The flag governs this table alone; without it, the case and visit rows of 101 and 103 have no
  // patient row to match.
  if (withPatients)
    WriteTable(folder / "pbnew.dbf",
               {{"REG_NO", 'C', 10},
                {"IDDR", 'C', 5},
                {"TITLE", 'C', 6},
                {"FNAME", 'C', 20},
                {"MNAME", 'C', 20},
                {"LNAME", 'C', 20},
                {"SEX", 'C', 1},
                {"BIRTH_DATE", 'D', 8},
                {"CITY", 'C', 20}},
               {{false, {"101", "1", "Mrs.", "Hedda", "", "Brannock", "F", "19620314", "Harwick"}},
                {true, {"102", "1", "Mr.", "Olwen", "", "Strayer", "M", "19700101", "Oxley"}},
                {false, {"103", "1", "Master", "Tam", "R", "Velloway", "M", "20050922", "Saltby"}},
                {false, {"104", "2", "Miss", "Irma", "", "Quillon", "F", "19880611", "Oxley"}},
                {false, {"2", "1", "Mr.", "Anton", "", "Greave", "M", "19550505", "Harwick"}}});
  // REG_NO and IDDR are numeric here but character columns in pbnew.dbf, so matching 101 across
  // the tables means comparing a number with text.
  WriteTable(folder / "caseanl.dbf",
             {{"REG_NO", 'N', 6}, {"IDDR", 'N', 4}, {"VSTDATE", 'D', 8}, {"DIAG1", 'C', 40}, {"REMEDY", 'C', 20}},
             {{false, {"101", "1", "20010412", "Chronic sinusitis", "Puls."}},
              {false, {"103", "1", "20020118", "Recurrent tonsillitis", "Calc-c."}}});
  // Visits carry no IDDR and link to a patient by REG_NO alone. Patient 101 has two, the first
  // dated like the case row; the second leaves POTENCY empty.
  WriteTable(folder / "follow.dbf",
             {{"REG_NO", 'N', 6},
              {"VISITDATE", 'D', 8},
              {"COMP", 'C', 60},
              {"PRESCN", 'C', 20},
              {"POTENCY", 'C', 6},
              {"REPETITION", 'C', 20}},
             {{false, {"101", "20010412", "Thick yellow discharge : worse in a warm room", "Puls.", "30", "TDS"}},
              {false, {"101", "20010510", "Much better", "Placebo", "", "OD"}},
              {false, {"103", "20020118", "Sore throat every winter", "Calc-c.", "200", "Single dose"}}});
  // Lists physician 1 only, so the IDDR "2" of patient 104 finds no row here.
  WriteTable(folder / "physidat.dbf",
             {{"IDDR", 'N', 4}, {"TITLE", 'C', 6}, {"FNAME", 'C', 20}, {"LNAME", 'C', 20}, {"CITY", 'C', 20}},
             {{false, {"1", "Dr.", "Anselm", "Darrow", "Harwick"}}});
}

void WriteOlderData(SampleContext& ctx) {
  WriteBackupFolder(ctx);
  WriteVersion7(ctx.root / "Version7", true);
  WriteVersion7(ctx.root / "Version7Partial", false);
}

SampleRegistration reg(960, "backup folder and version-7 patient data", WriteOlderData);

}  // namespace
}  // namespace sampledata
