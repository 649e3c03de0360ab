#pragma once
// The remedy knowledge Carnelio's prescription forms and drug information dialog work with: the remedy name
// table, the drug relations and the keynote index, all read once at start-up, and what belongs to the remedy
// last selected in a prescription form's drug list (its relation record, keynote span and number).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "suite/repertory/RemedyTable.h"
#include "suite/dataroot/AppLookups.h"

namespace carnelio {

class DrugData {
 public:
  // Start-up's drug step: loads the remedy table, "datfile\drgrel.*" and "datfile\keynote.idx" of `dataRoot`.
  // Every failure is reported through Prompt() and the data loaded so far is kept; false when the remedy
  // table or the relations could not be loaded. Start-up goes on either way.
  bool LoadDrugData(const std::filesystem::path& dataRoot);

  // Makes the relation record of `abbreviation` (matched by its whole name, letter case ignored) the current
  // one; false, and the previous record kept, when the remedy has none.
  bool LoadRelationsOf(std::string_view abbreviation);
  // Makes the keynote span of `abbreviation` (its whole name) the current one; false, and the previous span
  // kept, when it has none. Without a keynote index, says "Error Opening keynote.idx file".
  bool LoadKeynoteIndex(std::string_view abbreviation);

  // A drug list's selection: the three look-ups above plus the remedy number (0 when not found). Returns
  // whether the relation and keynote look-ups succeeded, which enable the matching buttons.
  struct Selection {
    bool hasRelations = false;
    bool hasKeynotes = false;
  };
  Selection Select(std::string_view abbreviation);

  const suite::CRemedyTable* RemedyTable() const { return m_pRemedyTable.get(); }
  int RemedyCount() const { return m_nRemedyCount; }
  // The relation record of the remedy last found, and whose it is.
  const std::optional<std::string>& RelationRecord() const { return m_relationRecord; }
  const std::string& RelationRemedy() const { return m_relationRemedy; }
  const suite::KeynoteSpan& KeynoteSpan() const { return m_keynote; }
  int SelectedRemedy() const { return m_nSelectedRemedy; }

 private:
  std::unique_ptr<suite::CRemedyTable> m_pRemedyTable;
  int m_nRemedyCount = 0;
  std::optional<suite::DrugRelations> m_relations;
  std::optional<suite::KeynoteIndex> m_keynotes;
  std::optional<std::string> m_relationRecord;
  std::string m_relationRemedy;
  suite::KeynoteSpan m_keynote;
  int m_nSelectedRemedy = 0;
};

}  // namespace carnelio
