/*
 * Loads the remedy table, keynote index and drug relations, then keeps the relation record,
 * keynote span and number of the selected remedy. Select runs the look-ups one after another. A
 * failed relation or keynote look-up leaves the earlier remedy's data in place while the number
 * falls back to 0, so callers must go by the returned flags before using the record or span.
 */
#include "carnelio/clinical/DrugData.h"

#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"

namespace carnelio {
namespace {

// The remedy table's own texts: opening and reading failures are plain boxes, the others carry the stop icon.
void ShowTableMessages(const suite::CRemedyTable& table) {
  for (const suite::EngineMessage& message : table.LoadMessages()) {
    bool plain = message.text == "Error opening file" || message.text == "Error reading File";
    platform::Prompt(message.text, platform::PromptButtons::Ok,
                     plain ? platform::PromptIcon::None : platform::PromptIcon::Error, message.caption);
  }
}

}  // namespace

bool DrugData::LoadDrugData(const std::filesystem::path& dataRoot) {
  m_pRemedyTable = std::make_unique<suite::CRemedyTable>(dataRoot);
  ShowTableMessages(*m_pRemedyTable);
  m_nRemedyCount = m_pRemedyTable->RecordCount();
  // Loaded ahead of the relations because their failure returns early. Whether an index was
  // obtained does not affect the result; LoadKeynoteIndex tells the user when one is needed.
  m_keynotes = suite::KeynoteIndex::Load(dataRoot);
  try {
    m_relations = suite::DrugRelations::Load(dataRoot);
  } catch (const suite::ReportedError& error) {
    platform::Prompt(error.Box());
    return false;
  }
  return m_pRemedyTable->LoadMessages().empty();
}

bool DrugData::LoadRelationsOf(std::string_view abbreviation) {
  if (!m_relations) {
    platform::Prompt("Insufficient memory", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  std::optional<std::string> record = m_relations->Find(abbreviation);
  if (!record) return false;
  // Record and owner change together, after the look-up has succeeded, so RelationRemedy names the
  // remedy whose record is held.
  m_relationRecord = std::move(record);
  m_relationRemedy = suite::TrimAbbreviation(abbreviation);
  return true;
}

bool DrugData::LoadKeynoteIndex(std::string_view abbreviation) {
  if (!m_keynotes) {
    platform::Prompt("Error Opening keynote.idx file", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  std::optional<suite::KeynoteSpan> span = m_keynotes->Find(suite::NormalRemedyName(abbreviation));
  if (!span) return false;
  m_keynote = *span;
  return true;
}

DrugData::Selection DrugData::Select(std::string_view abbreviation) {
  Selection selection;
  selection.hasRelations = LoadRelationsOf(abbreviation);
  // Cleared first, so an abbreviation missing from the table does not leave the previous remedy's
  // number selected.
  m_nSelectedRemedy = 0;
  if (m_pRemedyTable) {
    std::string name(abbreviation);
    int number = 0;
    if (m_pRemedyTable->FindByAbbreviation(number, name)) m_nSelectedRemedy = number;
  }
  selection.hasKeynotes = LoadKeynoteIndex(abbreviation);
  return selection;
}

}  // namespace carnelio
