/*
 * Connects the word tools to the running application: each call on the host is answered from the
 * application object it refers to, its session or its workspace. RegisterWordTools creates the
 * host and hands the workspace a factory that builds the view around it.
 */
#include "lumetra/wordsearch/ui/LumetraWordTools.h"

#include "lumetra/shell/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/wordsearch/ui/NewThemes.h"

namespace lumetra {

namespace {
constexpr int kHelpTopicCommand = 15;
}

std::filesystem::path LumetraWordToolsHost::DataRoot() const { return m_app.m_szDataPath; }

std::unique_ptr<CRepSrCls> LumetraWordToolsHost::CreateSearchEngine() {
  return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
}

// No book view is current yet: the cross references are looked for in the default chapter.
std::string LumetraWordToolsHost::CurrentChapterPath() const { return {}; }

std::vector<RecordedSymptomLine> LumetraWordToolsHost::RecordedSymptoms() const {
  std::vector<RecordedSymptomLine> lines;
  for (const SymptomPtr& s : m_app.Session().Case().recorded)
    lines.push_back({s->text, static_cast<int>(s->Remedies().size())});
  return lines;
}

bool LumetraWordToolsHost::HasDeletedSymptoms() const { return !m_app.Session().Case().deleted.empty(); }

platform::ViewRegistry* LumetraWordToolsHost::ViewRegistry() { return &m_app.Workspace().Views(); }

void LumetraWordToolsHost::Repertorise() {
  // The date is set first, so the repertorisation that follows already sees today's visit date.
  m_app.SetVisitDateToday();
  m_app.OnRepertorisation();
}

void LumetraWordToolsHost::CloseRepertorisationViews() {
  m_app.Workspace().CloseView(kRepView);
  m_app.Workspace().CloseView(kQuickRep);
}

void LumetraWordToolsHost::ShowHelp(int topic) { m_app.WinHelp(static_cast<unsigned long>(topic), kHelpTopicCommand); }

std::unique_ptr<LumetraWordToolsHost> RegisterWordTools(CLumetraApp& app) {
  auto host = std::make_unique<LumetraWordToolsHost>(app);
  // The factory captures this plain pointer because ownership goes to the caller; moving the
  // unique_ptr out does not change the host's address, so the pointer holds until the host is
  // destroyed.
  LumetraWordToolsHost* h = host.get();
  app.Workspace().SetViewFactory(kNewThemes, [h] { return new CNewThemes(*h); });
  return host;
}

}  // namespace lumetra
