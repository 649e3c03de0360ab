#pragma once
// What the materia medica option dialog and the symptoms covered view need of the program that shows them: the
// windows, the case, the remedy names and the dialog's working lists; the view's choices come in its request. The main program implements it
// over its application object (LumetraCoverageViews.h); the case viewer over its own case.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/extraction/ExtractMode.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/base/Prompt.h"

namespace suite {

// What the option dialog works on between its runs.
struct MatMedOptionState {
  // The remedies of the last repertorisation in rank order, each "abbreviation:score:count:".
  std::vector<std::string> m_mapRankedRemedies;
  // The chosen remedies' abbreviations: the repertorisation views add to it, the dialog shows, extends and
  // shortens it, and its Cancel empties it.
  std::vector<std::string> m_SelectedDrugs;
};

// What a symptoms covered view is opened with: the option dialog's mode, the remedy numbers the mode takes and
// the grades it counts.
struct CoverageRequest {
  ExtractMode mode = ExtractMode::Complete;
  std::vector<int> remedies;
  std::uint32_t gradeMask = 0;
};

// The request of the option dialog's choice: its abbreviations as numbers of `remedyNumber` (nullopt: unknown,
// left out).
inline CoverageRequest MakeCoverageRequest(ExtractMode mode, const std::vector<std::string>& abbreviations,
                                           std::uint32_t gradeMask,
                                           const std::function<std::optional<int>(const std::string&)>& remedyNumber) {
  CoverageRequest request{mode, {}, gradeMask};
  for (const std::string& name : abbreviations)
    if (std::optional<int> number = remedyNumber(name)) request.remedies.push_back(*number);
  return request;
}

// "&Conv. Rep To MM" of a repertorisation: its ranked remedies are kept and `remedy` joins the chosen ones
// ("<remedy>  this drug already selectd" when it is there).
inline void TakeConvertedRemedy(MatMedOptionState& state, std::vector<std::string> ranked, const std::string& remedy) {
  state.m_mapRankedRemedies = std::move(ranked);
  std::vector<std::string>& chosen = state.m_SelectedDrugs;
  if (std::find(chosen.begin(), chosen.end(), remedy) != chosen.end())
    platform::Prompt(remedy + "  this drug already selectd");
  else
    chosen.push_back(remedy);
}

// How a program builds the view: the main program's defaults, or the case viewer's kind, command and differences.
struct CoverageViewOptions {
  int viewKind = kRepCmpVw;
  int magnifyCommand = cmd::kMagnify;
  int lensSize = 500;  // the lens of Magnify, in pixels
  bool help = true;
  bool printing = true;
  // false: the option dialog comes back after Window/Close; true: whenever the view goes, except while the
  // program closes all its views itself (CoverageViewHost::ClosingAllViews).
  bool reshowOnDestroy = false;
};

class CoverageViewHost {
 public:
  virtual ~CoverageViewHost() = default;

  virtual Workspace& ViewWorkspace() = 0;
  virtual const CaseSession& Session() const = 0;
  // The remedy table's abbreviation of a remedy number ("" when it has none).
  virtual std::string Abbreviation(int remedy) const = 0;
  // Shows the option dialog again, once the closing view has gone.
  virtual void ReshowOptionDialog() = 0;
  // True while the program closes all its views itself.
  virtual bool ClosingAllViews() const { return false; }
  virtual void ShowHelp(unsigned long topic, int command) = 0;
};

}  // namespace suite
