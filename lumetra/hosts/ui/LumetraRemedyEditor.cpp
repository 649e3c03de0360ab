/*
 * Serves the remedy property editor from the application object: each answer is read at the moment
 * of the call and nothing is cached here.
 */
#include "lumetra/hosts/ui/LumetraRemedyEditor.h"

#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"

namespace lumetra {
using namespace suite;

Workspace& LumetraRemedyEditorHost::ViewWorkspace() { return m_app.Workspace(); }

// Hands out the application's own table by reference, not a copy, so the editor sees the same
// records as the program.
const std::vector<FullPropEntry>& LumetraRemedyEditorHost::PropertyRecords() const {
  return m_app.Tables().m_mapFullProp;
}

RemedyPropertyFiles LumetraRemedyEditorHost::PropertyFiles() const {
  return PropertyFilesOf(m_app.m_szDataPath, m_app.m_szMatMedPath);
}

void LumetraRemedyEditorHost::ReloadRemedyTables() { m_app.Tables().ReloadRemedyTables(); }

QColor LumetraRemedyEditorHost::Background() const { return m_app.m_clrFace; }

void LumetraRemedyEditorHost::Help(unsigned long context) { m_app.WinHelp(context, 15); }

std::unique_ptr<LumetraRemedyEditorHost> RegisterRemedyEditor(CLumetraApp& app) {
  return std::make_unique<LumetraRemedyEditorHost>(app);
}

}  // namespace lumetra
