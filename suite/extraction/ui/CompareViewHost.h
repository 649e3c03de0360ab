#pragma once
// What the comparison views need of the program that shows them: the windows, the case, the data root, the
// repertory tables and the results of the extraction runs waiting for their views. The main program
// implements it over its application object (LumetraCompareViews.h); tests implement it over a sample root.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/RepExtractor.h"
#include "suite/materiamedica/MatMedViewState.h"
#include "suite/workspace/ui/Workspace.h"

namespace suite {

// What the comparison views share: how many are open. Each view's result, remedies and origin come in its request.
struct CompareRuns {
  int m_nCompareViews = 0;  // comparison views open
};

class CompareViewHost {
 public:
  virtual ~CompareViewHost() = default;

  virtual Workspace& ViewWorkspace() = 0;
  virtual CaseSession& Session() = 0;
  virtual CompareRuns& Runs() = 0;
  virtual std::filesystem::path DataRoot() const = 0;
  virtual int RepRecSize() const = 0;
  // The chapter file number of "hvmind.new" in the repertory descriptions; -1 when unknown.
  virtual int ChapterFileNumber(const std::string& chapterFile) const = 0;
  // The full name of a remedy abbreviation in the remedy properties; the abbreviation when it has none.
  virtual std::string RemedyFullName(const std::string& abbreviation) const = 0;
  // Runs the program's Repertorisation command.
  virtual void Repertorise() = 0;
  // Shows the dialog a run of comparison views came from.
  virtual void Reshow(CompareReshow dialog) = 0;
  // Whether the program is closing its views itself (Close All, Select Patient, whatever made the view): a view
  // closed so shows no dialog again.
  virtual bool ClosingAllViews() const { return false; }
  virtual void ShowHelp(unsigned long data, int command) = 0;
};

}  // namespace suite
