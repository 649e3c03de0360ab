#pragma once
// The tables Folvane loads at start-up and many of its windows read: the book catalogue of every kind, the
// British and American word pairs, the remedy table with its property records, the remedy relations and the
// keynote index. Each loader returns the messages it has for the user (empty when its files were read) and leaves
// its table empty on failure; the interface shows them and the start goes on.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folvane/shell/RemedyTable.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/dataroot/AppLookups.h"
#include "suite/dataroot/AppTables.h"

namespace folvane {

inline constexpr const char* kCrossRefWordsError = "Error Opening CrosrefAmxEng.txt file !";
inline constexpr const char* kKeynoteIndexError = "Error Opening keynote.idx file";

// Which field of a catalogue entry a look-up compares.
enum class CatalogueField { fileName, title };

// The first entry of `catalogue` whose kind equals `kind` and whose file name or title equals `text`, both
// compared without regard to case; an empty `kind` matches every kind. nullptr when none does.
const suite::MatMedBookInfo* FindCatalogueEntry(const std::vector<suite::MatMedBookInfo>& catalogue,
                                                  std::string_view kind, std::string_view text, CatalogueField by);

class FolvaneTables {
 public:
  // The remedy table (drug.dat, drugl.dat, FullProp.txt) and "datfile\drgrel.sym" with its texts.
  suite::TableMessages LoadDrugRelationIndex(const std::filesystem::path& dataRoot);
  // "matmed\fullnameNew.txt" into m_bookFullNames.
  suite::TableMessages LoadBookFullNames(const std::filesystem::path& dataRoot);
  // "Crosref\AmxEng.txt" into m_crossRefWords.
  suite::TableMessages LoadCrossRefWords(const std::filesystem::path& dataRoot);
  // "datfile\keynote.idx"; a missing file is reported by the first look-up.
  void LoadKeynotes(const std::filesystem::path& dataRoot);

  // Sets m_nKeynoteStart and m_nKeynoteEnd from the remedy's line of keynote.idx; `remedy` becomes its normal
  // form ("ACON" -> "Acon"). False, silently, when the remedy has no line; a missing index is reported in
  // `messages` (and read again next time).
  bool LoadKeynoteIndex(std::string& remedy, suite::TableMessages& messages);
  // Sets m_strDrugRelationText to the remedy's relation text; false, silently, when the remedy is not listed or
  // the relation files were not read.
  bool LoadDrugRelations(const std::string& remedy);

  std::vector<suite::MatMedBookInfo> m_bookFullNames;  // by line, every kind
  std::vector<suite::AmericanWordPair> m_crossRefWords;
  std::unique_ptr<CRemedyTable> m_pRemedyData;
  long m_nKeynoteStart = 0;  // the keynote text's position in keynote.dat
  long m_nKeynoteEnd = 0;    // and its length
  std::string m_strDrugRelationText;

 private:
  std::filesystem::path m_dataRoot;
  std::optional<suite::DrugRelations> m_drugRelations;
  std::optional<suite::KeynoteIndex> m_keynotes;
};

}  // namespace folvane
