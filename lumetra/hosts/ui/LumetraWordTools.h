#pragma once
// The main program's side of the word tools: the host that the word tools view and the word-tool
// dialogs work through, the word-tool dialogs it holds once for the program, the targets through which the
// book and repertorisation views open them, and the host of the view kind 16 it gives the program.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/wordsearch/ui/WordToolDialogs.h"
#include "suite/wordsearch/ui/WordToolsHost.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

// A word-tool target: the tool's mode and the dictionary set it looks the rubric's words up in.
struct WordToolTarget {
  platform::TargetKey<BookSelection> key;
  int mode;
  const char* setName;
};
// The word-tool targets, in the order of the book view's buttons.
const std::vector<WordToolTarget>& WordToolTargets();

// "<book folder>\<chapter file>" of a chapter path without extension ("/r/repdata/Haverell/hvmind" gives
// "Haverell\hvmind.new"); empty for a path without a folder.
std::string BookFolderChapter(const std::string& chapterPath);

class LumetraWordToolsHost : public WordToolsHost {
 public:
  // Registers the targets of the word tools whose dialogs exist and of the word meanings.
  explicit LumetraWordToolsHost(CLumetraApp& app);

  std::filesystem::path DataRoot() const override;
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override;
  std::string CurrentChapterPath() const override;
  std::vector<RecordedSymptomLine> RecordedSymptoms() const override;
  bool HasDeletedSymptoms() const override;
  platform::ViewRegistry* ViewRegistry() override;
  bool CanShowRubric() const override;
  void ShowRubric(const std::string& chapterPath, int rubric) override;
  bool CanRecord() const override { return true; }
  std::vector<std::string> RecordFoundRubric(const std::string& chapterPath, int rubric) override;
  bool CanRepertorise() const override { return true; }
  void Repertorise() override;
  bool CanShowSymptomList() const override;
  void ShowSymptomList(int selected) override;
  bool CanSearchMateriaMedica() const override;
  void SearchMateriaMedica(const std::string& symptomText) override;
  void CloseRepertorisationViews() override;
  void ShowHelp(int topic) override;

  WordToolDialogs& Dialogs() { return m_dialogs; }

 private:
  void RunTool(const WordToolTarget& tool, const BookSelection& selection);

  CLumetraApp& m_app;
  WordToolDialogs m_dialogs{*this};
  std::vector<std::unique_ptr<platform::TargetRegistration>> m_targets;
};

// Makes the host of view kind 16 (the word tools); the returned host must outlive the program's windows.
std::unique_ptr<LumetraWordToolsHost> RegisterWordTools(CLumetraApp& app);

}  // namespace lumetra
