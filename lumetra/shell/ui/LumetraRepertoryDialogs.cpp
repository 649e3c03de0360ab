/*
 * Serves the Sub-rubrics dialog as a command target of the workspace: executing kSubRubricsTarget
 * turns the selection into a request and runs the dialog over the one host held here. The host
 * asks the application's current case at each call instead of keeping a count of its own.
 * Recording goes through m_record, and remedy lists go through another target of the same
 * workspace.
 */
#include "lumetra/shell/ui/LumetraRepertoryDialogs.h"

#include "suite/patients/ui/SymptomListRunner.h"
#include "lumetra/shell/ui/LumetraApp.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr int kRemedyListButton = 2101;
constexpr int kHelpTopicCommand = 15;

RecordMessages SubRubricMessages() {
  RecordMessages messages;
  messages.alreadyRecorded = "Symptom already recorded";
  messages.noRemedy = "This symptom does not have any remedies listed";
  return messages;
}

}  // namespace

LumetraSubRubricsHost::LumetraSubRubricsHost(CLumetraApp& app) : m_app(app), m_record(app, SubRubricMessages()) {}

std::filesystem::path LumetraSubRubricsHost::DataRoot() { return m_app.m_szDataPath; }

int LumetraSubRubricsHost::RecordedCount() { return int(m_app.Session().Case().RecordedCount()); }

bool LumetraSubRubricsHost::HasRecordedOrDeletedSymptoms() { return HasSymptomsToList(m_app.Session().Case()); }

bool LumetraSubRubricsHost::RecordSubRubric(const BookRubric& rubric) { return m_record.RecordRubric(rubric); }

// ShowRemedyList executes this target without asking again, so this is the check to make before
// it.
bool LumetraSubRubricsHost::CanShowRemedyList() { return m_app.Workspace().Targets().Has(kFullRemedyListTarget); }

void LumetraSubRubricsHost::ShowRemedyList(const BookSelection& selection) {
  m_app.Workspace().Targets().Execute(kFullRemedyListTarget, kRemedyListButton, selection);
}

void LumetraSubRubricsHost::Repertorise() {
  m_app.Workspace().PostCloseView(kQuickRep);
  m_app.OnRepertorisation();
}

void LumetraSubRubricsHost::ShowSymptomList() {
  // Taken before the list runs, to tell afterwards whether it changed the case: 12 before and 11
  // after closes both views, 12 and 12 leaves them open.
  const std::size_t before = m_app.Session().Case().RecordedCount();
  RunRecordedSymptomsList(m_app.SymptomList(), 0, m_app.MdiArea());
  if (m_app.Session().Case().RecordedCount() != before) {
    m_app.Workspace().CloseView(kRepView);
    m_app.Workspace().CloseView(kQuickRep);
  }
}

void LumetraSubRubricsHost::Help(unsigned long topic) { m_app.WinHelp(topic, kHelpTopicCommand); }

// The handler keeps this object's address, so the object must stay where it was made. m_subRubrics
// is declared after the host and so goes first, ending the registration while the host still
// exists.
LumetraRepertoryDialogs::LumetraRepertoryDialogs(CLumetraApp& app) : m_subRubricsHost(app) {
  m_subRubrics.Register(app.Workspace().Targets(), kSubRubricsTarget,
                        [this, &app](int, const BookSelection& selection) {
                          RunSubRubrics(m_subRubricsHost, SubRubricsRequestOf(selection), app.MdiArea());
                        });
}

std::unique_ptr<LumetraRepertoryDialogs> RegisterRepertoryDialogs(CLumetraApp& app) {
  return std::make_unique<LumetraRepertoryDialogs>(app);
}

}  // namespace lumetra
