#pragma once
// The main program's side of the remedy property editor: its host over the application object, and the
// host of view kind 19 (Utilities > Remedy Editor).
#include <memory>

#include "suite/remedies/ui/RemedyEditor.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraRemedyEditorHost : public RemedyEditorHost {
 public:
  explicit LumetraRemedyEditorHost(CLumetraApp& app) : m_app(app) {}

  Workspace& ViewWorkspace() override;
  const std::vector<FullPropEntry>& PropertyRecords() const override;
  RemedyPropertyFiles PropertyFiles() const override;
  void ReloadRemedyTables() override;
  QColor Background() const override;
  void Help(unsigned long context) override;

 private:
  CLumetraApp& m_app;
};

// Makes the host of view kind 19; the returned host must outlive the program's windows.
std::unique_ptr<LumetraRemedyEditorHost> RegisterRemedyEditor(CLumetraApp& app);

}  // namespace lumetra
