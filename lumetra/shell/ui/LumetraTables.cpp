// The tables are loaded once at start-up; the keynote index, the picture folder and the remedy relations are
// read on first use and kept.
#include "lumetra/shell/ui/LumetraTables.h"

#include <iterator>
#include <utility>

#include "suite/repertory/RepSrCls.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"

namespace lumetra {
using namespace suite;
namespace {

void ShowMessages(const EngineMessages& messages, platform::PromptIcon icon) {
  for (const EngineMessage& m : messages) platform::Prompt(m.text, platform::PromptButtons::Ok, icon, m.caption);
}

void Show(const TableMessages& messages) {
  for (const platform::PromptRequest& m : messages) platform::Prompt(m);
}

}  // namespace

LumetraTables::LumetraTables(const std::filesystem::path& dataPath, const std::filesystem::path& matMedPath)
    : m_szDataPath(dataPath), m_szMatMedPath(matMedPath) {}

// Defined here because the header only declares CRepSrCls, and destroying m_pRepSearch needs the
// complete type.
LumetraTables::~LumetraTables() = default;

int LumetraTables::CreateRemedyTable() {
  RemedyTables read = ReadRemedyTables(m_szDataPath, m_szMatMedPath);
  m_pRemedyTable = std::make_unique<CRemedyTable>(std::move(read.table));
  // The folder is kept beside the entries so that LoadFullProp can tell whether they still belong
  // to the current one.
  m_fullPropRead = FullPropRead{m_szMatMedPath, std::move(read.fullProp), std::move(read.fullPropMessages)};
  ShowMessages(m_pRemedyTable->LoadMessages(), platform::PromptIcon::None);
  return 1;
}

void LumetraTables::ReloadRemedyTables() {
  RemedyTables read = ReadRemedyTables(m_szDataPath, m_szMatMedPath);
  // Properties still waiting from CreateRemedyTable are older than this read; left here, a later
  // LoadFullProp would append them to the new ones.
  m_fullPropRead.reset();
  // Without a table there is nothing to refresh, and none is made; the properties below are still
  // taken in.
  if (m_pRemedyTable) {
    *m_pRemedyTable = std::move(read.table);
    ShowMessages(m_pRemedyTable->LoadMessages(), platform::PromptIcon::None);
  }
  Show(read.fullPropMessages);
  // One message is enough to keep the old properties. Here the list is replaced, where
  // LoadFullProp adds to it.
  if (read.fullPropMessages.empty()) m_mapFullProp = std::move(read.fullProp);
}

void LumetraTables::LoadRepertoryDescriptions() {
  lumetra::LoadRepertoryDescriptions(m_szDataPath, m_mapRepFileDesc, m_arrCrossRefDesc);
}

void LumetraTables::LoadMatMedBookNames() { Show(lumetra::LoadMatMedBookNames(m_szMatMedPath, m_matMedTables)); }

void LumetraTables::LoadFullProp() {
  // The exchange empties the member, so the waiting read is used once and a second call goes to
  // the file.
  std::optional<FullPropRead> read = std::exchange(m_fullPropRead, std::nullopt);
  if (!read || read->matMedPath != m_szMatMedPath) {
    read.emplace();
    read->messages = lumetra::LoadFullProp(m_szMatMedPath, read->entries);
  }
  // Entries already held stay in front of the new ones, so FreeFullProp has to come first where a
  // second load is meant to replace them.
  m_mapFullProp.insert(m_mapFullProp.end(), std::make_move_iterator(read->entries.begin()),
                       std::make_move_iterator(read->entries.end()));
  Show(read->messages);
}

void LumetraTables::LoadRemedyFullNames() { Show(lumetra::LoadRemedyFullNames(m_szDataPath, m_mapRemedyFullNames)); }

void LumetraTables::LoadAmericanWords() { Show(lumetra::LoadAmericanWords(m_szDataPath, m_mapAmericanWords)); }

void LumetraTables::InitCellRects() {
  m_arrBookLineCells = BookLineCells();
  m_arrBookRemedyCells = BookRemedyCells();
}

void LumetraTables::InitCompareCellRects() {
  m_arrCompareNameCells = CompareNameCells();
  m_arrCompareGridCells = CompareGridCells();
}

int LumetraTables::CreateSearchEngine(int repRecSize) {
  // An engine already held is destroyed by this assignment, after the new one is built; pointers
  // to the earlier one are no longer valid.
  m_pRepSearch = std::make_unique<CRepSrCls>(m_szDataPath, repRecSize);
  ShowMessages(m_pRepSearch->TakeMessages(), platform::PromptIcon::Warning);
  return 1;
}

void LumetraTables::FreeSearchEngine() { m_pRepSearch.reset(); }

// A failed load leaves m_drugRelations null, so the next call tries the load again and may prompt
// again. When the remedy has no relations, m_strDrugRelation keeps the text of an earlier find, so
// it is to be read only after true.
bool LumetraTables::GetDrugRelations(const std::string& remedy) {
  if (!m_drugRelations) {
    try {
      m_drugRelations = std::make_unique<DrugRelations>(DrugRelations::Load(m_szDataPath));
    } catch (const ReportedError& e) {
      platform::Prompt(e.Box());
      return false;
    }
  }
  std::optional<std::string> text = m_drugRelations->Find(remedy);
  if (!text) return false;
  m_strDrugRelation = std::move(*text);
  return true;
}

bool LumetraTables::HasKeynotes(std::string& remedy) {
  // Done before the index is touched, so the caller's name is changed even when the result is
  // false.
  remedy = NormalRemedyName(remedy);
  if (!m_keynotes) {
    std::optional<KeynoteIndex> loaded = KeynoteIndex::Load(m_szDataPath);
    if (!loaded) {
      platform::Prompt("Error Opening keynote.idx file");
      return false;
    }
    m_keynotes = std::make_unique<KeynoteIndex>(std::move(*loaded));
  }
  // A remedy that is not listed returns before the offset and length are set; both then still
  // describe the last one found.
  std::optional<KeynoteSpan> span = m_keynotes->Find(remedy);
  if (!span) return false;
  m_nKeynoteOffset = span->offset;
  m_nKeynoteLength = span->length;
  return true;
}

bool LumetraTables::HasRemedyPicture(const std::string& remedy) {
  // Built with the data folder of the first call and kept, so later calls ask the same object.
  if (!m_remedyPictures) m_remedyPictures = std::make_unique<RemedyPictures>(m_szDataPath);
  return m_remedyPictures->Has(remedy);
}

}  // namespace lumetra
