#pragma once
// The main program's side of the remedy list: its host over the application object, and view kind 14.
#include <memory>

#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/RemedyList.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraRemedyListHost : public RemedyListHost {
 public:
  explicit LumetraRemedyListHost(CLumetraApp& app) : m_app(app) {}

  Workspace& ViewWorkspace() override;
  const std::vector<FullPropEntry>& PropertyTable() const override;
  std::vector<std::string> AllRemedies() const override;
  std::optional<int> RemedyNumber(const std::string& abbreviation) const override;
  bool HasDrugRelations(const std::string& abbreviation) override;
  bool HasKeynotes(const std::string& abbreviation) override;
  bool HasRemedyPicture(const std::string& abbreviation) override;
  std::filesystem::path DataRoot() const override;
  PropertyFilterState& PropertyFilter() override { return m_propertyFilter; }
  void ShowHelp(unsigned long context) override;

 private:
  CLumetraApp& m_app;
  PropertyFilterState m_propertyFilter;
};

// Gives view kind 14 its view (Utilities > Remedy List); the host lives as long as the result.
std::unique_ptr<LumetraRemedyListHost> RegisterRemedyList(CLumetraApp& app);

}  // namespace lumetra
