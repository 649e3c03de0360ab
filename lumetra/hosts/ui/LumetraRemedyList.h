#pragma once
// The main program's side of the remedy list: the host of view kind 14 over the application object.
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

// Makes the host of view kind 14 (Utilities > Remedy List); the returned host must outlive the program's windows.
std::unique_ptr<LumetraRemedyListHost> RegisterRemedyList(CLumetraApp& app);

}  // namespace lumetra
