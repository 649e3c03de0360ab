// The keynote index "datfile\keynote.idx" with its texts "keynote.dat", and the drug relations "datfile\drgrel.sym",
// ".ndx" and ".dat": loaded as the programs load them at start-up, every remedy the relation list names looked up,
// and the relation and keynote pages of the drug information dialog built from what was found.
#include "carnelio/clinical/DrugData.h"
#include "carnelio/clinical/DrugInfoPages.h"
#include "folvane/shell/FolvaneTables.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr std::size_t kNameRecord = 10;
constexpr std::size_t kMostNames = 16;

// The names of the first records of "drgrel.sym", as a drug list would offer them.
std::vector<std::string> ListedNames(const std::string& sym) {
  std::vector<std::string> names{"Acon", "ACON "};
  for (std::size_t at = 0; at < sym.size() && names.size() < kMostNames; at += kNameRecord)
    names.push_back(sym.substr(at, kNameRecord));
  return names;
}

void LookUpInFolvane(const std::filesystem::path& root, const std::vector<std::string>& names) {
  folvane::FolvaneTables tables;
  tables.LoadDrugRelationIndex(root);
  tables.LoadKeynotes(root);
  suite::TableMessages messages;
  for (std::string name : names) {
    tables.LoadDrugRelations(name);
    tables.LoadKeynoteIndex(name, messages);
  }
}

void ShowInCarnelio(const std::filesystem::path& root, const std::vector<std::string>& names) {
  carnelio::DrugData drugs;
  drugs.LoadDrugData(root);
  for (const std::string& name : names) {
    const carnelio::DrugData::Selection selection = drugs.Select(name);
    if (selection.hasRelations) carnelio::BuildDrugInfoPage(carnelio::kRelationPage, drugs, root);
    if (selection.hasKeynotes) carnelio::BuildDrugInfoPage(carnelio::kKeynotesPage, drugs, root);
  }
}

}  // namespace

LUMETRA_FUZZ_TARGET(drug_relations) {
  fuzz::QuietPrompts();
  const auto root = fuzz::FreshScratchFolder();
  const auto parts = fuzz::WriteParts(input, root / "datfile",
                                      {"keynote.idx", "keynote.dat", "drgrel.sym", "drgrel.ndx", "drgrel.dat"});
  const std::vector<std::string> names = ListedNames(parts[2]);
  fuzz::Answered([&] { LookUpInFolvane(root, names); });
  fuzz::Answered([&] { ShowInCarnelio(root, names); });
}
