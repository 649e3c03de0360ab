/*
 * Plays the program's part for the word tools: questions are answered from public fields that a
 * test may set, and requested actions are logged or counted instead of carried out. The sample
 * data root is built at its first use and then shared, and the index record size is read from the
 * settings file written with it. Recording a rubric is not overridden, so it stays unavailable as
 * in the base class.
 */
#pragma once
// A word tools host over the sample data root (built once per test program), which records what the dialog
// and the view ask of it.
#include <filesystem>
#include <string>
#include <vector>

#include "suite/wordsearch/ui/WordToolsHost.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ViewRegistry.h"
#include "tools/sampledata/SampleData.h"

namespace suite::testing {

// The folder must be declared before root, whose initialiser builds the data inside it. As local
// statics of an inline function, both are shared by the source files of one test program, so a
// test that wants to damage the data has to work on a copy.
inline const std::filesystem::path& SampleRoot() {
  static platform::TempDir tmp;  // removed when the test program ends
  static const std::filesystem::path root = [] {
    sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
    return tmp / "root";
  }();
  return root;
}

inline int SampleRecSize() {
  // Calling SampleRoot() here also makes sure the settings file exists before it is read. It lies
  // in "cfg", beside "root" and not inside it.
  platform::ProfileFile settings(SampleRoot().parent_path() / "cfg" / "LumetraD.ini");
  return std::stoi(settings.GetString("IndexSize", "RepRecSize", "0"));
}

class FakeWordToolsHost : public WordToolsHost {
 public:
  std::filesystem::path root = SampleRoot();
  std::string chapter = "HAVERELL\\hvmind.new";
  std::vector<RecordedSymptomLine> symptoms;
  bool deleted = false;
  // Switches showing rubrics, repertorising and the symptom list together; the materia medica
  // search has its own flag, which starts off.
  bool canAct = true;
  platform::ViewRegistry registry;

  struct Shown {
    std::string chapterPath;
    int rubric;
  };
  std::vector<Shown> shownRubrics;
  int repertorisations = 0;
  std::vector<int> symptomListRuns;
  std::function<void()> onSymptomList;
  int closedRepViews = 0;
  std::vector<int> helpTopics;
  bool canSearchMatMed = false;
  std::vector<std::string> matMedSearches;

  std::filesystem::path DataRoot() const override { return root; }
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override {
    return std::make_unique<CRepSrCls>(root, SampleRecSize());
  }
  std::string CurrentChapterPath() const override { return chapter; }
  std::vector<RecordedSymptomLine> RecordedSymptoms() const override { return symptoms; }
  bool HasDeletedSymptoms() const override { return deleted; }
  platform::ViewRegistry* ViewRegistry() override { return &registry; }
  bool CanShowRubric() const override { return canAct; }
  // Logs the call without looking at canAct, so a caller that skips the CanShowRubric check is
  // caught by the log.
  void ShowRubric(const std::string& chapterPath, int rubric) override {
    shownRubrics.push_back({chapterPath, rubric});
  }
  bool CanRepertorise() const override { return canAct; }
  void Repertorise() override { ++repertorisations; }
  bool CanShowSymptomList() const override { return canAct; }
  void ShowSymptomList(int selected) override {
    symptomListRuns.push_back(selected);
    // Runs after the call is logged, at the point where the real dialog would be open, so a test
    // can change symptoms or deleted as the user would there. An empty function is skipped, since
    // calling one throws.
    if (onSymptomList) onSymptomList();
  }
  bool CanSearchMateriaMedica() const override { return canSearchMatMed; }
  void SearchMateriaMedica(const std::string& symptomText) override { matMedSearches.push_back(symptomText); }
  void CloseRepertorisationViews() override { ++closedRepViews; }
  void ShowHelp(int topic) override { helpTopics.push_back(topic); }
};

}  // namespace suite::testing
