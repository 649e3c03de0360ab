/*
 * Fills the start-up tables and answers look-ups on them, handing failures back as messages for
 * the caller to show. LoadKeynotes has to run before LoadKeynoteIndex, which reuses the data root
 * it stores, and LoadDrugRelations finds nothing until LoadDrugRelationIndex has run. The look-ups
 * leave their results in members, and a failed one keeps the previous remedy's values there, so
 * the return value must be checked first.
 */
#include "folvane/shell/FolvaneTables.h"

#include "suite/materiamedica/BookFiles.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/Text.h"

namespace folvane {
namespace {

platform::PromptRequest Message(std::string text) {
  platform::PromptRequest m;
  m.text = std::move(text);
  return m;
}

}  // namespace

// The result points into `catalogue` itself and is lost when that vector is reloaded, as
// LoadBookFullNames does with m_bookFullNames.
const suite::MatMedBookInfo* FindCatalogueEntry(const std::vector<suite::MatMedBookInfo>& catalogue,
                                                  std::string_view kind, std::string_view text, CatalogueField by) {
  for (const suite::MatMedBookInfo& entry : catalogue) {
    const std::string& field = by == CatalogueField::fileName ? entry.code : entry.title;
    if ((kind.empty() || platform::EqualsNoCase(entry.kind, kind)) && platform::EqualsNoCase(field, text))
      return &entry;
  }
  return nullptr;
}

suite::TableMessages FolvaneTables::LoadDrugRelationIndex(const std::filesystem::path& dataRoot) {
  suite::TableMessages messages;
  m_pRemedyData = std::make_unique<CRemedyTable>(dataRoot);
  for (const suite::EngineMessage& m : m_pRemedyData->LoadMessages()) messages.push_back({m.text, m.caption});
  try {
    m_drugRelations = suite::DrugRelations::Load(dataRoot);
  } catch (const suite::ReportedError& e) {
    messages.push_back(e.Box());
  }
  return messages;
}

suite::TableMessages FolvaneTables::LoadBookFullNames(const std::filesystem::path& dataRoot) {
  m_bookFullNames.clear();
  suite::TableMessages messages;
  try {
    m_bookFullNames = suite::ReadBookCatalogue(dataRoot);
  } catch (const suite::BookFileError&) {
    messages.push_back(Message(suite::kCatalogueOpenError));
  }
  return messages;
}

suite::TableMessages FolvaneTables::LoadCrossRefWords(const std::filesystem::path& dataRoot) {
  m_crossRefWords.clear();
  if (suite::LoadAmericanWords(dataRoot, m_crossRefWords).empty()) return {};
  return {Message(kCrossRefWordsError)};
}

void FolvaneTables::LoadKeynotes(const std::filesystem::path& dataRoot) {
  m_dataRoot = dataRoot;
  m_keynotes = suite::KeynoteIndex::Load(dataRoot);
}

bool FolvaneTables::LoadKeynoteIndex(std::string& remedy, suite::TableMessages& messages) {
  // Done before the checks, so the caller gets the normal form back even when the result is false.
  remedy = suite::NormalRemedyName(remedy);
  if (!m_keynotes) m_keynotes = suite::KeynoteIndex::Load(m_dataRoot);
  if (!m_keynotes) {
    messages.push_back(Message(kKeynoteIndexError));
    return false;
  }
  std::optional<suite::KeynoteSpan> span = m_keynotes->Find(remedy);
  if (!span) return false;
  // Despite its name, m_nKeynoteEnd takes the length: offset 1200 with length 300 is stored as
  // 1200 and 300, not 1500.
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
