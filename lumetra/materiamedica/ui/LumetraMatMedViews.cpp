#include "lumetra/materiamedica/ui/LumetraMatMedViews.h"

#include "lumetra/materiamedica/ui/FileDisp.h"
#include "lumetra/shell/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"

namespace lumetra {

Workspace& LumetraMatMedHost::ViewWorkspace() { return m_app.Workspace(); }
const MatMedCurrentTopic& LumetraMatMedHost::CurrentTopic() const { return m_app.m_currentTopic; }
MatMedViewState& LumetraMatMedHost::ViewState() { return m_app.m_matMedViews; }
std::filesystem::path LumetraMatMedHost::MatMedFolder() const { return m_app.m_szMatMedPath; }
std::filesystem::path LumetraMatMedHost::DataRoot() const { return m_app.m_szDataPath; }

std::vector<MatMedBookInfo> LumetraMatMedHost::BookCatalogue() const {
  std::vector<MatMedBookInfo> books;
  for (const RemedyFullName& entry : m_app.Tables().m_mapRemedyFullNames)
    books.push_back({entry.fields[0], entry.fields[1], entry.fields[2], entry.fields[3]});
  return books;
}

std::string LumetraMatMedHost::DrugName(std::string_view topicTitle) const {
  LumetraTables& tables = m_app.Tables();
  std::string abbreviation(topicTitle);
  int number = 0;
  if (tables.m_pRemedyTable && tables.m_pRemedyTable->FindByAbbreviation(number, abbreviation) && number >= 0 &&
      std::size_t(number) < tables.m_mapFullProp.size())
    return tables.m_mapFullProp[std::size_t(number)].fields[1];
  return std::string(topicTitle);
}

void LumetraMatMedHost::ShowHelp(unsigned long data, int command) { m_app.WinHelp(data, command); }

std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app) {
  auto host = std::make_unique<LumetraMatMedHost>(app);
  LumetraMatMedHost* h = host.get();
  app.Workspace().SetViewFactory(kFileDisp, [h] { return new CFileDisp(*h); });
  return host;
}

}  // namespace lumetra
