#pragma once
// The main program's side of the comparison views: the host they work through, over the application object,
// the extraction driver of the program, view kind 4 and the book view's Remedy Extract target.
#include <memory>
#include <optional>

#include "suite/extraction/ExtractionDriver.h"
#include "suite/extraction/ui/CompareViewHost.h"
#include "platform/gui/CommandTable.h"

namespace controls {
class CPleaseWaitDlg;
}

namespace suite {
struct BookSelection;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraCompareHost : public CompareViewHost {
 public:
  explicit LumetraCompareHost(CLumetraApp& app);
  ~LumetraCompareHost() override;

  Workspace& ViewWorkspace() override;
  CaseSession& Session() override;
  CompareRuns& Runs() override { return m_runs; }
  std::filesystem::path DataRoot() const override;
  int RepRecSize() const override;
  int ChapterFileNumber(const std::string& chapterFile) const override;
  std::string RemedyFullName(const std::string& abbreviation) const override;
  void Repertorise() override;
  void Reshow(CompareReshow dialog) override;
  bool ClosingAllViews() const override;
  void ShowHelp(unsigned long data, int command) override;

  // The program's extraction run: one comparison view per result. Made on first use, once the data root is known.
  CExtractionDriver& Driver();
  // Book view's Remedy Extract: Complete and Specific PQRS of one remedy over the selection's chapter.
  void RunRemedyExtract(const BookSelection& selection);

 private:
  ExtractionHooks Hooks();

  CLumetraApp& m_app;
  CompareRuns m_runs;
  std::unique_ptr<CExtractionDriver> m_driver;
  std::unique_ptr<controls::CPleaseWaitDlg> m_progress;
  platform::TargetRegistration m_remedyExtractTarget;
  friend std::unique_ptr<LumetraCompareHost> RegisterCompareViews(CLumetraApp& app);
};

// The chapter of a book view's chapter path: its last two elements, "<book folder>\<file>.new".
std::optional<std::string> RemedyExtractChapterFile(const std::string& chapterPath);

// Makes the host of view kind 4 and registers the Remedy Extract target; the returned host must outlive the
// program's windows.
std::unique_ptr<LumetraCompareHost> RegisterCompareViews(CLumetraApp& app);

}  // namespace lumetra
