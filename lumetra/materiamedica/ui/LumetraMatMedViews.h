#pragma once
// The main program's side of the materia medica views: the host they work through, over the application
// object, and the view kinds it gives the program (10 the text view).
#include <memory>

#include "lumetra/materiamedica/ui/MatMedViewHost.h"

namespace lumetra {

class CLumetraApp;

class LumetraMatMedHost : public MatMedViewHost {
 public:
  explicit LumetraMatMedHost(CLumetraApp& app) : m_app(app) {}

  Workspace& ViewWorkspace() override;
  const MatMedCurrentTopic& CurrentTopic() const override;
  MatMedViewState& ViewState() override;
  std::filesystem::path MatMedFolder() const override;
  std::filesystem::path DataRoot() const override;
  std::vector<MatMedBookInfo> BookCatalogue() const override;
  std::string DrugName(std::string_view topicTitle) const override;
  void ShowHelp(unsigned long data, int command) override;

 private:
  CLumetraApp& m_app;
};

// Gives the program's topic view kinds their views; the returned host must outlive the program's windows.
std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app);

}  // namespace lumetra
