/*
 * Answers the remedy list's questions from the application's tables, read afresh at each call. The
 * lookups take a remedy's abbreviation, and the list of all abbreviations comes from walking the
 * remedy table.
 */
#include "lumetra/hosts/ui/LumetraRemedyList.h"

#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"

namespace lumetra {
using namespace suite;

Workspace& LumetraRemedyListHost::ViewWorkspace() { return m_app.Workspace(); }

const std::vector<FullPropEntry>& LumetraRemedyListHost::PropertyTable() const { return m_app.Tables().m_mapFullProp; }

// Walks the keys 0 to RecordCount() - 1 and skips a key without a record, so the result can be
// shorter than the count. With no table loaded it is empty.
std::vector<std::string> LumetraRemedyListHost::AllRemedies() const {
  std::vector<std::string> remedies;
  if (const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get())
    for (int key = 0; key < table->RecordCount(); ++key)
      if (const RemedyData* remedy = table->Find(key)) remedies.push_back(remedy->abbreviation);
  return remedies;
}

// The lookup works on a local copy of the abbreviation, so the caller's string stays as it was. A
// missing table and an unknown remedy both give nullopt.
std::optional<int> LumetraRemedyListHost::RemedyNumber(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return std::nullopt;
  return number;
}

bool LumetraRemedyListHost::HasDrugRelations(const std::string& abbreviation) {
  return m_app.Tables().GetDrugRelations(abbreviation);
}

bool LumetraRemedyListHost::HasKeynotes(const std::string& abbreviation) {
  std::string name = abbreviation;
  return m_app.Tables().HasKeynotes(name);
}

bool LumetraRemedyListHost::HasRemedyPicture(const std::string& abbreviation) {
  return m_app.Tables().HasRemedyPicture(abbreviation);
}

std::filesystem::path LumetraRemedyListHost::DataRoot() const { return m_app.m_szDataPath; }

void LumetraRemedyListHost::ShowHelp(unsigned long context) { m_app.WinHelp(context, 15); }

std::unique_ptr<LumetraRemedyListHost> RegisterRemedyList(CLumetraApp& app) {
  return std::make_unique<LumetraRemedyListHost>(app);
}

}  // namespace lumetra
