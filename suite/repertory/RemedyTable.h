#pragma once
// The remedy name table: turns remedy numbers into abbreviations and full names and back, and gives each
// remedy's property value. Loaded once at start-up from three files in "datfile" of the data root:
//   "drug.dat"      one 10-byte record per remedy, the abbreviation padded with blanks; the remedy number is the
//                   record's position (from 0); records are in ascending order of abbreviation, ignoring case
//   "drugl.dat"     one u32 per remedy, in the same order: the property value (flag bits)
//   "fulldrug.txt"  one line per remedy, in the same order: abbreviation "*" full name CR LF
// Failures are kept as the table's own texts (LoadMessages) for the caller to show, and the table keeps what it
// could load: a missing "drug.dat" leaves it empty, a missing "fulldrug.txt" leaves it without names.
//
// Keys: after loading, the names are sorted by abbreviation and record i is stored under key i; with
// "drug.dat" in its required order the key of a remedy equals its number. Number 0 is a valid remedy, so
// callers that must tell "remedy 0" from "no record" compare the key with RecordCount().
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/FileLocator.h"

#include "suite/repertory/EngineMessage.h"

namespace suite {

inline constexpr std::size_t kDrugRecordSize = 10;

// The remedy properties are stored twice, in "FullProp.txt" of the materia medica folder and in
// "datfile\drugl.dat", and the two files are saved as one set (platform/base/FileSet.h).
struct RemedyPropertyFiles {
  std::filesystem::path fullProp;
  std::filesystem::path drugL;
  // The set in the order every writer and whole-set reader names it.
  std::array<std::filesystem::path, 2> Set() const { return {fullProp, drugL}; }
};
RemedyPropertyFiles PropertyFilesOf(const std::filesystem::path& dataRoot, const std::filesystem::path& matMedPath);

// Removes trailing CR, LF, blank, "." and ":" (how abbreviations are compared).
std::string TrimAbbreviation(std::string_view text);

struct RemedyData {
  std::string abbreviation;  // at most 10 characters, from "fulldrug.txt"
  int number = 0;            // the remedy number (its line in "fulldrug.txt")
  std::string fullName;
};

class CRemedyTable {
 public:
  // Loads "datfile\drug.dat", "datfile\drugl.dat" and, with `readFullNames`, "datfile\fulldrug.txt" of
  // `dataRoot`. Without the names the table has no records, and FindByAbbreviation gives the "drug.dat"
  // position as the number.
  explicit CRemedyTable(const std::filesystem::path& dataRoot, bool readFullNames = true);
  // Loads the same files where `files` finds them (the case viewer: bare, in its package folder).
  explicit CRemedyTable(const platform::FileLocator& files, bool readFullNames = true);

  // The number of the record under `key`; 0 when there is none.
  int GetRemedyNumber(int key) const;
  // Sets `abbreviation` to the abbreviation under `key` and returns the record's number; returns 0 and leaves
  // `abbreviation` alone when there is no record. (CopyAbbreviation is the same call under the name that the
  // remedy lists of cases use.)
  int GetAbbreviation(int key, std::string& abbreviation) const;
  int CopyAbbreviation(int key, std::string& abbreviation) const { return GetAbbreviation(key, abbreviation); }
  // Rewrites `abbreviation` in place to lower case with a capital first letter ("NAT-MUR" -> "Nat-mur"), then
  // finds the first "drug.dat" record whose text up to its first blank, without trailing CR, LF, blank, "."
  // and ":", equals it exactly. Returns 1 and sets `number`, or 0 when no record matches.
  int FindByAbbreviation(int& number, std::string& abbreviation) const;
  // The property value of remedy `number`; 0 for a number outside "drug.dat".
  std::uint32_t GetDrugLValue(int number) const;

  // The number of records (lines read from "fulldrug.txt"); keys run from 0 to RecordCount() - 1.
  int RecordCount() const { return int(records_.size()); }
  // The abbreviation of "drug.dat" record `number` as it is compared (trailing blanks, CR, LF, "." and ":"
  // removed); empty outside the file.
  std::string DrugAbbreviation(int number) const {
    return number < 0 ? std::string() : TrimAbbreviation(DrugRecordText(std::size_t(number)));
  }
  // The number of remedies in "drug.dat".
  int DrugCount() const { return int(drug_.size() / kDrugRecordSize); }
  // The record under `key`, or nullptr.
  const RemedyData* Find(int key) const;

  // What went wrong while loading, in order; a file's path is the caption.
  const EngineMessages& LoadMessages() const { return messages_; }

 private:
  void Report(const std::string& text, const std::filesystem::path& path);
  bool LoadDrugFiles(const platform::FileLocator& files);
  void LoadFullNames(const platform::FileLocator& files);
  void SortByAbbreviation();
  void IndexDrugRecords();
  std::string DrugRecordText(std::size_t position) const;

  std::string drug_;                  // "drug.dat" whole
  std::vector<std::uint32_t> drugL_;  // "drugl.dat", one value per "drug.dat" record
  std::vector<RemedyData> records_;   // index = key
  // The compared text of each "drug.dat" record -> the first position holding it.
  std::unordered_map<std::string, std::size_t> positionByAbbreviation_;
  EngineMessages messages_;
};

}  // namespace suite
