#include "lumetra/hosts/ui/LumetraRemedyEditor.h"

#include <optional>

#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/FileSet.h"
#include "platform/base/Prompt.h"

namespace lumetra {
using namespace suite;

Workspace& LumetraRemedyEditorHost::ViewWorkspace() { return m_app.Workspace(); }

const std::vector<FullPropEntry>& LumetraRemedyEditorHost::PropertyRecords() const {
  return m_app.Tables().m_mapFullProp;
}

RemedyPropertyFiles LumetraRemedyEditorHost::PropertyFiles() const {
  return PropertyFilesOf(m_app.m_szDataPath, m_app.m_szMatMedPath);
}

void LumetraRemedyEditorHost::ReloadRemedyTables() {
  LumetraTables& tables = m_app.Tables();
  std::optional<CRemedyTable> table;
  std::vector<FullPropEntry> records;
  TableMessages messages;
  {  // both from one save, whatever another program saves meanwhile; told after
    const platform::FileSetReading reading(PropertyFiles().Set());
    if (tables.m_pRemedyTable) table.emplace(m_app.m_szDataPath);
    messages = LoadFullProp(m_app.m_szMatMedPath, records);
  }
  // In place: open windows keep their pointer to the remedy table.
  if (table) {
    *tables.m_pRemedyTable = std::move(*table);
    for (const EngineMessage& m : tables.m_pRemedyTable->LoadMessages())
      platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
  }
  for (const platform::PromptRequest& m : messages) platform::Prompt(m);
  if (messages.empty()) tables.m_mapFullProp = records;
}

QColor LumetraRemedyEditorHost::Background() const { return m_app.m_clrFace; }

void LumetraRemedyEditorHost::Help(unsigned long context) { m_app.WinHelp(context, 15); }

std::unique_ptr<LumetraRemedyEditorHost> RegisterRemedyEditor(CLumetraApp& app) {
  auto host = std::make_unique<LumetraRemedyEditorHost>(app);
  LumetraRemedyEditorHost* h = host.get();
  app.Workspace().SetViewFactory(kRemedyEditor, [h] { return new CRemedyEditor(*h); });
  return host;
}

}  // namespace lumetra
