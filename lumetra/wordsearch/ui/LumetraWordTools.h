#pragma once
// The main program's side of the word tools: the host that the word tools view and the Cross References
// dialog work through, and the view kind it gives the program.
#include <memory>

#include "lumetra/wordsearch/ui/WordToolsHost.h"

namespace lumetra {

class CLumetraApp;

class LumetraWordToolsHost : public WordToolsHost {
 public:
  explicit LumetraWordToolsHost(CLumetraApp& app) : m_app(app) {}

  std::filesystem::path DataRoot() const override;
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override;
  std::string CurrentChapterPath() const override;
  std::vector<RecordedSymptomLine> RecordedSymptoms() const override;
  bool HasDeletedSymptoms() const override;
  platform::ViewRegistry* ViewRegistry() override;
  bool CanRepertorise() const override { return true; }
  void Repertorise() override;
  void CloseRepertorisationViews() override;
  void ShowHelp(int topic) override;

 private:
  CLumetraApp& m_app;
};

// Gives view kind 16 (the word tools) its view; the returned host must outlive the program's windows.
std::unique_ptr<LumetraWordToolsHost> RegisterWordTools(CLumetraApp& app);

}  // namespace lumetra
