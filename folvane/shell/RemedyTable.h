#pragma once
// Folvane's remedy table: the abbreviations of "datfile\drug.dat" (looked up through the main program's remedy
// name table) and, per remedy, its property record from "matmed\FullProp.txt" (one line per remedy, in the order
// of drug.dat). Built once at start-up; what could not be read is kept as the table's messages for the caller to
// show, and the table keeps what it could load.
#include <filesystem>
#include <map>
#include <string>

#include "suite/materiamedica/KeynotePages.h"
#include "suite/repertory/EngineMessage.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/FileSet.h"

namespace folvane {

// The fields of a FullProp.txt line; a field holding "$" has no value and is not shown.
enum RemedyField : std::size_t {
  kAbbreviation,  // at most 10 characters
  kFullName,
  kKingdom,  // "Plant", "Animal", "Mineral", ...
  kBasicProperties,
  kClassType,
  kSpecificType,
  kElements,
  kCommonGroup,
};

struct RemedyPropertyRecord {
  int number = 0;  // the line of FullProp.txt: the remedy number
  suite::DrugPropertyFields fields;
  const std::string& operator[](RemedyField f) const { return fields[f]; }
};

inline constexpr const char* kRemedyOrderMismatch = "The remedies of FullProp.txt are not those of drug.dat";

class CRemedyTable {
 public:
  explicit CRemedyTable(const std::filesystem::path& dataRoot);

  // Rewrites `abbreviation` to lower case with a capital first letter and finds the drug.dat record that equals
  // it as a whole; 1 with `number` set, or 0 when none does (`number` is left alone).
  int FindByAbbreviation(int& number, std::string& abbreviation) const;
  // The property record of remedy `number`, or nullptr.
  const RemedyPropertyRecord* Find(int number) const;
  int RecordCount() const { return int(records_.size()); }
  const std::map<int, RemedyPropertyRecord>& Records() const { return records_; }
  // The abbreviation table the main program's views read.
  const suite::CRemedyTable& Drugs() const { return drugs_; }

  // What went wrong while loading, in order; a file's path is the caption.
  const suite::EngineMessages& LoadMessages() const { return messages_; }

 private:
  // Reads the tables while `reading` holds the remedy property files, so that drug.dat, drugl.dat and
  // FullProp.txt come from one save.
  CRemedyTable(const std::filesystem::path& dataRoot, const platform::FileSetReading& reading);
  void LoadFullProperties(const std::filesystem::path& dataRoot);
  void CheckOrder(const std::filesystem::path& path);

  suite::CRemedyTable drugs_;
  std::map<int, RemedyPropertyRecord> records_;  // by remedy number
  suite::EngineMessages messages_;
};

}  // namespace folvane
