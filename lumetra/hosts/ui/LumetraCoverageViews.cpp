/*
 * Connects the materia medica option dialog with the symptoms covered view. A ranked remedy from a
 * repertorisation view is merged into the state held here, the dialog works on that state, and its
 * accepted option becomes a coverage request that opens the view. The state lives as long as the
 * host, so the dialog can be run again with the same lists.
 */
#include "lumetra/hosts/ui/LumetraCoverageViews.h"

#include <QTimer>
#include <algorithm>

#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "suite/repertorisation/FullNameOfRemedy.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;

LumetraCoverageHost::LumetraCoverageHost(CLumetraApp& app) : m_app(app) {}
LumetraCoverageHost::~LumetraCoverageHost() = default;

Workspace& LumetraCoverageHost::ViewWorkspace() { return m_app.Workspace(); }
const CaseSession& LumetraCoverageHost::Session() const { return m_app.Session(); }

std::string LumetraCoverageHost::Abbreviation(int remedy) const {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  const RemedyData* data = table ? table->Find(remedy) : nullptr;
  return data ? data->abbreviation : std::string();
}

void LumetraCoverageHost::ReshowOptionDialog() {
  // A zero timer runs the dialog from the event loop, not inside the caller. With m_context as its
  // context object, Qt drops the call if the host is destroyed first.
  QTimer::singleShot(0, &m_context, [this] { RunOptionDialog(); });
}

void LumetraCoverageHost::ShowHelp(unsigned long topic, int command) { m_app.WinHelp(topic, command); }

void LumetraCoverageHost::ConvertToMatMed(const RankedRemedySelection& selection) {
  // The state has to be updated before the dialog is built, since the dialog is given its lists.
  TakeConvertedRemedy(m_state, selection.ranked, selection.remedy);
  RunOptionDialog();
}

void LumetraCoverageHost::RunOptionDialog() {
  LumetraTables& tables = m_app.Tables();
  CMatMedOptionDlg dialog(
      m_state.m_mapRankedRemedies, m_state.m_SelectedDrugs,
      [&tables](const std::string& abbreviation) {
        return FullNameOfRemedy(tables.m_pRemedyTable.get(), tables.m_mapFullProp, abbreviation);
      },
      [this](const MatMedOption& option) { TakeOption(option); },
      [this](unsigned long topic) { m_app.WinHelp(topic, 15); }, nullptr);
  platform::RunModal(dialog);
}

void LumetraCoverageHost::TakeOption(const MatMedOption& option) {
  const CRemedyTable* table = m_app.Tables().m_pRemedyTable.get();
  m_app.Workspace().OpenView<kRepCmpVw>(
      MakeCoverageRequest(option.mode, option.remedies, option.gradeMask, [table](std::string name) {
        int number = 0;
        return table && table->FindByAbbreviation(number, name) ? std::optional<int>(number) : std::nullopt;
      }));
}

bool LumetraCoverageHost::ClosingAllViews() const { return m_app.Workspace().ClosingAllViews(); }

std::unique_ptr<LumetraCoverageHost> RegisterCoverageViews(CLumetraApp& app) {
  auto host = std::make_unique<LumetraCoverageHost>(app);
  LumetraCoverageHost* h = host.get();
  h->m_target.Register(app.Workspace().Targets(), kMatMedOptionTarget,
                       [h](int, const RankedRemedySelection& selection) { h->ConvertToMatMed(selection); });
  return host;
}

}  // namespace lumetra
