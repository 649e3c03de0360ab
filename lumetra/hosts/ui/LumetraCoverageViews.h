#pragma once
// The main program's side of the materia medica option dialog and the symptoms covered view: the host over the
// application object, view kind 6, and the target of the repertorisation views' "&Conv. Rep To MM".
#include <QObject>
#include <memory>

#include "suite/extraction/ui/CoverageViewHost.h"
#include "platform/gui/CommandTable.h"

namespace suite {
struct MatMedOption;
struct RankedRemedySelection;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraCoverageHost : public CoverageViewHost {
 public:
  explicit LumetraCoverageHost(CLumetraApp& app);
  ~LumetraCoverageHost() override;

  Workspace& ViewWorkspace() override;
  const CaseSession& Session() const override;
  // The option dialog's working lists.
  MatMedOptionState& OptionState() { return m_state; }
  std::string Abbreviation(int remedy) const override;
  void ReshowOptionDialog() override;
  bool ClosingAllViews() const override;
  void ShowHelp(unsigned long topic, int command) override;

  // "&Conv. Rep To MM": keeps the result's ranked remedies, adds the remedy to the chosen ones ("<remedy>  this
  // drug already selectd" when it is there) and runs the option dialog.
  void ConvertToMatMed(const RankedRemedySelection& selection);
  // The option dialog, modally; its OK opens the symptoms covered view.
  void RunOptionDialog();

 private:
  void TakeOption(const MatMedOption& option);

  CLumetraApp& m_app;
  MatMedOptionState m_state;
  QObject m_context;  // runs the dialog again from the event loop, after a closing view has gone
  platform::TargetRegistration m_target;
  friend std::unique_ptr<LumetraCoverageHost> RegisterCoverageViews(CLumetraApp& app);
};

// Makes the host of view kind 6 and registers the "&Conv. Rep To MM" target; the returned host must outlive
// the program's windows.
std::unique_ptr<LumetraCoverageHost> RegisterCoverageViews(CLumetraApp& app);

}  // namespace lumetra
