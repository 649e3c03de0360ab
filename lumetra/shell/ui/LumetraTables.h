#pragma once
// The tables and engines the main program loads once and its views read: the remedy name table, the repertory
// search engine, chapter descriptions, materia medica books, remedy properties and names, American word
// forms, the layout cells of the book and comparison views, and the look-ups read on first use (keynotes,
// remedy pictures, remedy relations).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/RemedyTable.h"
#include "suite/dataroot/AppLookups.h"
#include "suite/dataroot/AppTables.h"

namespace suite {
class CRepSrCls;
}  // namespace suite

namespace lumetra {
using namespace suite;


class LumetraTables {
 public:
  // The folders are the application's; they outlive the tables and are read at each load.
  LumetraTables(const std::filesystem::path& dataPath, const std::filesystem::path& matMedPath);
  ~LumetraTables();
  LumetraTables(const LumetraTables&) = delete;
  LumetraTables& operator=(const LumetraTables&) = delete;

  // Reads the remedy name table and "FullProp.txt" from one save of the remedy properties (ReadRemedyTables),
  // takes in the table and shows its messages. The properties read with it wait for LoadFullProp, which shows
  // theirs: start-up tells of the files in its usual order, once all of them are read.
  int CreateRemedyTable();
  void LoadRepertoryDescriptions();
  void LoadMatMedBookNames();
  // Appends the properties read by CreateRemedyTable to m_mapFullProp, or, without them (or when the materia
  // medica folder changed since), "FullProp.txt" read now.
  void LoadFullProp();
  // After the remedy properties were saved: both read again from one save, the remedy table in place (open
  // windows keep their pointer to it); the properties are replaced only when their file was read.
  void ReloadRemedyTables();
  void LoadRemedyFullNames();
  void LoadAmericanWords();
  void FreeAmericanWords() { m_mapAmericanWords.clear(); }
  void FreeFullProp() { m_mapFullProp.clear(); }
  void FreeRemedyFullNames() { m_mapRemedyFullNames.clear(); }
  void InitCellRects();
  void InitCompareCellRects();
  // A fresh repertory search engine on the data root with the index record size; 1 when it was made.
  int CreateSearchEngine(int repRecSize);
  void FreeSearchEngine();
  // Finds the relations of a remedy into m_strDrugRelation; true when found.
  bool GetDrugRelations(const std::string& remedy);

  static bool IsStopWord(std::string_view word) { return lumetra::IsStopWord(word); }
  // Whether "datfile\keynote.idx" lists the remedy; sets m_nKeynoteOffset and m_nKeynoteLength. `remedy` is
  // changed to its normal form ("Acon").
  bool HasKeynotes(std::string& remedy);
  bool HasRemedyPicture(const std::string& remedy);

  std::unique_ptr<CRemedyTable> m_pRemedyTable;
  std::unique_ptr<CRepSrCls> m_pRepSearch;
  RepFileDescMap m_mapRepFileDesc;
  std::vector<RepFileDesc> m_arrCrossRefDesc;
  ChapterTable m_mapChapterByNo;
  MatMedTables m_matMedTables;
  std::vector<FullPropEntry> m_mapFullProp;
  std::vector<RemedyFullName> m_mapRemedyFullNames;
  std::vector<AmericanWordPair> m_mapAmericanWords;
  std::string m_strDrugRelation;                  // the text found by the last GetDrugRelations
  std::vector<LayoutCell> m_arrBookLineCells;     // 24 rubric-line cells of the book view
  std::vector<LayoutCell> m_arrBookRemedyCells;   // 18 remedy cells of the book view
  std::vector<LayoutCell> m_arrCompareNameCells;  // 17 name cells of the comparison views
  std::vector<LayoutCell> m_arrCompareGridCells;  // 51 grid cells of the comparison views
  // Where the keynotes of the remedy last found by HasKeynotes lie in "datfile\keynote.dat".
  std::uint32_t m_nKeynoteOffset = 0;
  std::uint32_t m_nKeynoteLength = 0;

 private:
  const std::filesystem::path& m_szDataPath;
  const std::filesystem::path& m_szMatMedPath;
  std::unique_ptr<KeynoteIndex> m_keynotes;
  std::unique_ptr<RemedyPictures> m_remedyPictures;
  std::unique_ptr<DrugRelations> m_drugRelations;
  struct FullPropRead {
    std::filesystem::path matMedPath;
    std::vector<FullPropEntry> entries;
    TableMessages messages;
  };
  std::optional<FullPropRead> m_fullPropRead;  // read by CreateRemedyTable, until LoadFullProp takes it in
};

}  // namespace lumetra
