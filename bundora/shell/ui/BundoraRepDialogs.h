#pragma once
// What Bundora's repertorisation table reaches besides itself: the kingdom and drug filters (their tables by
// bare name in the package folder), Symptom Covered, the full remedy list of a symptom, and the materia medica
// option dialog with the comparison it opens (view kind 3). Each is a command target of the workspace; the
// choices live with the loaded visit and go with it.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

#include "bundora/shell/BundoraPackage.h"
#include "suite/extraction/ui/CoverageViewHost.h"
#include "suite/remedies/ui/RepFilterDialogs.h"
#include "suite/repertorisation/RepWorkingLists.h"
#include "platform/gui/CommandTargets.h"

class QWidget;

namespace suite {
class CRemedyTable;
struct BookSelection;
struct MatMedOption;
struct RankedRemedySelection;
}  // namespace suite

namespace bundora {

class BundoraRepDialogs : public suite::CoverageViewHost {
 public:
  // `remedies` is read when a dialog opens (the program loads the table while it starts); `parent` gives the
  // dialogs' parent window; `closingAll` says whether the program is closing all its views itself.
  BundoraRepDialogs(suite::Workspace& workspace, BundoraPackage& package, suite::RepWorkingLists& lists,
                    const std::unique_ptr<suite::CRemedyTable>& remedies, std::function<QWidget*()> parent,
                    std::function<bool()> closingAll);
  ~BundoraRepDialogs() override;

  // ---- CoverageViewHost
  suite::Workspace& ViewWorkspace() override { return m_workspace; }
  const suite::CaseSession& Session() const override { return m_package.session; }
  suite::MatMedOptionState& OptionState() { return m_state; }
  std::string Abbreviation(int remedy) const override;
  void ReshowOptionDialog() override;
  bool ClosingAllViews() const override { return m_closingAll(); }
  void ShowHelp(unsigned long, int) override {}

  // "&Conv. Rep To MM": keeps the ranked remedies, adds the remedy to the chosen ones and runs the option dialog.
  void ConvertToMatMed(const suite::RankedRemedySelection& selection);
  // The option dialog, modally; its OK opens the comparison.
  void RunOptionDialog();
  // The drug list ended with OK: it reports no remedies, so none stay chosen.
  void ForgetChosenRemedies() { m_state.m_SelectedDrugs.clear(); }

 private:
  void TakeOption(const suite::MatMedOption& option);
  void RunSymptomCovered(const std::string& remedy);
  void RunFullRemedyList(const suite::BookSelection& selection);
  std::string FullName(const std::string& abbreviation) const;

  suite::Workspace& m_workspace;
  BundoraPackage& m_package;
  suite::RepWorkingLists& m_lists;
  const std::unique_ptr<suite::CRemedyTable>& m_remedies;
  std::function<QWidget*()> m_parent;
  std::function<bool()> m_closingAll;
  suite::MatMedOptionState m_state;
  suite::RepFilterDialogs m_filters;
  QObject m_context;  // runs the option dialog again from the event loop, once a closing view has gone
  int m_clearedSubscription = 0;
  platform::TargetRegistration m_symptomCovered, m_fullRemedyList, m_matMedOption;
};

}  // namespace bundora
