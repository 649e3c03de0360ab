#pragma once
// The repertorisation's part of the main program: it makes the repertorisation view (kind 3), the quick
// repertorisation (kind 15) and the graphs (kind 11), keeps the potency and repetition advisor (kinds 7 and 8),
// runs the symptom covered and statistics dialogs and the miasm graph for other windows, keeps the
// repertorisation lists of the current case (the clipboards and the method lists, emptied with the case) and lets
// the view reach the main window. It closes its views and takes its kinds' views away when it goes. Made once,
// beside the application object.
#include <memory>
#include <string>

class QWidget;

#include "suite/repertorisation/QuickRepCase.h"
#include "suite/repertorisation/RepWorkingLists.h"
#include "suite/repertorisation/ui/ResultSource.h"
#include "lumetra/hosts/ui/SimilimumViews.h"
#include "platform/gui/CommandTable.h"

namespace suite {
class CGrshowView;
class CQuickRep;
class CRepView;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;

class RepertorisationViews {
 public:
  explicit RepertorisationViews(CLumetraApp& app);
  ~RepertorisationViews();
  RepertorisationViews(const RepertorisationViews&) = delete;
  RepertorisationViews& operator=(const RepertorisationViews&) = delete;

  RepWorkingLists& Lists() { return m_lists; }
  SimilimumViews& Similimum() { return m_similimum; }
  AnalysisFlags& Flags() { return m_flags; }
  // The result the analysis windows read; nullptr when its view is not open.
  const std::vector<const RepResult*>* SourceResults();
  // The remedy number of an abbreviation in the remedy table; 0 when the table does not hold it.
  int RemedyNumber(const std::string& abbreviation) const;
  // The Symptom Covered dialog for `remedy` over the source view's result.
  void RunSymptomCovered(const std::string& remedy, QWidget* parent);

  // The views of kinds 3, 15 and 11 over the current case and its lists.
  CRepView* MakeRepView();
  CQuickRep* MakeQuickRep();
  CGrshowView* MakeGraphView(const GraphRequest& request);

 private:
  class Catalog;
  class FrameHost;

  void RegisterTargets();
  void AfterMiasmGraph();

  CLumetraApp& m_app;
  RepWorkingLists m_lists;
  std::unique_ptr<Catalog> m_catalog;
  std::unique_ptr<FrameHost> m_host;
  int m_clearedSubscription = 0;
  SimilimumViews m_similimum{m_app};
  AnalysisFlags m_flags;
  platform::TargetRegistration m_symptomCoveredTarget;
  platform::TargetRegistration m_statisticsTarget;
  platform::TargetRegistration m_miasmGraphTarget;
  platform::TargetRegistration m_quickRepTarget;
};

}  // namespace lumetra
