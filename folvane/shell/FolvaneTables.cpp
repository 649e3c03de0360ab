#include "folvane/shell/FolvaneTables.h"

#include "lumetra/materiamedica/BookFiles.h"
#include "lumetra/shell/ReportedError.h"
#include "platform/base/Text.h"

namespace folvane {
namespace {

platform::PromptRequest Message(std::string text) {
  platform::PromptRequest m;
  m.text = std::move(text);
  return m;
}

}  // namespace

const lumetra::MatMedBookInfo* FindCatalogueEntry(const std::vector<lumetra::MatMedBookInfo>& catalogue,
                                                  std::string_view kind, std::string_view text, CatalogueField by) {
  for (const lumetra::MatMedBookInfo& entry : catalogue) {
    const std::string& field = by == CatalogueField::fileName ? entry.code : entry.title;
    if ((kind.empty() || platform::EqualsNoCase(entry.kind, kind)) && platform::EqualsNoCase(field, text))
      return &entry;
  }
  return nullptr;
}

lumetra::TableMessages FolvaneTables::LoadDrugRelationIndex(const std::filesystem::path& dataRoot) {
  lumetra::TableMessages messages;
  m_pRemedyData = std::make_unique<CRemedyTable>(dataRoot);
  for (const lumetra::EngineMessage& m : m_pRemedyData->LoadMessages()) messages.push_back({m.text, m.caption});
  try {
    m_drugRelations = lumetra::DrugRelations::Load(dataRoot);
  } catch (const lumetra::ReportedError& e) {
    messages.push_back(e.Box());
  }
  return messages;
}

lumetra::TableMessages FolvaneTables::LoadBookFullNames(const std::filesystem::path& dataRoot) {
  m_bookFullNames.clear();
  lumetra::TableMessages messages;
  try {
    m_bookFullNames = lumetra::ReadBookCatalogue(dataRoot);
  } catch (const lumetra::BookFileError&) {
    messages.push_back(Message(lumetra::kCatalogueOpenError));
  }
  return messages;
}

lumetra::TableMessages FolvaneTables::LoadCrossRefWords(const std::filesystem::path& dataRoot) {
  m_crossRefWords.clear();
  if (lumetra::LoadAmericanWords(dataRoot, m_crossRefWords).empty()) return {};
  return {Message(kCrossRefWordsError)};
}

void FolvaneTables::LoadKeynotes(const std::filesystem::path& dataRoot) {
  m_dataRoot = dataRoot;
  m_keynotes = lumetra::KeynoteIndex::Load(dataRoot);
}

bool FolvaneTables::LoadKeynoteIndex(std::string& remedy, lumetra::TableMessages& messages) {
  remedy = lumetra::NormalRemedyName(remedy);
  if (!m_keynotes) m_keynotes = lumetra::KeynoteIndex::Load(m_dataRoot);
  if (!m_keynotes) {
    messages.push_back(Message(kKeynoteIndexError));
    return false;
  }
  std::optional<lumetra::KeynoteSpan> span = m_keynotes->Find(remedy);
  if (!span) return false;
  m_nKeynoteStart = long(span->offset);
  m_nKeynoteEnd = long(span->length);
  return true;
}

bool FolvaneTables::LoadDrugRelations(const std::string& remedy) {
  if (!m_drugRelations) return false;
  std::optional<std::string> text = m_drugRelations->Find(remedy);
  if (!text) return false;
  m_strDrugRelationText = std::move(*text);
  return true;
}

}  // namespace folvane
