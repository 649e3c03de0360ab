#pragma once
// The text files of a case package that the portable viewer reads besides the case files:
// "PatDet.txt", the patient list: the physician's name, then per patient CR LF and one line
//   regno ":" title " " first [" " middle] " " last ":" age ":" first visit (dd/mm/yyyy)
// with no line end after the last; and "<regno>.flw", the chosen follow-ups: per follow-up six fields each
// followed by the byte 0x8D, then the byte 0x8E.
#include <string>
#include <string_view>
#include <vector>

#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/archive/PackageList.h"
#include "platform/db/DateTime.h"

namespace suite {

inline constexpr char kFollowUpFieldEnd = char(0x8D);
inline constexpr char kFollowUpRecordEnd = char(0x8E);
inline constexpr std::size_t kFollowUpFields = 6;

// "05/03/2004".
std::string PackageDateText(const platform::db::DateTime& date);
// The age "years.months" as the list writes it: two digits at least before the point, "/" for the point
// (35.06 gives "35/06", 5.03 gives "05/03").
std::string PackageAgeText(float age);
// The patient's line of "PatDet.txt".
std::string PatDetLine(const PatientRecord& patient);
// The list with the patient's line last, in place of an earlier line of his: an empty list first gets the
// physician's name.
std::string AppendPatDet(std::string list, std::string_view physician, std::string_view line);
// The list without the line of the patient `regno` (the physician's name stays).
std::string RemovePatDet(const std::string& list, std::string_view regno);

// "regno name" of a patient line ("12:Mr. First Last:35/06:05/03/2004" gives "12 Mr. First Last").
std::string PatDetPatientName(std::string_view line);

// One follow-up as shown and written: visit date (dd/mm/yyyy), complaints, prescription, potency, repetition,
// evaluation code.
using FollowUpFields = std::vector<std::string>;

// A visit as the follow-up list shows it; a visit without a date has an empty date.
FollowUpFields FollowUpFieldsOf(const FollowUpVisit& visit);
// The rows whose visit date (column 0, day/month/year) lies between `from` and `to`, both included, compared as
// whole days; rows without a date are left out.
std::vector<FollowUpFields> FollowUpsBetween(const std::vector<FollowUpFields>& rows,
                                             const platform::db::DateTime& from, const platform::db::DateTime& to);

// The records of the chosen follow-ups. The two separator bytes inside a field become "?".
std::string FollowUpFileText(const std::vector<FollowUpFields>& followUps);
// Reads the records back; a record cut short at the end of the text is left out.
std::vector<FollowUpFields> ParseFollowUpFile(std::string_view text);

}  // namespace suite
