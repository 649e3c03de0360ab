#pragma once
// What the word-tool dialogs and the word tools view need of the program: the data root, a search engine (and
// the one that Find Symptom reuses), the current chapter, the recorded symptoms, and the actions they lead to. An
// action that the program cannot take yet reports itself unavailable, and its button stays disabled.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/RepSrCls.h"

namespace platform {
class ViewRegistry;
}

namespace suite {

struct RecordedSymptomLine {
  std::string text;
  int remedyCount = 0;
};

class WordToolsHost {
 public:
  virtual ~WordToolsHost() = default;

  virtual std::filesystem::path DataRoot() const = 0;
  // A repertory search engine on the data root's word index.
  virtual std::unique_ptr<CRepSrCls> CreateSearchEngine() = 0;
  // The one engine that every word tool's Find Symptom searches with, made at its first use.
  CRepSrCls* FinderEngine() {
    if (!m_finderEngine) m_finderEngine = CreateSearchEngine();
    return m_finderEngine.get();
  }
  // The chapter the word tools view finds its entry lines in first, "<book folder>\<chapter file>"
  // ("HAVERELL\hvmind.new"). The word-tool dialogs take theirs from their request.
  virtual std::string CurrentChapterPath() const = 0;
  virtual std::vector<RecordedSymptomLine> RecordedSymptoms() const = 0;
  virtual bool HasDeletedSymptoms() const = 0;
  // Where the word tools view registers as view kind 16; nullptr when there is none.
  virtual platform::ViewRegistry* ViewRegistry() { return nullptr; }

  // Shows rubric `rubric` (1-based) of the chapter in a book view: an open view of the chapter is brought
  // forward, else a new one opens on it.
  virtual bool CanShowRubric() const { return false; }
  virtual void ShowRubric(const std::string& /*chapterPath*/, int /*rubric*/) {}
  // Records rubric `rubric` (from 1) of the chapter ("<book folder>\<chapter file>") in the case, read back from
  // the chapter, and saves the case unless it is a speed case. The refusals, in order; none when it was recorded.
  virtual bool CanRecord() const { return false; }
  virtual std::vector<std::string> RecordFoundRubric(const std::string& /*chapterPath*/, int /*rubric*/) { return {}; }
  // Repertorises the case: the visit date becomes today and the repertorisation table opens.
  virtual bool CanRepertorise() const { return false; }
  virtual void Repertorise() {}
  // Runs the recorded symptoms list dialog on the symptom at `selected` (0-based, -1 for none).
  virtual bool CanShowSymptomList() const { return false; }
  virtual void ShowSymptomList(int /*selected*/) {}
  // Searches the materia medica for words the user chooses from a symptom text (the Select Words run).
  virtual bool CanSearchMateriaMedica() const { return false; }
  virtual void SearchMateriaMedica(const std::string& /*symptomText*/) {}
  // Closes the open repertorisation and quick repertorisation views (their symptoms changed).
  virtual void CloseRepertorisationViews() {}
  virtual void ShowHelp(int /*topic*/) {}

 private:
  std::unique_ptr<CRepSrCls> m_finderEngine;
};

}  // namespace suite
