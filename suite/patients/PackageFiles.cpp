/*
 * Produces the texts of a case package and takes them apart again. The patient list is edited as
 * text: a line is built from a row, and adding it first drops the lines with the same registration
 * number. Follow-ups travel as rows of strings, made from visits, filtered by their date column,
 * joined with two separator bytes and split at the same bytes by the parser.
 */
#include "suite/patients/PackageFiles.h"

#include <algorithm>
#include <cstdio>

namespace suite {

std::string PackageDateText(const platform::db::DateTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

std::string PackageAgeText(float age) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", double(age));
  std::string result = text;
  const std::size_t point = result.find('.');
  // With 5.03 the point is at index 1, so 2 - 1 = 1 zero goes in front; 35.06 has it at 2 and
  // needs none. Testing `point < 2` first also keeps the subtraction from wrapping.
  if (point != std::string::npos && point < 2) result.insert(0, 2 - point, '0');
  std::replace(result.begin(), result.end(), '.', '/');
  return result;
}

std::string PatDetLine(const PatientRecord& patient) {
  std::string line = std::to_string(patient.regNo) + ":" + patient.title + " " + patient.fname;
  if (!patient.mname.empty()) line += " " + patient.mname;
  return line + " " + patient.lname + ":" + PackageAgeText(patient.age) + ":" + PackageDateText(patient.fstVsDate);
}

std::string RemovePatDet(const std::string& list, std::string_view regno) {
  const PatDetList earlier = ParsePatDet(list);
  std::string text = earlier.physician;
  // A line without ":" is compared whole, because substr with npos takes everything.
  for (const std::string& kept : earlier.lines)
    if (std::string_view(kept).substr(0, kept.find(':')) != regno) text.append("\r\n").append(kept);
  return text;
}

std::string AppendPatDet(std::string list, std::string_view physician, std::string_view line) {
  if (list.empty()) return std::string(physician).append("\r\n").append(line);
  return RemovePatDet(list, line.substr(0, line.find(':'))).append("\r\n").append(line);
}

std::string PatDetPatientName(std::string_view line) {
  const std::size_t regnoEnd = line.find(':');
  if (regnoEnd == std::string_view::npos) return std::string(line);
  const std::size_t nameEnd = line.find(':', regnoEnd + 1);
  // Without a second ":" nameEnd is npos; the length then exceeds the line and substr stops at its
  // end, so the rest counts as the name.
  return std::string(line.substr(0, regnoEnd)) + " " + std::string(line.substr(regnoEnd + 1, nameEnd - regnoEnd - 1));
}

FollowUpFields FollowUpFieldsOf(const FollowUpVisit& visit) {
  // A visit without a date (the zero date-time) shows an empty date.
  const bool dated = !(visit.visitDate == platform::db::DateTime{});
  // The order is that of the file's fields, and FollowUpsBetween relies on the date being column
  // 0.
  return {dated ? PackageDateText(visit.visitDate) : std::string(),
          visit.comp,
          visit.prescn,
          visit.potency,
          visit.repetition,
          visit.evaln};
}

namespace {
// "dd/mm/yyyy" as yyyymmdd, or -1.
long DayNumber(std::string_view text) {
  int day = 0, month = 0, year = 0;
  char tail = 0;
  // The %c matches only when something follows the year, which makes the count 4; an empty or
  // partial date gives less than 3. Both are refused.
  if (std::sscanf(std::string(text).c_str(), "%d/%d/%d%c", &day, &month, &year, &tail) != 3) return -1;
  // 5 March 2004 becomes 20040305, so comparing the numbers compares the days in calendar order.
  return long(year) * 10000 + month * 100 + day;
}
long DayNumber(const platform::db::DateTime& d) { return long(d.year) * 10000 + d.month * 100 + d.day; }
}  // namespace

std::vector<FollowUpFields> FollowUpsBetween(const std::vector<FollowUpFields>& rows,
                                             const platform::db::DateTime& from, const platform::db::DateTime& to) {
  std::vector<FollowUpFields> chosen;
  for (const FollowUpFields& row : rows) {
    const long day = row.empty() ? -1 : DayNumber(row[0]);
    if (day >= 0 && day >= DayNumber(from) && day <= DayNumber(to)) chosen.push_back(row);
  }
  return chosen;
}

std::string FollowUpFileText(const std::vector<FollowUpFields>& followUps) {
  std::string text;
  for (const FollowUpFields& fields : followUps) {
    // Writes exactly six fields: a shorter row is filled up with empty ones, and columns beyond
    // the sixth are dropped.
    for (std::size_t i = 0; i < kFollowUpFields; ++i) {
      std::string field = i < fields.size() ? fields[i] : std::string();
      // The format has no escape, so a separator byte left in a field would make the parser split
      // there.
      std::replace(field.begin(), field.end(), kFollowUpFieldEnd, '?');
      std::replace(field.begin(), field.end(), kFollowUpRecordEnd, '?');
      text += field;
      text += kFollowUpFieldEnd;
    }
    text += kFollowUpRecordEnd;
  }
  return text;
}

std::vector<FollowUpFields> ParseFollowUpFile(std::string_view text) {
  std::vector<FollowUpFields> records;
  for (std::size_t end; (end = text.find(kFollowUpRecordEnd)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    FollowUpFields fields;
    std::string_view record = text.substr(0, end);
    // Text after a record's last field end is dropped; FollowUpFileText ends each field, so its
    // own output loses nothing here.
    for (std::size_t cut; (cut = record.find(kFollowUpFieldEnd)) != std::string_view::npos;
         record.remove_prefix(cut + 1))
      fields.emplace_back(record.substr(0, cut));
    records.push_back(std::move(fields));
  }
  return records;
}

}  // namespace suite
