// The application's data tables, look-ups and help entry. The tables are loaded once at start-up; the
// keynote index, the picture folder and the remedy relations are read on first use and kept.
#include "lumetra/repertory/RepSrCls.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/HelpService.h"

namespace lumetra {
namespace {

void ShowMessages(const EngineMessages& messages, platform::PromptIcon icon) {
  for (const EngineMessage& m : messages) platform::Prompt(m.text, platform::PromptButtons::Ok, icon, m.caption);
}

}  // namespace

int CLumetraApp::CreateRemedyTable() {
  m_pRemedyTable = std::make_unique<CRemedyTable>(m_szDataPath);
  ShowMessages(m_pRemedyTable->LoadMessages(), platform::PromptIcon::None);
  return 1;
}

void CLumetraApp::LoadRepertoryDescriptions() {
  lumetra::LoadRepertoryDescriptions(m_szDataPath, m_mapRepFileDesc, m_arrCrossRefDesc);
}

void CLumetraApp::LoadMatMedBookNames() { lumetra::LoadMatMedBookNames(m_szMatMedPath, m_matMedTables); }

void CLumetraApp::LoadFullProp() { lumetra::LoadFullProp(m_szMatMedPath, m_mapFullProp); }

void CLumetraApp::LoadRemedyFullNames() { lumetra::LoadRemedyFullNames(m_szDataPath, m_mapRemedyFullNames); }

void CLumetraApp::LoadAmericanWords() { lumetra::LoadAmericanWords(m_szDataPath, m_mapAmericanWords); }

void CLumetraApp::InitCellRects() {
  m_arrBookLineCells = BookLineCells();
  m_arrBookRemedyCells = BookRemedyCells();
}

void CLumetraApp::InitCompareCellRects() {
  m_arrCompareNameCells = CompareNameCells();
  m_arrCompareGridCells = CompareGridCells();
}

int CLumetraApp::LoadDefaultChapters() {
  if (!LoadChapterTable(m_szDataPath, m_mapChapterByNo)) return 0;
  std::optional<std::vector<int>> numbers = ReadDefaultChapterNumbers(m_szDataPath);
  if (!numbers) return 0;
  for (int number : *numbers) SelectChapter(m_mapChapterByNo, number, m_mapChapterPaths, m_mapChapterCaptions);
  if (m_nPurposeCode != 0) {
    // The chapters were chosen for the Convert Repertory To Materia Medica dialog, which opens them itself.
    m_nPurposeCode = 0;
    return 1;
  }
  OpenView(kKestromView);
  return 1;
}

int CLumetraApp::CreateSearchEngine() {
  m_pRepSearch = std::make_unique<CRepSrCls>(m_szDataPath, m_nRepRecSize);
  ShowMessages(m_pRepSearch->TakeMessages(), platform::PromptIcon::Warning);
  return 1;
}

int CLumetraApp::GetDrugRelations(const std::string& remedy) {
  if (!m_drugRelations) {
    std::optional<DrugRelations> loaded = DrugRelations::Load(m_szDataPath);
    if (!loaded) return 0;
    m_drugRelations = std::make_unique<DrugRelations>(std::move(*loaded));
  }
  std::optional<std::string> text = m_drugRelations->Find(remedy);
  if (!text) return 0;
  m_strDrugRelation = std::move(*text);
  return 1;
}

bool CLumetraApp::HasKeynotes(std::string& remedy) {
  remedy = NormalRemedyName(remedy);
  if (!m_keynotes) {
    std::optional<KeynoteIndex> loaded = KeynoteIndex::Load(m_szDataPath);
    if (!loaded) {
      platform::Prompt("Error Opening keynote.idx file");
      return false;
    }
    m_keynotes = std::make_unique<KeynoteIndex>(std::move(*loaded));
  }
  std::optional<KeynoteSpan> span = m_keynotes->Find(remedy);
  if (!span) return false;
  m_nKeynoteOffset = span->offset;
  m_nKeynoteLength = span->length;
  return true;
}

bool CLumetraApp::HasRemedyPicture(const std::string& remedy) {
  if (!m_remedyPictures) m_remedyPictures = std::make_unique<RemedyPictures>(m_szDataPath);
  return m_remedyPictures->Has(remedy);
}

void CLumetraApp::WinHelp(unsigned long data, int command) {
  platform::HelpService::Show(platform::ResolveDataPath(m_szDataPath, "LumetraHelp.chm"),
                              command == 1 ? platform::HelpCommand::Contents : platform::HelpCommand::Context, data);
}

}  // namespace lumetra
